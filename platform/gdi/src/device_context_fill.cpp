// Solid fills of whole-pixel boxes, written straight into a colour (RGB24)
// bitmap within the context's visible part: every shape without antialiasing is such a
// box (bars and modules of barcodes, rectangles, backgrounds), and going
// through a cairo path for each costs far more than the pixels do.
#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "pixels.h"
#include "platform/gdi/device_context.h"

namespace platform::gdi {
namespace {

// Four pixels of one colour, stored as one unaligned 16-byte write.
struct Quad {
    std::uint32_t pixel[4];
};

inline void StoreQuad(std::uint32_t* at, const Quad& quad) { std::memcpy(at, &quad, sizeof quad); }

// `rows` rows of `width` pixels from `first` on. Bars and modules are mostly
// a few to a few dozen pixels wide and many rows high: each row of those is
// written in four-pixel stores, the last overlapping the one before where the
// width is not a multiple of four, the shape of the row chosen once for the
// whole box rather than through a general fill, whose set-up costs more than
// such a row does.
template <int Width>
void FillNarrowRows(unsigned char* first, int stride, int rows, std::uint32_t word) {
    for (int row = 0; row < rows; ++row, first += stride) {
        auto* line = reinterpret_cast<std::uint32_t*>(first);
        for (int i = 0; i < Width; ++i) line[i] = word;
    }
}

template <int Quads>
void FillQuadRows(unsigned char* first, int stride, int width, int rows, std::uint32_t word) {
    const Quad quad{{word, word, word, word}};
    for (int row = 0; row < rows; ++row, first += stride) {
        auto* line = reinterpret_cast<std::uint32_t*>(first);
        for (int i = 0; i < Quads - 1; ++i) StoreQuad(line + 4 * i, quad);
        StoreQuad(line + width - 4, quad);
    }
}

void FillRows(unsigned char* first, int stride, int width, int rows, std::uint32_t word) {
    switch (width) {
        case 1: FillNarrowRows<1>(first, stride, rows, word); return;
        case 2: FillNarrowRows<2>(first, stride, rows, word); return;
        case 3: FillNarrowRows<3>(first, stride, rows, word); return;
        default: break;
    }
    switch ((width + 3) / 4) {
        case 1: FillQuadRows<1>(first, stride, width, rows, word); return;
        case 2: FillQuadRows<2>(first, stride, width, rows, word); return;
        case 3: FillQuadRows<3>(first, stride, width, rows, word); return;
        case 4: FillQuadRows<4>(first, stride, width, rows, word); return;
        case 5: FillQuadRows<5>(first, stride, width, rows, word); return;
        case 6: FillQuadRows<6>(first, stride, width, rows, word); return;
        case 7: FillQuadRows<7>(first, stride, width, rows, word); return;
        case 8: FillQuadRows<8>(first, stride, width, rows, word); return;
        default: break;
    }
    for (int row = 0; row < rows; ++row, first += stride) {
        auto* line = reinterpret_cast<std::uint32_t*>(first);
        std::fill(line, line + width, word);
    }
}

}  // namespace

void DeviceContext::FillBox(int x, int y, int width, int height, ColourRef colour) {
    const WideBox box{x, y, 0LL + x + width, 0LL + y + height};
    FillBoxes(&box, 1, colour);
}

template <typename Box>
void DeviceContext::FillBoxes(const Box* boxes, std::size_t count, ColourRef colour) {
    // Each box upright and wide, as it comes.
    const auto upright = [](const Box& b) {
        if constexpr (std::is_same_v<Box, Rect>)
            return WideBox{std::min(b.left, b.right), std::min(b.top, b.bottom), std::max(b.left, b.right),
                           std::max(b.top, b.bottom)};
        else
            return b;
    };
    Bitmap& target = Target();
    cairo_surface_t* surface = target.Surface();
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24) {
        // Other pixel formats (16-bit bitmaps) go through cairo.
        for (const Box& given : std::span(boxes, count)) {
            const WideBox b = upright(given);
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
    // The box being filled, on the surface, and the box around all filled,
    // which cairo is told of once.
    Rect box{};
    Rect painted{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    bool touched = false;
    const auto fillWithin = [&](const Rect& visible) {
        const int left = std::max({box.left, visible.left, 0});
        const int top = std::max({box.top, visible.top, 0});
        const int right = std::min({box.right, visible.right, target.Width()});
        const int bottom = std::min({box.bottom, visible.bottom, target.Height()});
        if (left >= right || top >= bottom) return;
        FillRows(data + std::ptrdiff_t(top) * stride + std::ptrdiff_t(left) * 4, stride, right - left,
                 bottom - top, word);
        painted = {std::min(painted.left, left), std::min(painted.top, top), std::max(painted.right, right),
                   std::max(painted.bottom, bottom)};
    };
    if (!clip_) {
        // The whole surface visible, as for every label and image: each box
        // is held to the surface straight away.
        const long long x = origin_.x, y = origin_.y, width = target.Width(), height = target.Height();
        for (const Box& given : std::span(boxes, count)) {
            const WideBox b = upright(given);
            if (b.right <= b.left || b.bottom <= b.top) continue;
            touched = true;
            box = Rect{int(std::clamp(b.left + x, 0LL, width)), int(std::clamp(b.top + y, 0LL, height)),
                       int(std::clamp(b.right + x, 0LL, width)), int(std::clamp(b.bottom + y, 0LL, height))};
            if (box.left >= box.right || box.top >= box.bottom) continue;
            FillRows(data + std::ptrdiff_t(box.top) * stride + std::ptrdiff_t(box.left) * 4, stride, box.Width(),
                     box.Height(), word);
            painted = {std::min(painted.left, box.left), std::min(painted.top, box.top),
                       std::max(painted.right, box.right), std::max(painted.bottom, box.bottom)};
        }
    } else {
        // A box on the surface, held to int where it runs past either end.
        const auto onSurface = [](long long v) { return int(std::clamp<long long>(v, -1, 1LL << 30)); };
        for (const Box& given : std::span(boxes, count)) {
            const WideBox b = upright(given);
            if (b.right <= b.left || b.bottom <= b.top) continue;
            box = Rect{onSurface(b.left + origin_.x), onSurface(b.top + origin_.y), onSurface(b.right + origin_.x),
                       onSurface(b.bottom + origin_.y)};
            for (const Rect& r : clip_->Rects()) fillWithin(r);
            touched = true;
        }
    }
    if (painted.left < painted.right)
        cairo_surface_mark_dirty_rectangle(surface, painted.left, painted.top, painted.Width(), painted.Height());
    if (touched) Touched();
}

template void DeviceContext::FillBoxes(const WideBox*, std::size_t, ColourRef);
template void DeviceContext::FillBoxes(const Rect*, std::size_t, ColourRef);

}  // namespace platform::gdi
