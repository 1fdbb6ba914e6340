/*
 * Draws outlines, fills and single pixels onto the cairo surface of a shared bitmap, taking caller
 * coordinates and adding origin_ to reach surface pixels. The selected objects, colours, position,
 * bitmap and own clip live in state_, which Save copies whole and Restore puts back; clip_ is
 * derived from it and visible_, in surface coordinates, and must be rebuilt by UpdateClip when
 * either or the bitmap changes. Outlined shapes and lines pass through Mark, which applies the mix
 * mode, while box fills go through FillBox or FillBoxes and pay no heed to the mix. Drawing
 * reports damage to the bitmap through Touched, as the whole visible box rather than the shape's
 * own extent.
 */
#include "platform/gdi/device_context.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "pixels.h"

namespace platform::gdi {
namespace {

void SetSource(cairo_t* cr, ColourRef c) {
    cairo_set_source_rgb(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
}

}  // namespace

// Returns null when the bitmap cannot be made. The context is not a memory one, so SelectBitmap
// refuses to replace its bitmap later.
std::unique_ptr<DeviceContext> DeviceContext::CreateImage(int width, int height, int dpiX, int dpiY) {
    auto bitmap = Bitmap::Create(width, height, 32);
    if (!bitmap) return nullptr;
    std::unique_ptr<DeviceContext> dc(new DeviceContext(bitmap, dpiX, dpiY, false));
    dc->FillBox(0, 0, width, height, kWhite);
    return dc;
}

// Starts on a placeholder bitmap, so that Target() is usable before SelectBitmap puts a real one
// in. Only the resolution is taken from `like`; without it, 96 applies.
std::unique_ptr<DeviceContext> DeviceContext::CreateMemory(const DeviceContext* like) {
    const int dpiX = like ? like->dpiX_ : 96;
    const int dpiY = like ? like->dpiY_ : 96;
    return std::unique_ptr<DeviceContext>(new DeviceContext(Bitmap::Placeholder(), dpiX, dpiY, true));
}

// Draws on a surface shared with others. `visible` is in surface coordinates and is not moved by
// `origin`, whereas a clip set through SelectClip is.
std::unique_ptr<DeviceContext> DeviceContext::CreateView(std::shared_ptr<Bitmap> surface, Point origin,
                                                         const Region& visible, int dpiX, int dpiY) {
    if (!surface) return nullptr;
    std::unique_ptr<DeviceContext> dc(new DeviceContext(std::move(surface), dpiX, dpiY, false));
    dc->origin_ = origin;
    dc->SetVisibleRegion(visible);
    return dc;
}

// A resolution of zero or less becomes 96. The drawing code dereferences pen and brush without a
// check, so they are filled in here and the Select methods refuse null.
DeviceContext::DeviceContext(std::shared_ptr<Bitmap> bitmap, int dpiX, int dpiY, bool memory)
    : dpiX_(dpiX > 0 ? dpiX : 96), dpiY_(dpiY > 0 ? dpiY : 96), memory_(memory) {
    state_.pen = Pen::Default();
    state_.brush = Brush::Default();
    state_.font = Font::Default();
    Retarget(std::move(bitmap));
}

DeviceContext::~DeviceContext() {
    if (cairo_) cairo_destroy(cairo_);
}

// Points the cairo context at another bitmap, which must not be null. Callers follow with
// UpdateClip, because a clip without a visible region is bounded by the target's size.
void DeviceContext::Retarget(std::shared_ptr<Bitmap> bitmap) {
    // Reusing the context is right only while cairo_ really belongs to state_.bitmap; Restore
    // clears that field first to get past this test.
    if (cairo_ && state_.bitmap == bitmap) return;
    if (cairo_) cairo_destroy(cairo_);
    state_.bitmap = std::move(bitmap);
    cairo_ = cairo_create(state_.bitmap->Surface());
    // Shapes land on whole pixels; a monochrome bitmap gets no grey at all.
    cairo_set_antialias(cairo_, CAIRO_ANTIALIAS_NONE);
}

void DeviceContext::SetVisibleRegion(const Region& visible) {
    visible_ = visible;
    UpdateClip();
}

// Intersects the visible region with the caller's clip. With neither set, clip_ stays empty, which
// means the whole surface and lets drawing skip the region tests; an empty region, by contrast,
// hides everything.
void DeviceContext::UpdateClip() {
    if (!visible_ && !state_.clip) {
        clip_.reset();
        return;
    }
    // With only a caller's clip, the surface bounds stand in for the visible region, so the result
    // never reaches past the bitmap.
    Region clip = visible_ ? *visible_ : Region::FromRect({0, 0, Target().Width(), Target().Height()});
    if (state_.clip) {
        // Offset a copy: state_.clip stays in caller coordinates, so that repeated updates do not
        // shift it again and again.
        Region own = *state_.clip;
        own.Offset(origin_.x, origin_.y);
        clip = Region::Combine(clip, own, RegionOp::And);
    }
    clip_ = std::move(clip);
}

// Null removes the caller's clip but leaves the visible region in force. The kind returned is that
// of the combined clip, not of `region` alone.
RegionKind DeviceContext::SelectClip(const Region* region) {
    if (region)
        state_.clip = *region;
    else
        state_.clip.reset();
    UpdateClip();
    return clip_ ? clip_->Kind() : RegionKind::Simple;
}

// Moves the box back to caller coordinates: with an origin of 100, a surface edge at 130 is
// reported as 30.
Rect DeviceContext::ClipBox() const {
    Rect box = clip_ ? clip_->Box() : Rect{0, 0, Target().Width(), Target().Height()};
    return {box.left - origin_.x, box.top - origin_.y, box.right - origin_.x, box.bottom - origin_.y};
}

// The surface bounds are tested even when there is a clip, since a visible region given from
// outside may reach past the bitmap; GetPixel and SetPixel rely on this before touching pixels.
bool DeviceContext::IsVisible(int x, int y) const {
    x += origin_.x;
    y += origin_.y;
    if (x < 0 || y < 0 || x >= Target().Width() || y >= Target().Height()) return false;
    return !clip_ || clip_->Contains(x, y);
}

// Brings path, matrix and clip to a known start, on the context's own cairo_t or on Mark's mask.
// Fill rule, dashes and other settings are not reset, so shapes that change those put them back.
void DeviceContext::Prepare(cairo_t* cr) const {
    cairo_new_path(cr);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    if (clip_) {
        // An empty path clips everything away.
        cairo_rectangle(cr, 0, 0, 0, 0);
        // The rectangles are in surface coordinates and so must be added before the translation by
        // the origin, which is meant for the shapes alone.
        for (const Rect& r : clip_->Rects()) cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
        cairo_clip(cr);
    }
    cairo_translate(cr, origin_.x, origin_.y);
}

void DeviceContext::Touched() {
    Target().AddDamage(clip_ ? clip_->Box() : Rect{0, 0, Target().Width(), Target().Height()});
}

// Hands out the context ready for drawing in caller coordinates. Damage is reported here, before
// the caller draws, so call this anew for each drawing rather than keep the pointer.
cairo_t* DeviceContext::Cairo() {
    Prepare(cairo_);
    Touched();
    return cairo_;
}

// Returns the new depth, counted from 1, which Restore accepts as a level. The copy shares the
// selected objects and keeps the bitmap alive while it is saved.
int DeviceContext::Save() {
    saved_.push_back(state_);
    return int(saved_.size());
}

// A positive level is one returned by Save, a negative one counts back from the latest. With three
// saved, -1 gives 3 and -3 gives 1, while 0 and -4 are refused and change nothing. The chosen
// level and those above it are dropped.
bool DeviceContext::Restore(int level) {
    const int count = int(saved_.size());
    const int target = level < 0 ? count + 1 + level : level;
    if (target < 1 || target > count) return false;
    // Copied out first, because the resize below destroys this entry.
    State restored = saved_[std::size_t(target - 1)];
    saved_.resize(std::size_t(target - 1));
    auto bitmap = restored.bitmap;
    state_ = std::move(restored);
    // If the restored bitmap stayed in place, Retarget would find it equal to its argument and
    // keep a cairo context that may still draw on the bitmap selected before.
    state_.bitmap = nullptr;
    Retarget(std::move(bitmap));
    UpdateClip();
    return true;
}

// The swap leaves the former pen in the parameter, which is returned so that the caller can select
// it again. Null is refused and keeps the current pen.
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

// Works for memory contexts only; others, and a null bitmap, get null back with nothing changed.
// The clip is rebuilt because the new bitmap may differ in size.
std::shared_ptr<Bitmap> DeviceContext::SelectBitmap(std::shared_ptr<Bitmap> bitmap) {
    if (!memory_ || !bitmap) return nullptr;
    auto previous = state_.bitmap;
    Retarget(std::move(bitmap));
    UpdateClip();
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

// The colour is put through PlainColour before it is stored, so the value handed back later may
// differ from the one once passed in.
ColourRef DeviceContext::SetTextColour(ColourRef colour) {
    colour = PlainColour(colour);
    std::swap(state_.textColour, colour);
    return colour;
}

ColourRef DeviceContext::SetBackgroundColour(ColourRef colour) {
    colour = PlainColour(colour);
    std::swap(state_.backgroundColour, colour);
    return colour;
}

Mix DeviceContext::SetMix(Mix mix) {
    std::swap(state_.mix, mix);
    return mix;
}

Point DeviceContext::MoveTo(int x, int y) {
    Point previous = state_.position;
    state_.position = {x, y};
    return previous;
}

// Runs `shape` to paint in `colour` under the current mix; any mix but CopyPen is treated as XOR.
// `shape` may get a temporary mask's context instead of cairo_, so it must draw only on its
// argument and leave the source colour alone.
void DeviceContext::Mark(ColourRef colour, const std::function<void(cairo_t*)>& shape) {
    if (state_.mix == Mix::CopyPen) {
        cairo_t* cr = Cairo();
        SetSource(cr, colour);
        shape(cr);
        return;
    }
    // XOR is exact on the pixels: the shape becomes a mask, and each pixel
    // under it is XORed with the colour once, however the path overlaps.
    Bitmap& target = Target();
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, target.Width(), target.Height());
    cairo_t* cr = cairo_create(mask);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // Gives the mask the same clip and origin as the target, so that mask and target pixels match
    // one to one.
    Prepare(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    shape(cr);
    cairo_destroy(cr);
    // Pending drawing must reach memory before the bytes are read directly; the same holds for the
    // target below, which is also marked dirty after the direct writes.
    cairo_surface_flush(mask);
    const unsigned char* bits = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    const Rect box = clip_ ? clip_->Box() : Rect{0, 0, target.Width(), target.Height()};
    cairo_surface_t* surface = target.Surface();
    cairo_surface_flush(surface);
    detail::PixelView view(surface);
    const bool mono = target.IsMonochrome();
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, view.Height()); ++y)
        for (int x = std::max(box.left, 0); x < std::min(box.right, view.Width()); ++x)
            if (bits[std::ptrdiff_t(y) * stride + x]) {
                // For example, 0xFFFFFF XOR 0x0000FF gives 0xFFFF00, and a second pass gives
                // 0xFFFFFF again. On a monochrome target the result is then reduced, so it need
                // not undo this way.
                const ColourRef c = view.Get(x, y) ^ colour;
                view.Set(x, y, mono ? detail::ToMonochrome(c) : c);
            }
    cairo_surface_mark_dirty(surface);
    cairo_surface_destroy(mask);
    Touched();
}

// Replaces each visible pixel of `rect`, in caller coordinates, by what `change` makes of its
// present colour. A rectangle with its edges reversed changes nothing, which is why PatBlt turns
// negative extents round first.
void DeviceContext::ChangePixels(const Rect& rect, const std::function<ColourRef(ColourRef)>& change) {
    cairo_surface_t* surface = Target().Surface();
    cairo_surface_flush(surface);
    detail::PixelView view(surface);
    const bool mono = Target().IsMonochrome();
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (IsVisible(x, y)) {
                const ColourRef c = change(view.Get(x + origin_.x, y + origin_.y));
                view.Set(x + origin_.x, y + origin_.y, mono ? detail::ToMonochrome(c) : c);
            }
    cairo_surface_mark_dirty(surface);
    Touched();
}

namespace {

// Dash patterns of one-pixel pens, in pixels on and off.
std::vector<int> DashPattern(PenStyle style) {
    switch (style) {
        case PenStyle::Dash: return {18, 6};
        case PenStyle::Dot: return {3, 3};
        case PenStyle::DashDot: return {9, 6, 3, 6};
        case PenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
        default: return {};
    }
}

// Strokes the path with the pen's dashes (a one-pixel pen) or solid.
void StrokeDashed(cairo_t* cr, int width, const std::vector<int>& dashes) {
    const std::vector<double> lengths(dashes.begin(), dashes.end());
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_dash(cr, lengths.data(), int(lengths.size()), 0);
    cairo_stroke(cr);
    // The dashes would otherwise stay on the context and break up later strokes.
    cairo_set_dash(cr, nullptr, 0, 0);
}

int Sign(int v) { return (v > 0) - (v < 0); }

// Adds the pixels of a straight line (one row or column) from `from` up to,
// not including, `to`, `width` pixels across, to the path: all of them, or
// with dashes the pattern's "on" parts, entering the pattern `phase` pixels
// in. Returns the phase where the line ends, so that joined lines continue
// the pattern.
int StraightLine(cairo_t* cr, Point from, Point to, int width, const std::vector<int>& dashes, int phase) {
    const int dx = Sign(to.x - from.x), dy = Sign(to.y - from.y);
    // One of the two differences is zero for a straight line, so the sum is its length in pixels.
    const int length = std::abs(to.x - from.x) + std::abs(to.y - from.y);
    // Width 3 covers one pixel either side of the line; width 2 covers the line and the next row
    // or column after it.
    const int half = (width - 1) / 2;
    int period = 0;
    for (int d : dashes) period += d;
    for (int i = 0; i < length;) {
        bool on = true;
        int run = length - i;
        if (period > 0) {
            // Finds the pattern part holding pixel i. With {18, 6} and phase 20, p passes the 18
            // and becomes 2 in part 1, an "off" part with 4 pixels left to skip.
            int p = (phase + i) % period;
            std::size_t k = 0;
            while (p >= dashes[k]) p -= dashes[k++];
            on = k % 2 == 0;
            run = std::min(dashes[k] - p, length - i);
        }
        if (on) {
            const Point a{from.x + dx * i, from.y + dy * i};
            // The last pixel of the run, not one past it. Going left from 9 to 4, a is 9 and b is
            // 5, so the rectangle starts at 5 and is 5 wide.
            const Point b{from.x + dx * (i + run - 1), from.y + dy * (i + run - 1)};
            if (dx != 0)
                cairo_rectangle(cr, std::min(a.x, b.x), a.y - half, std::abs(b.x - a.x) + 1, width);
            else
                cairo_rectangle(cr, a.x - half, std::min(a.y, b.y), width, std::abs(b.y - a.y) + 1);
        }
        i += run;
    }
    return period > 0 ? (phase + length) % period : 0;
}

// Adds an ellipse inside the box to the path.
void EllipsePath(cairo_t* cr, double l, double t, double r, double b) {
    // An empty box would give a scale of zero, which cairo takes as an error on the context.
    // Adding no path also lets ShapeInBox fill the whole outline when the pen is too wide to leave
    // an inside.
    if (r <= l || b <= t) return;
    cairo_save(cr);
    cairo_translate(cr, (l + r) / 2.0, (t + b) / 2.0);
    cairo_scale(cr, (r - l) / 2.0, (b - t) / 2.0);
    // Keeps the arc from being joined by a line to an outline already in the path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Adds a box with corners that are quarters of a (rx * 2) x (ry * 2)
// ellipse; plain corners when either radius is zero.
void RoundBoxPath(cairo_t* cr, double l, double t, double r, double b, double rx, double ry) {
    if (r <= l || b <= t) return;
    // Radii are held to half the box so that opposite corners cannot overlap: a radius of 8 in a
    // box 10 wide becomes 5.
    rx = std::min(rx, (r - l) / 2.0);
    ry = std::min(ry, (b - t) / 2.0);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, l, t, r - l, b - t);
        return;
    }
    auto corner = [&](double cx, double cy, double from) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, from, from + M_PI / 2);
        cairo_restore(cr);
    };
    cairo_new_sub_path(cr);
    // The corners run clockwise from the top right, and cairo_arc joins each to the last with a
    // line, which makes the straight sides.
    corner(r - rx, t + ry, -M_PI / 2);
    corner(r - rx, b - ry, 0);
    corner(l + rx, b - ry, M_PI / 2);
    corner(l + rx, t + ry, M_PI);
    cairo_close_path(cr);
}

// Shapes made of a box-like outline share one routine: the brush fills the
// inside of the pen, the pen draws the ring between the outline and the
// outline moved in by the pen's width (a dashed pen strokes the outline).
// Without a pen the filled shape ends one pixel short on the right and at the
// bottom.
using BoxPath = std::function<void(cairo_t*, double, double, double, double)>;
using Marker = std::function<void(ColourRef, const std::function<void(cairo_t*)>&)>;

// `mark` is called once for the inside and once for the pen, and the two areas do not overlap for
// a solid pen, which matters under XOR. `path` must add nothing for an empty box. `straight` is
// for plain rectangles, whose dashes can be laid out in exact pixels.
void ShapeInBox(const Pen& pen, const Brush& brush, int left, int top, int right, int bottom, const BoxPath& path,
                const Marker& mark, bool straight = false) {
    if (pen.Style() == PenStyle::Null) {
        if (brush.Style() == BrushStyle::Solid)
            mark(brush.Colour(), [&](cairo_t* cr) {
                path(cr, left, top, right - 1, bottom - 1);
                cairo_fill(cr);
            });
        return;
    }
    // Styles other than solid count only at a width of one pixel; wider pens draw a solid ring.
    const bool dashed = pen.Style() != PenStyle::Solid && pen.Width() == 1;
    const int w = dashed ? 1 : pen.Width();
    if (brush.Style() == BrushStyle::Solid)
        mark(brush.Colour(), [&](cairo_t* cr) {
            path(cr, left + w, top + w, right - w, bottom - w);
            cairo_fill(cr);
        });
    mark(pen.Colour(), [&](cairo_t* cr) {
        if (dashed && straight) {
            // Clockwise round the box, the pattern running on at each corner.
            const std::vector<int> dashes = DashPattern(pen.Style());
            // Each side leaves its end corner to the next, so no pixel is drawn twice. A 10 by 10
            // box has four sides of 9 pixels; with {18, 6} they begin at phases 0, 9, 18 and 3.
            int phase = StraightLine(cr, {left, top}, {right - 1, top}, 1, dashes, 0);
            phase = StraightLine(cr, {right - 1, top}, {right - 1, bottom - 1}, 1, dashes, phase);
            phase = StraightLine(cr, {right - 1, bottom - 1}, {left, bottom - 1}, 1, dashes, phase);
            StraightLine(cr, {left, bottom - 1}, {left, top}, 1, dashes, phase);
            cairo_fill(cr);
            return;
        }
        if (dashed) {
            // Half a pixel in, the one-pixel stroke is centred on the outermost pixels of the box.
            path(cr, left + 0.5, top + 0.5, right - 0.5, bottom - 0.5);
            StrokeDashed(cr, 1, DashPattern(pen.Style()));
            return;
        }
        path(cr, left, top, right, bottom);
        path(cr, left + w, top + w, right - w, bottom - w);
        // Under even-odd the area inside both outlines is left out, which leaves the ring. With a
        // box 4 wide and a pen of 3, the inner path is empty and the whole box is filled.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    });
}

}  // namespace

// Corners may come in any order. The right and bottom edges are exclusive: from 0 to 10, a solid
// pen's last column is 9.
bool DeviceContext::Rectangle(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    ShapeInBox(*state_.pen, *state_.brush, left, top, right, bottom,
               [](cairo_t* cr, double l, double t, double r, double b) {
                   if (r > l && b > t) cairo_rectangle(cr, l, t, r - l, b - t);
               },
               [this](ColourRef c, const std::function<void(cairo_t*)>& shape) { Mark(c, shape); }, true);
    return true;
}

bool DeviceContext::Ellipse(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    ShapeInBox(*state_.pen, *state_.brush, left, top, right, bottom, EllipsePath,
               [this](ColourRef c, const std::function<void(cairo_t*)>& shape) { Mark(c, shape); });
    return true;
}

bool DeviceContext::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const double rx = std::abs(ellipseWidth) / 2.0, ry = std::abs(ellipseHeight) / 2.0;
    // The inner outlines keep the corner centres: their radii shrink with
    // the inset.
    const double outerL = left, outerT = top;
    ShapeInBox(*state_.pen, *state_.brush, left, top, right, bottom,
               [&](cairo_t* cr, double l, double t, double r, double b) {
                   // Recovers how far this outline was moved in. With an ellipse width of 20 and a
                   // pen of 3, the outer radius is 10 and the inner 7; once a radius drops to zero
                   // or below, RoundBoxPath makes plain corners.
                   const double inset = std::max(l - outerL, t - outerT);
                   RoundBoxPath(cr, l, t, r, b, rx - inset, ry - inset);
               },
               [this](ColourRef c, const std::function<void(cairo_t*)>& shape) { Mark(c, shape); });
    return true;
}

// The outline is closed back to the first point. Two points are enough for the pen, though they
// enclose nothing for the brush to fill.
bool DeviceContext::Polygon(const std::vector<Point>& points) {
    if (points.size() < 2) return false;
    auto path = [&](cairo_t* cr, double offset) {
        cairo_move_to(cr, points[0].x + offset, points[0].y + offset);
        for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x + offset, points[i].y + offset);
        cairo_close_path(cr);
    };
    const Brush& brush = *state_.brush;
    if (brush.Style() == BrushStyle::Solid)
        Mark(brush.Colour(), [&](cairo_t* cr) {
            path(cr, 0);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        });
    const Pen& pen = *state_.pen;
    if (pen.Style() != PenStyle::Null)
        Mark(pen.Colour(), [&](cairo_t* cr) {
            // An odd width is centred on pixel centres and an even one on pixel edges, so that the
            // stroke covers whole pixels on level and upright sides.
            path(cr, (pen.Width() % 2) ? 0.5 : 0.0);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
            StrokeDashed(cr, pen.Width(), pen.Width() == 1 ? DashPattern(pen.Style()) : std::vector<int>{});
        });
    return true;
}

// Moves the position even when nothing is drawn, so a chain of calls stays joined. The dash
// pattern starts afresh on each call.
bool DeviceContext::LineTo(int x, int y) {
    const Pen& pen = *state_.pen;
    const Point from = state_.position;
    state_.position = {x, y};
    if (pen.Style() == PenStyle::Null || from == state_.position) return true;
    const int w = pen.Width();
    const std::vector<int> dashes = w == 1 ? DashPattern(pen.Style()) : std::vector<int>{};
    Mark(pen.Colour(), [&](cairo_t* cr) {
        // Level and upright lines are filled as exact pixel boxes that leave out the end point;
        // slanting ones are left to cairo's stroke.
        if (from.x == x || from.y == y) {
            StraightLine(cr, from, {x, y}, w, dashes, 0);
            cairo_fill(cr);
            return;
        }
        const double offset = (w % 2) ? 0.5 : 0.0;
        cairo_move_to(cr, from.x + offset, from.y + offset);
        cairo_line_to(cr, x + offset, y + offset);
        StrokeDashed(cr, w, dashes);
    });
    return true;
}

// A brush that is not solid paints nothing, yet the call still succeeds.
bool DeviceContext::FillRect(const Rect& rect, const Brush& brush) {
    if (brush.Style() == BrushStyle::Solid) FillBox(rect.left, rect.top, rect.Width(), rect.Height(), brush.Colour());
    return true;
}

bool DeviceContext::FillSolidRect(const Rect& rect, ColourRef colour) {
    FillBox(rect.left, rect.top, rect.Width(), rect.Height(), PlainColour(colour));
    return true;
}

// Paints many boxes in one pass, with the damage reported together on RGB24 surfaces. FillBoxes
// turns reversed rectangles upright itself.
void DeviceContext::PatCopyBoxes(const std::vector<Rect>& boxes) {
    const Brush& brush = *state_.brush;
    if (brush.Style() != BrushStyle::Solid) return;
    FillBoxes(boxes.data(), boxes.size(), brush.Colour());
}

// Handles the operations that need no source bitmap and returns false for the rest; BitBlt and
// StretchBlt pass theirs on to it.
bool DeviceContext::PatBlt(int x, int y, int width, int height, RasterOp op) {
    // A negative extent reaches back from the start: x 10 with width -4 becomes x 6 with width 4,
    // covering 6 to 9.
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    const Brush& brush = *state_.brush;
    switch (op) {
        case RasterOp::PatCopy:
            if (brush.Style() == BrushStyle::Solid) FillBox(x, y, width, height, brush.Colour());
            return true;
        case RasterOp::PatInvert:
            if (brush.Style() == BrushStyle::Solid)
                ChangePixels({x, y, x + width, y + height}, [&](ColourRef c) { return c ^ brush.Colour(); });
            return true;
        case RasterOp::DstInvert:
            ChangePixels({x, y, x + width, y + height}, [](ColourRef c) { return c ^ kWhite; });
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

// Hidden pixels give kInvalidColour, even where the bitmap does hold a colour under the clip.
ColourRef DeviceContext::GetPixel(int x, int y) const {
    if (!IsVisible(x, y)) return kInvalidColour;
    return Target().PixelAt(x + origin_.x, y + origin_.y);
}

bool DeviceContext::SetPixel(int x, int y, ColourRef colour) {
    if (!IsVisible(x, y)) return false;
    Target().SetPixel(x + origin_.x, y + origin_.y, PlainColour(colour));
    Touched();
    return true;
}

Size DeviceContext::SurfaceSize() const { return {Target().Width(), Target().Height()}; }

bool DeviceContext::WritePng(const std::filesystem::path& path) const { return Target().WritePng(path); }

}  // namespace platform::gdi
