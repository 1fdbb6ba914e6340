// Logical thousandths of an inch to device pixels and back.
#include "renderbase/view_transform.h"

#include <cmath>

namespace renderbase {

int ViewTransform::ToDeviceLength(long logical) const { return int(std::lround(logical * Scale())); }

CPoint ViewTransform::ToDevice(const POINT& logical) const {
    // Scrolling moves the content against the scroll offset, so scroll is subtracted here and
    // added back in ToLogical.
    return CPoint(origin.x - scroll.x + ToDeviceLength(logical.x), origin.y - scroll.y + ToDeviceLength(logical.y));
}

CRect ViewTransform::ToDevice(const RECT& logical) const {
    CPoint topLeft = ToDevice(POINT{logical.left, logical.top});
    // Each corner is rounded on its own, so rectangles that share a logical edge share the device
    // edge too.
    CPoint bottomRight = ToDevice(POINT{logical.right, logical.bottom});
    return CRect(topLeft, bottomRight);
}

long ViewTransform::ToLogicalLength(int device) const {
    double scale = Scale();
    // A zero or negative scale yields 0 instead of a division by it.
    return scale > 0 ? std::lround(device / scale) : 0;
}

CPoint ViewTransform::ToLogical(const POINT& device) const {
    return CPoint(ToLogicalLength(device.x + scroll.x - origin.x), ToLogicalLength(device.y + scroll.y - origin.y));
}

}  // namespace renderbase
