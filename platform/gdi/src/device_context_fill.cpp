// Solid fills of whole-pixel boxes, written straight into a colour (RGB24)
// bitmap within the context's visible part: every shape without antialiasing is such a
// box (bars and modules of barcodes, rectangles, backgrounds), and going
// through a cairo path for each costs far more than the pixels do.
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <span>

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
    const WideBox box{x, y, 0LL + x + width, 0LL + y + height};
    FillBoxes(&box, 1, colour);
}

void DeviceContext::FillBoxes(const WideBox* boxes, std::size_t count, ColourRef colour) {
    Bitmap& target = Target();
    cairo_surface_t* surface = target.Surface();
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24) {
        // Other pixel formats (16-bit bitmaps) go through cairo.
        for (const WideBox& b : std::span(boxes, count)) {
            if (b.right <= b.left || b.bottom <= b.top) continue;
            cairo_t* cr = Cairo();
            cairo_set_source_rgb(cr, RedOf(colour) / 255.0, GreenOf(colour) / 255.0, BlueOf(colour) / 255.0);
            cairo_rectangle(cr, double(b.left), double(b.top), double(b.right - b.left), double(b.bottom - b.top));
            cairo_fill(cr);
        }
        return;
    }
    if (target.IsMonochrome()) colour = detail::ToMonochrome(colour);
    // The pixel as the RGB24 surface holds it (PixelView::Set).
    const std::uint32_t word = 0xff000000u | (std::uint32_t(RedOf(colour)) << 16) |
                               (std::uint32_t(GreenOf(colour)) << 8) | BlueOf(colour);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The box being filled, on the surface.
    Rect box{};
    bool touched = false;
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
    // A box on the surface, held to int where it runs past either end.
    const auto onSurface = [](long long v) { return int(std::clamp<long long>(v, -1, 1LL << 30)); };
    for (const WideBox& b : std::span(boxes, count)) {
        if (b.right <= b.left || b.bottom <= b.top) continue;
        box = Rect{onSurface(b.left + origin_.x), onSurface(b.top + origin_.y), onSurface(b.right + origin_.x),
                   onSurface(b.bottom + origin_.y)};
        if (clip_) {
            for (const Rect& r : clip_->Rects()) fillWithin(r);
        } else {
            fillWithin({0, 0, target.Width(), target.Height()});
        }
        touched = true;
    }
    if (touched) Touched();
}

}  // namespace platform::gdi
