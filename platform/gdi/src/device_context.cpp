#include "platform/gdi/device_context.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "pixels.h"

namespace platform::gdi {
namespace {

void SetSource(cairo_t* cr, ColourRef c) {
    cairo_set_source_rgb(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
}

}  // namespace

std::unique_ptr<DeviceContext> DeviceContext::CreateImage(int width, int height, int dpiX, int dpiY) {
    auto bitmap = Bitmap::Create(width, height, 32);
    if (!bitmap) return nullptr;
    std::unique_ptr<DeviceContext> dc(new DeviceContext(bitmap, dpiX, dpiY, false));
    dc->FillBox(0, 0, width, height, kWhite);
    return dc;
}

std::unique_ptr<DeviceContext> DeviceContext::CreateMemory(const DeviceContext* like) {
    const int dpiX = like ? like->dpiX_ : 96;
    const int dpiY = like ? like->dpiY_ : 96;
    return std::unique_ptr<DeviceContext>(new DeviceContext(Bitmap::Create(1, 1, 1), dpiX, dpiY, true));
}

DeviceContext::DeviceContext(std::shared_ptr<Bitmap> bitmap, int dpiX, int dpiY, bool memory)
    : dpiX_(dpiX > 0 ? dpiX : 96), dpiY_(dpiY > 0 ? dpiY : 96), memory_(memory) {
    state_.pen = Pen::Create(PenStyle::Solid, 1, kBlack);
    state_.brush = Brush::CreateSolid(kWhite);
    state_.font = Font::Default();
    Retarget(std::move(bitmap));
}

DeviceContext::~DeviceContext() {
    if (cairo_) cairo_destroy(cairo_);
}

void DeviceContext::Retarget(std::shared_ptr<Bitmap> bitmap) {
    if (cairo_ && state_.bitmap == bitmap) return;
    if (cairo_) cairo_destroy(cairo_);
    state_.bitmap = std::move(bitmap);
    cairo_ = cairo_create(state_.bitmap->Surface());
    // Shapes land on whole pixels; a monochrome bitmap gets no grey at all.
    cairo_set_antialias(cairo_, CAIRO_ANTIALIAS_NONE);
}

cairo_t* DeviceContext::Cairo() {
    cairo_identity_matrix(cairo_);
    cairo_reset_clip(cairo_);
    return cairo_;
}

int DeviceContext::Save() {
    saved_.push_back(state_);
    return int(saved_.size());
}

bool DeviceContext::Restore(int level) {
    const int count = int(saved_.size());
    const int target = level < 0 ? count + 1 + level : level;
    if (target < 1 || target > count) return false;
    State restored = saved_[std::size_t(target - 1)];
    saved_.resize(std::size_t(target - 1));
    auto bitmap = restored.bitmap;
    state_ = std::move(restored);
    state_.bitmap = nullptr;
    Retarget(std::move(bitmap));
    return true;
}

std::shared_ptr<Pen> DeviceContext::SelectPen(std::shared_ptr<Pen> pen) {
    if (!pen) return nullptr;
    std::swap(state_.pen, pen);
    return pen;
}

std::shared_ptr<Brush> DeviceContext::SelectBrush(std::shared_ptr<Brush> brush) {
    if (!brush) return nullptr;
    std::swap(state_.brush, brush);
    return brush;
}

std::shared_ptr<Font> DeviceContext::SelectFont(std::shared_ptr<Font> font) {
    if (!font) return nullptr;
    std::swap(state_.font, font);
    return font;
}

std::shared_ptr<Bitmap> DeviceContext::SelectBitmap(std::shared_ptr<Bitmap> bitmap) {
    if (!memory_ || !bitmap) return nullptr;
    auto previous = state_.bitmap;
    Retarget(std::move(bitmap));
    return previous;
}

unsigned DeviceContext::SetTextAlign(unsigned align) {
    std::swap(state_.textAlign, align);
    return align;
}

BackgroundMode DeviceContext::SetBackgroundMode(BackgroundMode mode) {
    std::swap(state_.backgroundMode, mode);
    return mode;
}

ColourRef DeviceContext::SetTextColour(ColourRef colour) {
    std::swap(state_.textColour, colour);
    return colour;
}

ColourRef DeviceContext::SetBackgroundColour(ColourRef colour) {
    std::swap(state_.backgroundColour, colour);
    return colour;
}

Point DeviceContext::MoveTo(int x, int y) {
    Point previous = state_.position;
    state_.position = {x, y};
    return previous;
}

void DeviceContext::FillBox(int x, int y, int width, int height, ColourRef colour) {
    if (width <= 0 || height <= 0) return;
    cairo_t* cr = Cairo();
    SetSource(cr, colour);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
}

bool DeviceContext::Rectangle(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const Pen& pen = *state_.pen;
    const Brush& brush = *state_.brush;
    if (pen.Style() == PenStyle::Null) {
        // Without an outline the fill ends one pixel short on the right and
        // at the bottom.
        if (brush.Style() == BrushStyle::Solid) FillBox(left, top, right - left - 1, bottom - top - 1, brush.Colour());
        return true;
    }
    const int w = pen.Width();
    if (brush.Style() == BrushStyle::Solid)
        FillBox(left + w, top + w, right - left - 2 * w, bottom - top - 2 * w, brush.Colour());
    FillBox(left, top, right - left, std::min(w, bottom - top), pen.Colour());
    FillBox(left, std::max(top, bottom - w), right - left, std::min(w, bottom - top), pen.Colour());
    FillBox(left, top, std::min(w, right - left), bottom - top, pen.Colour());
    FillBox(std::max(left, right - w), top, std::min(w, right - left), bottom - top, pen.Colour());
    return true;
}

bool DeviceContext::Ellipse(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    cairo_t* cr = Cairo();
    auto path = [cr](double l, double t, double r, double b) {
        if (r <= l || b <= t) return;
        cairo_save(cr);
        cairo_translate(cr, (l + r) / 2.0, (t + b) / 2.0);
        cairo_scale(cr, (r - l) / 2.0, (b - t) / 2.0);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(cr);
        cairo_restore(cr);
    };
    const Pen& pen = *state_.pen;
    const Brush& brush = *state_.brush;
    if (pen.Style() == PenStyle::Null) {
        // Without an outline the ellipse ends one pixel short on the right
        // and at the bottom.
        if (brush.Style() != BrushStyle::Solid) return true;
        path(left, top, right - 1, bottom - 1);
        SetSource(cr, brush.Colour());
        cairo_fill(cr);
        return true;
    }
    const int w = pen.Width();
    if (brush.Style() == BrushStyle::Solid) {
        path(left + w, top + w, right - w, bottom - w);
        SetSource(cr, brush.Colour());
        cairo_fill(cr);
    }
    // The outline: the ring between the box and the box shrunk by the pen.
    path(left, top, right, bottom);
    path(left + w, top + w, right - w, bottom - w);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetSource(cr, pen.Colour());
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    return true;
}

bool DeviceContext::LineTo(int x, int y) {
    const Pen& pen = *state_.pen;
    if (pen.Style() == PenStyle::Solid) {
        cairo_t* cr = Cairo();
        const double offset = (pen.Width() % 2) ? 0.5 : 0.0;
        cairo_move_to(cr, state_.position.x + offset, state_.position.y + offset);
        cairo_line_to(cr, x + offset, y + offset);
        cairo_set_line_width(cr, pen.Width());
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
        SetSource(cr, pen.Colour());
        cairo_stroke(cr);
    }
    state_.position = {x, y};
    return true;
}

bool DeviceContext::FillRect(const Rect& rect, const Brush& brush) {
    if (brush.Style() == BrushStyle::Solid) FillBox(rect.left, rect.top, rect.Width(), rect.Height(), brush.Colour());
    return true;
}

bool DeviceContext::PatBlt(int x, int y, int width, int height, RasterOp op) {
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    switch (op) {
        case RasterOp::PatCopy:
            if (state_.brush->Style() == BrushStyle::Solid) FillBox(x, y, width, height, state_.brush->Colour());
            return true;
        case RasterOp::Whiteness:
            FillBox(x, y, width, height, kWhite);
            return true;
        case RasterOp::Blackness:
            FillBox(x, y, width, height, kBlack);
            return true;
        default:
            return false;
    }
}

ColourRef DeviceContext::GetPixel(int x, int y) const { return Target().PixelAt(x, y); }

bool DeviceContext::SetPixel(int x, int y, ColourRef colour) {
    if (x < 0 || y < 0 || x >= Target().Width() || y >= Target().Height()) return false;
    Target().SetPixel(x, y, colour);
    return true;
}

Size DeviceContext::SurfaceSize() const { return {Target().Width(), Target().Height()}; }

bool DeviceContext::WritePng(const std::filesystem::path& path) const { return Target().WritePng(path); }

}  // namespace platform::gdi
