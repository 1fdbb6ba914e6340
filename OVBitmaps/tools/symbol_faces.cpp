// The picture buttons' faces of face_symbols.h: each symbol drawn in the
// ink of the button's state on a square of the state's face colour, which
// is the colour the button fills itself with, so the picture blends into
// any button larger than it. Glyphs come from the icon font; the shapes it
// lacks are drawn here.
#include "symbol_faces.h"

#include <string>

#include "button_looks.h"
#include "face_symbols.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/objects.h"

namespace symbol_faces {

namespace {

namespace gdi = platform::gdi;
using button_looks::FaceOf;
using button_looks::InkOf;
using button_looks::Look;
using face_symbols::Face;
using face_symbols::Shape;

// Pen and brush take the same ink, so a shape drawn next has no edge of another colour. Both stay
// selected in `dc` until the next selection.
void Fill(gdi::DeviceContext& dc, gdi::ColourRef ink) {
    dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 1, ink));
    dc.SelectBrush(gdi::Brush::CreateSolid(ink));
}

// The null brush leaves the inside unpainted, so the face colour laid down by WriteFace shows
// through the frame.
void Outline(gdi::DeviceContext& dc, gdi::ColourRef ink, int width) {
    dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, width, ink));
    dc.SelectBrush(gdi::Brush::CreateNull());
}

void Glyph(gdi::DeviceContext& dc, char16_t glyph, int size, gdi::ColourRef ink) {
    gdi::LogFont logical;
    // A negative height asks GDI for the character height without internal leading, so the glyph's
    // em square matches the picture's side.
    logical.height = -size;
    logical.faceName = kIconFace;
    dc.SelectFont(gdi::Font::Create(logical));
    dc.SetBackgroundMode(gdi::BackgroundMode::Transparent);
    dc.SetTextColour(ink);
    gdi::Rect area{0, 0, size, size};
    const char16_t text[2] = {glyph, 0};
    // GDI centres vertically only together with the single-line flag.
    dc.DrawText(text, area, gdi::draw_text::kCenter | gdi::draw_text::kVCenter | gdi::draw_text::kSingleLine);
}

// Bars of uneven widths across `area`.
void Bars(gdi::DeviceContext& dc, const gdi::Rect& area, gdi::ColourRef ink) {
    // The count is odd, so a width that is black in one pass over the table is a gap in the next.
    static constexpr int kWidths[] = {2, 1, 1, 3, 1, 2, 1, 1, 3, 2, 1};
    int x = area.left;
    bool black = true;
    for (int i = 0; x < area.right; i = (i + 1) % int(std::size(kWidths))) {
        // The added pixel keeps each step above zero, so the loop ends even on a small area. For
        // an area 36 wide, widths 1, 2 and 3 become 2, 4 and 5 pixels.
        const int w = kWidths[i] * area.Width() / 24 + 1;
        // The last bar is cut at the right edge; gaps only advance `x`.
        if (black) dc.FillSolidRect({x, area.top, std::min(x + w, int(area.right)), area.bottom}, ink);
        x += w;
        black = !black;
    }
}

// A row of short dashes standing for a line of text.
void TextLine(gdi::DeviceContext& dc, int left, int right, int top, int height, gdi::ColourRef ink) {
    // Each dash is two pixels shorter than its step, which leaves the gap. From 6 to 42 the step
    // is 9, giving dashes of 7 pixels at 6, 15, 24 and 33.
    const int step = (right - left) / 4;
    for (int x = left; x + step - 2 <= right; x += step) dc.FillSolidRect({x, top, x + step - 2, top + height}, ink);
}

// A horizontal arrow with its head at `tip`, pointing right when `right`.
void Arrow(gdi::DeviceContext& dc, int from, int tip, int y, gdi::ColourRef ink) {
    // The direction comes from the order of the two ends: a tip right of `from` gives 1, otherwise
    // -1.
    const int head = 5, dir = tip > from ? 1 : -1;
    // The shaft stops at the base of the head; min and max keep the rectangle's left below its
    // right for either direction.
    dc.FillSolidRect({std::min(from, tip - dir * head), y - 1, std::max(from, tip - dir * head), y + 2}, ink);
    Fill(dc, ink);
    dc.Polygon({{tip, y}, {tip - dir * head, y - head}, {tip - dir * head, y + head}});
}

void DrawShape(gdi::DeviceContext& dc, const Face& face, gdi::ColourRef ink) {
    // The margin is an eighth of the side, while line thicknesses and text heights below are fixed
    // pixels. A side of 48 gives a margin of 6.
    const int s = face.size, m = s / 8;
    switch (face.shape) {
        case Shape::kGlyph: Glyph(dc, face.glyph, s, ink); break;
        case Shape::kPlain: break;
        case Shape::kBarcode: Bars(dc, {m, s / 5, s - m, s - s / 5}, ink); break;
        case Shape::kReadableNone: Bars(dc, {m, m, s - m, s - m}, ink); break;
        case Shape::kReadableAbove:
            TextLine(dc, m, s - m, m, 3, ink);
            // Starts three pixels under the three-pixel text line; kReadableBelow mirrors this.
            Bars(dc, {m, m + 6, s - m, s - m}, ink);
            break;
        case Shape::kReadableBelow:
            Bars(dc, {m, m, s - m, s - m - 6}, ink);
            TextLine(dc, m, s - m, s - m - 3, 3, ink);
            break;
        case Shape::kLineNarrow: dc.FillSolidRect({m, s / 2 - 1, s - m, s / 2 + 1}, ink); break;
        case Shape::kLineMedium: dc.FillSolidRect({m, s / 2 - 2, s - m, s / 2 + 3}, ink); break;
        case Shape::kLineWide: dc.FillSolidRect({m, s / 2 - 4, s - m, s / 2 + 5}, ink); break;
        case Shape::kFrameRect:
            Outline(dc, ink, 3);
            // The three-pixel pen reaches one pixel beyond the rectangle's edge, so the extra
            // inset of 1 keeps the frame within the margin.
            dc.Rectangle(m + 1, m + 4, s - m - 1, s - m - 4);
            break;
        case Shape::kFrameRounded:
            Outline(dc, ink, 3);
            dc.RoundRect(m + 1, m + 4, s - m - 1, s - m - 4, 12, 12);
            break;
        case Shape::kExpand:
            dc.FillSolidRect({s / 2 - 1, m, s / 2 + 2, s - m}, ink);
            // Both arrows start beside the middle bar and point outwards; kCondense swaps start
            // and tip so that they point at the bar.
            Arrow(dc, s / 2 - 3, 1, s / 2, ink);
            Arrow(dc, s / 2 + 3, s - 2, s / 2, ink);
            break;
        case Shape::kCondense:
            dc.FillSolidRect({s / 2 - 1, m, s / 2 + 2, s - m}, ink);
            Arrow(dc, 1, s / 2 - 3, s / 2, ink);
            Arrow(dc, s - 2, s / 2 + 3, s / 2, ink);
            break;
    }
}

bool WriteFace(const std::filesystem::path& folder, unsigned id, const Face& face, Look look) {
    auto dc = gdi::DeviceContext::CreateImage(face.size, face.size);
    // Must come before the symbol, which is drawn over it; glyphs have a transparent background
    // and rely on this colour.
    dc->FillSolidRect({0, 0, face.size, face.size}, FaceOf(look));
    DrawShape(*dc, face, InkOf(look));
    return dc->WritePng(folder / (std::to_string(id) + ".png"));
}

}  // namespace

// Call UseIconFont first, since glyph faces ask for the font by the name it registers. The first
// failed write ends the run, and pictures written before it stay.
bool WriteSymbolFaces(const std::filesystem::path& bitmaps, const std::filesystem::path& editorBitmaps) {
    for (const Face& face : face_symbols::kFaces) {
        const struct {
            unsigned id;
            Look look;
        } pictures[] = {{face.normal, Look::kNormal}, {face.down, Look::kDown}, {face.disabled, Look::kDisabled}};
        for (const auto& p : pictures) {
            // An id of 0 means the face has no picture for that state.
            if (p.id == 0) continue;
            // The label editor's own pictures are numbered below 5000.
            const auto& folder = p.id < 5000 ? editorBitmaps : bitmaps;
            if (!WriteFace(folder, p.id, face, p.look)) return false;
        }
    }
    return true;
}

bool UseIconFont(const std::filesystem::path& file) { return gdi::RegisterFontFile(kIconFace, false, false, file); }

}  // namespace symbol_faces
