// The UPC/EAN guard layout: which bars are guards, data or add-on bars, how
// they are shortened for the digits, and where the digit groups stand.
#include "barcodes/upc_ean_layout.h"

#include <algorithm>
#include <array>
#include <vector>

#include "barcodes/linear_work_area.h"
#include "isbn_text.h"

namespace barcodes {

BarRole GuardBarRole(GuardLayout layout, int bar) {
    auto in = [bar](int from, int to) { return bar >= from && bar <= to; };
    switch (layout) {
        case GuardLayout::UpcA:
        case GuardLayout::UpcATwoPart:
            if (in(1, 4) || in(15, 16) || in(27, 30)) return BarRole::Guard;
            if (bar >= 31) return layout == GuardLayout::UpcATwoPart ? BarRole::Data : BarRole::AddOn;
            return BarRole::Data;
        case GuardLayout::Ean13:
        case GuardLayout::Ean13TwoPart:
        case GuardLayout::Isbn:
            if (in(1, 2) || in(15, 16) || in(29, 30)) return BarRole::Guard;
            if (bar >= 31) return layout == GuardLayout::Ean13TwoPart ? BarRole::Data : BarRole::AddOn;
            return BarRole::Data;
        case GuardLayout::Ean8:
            if (in(1, 2) || in(11, 12) || in(21, 22)) return BarRole::Guard;
            return bar >= 23 ? BarRole::AddOn : BarRole::Data;
        case GuardLayout::Ean8Marked:
            if (in(1, 2) || in(21, 22)) return BarRole::Guard;
            return bar >= 23 ? BarRole::AddOn : BarRole::Data;
        case GuardLayout::UpcE:
        case GuardLayout::UpcEFixed:
            if (in(1, 2) || in(15, 17)) return BarRole::Guard;
            return bar >= 18 ? BarRole::AddOn : BarRole::Data;
        case GuardLayout::None:
            break;
    }
    return BarRole::Guard;
}

void GuardBarTrim(const BCPattern& bcp, BarRole role, int& top, int& cut) {
    top = cut = 0;
    const int position = bcp.rec.textPosition;
    if (position < 1 || position > 6 || role == BarRole::Guard) return;
    const bool below = position <= 3;
    if (role == BarRole::Data) {
        (below ? cut : top) = bcp.textBand / 2;
    } else if (below) {
        if (bcp.guard != GuardLayout::Isbn) top = bcp.textBand;
    } else {
        cut = bcp.textBand;
    }
}

char16_t UpcCheckDigit(const char16_t* digits, int n) {
    // Weights 3 and 1 alternating from the rightmost digit.
    int sum = 0;
    bool ended = digits == nullptr;
    for (int i = 0; i < n; ++i) {
        int value = 0;
        if (!ended) {
            const char16_t c = digits[i];
            if (c == 0) ended = true;
            else if (c >= u'0' && c <= u'9') value = c - u'0';
        }
        sum += value * (((n - 1 - i) % 2 == 0) ? 3 : 1);
    }
    return char16_t(u'0' + (10 - sum % 10) % 10);
}

namespace {

enum class Align { Centre, Right, Left };
enum class Row { Main, AddOn };

struct Group {
    int from;          // first character of the text, or kCheckOnly / kNumberSystemOnly
    int count;         // characters; the check character follows when withCheck
    int halfModules;   // x in half modules from the left edge of the first bar
    Align align;
    Row row;
    bool withCheck = false;
    bool closingMark = false;  // the add-on's closing ">": only with the right quiet mark
};

constexpr int kCheckOnly = -1;
// The number-system digit of a UPC-E given as its six digits: not part of
// the text, fixed by the symbology ("0" for id 17, "1" for id 18).
constexpr int kNumberSystemOnly = -2;

// The groups of a layout with `addOn` add-on digits.
std::vector<Group> GroupsOf(const BCPattern& bcp, int addOn) {
    const bool mark = bcp.rightQuietMark != 0;
    std::vector<Group> g;
    switch (bcp.guard) {
        case GuardLayout::UpcA:
        case GuardLayout::UpcATwoPart:
            g = {{0, 1, -2, Align::Right, Row::Main},
                 {1, 5, 55, Align::Centre, Row::Main},
                 {6, 5, 135, Align::Centre, Row::Main},
                 {kCheckOnly, 0, 192, Align::Left, Row::Main}};
            if (bcp.guard == GuardLayout::UpcATwoPart) break;
            if (addOn == 2) g.insert(g.end(), {{11, 2, 228, Align::Centre, Row::AddOn}, {13, 1, 258, Align::Centre, Row::AddOn, false, true}});
            if (addOn == 5) g.insert(g.end(), {{11, 5, 255, Align::Centre, Row::AddOn}, {16, 1, 310, Align::Centre, Row::AddOn, false, true}});
            break;
        case GuardLayout::Ean13:
        case GuardLayout::Ean13TwoPart:
        case GuardLayout::Isbn:
            g = {{0, 1, -2, Align::Right, Row::Main},
                 {1, 6, 48, Align::Centre, Row::Main},
                 {7, 5, 142, Align::Centre, Row::Main, true}};
            if (bcp.guard != GuardLayout::Ean13) break;
            if (addOn == 0 && mark) g.push_back({12, 1, 192, Align::Left, Row::Main});
            if (addOn == 2) g.insert(g.end(), {{12, 2, 228, Align::Centre, Row::AddOn}, {14, 1, 258, Align::Centre, Row::AddOn, false, true}});
            if (addOn == 5) g.insert(g.end(), {{12, 5, 255, Align::Centre, Row::AddOn}, {17, 1, 310, Align::Centre, Row::AddOn, false, true}});
            break;
        case GuardLayout::Ean8:
            if (bcp.leftQuietMark) g.push_back({0, 1, -2, Align::Right, Row::Main});
            g.insert(g.end(), {{1, 4, 34, Align::Centre, Row::Main}, {5, 3, 100, Align::Centre, Row::Main, true}});
            if (addOn == 0 && mark) g.push_back({8, 1, 142, Align::Centre, Row::Main});
            if (addOn == 2) g.insert(g.end(), {{8, 2, 172, Align::Centre, Row::AddOn}, {10, 1, 200, Align::Centre, Row::AddOn, false, true}});
            if (addOn == 5) g.insert(g.end(), {{8, 5, 199, Align::Centre, Row::AddOn}, {13, 1, 255, Align::Centre, Row::AddOn, false, true}});
            break;
        case GuardLayout::Ean8Marked:
            g = {{0, 1, -2, Align::Right, Row::Main},
                 {1, 4, 44, Align::Centre, Row::Main},
                 {5, 2, 96, Align::Centre, Row::Main, true},
                 {7, 1, 142, Align::Centre, Row::Main}};
            break;
        case GuardLayout::UpcE:
        case GuardLayout::UpcEFixed: {
            const int base = bcp.guard == GuardLayout::UpcE ? 1 : 0;
            g.push_back({base == 1 ? 0 : kNumberSystemOnly, 1, -2, Align::Right, Row::Main});
            g.insert(g.end(), {{base, 6, 48, Align::Centre, Row::Main}, {kCheckOnly, 0, 104, Align::Left, Row::Main}});
            if (addOn == 2) g.insert(g.end(), {{base + 6, 2, 140, Align::Centre, Row::AddOn}, {base + 8, 1, 170, Align::Centre, Row::AddOn, false, true}});
            if (addOn == 5) g.insert(g.end(), {{base + 6, 5, 167, Align::Centre, Row::AddOn}, {base + 11, 1, 222, Align::Centre, Row::AddOn, false, true}});
            break;
        }
        case GuardLayout::None:
            break;
    }
    return g;
}

int AlignCode(Align align, bool top) {
    const int column = align == Align::Left ? 1 : align == Align::Right ? 3 : 2;
    return column + 5 * (top ? 1 : 3);
}

// One text line of the layout: what, where, and how it is aligned.
struct PlacedLine {
    BCString text;
    int x;
    int y;
    int alignCode;
};

std::vector<PlacedLine> LinesOf(const BCPattern& bcp, const GuardPlacement& at) {
    const int leftX = at.leftX;
    std::vector<PlacedLine> lines;
    const int position = bcp.rec.textPosition;
    if (position < 1 || position > 6) return lines;
    const bool below = position <= 3;
    const int m = bcp.module;
    const int band = bcp.textBand;
    const int addOn = bcp.guard == GuardLayout::Isbn ? 5 : bcp.rec.addOnDigits;
    // ISBN shows its digits from the data; every other symbol from its text.
    const BCString& source = bcp.guard == GuardLayout::Isbn ? bcp.data : bcp.text;
    const char16_t check = char16_t(WorkArea().checkSlot);

    const int mainY = at.topY + (below ? at.barHeight - band / 2 : band / 2);
    const int addOnY = at.topY + (below ? band : at.barHeight - 4 * band / 5);
    for (const Group& group : GroupsOf(bcp, addOn)) {
        if (group.closingMark && !bcp.rightQuietMark) continue;
        BCString line;
        if (group.from == kCheckOnly) {
            if (check) line.append(check);
        } else if (group.from == kNumberSystemOnly) {
            line.append(bcp.type == 18 ? u'1' : u'0');
        } else {
            line = source.mid(std::size_t(group.from), std::size_t(group.count));
            if (group.withCheck && check) line.append(check);
        }
        if (line.empty()) continue;
        const bool mainRow = group.row == Row::Main;
        lines.push_back({line, leftX + group.halfModules * m / 2, mainRow ? mainY : addOnY,
                         AlignCode(group.align, mainRow ? below : !below)});
    }

    // The characters of the Code 128 part, centred over it.
    if (bcp.guard == GuardLayout::UpcATwoPart || bcp.guard == GuardLayout::Ean13TwoPart) {
        const int from = bcp.guard == GuardLayout::UpcATwoPart ? 11 : 12;
        BCString rest = bcp.text.mid(std::size_t(from), bcp.text.length());
        if (!rest.empty())
            lines.push_back({rest, leftX + 105 * m + (bcp.width - 105 * m) / 2, mainY, AlignCode(Align::Centre, below)});
    }
    // The ISBN add-on's digits stand over its bars with the text below, and
    // under them, where the add-on bars end early, with the text above.
    if (bcp.guard == GuardLayout::Isbn)
        lines.push_back({source.mid(12, 5), leftX + 255 * m / 2, below ? at.topY : addOnY,
                         AlignCode(Align::Centre, !below)});
    return lines;
}

// The box a line of text covers, relative to the symbol: its ink across and
// its cell along the lines.
void LineBox(const platform::gdi::Font& font, const PlacedLine& line, int& left, int& top, int& right, int& bottom) {
    const std::u16string_view t = line.text.view();
    const int width = font.TextWidth(t);
    const int a = t.empty() ? 0 : font.CharAbc(t.front()).a;
    const int c = t.empty() ? 0 : font.CharAbc(t.back()).c;
    const int column = line.alignCode % 5;
    const int start = column == 1 ? line.x : column == 3 ? line.x - width : line.x - width / 2;
    left = start + std::min(a, 0);
    right = start + width - std::min(c, 0);
    const platform::gdi::TextMetrics& m = font.Metrics();
    const int row = line.alignCode / 5;
    top = row == 1 ? line.y : row == 3 ? line.y - m.height : line.y - m.ascent;
    bottom = top + m.height;
}

}  // namespace

void DrawGuardDigits(BCPattern& bcp, HDC dc, int leftX) { DrawGuardDigits(bcp, dc, {leftX, 0, bcp.rowHeight}); }

void DrawGuardDigits(BCPattern& bcp, HDC dc, const GuardPlacement& at) {
    const int leftX = at.leftX;
    for (const PlacedLine& line : LinesOf(bcp, at)) bcp.draw_text(dc, line.x, line.y, line.alignCode, line.text);
    if (bcp.guard == GuardLayout::Isbn) DrawIsbnLine(bcp, dc, leftX);
}

void GrowMarginsForGuardDigits(BCPattern& bcp, int leftX) {
    GrowMarginsForGuardDigits(bcp, {leftX, 0, bcp.rowHeight});
}

void GrowMarginsForGuardDigits(BCPattern& bcp, const GuardPlacement& at) {
    const int leftX = at.leftX;
    if (!bcp.font) return;
    auto grow = [](int& margin, int atLeast) { margin = std::max(margin, atLeast); };
    const std::vector<PlacedLine> lines = LinesOf(bcp, at);
    std::vector<std::array<int, 4>> boxes;  // left, top, right, bottom
    for (const PlacedLine& line : lines) {
        int left, top, right, bottom;
        LineBox(*bcp.font, line, left, top, right, bottom);
        grow(bcp.marginLeft, -left);
        grow(bcp.marginRight, right - bcp.width);
        grow(bcp.marginTop, -top);
        grow(bcp.marginBottom, bottom - bcp.height);
        boxes.push_back({left, top, right, bottom});
    }
    if (bcp.guard == GuardLayout::Isbn) {
        // The ISBN line stands on top of everything else: above the bars and
        // above every digit group it would otherwise run into.
        const BCString line(IsbnText(bcp.data, char16_t(WorkArea().checkSlot)));
        const auto font = FitIsbnFont(bcp, line);
        const int lineRight = leftX + font->TextWidth(line.view());
        int clear = 0;  // the highest top of what stands under the line
        for (const auto& box : boxes)
            if (box[0] < lineRight && box[2] > leftX) clear = std::min(clear, box[1]);
        grow(bcp.marginTop, font->Metrics().height - clear);
        grow(bcp.marginRight, lineRight - bcp.width);
    }
}

}  // namespace barcodes
