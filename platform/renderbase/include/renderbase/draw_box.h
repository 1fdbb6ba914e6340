#pragma once
// Where an object lies on a device: a box with a centre, a size before
// turning and a turn. Drawing lays an object out in the box's own
// coordinates ((0, 0) the top left before turning, x along the text, y down)
// and the box carries every point onto the device, so turned text, barcodes,
// pictures and shapes all use the same arithmetic.
#include "platform/gdi/types.h"

namespace renderbase::draw {

struct DeviceBox {
    double centreX = 0;
    double centreY = 0;
    double width = 0;   // before turning
    double height = 0;  // before turning
    int angle = 0;      // tenths of a degree, counter-clockwise

    // The box whose turned outline covers `bounds`: a quarter turn swaps the
    // width and height; other angles keep the size of `bounds`, turned about
    // its centre.
    static DeviceBox FromBounds(const platform::gdi::Rect& bounds, int angle);

    // A point of the box's own coordinates on the device.
    void ToDevice(double x, double y, double& deviceX, double& deviceY) const;
    platform::gdi::Point ToDevicePoint(double x, double y) const;
    // The smallest device rectangle around the turned box.
    platform::gdi::Rect Bounds() const;
    // The angle folded into [0, 3600).
    int NormalAngle() const;
    bool IsQuarterTurn() const { return NormalAngle() % 900 == 0; }
};

}  // namespace renderbase::draw
