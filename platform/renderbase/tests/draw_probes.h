#pragma once
// Pixel probes of the drawing tests: where ink landed on a white picture.
#include <algorithm>

#include "platform/gdi/device_context.h"

namespace renderbase::draw::testing {

namespace gdi = platform::gdi;

inline bool IsInk(gdi::ColourRef c) { return c != gdi::kWhite && c != gdi::kInvalidColour; }

// The smallest rectangle around the ink in `area`; empty when there is none.
inline gdi::Rect InkBox(const gdi::DeviceContext& dc, gdi::Rect area) {
    gdi::Rect box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (IsInk(dc.GetPixel(x, y))) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x + 1);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y + 1);
            }
    if (box.left >= box.right) return {};
    return box;
}

inline gdi::Rect InkBox(const gdi::DeviceContext& dc) {
    const gdi::Size s = dc.SurfaceSize();
    return InkBox(dc, {0, 0, s.cx, s.cy});
}

inline int InkCount(const gdi::DeviceContext& dc, gdi::Rect area) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) n += IsInk(dc.GetPixel(x, y));
    return n;
}

}  // namespace renderbase::draw::testing
