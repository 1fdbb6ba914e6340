#pragma once
// Paints a bitmap into a box on a device, turned with the box and scaled to
// a size in the box's own coordinates, from the box's top left corner or
// from a point `left`, `top` away from it.
#include "platform/gdi/device_context.h"
#include "renderbase/draw_box.h"

namespace renderbase::draw {

using platform::gdi::Blend;
using platform::gdi::Sampling;

void PaintTurned(platform::gdi::DeviceContext& dc, const platform::gdi::Bitmap& bitmap, const DeviceBox& box,
                 double width, double height, Sampling sampling, Blend blend, double left = 0, double top = 0);

}  // namespace renderbase::draw
