// Placing and painting: the origin from the caller's reference point, the
// quarter-turn transform of rectangles and text points, the text line and
// the bars of the linear symbols.
#include "barcodes/bc_pattern.h"
#include "barcodes/symbology_registry.h"
#include "barcodes/upc_ean_layout.h"
#include "structured_text.h"

namespace barcodes {

namespace ta = platform::gdi::text_align;
using platform::gdi::Brush;

void BCPattern::report_bad(long n) { set_bad(n); }

// anchor packs a column and a row as column + 5 * row, each 0 to 4: outer margin edge, near edge,
// middle, far edge, other outer margin edge. Anchor 8 is column 3, row 1, the top right corner, so
// with width 200 and no rotation x = 500 gives originX 300.
void BCPattern::place(int x, int y, int anchor) {
    const int column = anchor % 5;
    const int row = anchor / 5;
    const int columnOffsets[5] = {-marginLeft, 0, width / 2, width, width + marginRight};
    const int rowOffsets[5] = {-marginTop, 0, height / 2, height, height + marginBottom};
    // An anchor outside the grid counts as offset 0.
    const int f = (column >= 0 && column < 5) ? columnOffsets[column] : 0;
    const int g = (row >= 0 && row < 5) ? rowOffsets[row] : 0;
    // Each case solves text_point for the origin, so that local point (f, g) lands on (x, y). The
    // two switches must change together.
    switch (rotation) {
        case 1: originX = x - g; originY = y + f; break;
        case 2: originX = x + f; originY = y + g; break;
        case 3: originX = x + g; originY = y - f; break;
        default: originX = x - f; originY = y - g; break;
    }
    // After this clamp the anchor point no longer falls on the caller's x, y.
    if (originX < 0) originX = 0;
    if (originY < 0) originY = 0;
    cursorX = cursorY = 0;
}

// In rotation 1 local x runs up the page and local y to the right: origin (100, 200) and point
// (30, 10) give (110, 170).
platform::gdi::Point BCPattern::text_point(int x, int y) const {
    switch (rotation) {
        case 1: return {originX + y, originY - x};
        case 2: return {originX - x, originY - y};
        case 3: return {originX - y, originY + x};
        default: return {originX + x, originY + y};
    }
}

void BCPattern::draw(HDC dc, int x, int y, int anchor) {
    // A family without a draw function paints nothing; only types with no family reach
    // draw_linear.
    if (const SymbologyFamily* f = FindSymbologyFamily(type)) {
        if (f->draw) f->draw(*this, dc, x, y, anchor);
        return;
    }
    draw_linear(dc, x, y, anchor);
}

void BCPattern::draw_text(HDC dc, int x, int y, int alignCode, const BCString& line) {
    const int column = alignCode % 5;
    const int row = alignCode / 5;
    unsigned align = column == 1 ? ta::kLeft : column == 3 ? ta::kRight : ta::kCenter;
    align |= row == 1 ? ta::kTop : row == 3 ? ta::kBottom : ta::kBaseline;
    const unsigned previousAlign = dc->TextAlign();
    // The caller's update-position flag is kept while the rest of the alignment is replaced until
    // the restore below.
    align |= previousAlign & ta::kUpdateCp;
    dc->SetTextAlign(align);
    const auto previousMode = dc->SetBackgroundMode(platform::gdi::BackgroundMode::Transparent);
    const platform::gdi::Point p = text_point(x, y);
    dc->TextOut(p.x, p.y, line.view());
    dc->SetBackgroundMode(previousMode);
    dc->SetTextAlign(previousAlign);
}

// Positions 1 to 3 lie below the bars and 4 to 6 above, left to right. Position 5 gives x = width
// / 2, y = 0 and code 17, which draw_text splits into centred and bottom-aligned, so the text
// stands on the top edge.
void BCPattern::plain_line_point(int& x, int& y, int& alignCode) const {
    const int position = rec.textPosition;
    const bool below = position <= 3;
    const int column = (position - 1) % 3;
    x = column == 0 ? 0 : column == 1 ? width / 2 : width;
    y = below ? ((type == 6 || type == 13) ? height : height + textBand / 5) : 0;
    alignCode = (column + 1) + 5 * (below ? 1 : 3);
}

void BCPattern::draw_linear(HDC dc, int x, int y, int anchor) {
    auto previousBrush = dc->SelectBrush(Brush::CreateSolid(rec.color));
    const auto previousColour = dc->SetTextColour(rec.color);
    measure_once(dc);
    // Placing comes after measuring because it works from width, height and margins; it also
    // resets the cursor that the bar loop advances.
    place(x, y, anchor);

    // Bars: every other element, from the first (or the second after a
    // leading quiet space).
    const int wideWidth = wide_width();
    const std::u16string_view elements = pattern.view();
    BoxBatch boxes(*this, dc);
    bool bar = !patternStartsWithSpace;
    int barNumber = 0;
    for (char16_t e : elements) {
        // A '0' element stands for the wide width, other digits for that many modules: '3' with
        // module 2 is 6 units.
        const int w = e == u'0' ? wideWidth : (e - u'0') * module;
        if (bar) {
            ++barNumber;
            int top = 0, cut = 0;
            if (guard != GuardLayout::None) GuardBarTrim(*this, GuardBarRole(guard, barNumber), top, cut);
            paint_rect(dc, cursorX, top, w, rowHeight - top - cut);
        }
        cursorX += w;
        bar = !bar;
    }

    if (rec.bearerMode & 1) {
        const int t = module * rec.bearerWidth;
        paint_rect(dc, 0, 0, width, t);
        // The lower bearer bar ends at rowHeight, so it overlaps the bars and adds no height.
        paint_rect(dc, 0, rowHeight - t, width, t);
    }
    boxes.Paint();

    const int position = rec.textPosition;
    // plain_line_point relies on this 1 to 6 range.
    if (position >= 1 && position <= 6 && font) {
        auto previousFont = dc->SelectFont(font);
        if (guard != GuardLayout::None) {
            DrawGuardDigits(*this, dc, 0);
        } else {
            int tx, ty, alignCode;
            plain_line_point(tx, ty, alignCode);
            if (type == 86)
                DrawStructuredText(*this, dc, tx, ty, alignCode);
            else
                draw_text(dc, tx, ty, alignCode, text);
        }
        dc->SelectFont(previousFont);
    }

    dc->SetTextColour(previousColour);
    dc->SelectBrush(previousBrush);
}

}  // namespace barcodes
