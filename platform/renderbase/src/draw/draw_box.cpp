/*
 * Maps a rectangle turned about its centre onto device pixels. Points are given from the box's own
 * top left corner, angles in tenths of a degree counter-clockwise, and rounding to whole pixels
 * comes only after the turn.
 */
#include "renderbase/draw_box.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace renderbase::draw {

namespace gdi = platform::gdi;

DeviceBox DeviceBox::FromBounds(const gdi::Rect& bounds, int angle) {
    DeviceBox box;
    box.centreX = (bounds.left + bounds.right) / 2.0;
    box.centreY = (bounds.top + bounds.bottom) / 2.0;
    box.width = bounds.Width();
    box.height = bounds.Height();
    box.angle = angle;
    const int normal = box.NormalAngle();
    // Width and height are those of the box before its turn, so a quarter turn swaps them to cover
    // the same bounds: 100 x 40 at 900 becomes 40 x 100. Oblique angles keep them as they are, and
    // the turned corners may then reach outside the bounds.
    if (normal == 900 || normal == 2700) std::swap(box.width, box.height);
    return box;
}

// The remainder keeps the sign of the angle, so -900 stays -900 and the added full turn makes it
// 2700.
int DeviceBox::NormalAngle() const { return ((angle % 3600) + 3600) % 3600; }

void DeviceBox::ToDevice(double x, double y, double& deviceX, double& deviceY) const {
    const double dx = x - width / 2;
    const double dy = y - height / 2;
    // Quarter turns exactly, so turned boxes keep their pixels.
    double c = 1, s = 0;
    switch (NormalAngle()) {
        case 0: break;
        case 900: c = 0, s = 1; break;
        case 1800: c = -1, s = 0; break;
        case 2700: c = 0, s = -1; break;
        default: {
            const double radians = NormalAngle() / 10.0 * std::numbers::pi / 180.0;
            c = std::cos(radians);
            s = std::sin(radians);
        }
    }
    // Counter-clockwise on a device whose y grows downwards.
    deviceX = centreX + dx * c + dy * s;
    deviceY = centreY - dx * s + dy * c;
}

gdi::Point DeviceBox::ToDevicePoint(double x, double y) const {
    double dx, dy;
    ToDevice(x, y, dx, dy);
    return {int(std::lround(dx)), int(std::lround(dy))};
}

gdi::Rect DeviceBox::Bounds() const {
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {width, 0.0}, {0.0, height}, {width, height}}) {
        double dx, dy;
        ToDevice(x, y, dx, dy);
        minX = std::min(minX, dx), maxX = std::max(maxX, dx);
        minY = std::min(minY, dy), maxY = std::max(maxY, dy);
    }
    return {int(std::lround(minX)), int(std::lround(minY)), int(std::lround(maxX)), int(std::lround(maxY))};
}

}  // namespace renderbase::draw
