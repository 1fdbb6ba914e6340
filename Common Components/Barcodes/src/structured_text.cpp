#include "structured_text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace barcodes {
namespace {

int LengthFor(int subType) {
    switch (subType) {
        case 0: return 15;
        case 1: return 4;
        case 2: return 8;
        case 3: case 5: case 7: case 25: return 6;
        case 4: case 6: case 8: case 16: case 17: case 20: case 21: case 23: return 10;
        case 9: case 22: return 5;
        case 10: case 11: case 12: case 13: case 14: case 15: return 18;
        case 18: return 21;
        case 19: return 11;
        default: return -1;  // 24, 26 and above: unchanged
    }
}

const char16_t kMod37Set[] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ*";

int Mod37Value(char16_t c) {
    if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
    for (int i = 0; i < 37; ++i)
        if (kMod37Set[i] == c) return i;
    return 0;
}

}  // namespace

BCString StructuredText(const BCString& text, int subType) {
    BCString padded(text.view());
    const int length = LengthFor(subType);
    if (length > 0) padded.pad(std::size_t(length), u'0');
    return padded;
}

char16_t Mod37Check(std::u16string_view text) {
    int p = 0;
    for (char16_t c : text) p = ((p + Mod37Value(c)) * 2) % 37;
    return kMod37Set[(38 - p) % 37];
}

namespace {

// The frame of the check character's box: 5 % of its height, at least 1.
int CheckBoxLine(int characterHeight) { return std::max(1, int(std::lround(0.05 * characterHeight))); }

// The check character in a white box framed in the record's colour, its
// cell's left edge at x along the line and its cell top at top.
void DrawCheckBox(BCPattern& bcp, HDC dc, int x, int top, char16_t check) {
    const auto& font = dc->CurrentFont();
    const int h = font->Metrics().height;
    const int w = font->CharAbc(check).Advance();
    const int line = CheckBoxLine(h);
    const int boxX = x - line, boxY = top - line, boxW = w + 2 * line, boxH = h + 2 * line;
    auto previous = dc->SelectBrush(platform::gdi::Brush::CreateSolid(platform::gdi::kWhite));
    bcp.paint_rect(dc, boxX, boxY, boxW, boxH);
    dc->SelectBrush(platform::gdi::Brush::CreateSolid(bcp.rec.color));
    bcp.paint_rect(dc, boxX, boxY, boxW, line);
    bcp.paint_rect(dc, boxX, boxY + boxH - line, boxW, line);
    bcp.paint_rect(dc, boxX, boxY, line, boxH);
    bcp.paint_rect(dc, boxX + boxW - line, boxY, line, boxH);
    dc->SelectBrush(previous);
    BCString one;
    one.append(check);
    bcp.draw_text(dc, x, top, 6, one);
}

// The left edge and cell top of a line drawn at (x, y) with alignCode.
void CellOf(const platform::gdi::Font& font, int width, int x, int y, int alignCode, int& left, int& top) {
    const int column = alignCode % 5, row = alignCode / 5;
    left = column == 1 ? x : column == 3 ? x - width : x - width / 2;
    top = row == 1 ? y : row == 3 ? y - font.Metrics().height : y - font.Metrics().ascent;
}

}  // namespace

std::u16string StructuredTextReserve(const BCPattern& bcp) {
    if (bcp.type != 86 || bcp.rec.checkBox == 0) return {};
    if (bcp.subType != 0) return u"00";
    return bcp.text.length() == 15 ? u"  W" : u"  WW ";
}

namespace {

// Where every part of the line stands: the main line, sub-type 0's flag
// characters turned a quarter turn clockwise, and the boxed check character.
// Drawing and measuring both go by it.
struct Layout {
    BCString main;
    int mainX = 0;
    int mainWidth = 0;
    BCString flags;
    std::shared_ptr<platform::gdi::Font> flagFont;
    int flagX = 0, flagY = 0;
    bool withCheckBox = false;
    char16_t check = 0;
    int checkX = 0, checkTop = 0;  // the check cell's left edge and top
};

Layout LayOut(const BCPattern& bcp, const platform::gdi::Font& mainFont, int x, int y, int alignCode) {
    Layout l;
    const BCString padded = StructuredText(bcp.text, bcp.subType);
    l.withCheckBox = bcp.rec.checkBox != 0;
    l.mainX = x;
    if (bcp.subType != 0) {
        l.main = padded;
        l.mainWidth = mainFont.TextWidth(padded.view());
        if (l.withCheckBox) {
            int left;
            CellOf(mainFont, l.mainWidth, x, y, alignCode, left, l.checkTop);
            l.checkX = left + l.mainWidth + mainFont.CharAbc(U' ').Advance();
            l.check = Mod37Check(padded.view());
        }
        return l;
    }
    // Sub-type 0: "AAAAA BB CCCCCC" and the two flag characters.
    l.main.append(padded.mid(0, 5).view());
    l.main.append(u' ');
    l.main.append(padded.mid(5, 2).view());
    l.main.append(u' ');
    l.main.append(padded.mid(7, 6).view());
    l.flags = padded.mid(13, 2);

    const int W = l.mainWidth = mainFont.TextWidth(l.main.view());
    const int H = mainFont.Metrics().height;
    platform::gdi::LogFont logical = mainFont.Logical();
    logical.escapement = logical.orientation = ((bcp.rotation + 3) % 4) * 900;
    l.flagFont = platform::gdi::Font::Create(logical);
    // Flag characters as tall as the main line: grown from at most 0.9 of it
    // up to it, or shrunk down to 0.9 of it, in bounded steps of 5 %.
    const bool grow = l.flagFont->Metrics().height * 10 <= H * 9;
    for (int step = 0; step < 200; ++step) {
        const int fhNow = l.flagFont->Metrics().height;
        if (grow ? fhNow >= H : fhNow * 10 <= H * 9) break;
        const int next = grow ? logical.height * 105 / 100 : logical.height * 95 / 100;
        if (next == logical.height || next == 0) break;
        logical.height = next;
        l.flagFont = platform::gdi::Font::Create(logical);
    }
    const int fw = l.flagFont->TextWidth(l.flags.view());
    const int fh = l.flagFont->Metrics().height;

    l.flagX = x;
    l.flagY = y;
    switch (bcp.rec.textPosition) {
        case 1: l.flagX = x + W + fw; break;
        case 2: l.mainX = x - fw / 2; l.flagX = x + fw / 2 + W / 2; l.flagY = y + H / 2; break;
        case 3: l.mainX = x - fw; l.flagY = y + H - int(std::lround(0.15 * H)); break;
        case 4: l.flagX = x + W + fw; l.flagY = y - fh; break;
        case 5: l.mainX = x - fw / 2; l.flagX = x - fw / 2 + W / 2; l.flagY = y - H / 2; break;
        default: l.mainX = x - fw; l.flagX = x - fw; l.flagY = y - fh; break;
    }
    if (l.withCheckBox) {
        int left;
        CellOf(mainFont, W, l.mainX, y, alignCode, left, l.checkTop);
        l.checkX = left + W + fw + mainFont.CharAbc(U' ').Advance();
        const std::u16string checked(bcp.text.length() == 15 ? padded.mid(0, 13).view() : padded.view());
        l.check = Mod37Check(checked);
    }
    return l;
}

// A box in symbol coordinates, right and bottom exclusive.
struct Box {
    int left, top, right, bottom;
};

// The box of a line of text written at (x, y) with alignCode, its
// direction turned `clockwise` quarter turns from the symbol's: the cell
// along the text, widened by the overhangs of its first and last character.
Box TextBox(const platform::gdi::Font& font, std::u16string_view text, int x, int y, int alignCode, bool clockwise) {
    const int width = font.TextWidth(text);
    const int a = text.empty() ? 0 : std::min(font.CharAbc(text.front()).a, 0);
    const int c = text.empty() ? 0 : std::min(font.CharAbc(text.back()).c, 0);
    const int column = alignCode % 5, row = alignCode / 5;
    // Along the text, from the reference point.
    const int start = column == 1 ? 0 : column == 3 ? -width : -width / 2;
    const int alongFrom = start + a, alongTo = start + width - c;
    // Across it, downwards in the text's own frame.
    const platform::gdi::TextMetrics& m = font.Metrics();
    const int acrossFrom = row == 1 ? 0 : row == 3 ? -m.height : -m.ascent;
    const int acrossTo = acrossFrom + m.height;
    if (!clockwise) return {x + alongFrom, y + acrossFrom, x + alongTo, y + acrossTo};
    // Turned clockwise the text runs down and its own "down" points left.
    return {x - acrossTo, y + alongFrom, x - acrossFrom, y + alongTo};
}

std::vector<Box> BoxesOf(const Layout& l, const platform::gdi::Font& mainFont, int y, int alignCode) {
    std::vector<Box> boxes = {TextBox(mainFont, l.main.view(), l.mainX, y, alignCode, false)};
    if (l.flagFont && !l.flags.empty())
        boxes.push_back(TextBox(*l.flagFont, l.flags.view(), l.flagX, l.flagY, alignCode, true));
    if (l.withCheckBox) {
        const int h = mainFont.Metrics().height;
        const int w = mainFont.CharAbc(l.check).Advance();
        const int line = CheckBoxLine(h);
        boxes.push_back({l.checkX - line, l.checkTop - line, l.checkX + w + line, l.checkTop + h + line});
    }
    return boxes;
}

}  // namespace

void DrawStructuredText(BCPattern& bcp, HDC dc, int x, int y, int alignCode) {
    const auto mainFont = dc->CurrentFont();
    const Layout l = LayOut(bcp, *mainFont, x, y, alignCode);
    bcp.draw_text(dc, l.mainX, y, alignCode, l.main);
    if (l.withCheckBox) DrawCheckBox(bcp, dc, l.checkX, l.checkTop, l.check);
    if (!l.flagFont) return;
    auto previous = dc->SelectFont(l.flagFont);
    bcp.draw_text(dc, l.flagX, l.flagY, alignCode, l.flags);
    dc->SelectFont(previous);
}

void GrowMarginsForStructuredText(BCPattern& bcp, int x, int y, int alignCode) {
    if (!bcp.font) return;
    const Layout l = LayOut(bcp, *bcp.font, x, y, alignCode);
    for (const Box& b : BoxesOf(l, *bcp.font, y, alignCode)) {
        bcp.marginLeft = std::max(bcp.marginLeft, -b.left);
        bcp.marginTop = std::max(bcp.marginTop, -b.top);
        bcp.marginRight = std::max(bcp.marginRight, b.right - bcp.width);
        bcp.marginBottom = std::max(bcp.marginBottom, b.bottom - bcp.height);
    }
}

}  // namespace barcodes
