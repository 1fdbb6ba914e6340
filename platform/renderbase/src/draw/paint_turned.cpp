/*
 * Measures a bitmap's place from the centre of a turned box and leaves the painting to the device
 * context.
 */
#include "paint_turned.h"

namespace renderbase::draw {

void PaintTurned(platform::gdi::DeviceContext& dc, const platform::gdi::Bitmap& bitmap, const DeviceBox& box,
                 double width, double height, Sampling sampling, Blend blend, double left, double top) {
    // `left` and `top` count from the box's corner but the placement from its centre: in a box 200
    // wide, `left` 0 becomes -100.
    const platform::gdi::Placement placement{.centreX = box.centreX,
                                             .centreY = box.centreY,
                                             .angle = box.NormalAngle(),
                                             .left = left - box.width / 2,
                                             .top = top - box.height / 2,
                                             .width = width,
                                             .height = height};
    dc.PaintBitmap(bitmap, placement, sampling, blend);
}

}  // namespace renderbase::draw
