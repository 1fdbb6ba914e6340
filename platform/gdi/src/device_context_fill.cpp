// Solid fills of whole-pixel boxes, written straight into a colour (RGB24)
// bitmap within the context's visible part: every shape without antialiasing is such a
// box (bars and modules of barcodes, rectangles, backgrounds), and going
// through a cairo path for each costs far more than the pixels do.
#include <cairo.h>

#include <algorithm>
#include <cstdint>

#include "pixels.h"
#include "platform/gdi/device_context.h"

namespace platform::gdi {
namespace {

// `rows` rows of `width` pixels from `first` on. Bars and modules are mostly
// a few pixels wide and many rows high: those rows are stored pixel by pixel
// rather than through a general fill, whose set-up costs more than they do.
void FillRows(unsigned char* first, int stride, int width, int rows, std::uint32_t word) {
    for (int row = 0; row < rows; ++row, first += stride) {
        auto* line = reinterpret_cast<std::uint32_t*>(first);
        switch (width) {
            case 8: line[7] = word; [[fallthrough]];
            case 7: line[6] = word; [[fallthrough]];
            case 6: line[5] = word; [[fallthrough]];
            case 5: line[4] = word; [[fallthrough]];
            case 4: line[3] = word; [[fallthrough]];
            case 3: line[2] = word; [[fallthrough]];
            case 2: line[1] = word; [[fallthrough]];
            case 1: line[0] = word; break;
            default: std::fill(line, line + width, word); break;
        }
    }
}

}  // namespace

void DeviceContext::FillBox(int x, int y, int width, int height, ColourRef colour) {
    if (width <= 0 || height <= 0) return;
    Bitmap& target = Target();
    cairo_surface_t* surface = target.Surface();
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24) {
        // Other pixel formats (16-bit bitmaps) go through cairo.
        cairo_t* cr = Cairo();
        cairo_set_source_rgb(cr, RedOf(colour) / 255.0, GreenOf(colour) / 255.0, BlueOf(colour) / 255.0);
        cairo_rectangle(cr, x, y, width, height);
        cairo_fill(cr);
        return;
    }
    // The box on the surface, held to int where it runs past either end.
    const auto onSurface = [](long long v) { return int(std::clamp<long long>(v, -1, 1LL << 30)); };
    const Rect box{onSurface(0LL + x + origin_.x), onSurface(0LL + y + origin_.y),
                   onSurface(0LL + x + origin_.x + width), onSurface(0LL + y + origin_.y + height)};
    if (target.IsMonochrome()) colour = detail::ToMonochrome(colour);
    // The pixel as the RGB24 surface holds it (PixelView::Set).
    const std::uint32_t word = 0xff000000u | (std::uint32_t(RedOf(colour)) << 16) |
                               (std::uint32_t(GreenOf(colour)) << 8) | BlueOf(colour);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const auto fillWithin = [&](const Rect& visible) {
        const int left = std::max({box.left, visible.left, 0});
        const int top = std::max({box.top, visible.top, 0});
        const int right = std::min({box.right, visible.right, target.Width()});
        const int bottom = std::min({box.bottom, visible.bottom, target.Height()});
        if (left >= right || top >= bottom) return;
        FillRows(data + std::ptrdiff_t(top) * stride + std::ptrdiff_t(left) * 4, stride, right - left,
                 bottom - top, word);
        cairo_surface_mark_dirty_rectangle(surface, left, top, right - left, bottom - top);
    };
    if (clip_) {
        for (const Rect& r : clip_->Rects()) fillWithin(r);
    } else {
        fillWithin({0, 0, target.Width(), target.Height()});
    }
    Touched();
}

}  // namespace platform::gdi
