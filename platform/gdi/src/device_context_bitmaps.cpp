// Copies between bitmaps and from device-independent bits, pixel by pixel
// with nearest-pixel scaling, so that every copied module stays sharp; and
// bitmaps painted turned and scaled through cairo.
#include <cairo.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

#include "pixels.h"
#include "platform/gdi/device_context.h"

namespace platform::gdi {
namespace {

ColourRef Combine(RasterOp op, ColourRef source, ColourRef destination) {
    switch (op) {
        case RasterOp::SrcAnd: return source & destination;
        case RasterOp::SrcPaint: return source | destination;
        case RasterOp::SrcInvert: return source ^ destination;
        default: return source;
    }
}

bool IsSourceOp(RasterOp op) {
    return op == RasterOp::SrcCopy || op == RasterOp::SrcAnd || op == RasterOp::SrcPaint || op == RasterOp::SrcInvert;
}

// Normalises a possibly mirrored destination extent; returns false for 0.
bool Normalise(int& position, int& extent, bool& mirrored) {
    mirrored = extent < 0;
    if (mirrored) {
        position += extent;
        extent = -extent;
    }
    return extent > 0;
}

// Writes every destination pixel of (x, y, width, height) (target
// coordinates), clipped to the target and to `clip` when there is one, from
// `source(sourceX, sourceY)` over the source rectangle (sx, sy, sw, sh)
// scaled by nearest pixel.
void Scale(Bitmap& target, const std::optional<Region>& clip, int x, int y, int width, int height, int sx, int sy,
           int sw, int sh, RasterOp op, const std::function<bool(int, int, ColourRef&)>& source) {
    bool mirrorX = false, mirrorY = false;
    if (!Normalise(x, width, mirrorX) || !Normalise(y, height, mirrorY)) return;
    if (sw < 0) {
        sx += sw;
        sw = -sw;
        mirrorX = !mirrorX;
    }
    if (sh < 0) {
        sy += sh;
        sh = -sh;
        mirrorY = !mirrorY;
    }
    if (sw == 0 || sh == 0) return;
    cairo_surface_t* surface = target.Surface();
    cairo_surface_flush(surface);
    detail::PixelView view(surface);
    const bool mono = target.IsMonochrome();
    for (int j = 0; j < height; ++j) {
        const int ty = y + j;
        if (ty < 0 || ty >= view.Height()) continue;
        const int jj = mirrorY ? height - 1 - j : j;
        const int srcY = sy + int((2LL * jj + 1) * sh / (2LL * height));
        for (int i = 0; i < width; ++i) {
            const int tx = x + i;
            if (tx < 0 || tx >= view.Width() || (clip && !clip->Contains(tx, ty))) continue;
            const int ii = mirrorX ? width - 1 - i : i;
            const int srcX = sx + int((2LL * ii + 1) * sw / (2LL * width));
            ColourRef c;
            if (!source(srcX, srcY, c)) continue;
            c = Combine(op, c, view.Get(tx, ty));
            view.Set(tx, ty, mono ? detail::ToMonochrome(c) : c);
        }
    }
    cairo_surface_mark_dirty(surface);
    target.AddDamage({x, y, x + width, y + height});
}

}  // namespace

bool DeviceContext::BitBlt(int x, int y, int width, int height, const DeviceContext& source, int sx, int sy,
                           RasterOp op) {
    if (!IsSourceOp(op)) return PatBlt(x, y, width, height, op);
    return StretchBlt(x, y, width, height, source, sx, sy, width, height, op);
}

bool DeviceContext::StretchBlt(int x, int y, int width, int height, const DeviceContext& source, int sx, int sy,
                               int sw, int sh, RasterOp op) {
    if (!IsSourceOp(op)) return PatBlt(x, y, width, height, op);
    const Bitmap& from = source.Target();
    // A monochrome source takes this context's colours; copy it first when it
    // is also the target.
    const bool monoSource = from.IsMonochrome() && !Target().IsMonochrome();
    const ColourRef foreground = state_.textColour;
    const ColourRef background = state_.backgroundColour;
    std::vector<ColourRef> pixels(std::size_t(from.Width()) * std::size_t(from.Height()));
    for (int j = 0; j < from.Height(); ++j)
        for (int i = 0; i < from.Width(); ++i) pixels[std::size_t(j) * std::size_t(from.Width()) + std::size_t(i)] = from.PixelAt(i, j);
    const int fw = from.Width(), fh = from.Height();
    sx += source.origin_.x;
    sy += source.origin_.y;
    Scale(Target(), clip_, x + origin_.x, y + origin_.y, width, height, sx, sy, sw, sh, op, [&](int px, int py, ColourRef& c) {
        if (px < 0 || py < 0 || px >= fw || py >= fh) return false;
        c = pixels[std::size_t(py) * std::size_t(fw) + std::size_t(px)];
        if (monoSource) c = (c == kBlack) ? foreground : background;
        return true;
    });
    return true;
}

int DeviceContext::SetDIBitsToDevice(int x, int y, int width, int height, int sx, int sy, int startScan,
                                     int scanLines, const std::uint8_t* bits, const BitmapInfo& info) {
    if (!bits || width <= 0 || height <= 0 || scanLines <= 0 || !detail::DibReader::Supported(info)) return 0;
    detail::DibReader dib(info, bits, startScan, scanLines);
    // Destination row j shows the image row sy + height - 1 - j counted from
    // the bottom; rows that the bits do not hold are left as they are.
    Scale(Target(), clip_, x + origin_.x, y + origin_.y, width, height, sx, 0, width, height, RasterOp::SrcCopy, [&](int px, int j, ColourRef& c) {
        const int fromBottom = sy + height - 1 - j;
        if (!dib.HasRow(fromBottom) || px < 0 || px >= info.width) return false;
        c = dib.PixelFromBottom(px, fromBottom);
        return true;
    });
    return scanLines;
}

int DeviceContext::StretchDIBits(int x, int y, int width, int height, int sx, int sy, int sw, int sh,
                                 const std::uint8_t* bits, const BitmapInfo& info, RasterOp op) {
    if (!bits || !detail::DibReader::Supported(info) || sw == 0 || sh == 0) return 0;
    if (!IsSourceOp(op)) return PatBlt(x, y, width, height, op) ? info.Rows() : 0;
    const int rows = info.Rows();
    detail::DibReader dib(info, bits, 0, rows);
    // The source rectangle's top row, counted from the top of the image.
    const int top = rows - sy - sh;
    Scale(Target(), clip_, x + origin_.x, y + origin_.y, width, height, sx, top, sw, sh, op,
          [&](int px, int py, ColourRef& c) {
              if (px < 0 || py < 0 || px >= info.width || py >= rows) return false;
              c = dib.PixelFromBottom(px, rows - 1 - py);
              return true;
          });
    return rows;
}

void DeviceContext::PaintBitmap(const Bitmap& bitmap, const Placement& placement, Sampling sampling, Blend blend) {
    // A bitmap scaled to nothing covers nothing. Cairo takes such a scale
    // as an error that ends all later drawing on the context and keeps the
    // saved states (and their patterns) for good.
    const bool covers = placement.width > 0 && placement.height > 0 && std::isfinite(placement.width) &&
                        std::isfinite(placement.height) && std::isfinite(placement.centreX) &&
                        std::isfinite(placement.centreY) && std::isfinite(placement.left) &&
                        std::isfinite(placement.top) && bitmap.Width() > 0 && bitmap.Height() > 0;
    if (!covers) return;
    cairo_t* cr = Cairo();
    cairo_save(cr);
    cairo_translate(cr, placement.centreX, placement.centreY);
    // Counter-clockwise on a device whose y grows downwards.
    cairo_rotate(cr, -placement.angle / 10.0 * std::numbers::pi / 180.0);
    cairo_translate(cr, placement.left, placement.top);
    cairo_rectangle(cr, 0, 0, placement.width, placement.height);
    cairo_clip(cr);
    cairo_scale(cr, placement.width / bitmap.Width(), placement.height / bitmap.Height());
    cairo_set_source_surface(cr, bitmap.Surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr),
                             sampling == Sampling::Nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    // Pixels along the frame's edges read partly past the bitmap; padding
    // gives them the bitmap's own edge there, where nothing (which the
    // replacing operator writes as black) would darken the edges and corners.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, blend == Blend::Darken ? CAIRO_OPERATOR_DARKEN : CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    // The operator and the clip go back for the context's other drawing.
    cairo_restore(cr);
    Target().Settle();
}

}  // namespace platform::gdi
