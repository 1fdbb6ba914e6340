/*
 * Draws what surrounds or stands in for a label's objects: the selection with its handles, the
 * crossed frame and the words for something that cannot be drawn, and the label's sheet, edge and
 * frame. Handles are drawn and hit from one list of centres, so the two agree. Functions here that
 * select pens, brushes, a font or a clip save the device context first and restore it before they
 * return.
 */
#include "renderbase/draw_marks.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/font.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"
#include "renderbase/draw_shape.h"

namespace renderbase::draw {

namespace gdi = platform::gdi;

namespace {

constexpr gdi::ColourRef kSheetEdge = gdi::Rgb(128, 128, 128);
constexpr gdi::ColourRef kEmptyFrame = gdi::Rgb(160, 160, 160);

// Handle centres, clockwise from the top left.
std::array<gdi::Point, kHandleCount> HandleCentres(const gdi::Rect& b) {
    const int mx = (b.left + b.right) / 2, my = (b.top + b.bottom) / 2;
    // HandleAt turns a position in this list straight into a Handle, so the order here and the
    // enum's values must change together.
    return {{{b.left, b.top}, {mx, b.top}, {b.right, b.top}, {b.right, my},
             {b.right, b.bottom}, {mx, b.bottom}, {b.left, b.bottom}, {b.left, my}}};
}

}  // namespace

std::array<gdi::Rect, kHandleCount> HandleRects(const gdi::Rect& bounds) {
    std::array<gdi::Rect, kHandleCount> rects;
    const auto centres = HandleCentres(bounds);
    for (int i = 0; i < kHandleCount; ++i) {
        const gdi::Point c = centres[std::size_t(i)];
        rects[std::size_t(i)] = {c.x - kHandleSize / 2, c.y - kHandleSize / 2, c.x + kHandleSize / 2,
                                 c.y + kHandleSize / 2};
    }
    return rects;
}

Handle HandleAt(const gdi::Rect& bounds, int x, int y) {
    const auto centres = HandleCentres(bounds);
    Handle best = Handle::None;
    // One more than the squared reach, so a point exactly kHandleReach away still hits and one
    // farther off leaves None.
    int bestDistance = kHandleReach * kHandleReach + 1;
    for (int i = 0; i < kHandleCount; ++i) {
        const int dx = x - centres[std::size_t(i)].x, dy = y - centres[std::size_t(i)].y;
        // Only a strictly nearer handle replaces the best, so where handles coincide the earlier
        // one wins: on bounds shrunk to a single point that is the top left.
        if (dx * dx + dy * dy < bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = Handle(i);
        }
    }
    return best;
}

void DrawSelection(gdi::DeviceContext& dc, const gdi::Rect& bounds, bool handles) {
    const int level = dc.Save();
    dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Dot, 1, gdi::kBlack));
    dc.SelectBrush(gdi::Brush::CreateNull());
    dc.Rectangle(bounds.left - 1, bounds.top - 1, bounds.right + 1, bounds.bottom + 1);
    if (handles) {
        dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 1, gdi::kWhite));
        dc.SelectBrush(gdi::Brush::CreateSolid(gdi::kBlack));
        for (const gdi::Rect& r : HandleRects(bounds)) dc.Rectangle(r.left, r.top, r.right, r.bottom);
    }
    dc.Restore(level);
}

void DrawEmptyFrame(gdi::DeviceContext& dc, const DeviceBox& box) {
    const int level = dc.Save();
    dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 1, kEmptyFrame));
    dc.SelectBrush(gdi::Brush::CreateNull());
    // The box's last pixel lies at width - 1 and height - 1. The corners go through the box's
    // turn, so the frame and its diagonals turn with it.
    const gdi::Point a = box.ToDevicePoint(0, 0), b = box.ToDevicePoint(box.width - 1, 0),
                     c = box.ToDevicePoint(box.width - 1, box.height - 1), d = box.ToDevicePoint(0, box.height - 1);
    dc.Polygon({a, b, c, d});
    dc.MoveTo(a.x, a.y);
    dc.LineTo(c.x, c.y);
    dc.MoveTo(b.x, b.y);
    dc.LineTo(d.x, d.y);
    dc.Restore(level);
}

void DrawReason(gdi::DeviceContext& dc, const DeviceBox& box, std::u16string_view reason) {
    // Dark red on white: 7.7:1, and no colour a label's objects take for
    // the view's marks.
    constexpr gdi::ColourRef kReason = gdi::Rgb(170, 0, 0);
    constexpr int kReasonHeight = 12;  // pixels
    constexpr int kMargin = 2;
    // The words stay upright whatever the box's angle: they go in its bounds on the device, a
    // pixel in to clear the line along an upright box's edge.
    const gdi::Rect frame = box.Bounds();
    const gdi::Rect inside{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
    // The margins must leave at least a pixel: an inside 4 pixels wide or high gets no words.
    if (reason.empty() || inside.right - inside.left <= 2 * kMargin || inside.bottom - inside.top <= 2 * kMargin) return;
    const int level = dc.Save();
    const auto clip = gdi::Region::FromRect(inside);
    dc.SelectClip(&clip);
    gdi::LogFont logical;
    logical.height = -kReasonHeight;
    logical.faceName = u"Tahoma";
    dc.SelectFont(gdi::Font::Create(logical));
    dc.SetTextColour(kReason);
    // The white behind the letters covers the diagonals DrawEmptyFrame may have left there, which
    // would otherwise run through the words.
    dc.SetBackgroundMode(gdi::BackgroundMode::Opaque);
    dc.SetBackgroundColour(gdi::Rgb(255, 255, 255));
    const unsigned format = gdi::draw_text::kCenter | gdi::draw_text::kWordBreak | gdi::draw_text::kNoPrefix;
    gdi::Rect area{inside.left + kMargin, inside.top + kMargin, inside.right - kMargin, inside.bottom - kMargin};
    // Lines centred in the frame when they fit, else from its top.
    gdi::Rect measured = area;
    // This call only measures, and into a copy, so that area keeps its full width for centring the
    // lines.
    dc.DrawText(reason, measured, format | gdi::draw_text::kCalcRect);
    const int spare = (area.bottom - area.top) - (measured.bottom - measured.top);
    // With 40 pixels of room and 24 of text, spare is 16 and the text starts 8 lower. Text too
    // tall for the room starts at the top and its end is cut off.
    if (spare > 0) area.top += spare / 2;
    dc.DrawText(reason, area, format);
    dc.Restore(level);
}

void DrawLabelSheet(gdi::DeviceContext& dc, const gdi::Rect& label, gdi::ColourRef labelColour) {
    dc.FillSolidRect(label, labelColour);
}

// Kept apart from the fill because DrawLabel fills the sheet before the objects and draws this
// edge after them.
void DrawLabelSheetEdge(gdi::DeviceContext& dc, const gdi::Rect& label) {
    const int level = dc.Save();
    dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 1, kSheetEdge));
    dc.SelectBrush(gdi::Brush::CreateNull());
    dc.Rectangle(label.left, label.top, label.right, label.bottom);
    dc.Restore(level);
}

void DrawLabelFrame(gdi::DeviceContext& dc, const gdi::Rect& label, int style, gdi::ColourRef colour, double width) {
    if (style < shape::kRectangle || style > shape::kRoundedRectangle) return;
    // The frame's styles are the shapes' outlines.
    ShapeLook look;
    look.type = style;
    // A line thinner than a pixel is drawn at one, so a frame zoomed out to 0.3 pixels still
    // shows.
    look.lineWidth = std::max(1.0, width);
    look.colour = colour;
    DrawShape(dc, look, DeviceBox::FromBounds(label, 0));
}

}  // namespace renderbase::draw
