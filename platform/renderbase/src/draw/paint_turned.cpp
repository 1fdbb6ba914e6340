#include "paint_turned.h"

#include <cairo.h>

#include <numbers>

namespace renderbase::draw {

void PaintTurned(platform::gdi::DeviceContext& dc, const platform::gdi::Bitmap& bitmap, const DeviceBox& box,
                 double width, double height, Sampling sampling, Blend blend) {
    cairo_t* cr = dc.Cairo();
    cairo_save(cr);
    cairo_translate(cr, box.centreX, box.centreY);
    // Counter-clockwise on a device whose y grows downwards.
    cairo_rotate(cr, -box.NormalAngle() / 10.0 * std::numbers::pi / 180.0);
    cairo_translate(cr, -box.width / 2, -box.height / 2);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    cairo_scale(cr, width / bitmap.Width(), height / bitmap.Height());
    cairo_set_source_surface(cr, bitmap.Surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr),
                             sampling == Sampling::Nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_set_operator(cr, blend == Blend::Darken ? CAIRO_OPERATOR_DARKEN : CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
    if (dc.CurrentBitmap()) dc.CurrentBitmap()->Settle();
}

}  // namespace renderbase::draw
