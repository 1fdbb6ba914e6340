#include "structured_text.h"

#include <algorithm>
#include <cmath>
#include <string>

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

// The check character in a white box framed in the record's colour, its
// cell's left edge at x along the line and its cell top at top.
void DrawCheckBox(BCPattern& bcp, HDC dc, int x, int top, char16_t check) {
    const auto& font = dc->CurrentFont();
    const int h = font->Metrics().height;
    const int w = font->CharAbc(check).Advance();
    const int line = std::max(1, int(std::lround(0.05 * h)));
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

void DrawStructuredText(BCPattern& bcp, HDC dc, int x, int y, int alignCode) {
    const BCString padded = StructuredText(bcp.text, bcp.subType);
    const bool withCheckBox = bcp.rec.checkBox != 0;
    const auto& mainFont = dc->CurrentFont();
    if (bcp.subType != 0) {
        bcp.draw_text(dc, x, y, alignCode, padded);
        if (withCheckBox) {
            int left, top;
            const int w = mainFont->TextWidth(padded.view());
            CellOf(*mainFont, w, x, y, alignCode, left, top);
            DrawCheckBox(bcp, dc, left + w + mainFont->CharAbc(U' ').Advance(), top, Mod37Check(padded.view()));
        }
        return;
    }
    // Sub-type 0: "AAAAA BB CCCCCC" and the two flag characters.
    BCString main;
    main.append(padded.mid(0, 5).view());
    main.append(u' ');
    main.append(padded.mid(5, 2).view());
    main.append(u' ');
    main.append(padded.mid(7, 6).view());
    const BCString flags = padded.mid(13, 2);

    const int W = mainFont->TextWidth(main.view());
    const int H = mainFont->Metrics().height;
    platform::gdi::LogFont logical = mainFont->Logical();
    logical.escapement = logical.orientation = ((bcp.rotation + 3) % 4) * 900;
    auto flagFont = platform::gdi::Font::Create(logical);
    // Flag characters as tall as the main line: grown from at most 0.9 of it
    // up to it, or shrunk down to 0.9 of it, in bounded steps of 5 %.
    const bool grow = flagFont->Metrics().height * 10 <= H * 9;
    for (int step = 0; step < 200; ++step) {
        const int fhNow = flagFont->Metrics().height;
        if (grow ? fhNow >= H : fhNow * 10 <= H * 9) break;
        const int next = grow ? logical.height * 105 / 100 : logical.height * 95 / 100;
        if (next == logical.height || next == 0) break;
        logical.height = next;
        flagFont = platform::gdi::Font::Create(logical);
    }
    const int fw = flagFont->TextWidth(flags.view());
    const int fh = flagFont->Metrics().height;

    int mx = x, fx = x, fy = y;
    switch (bcp.rec.textPosition) {
        case 1: fx = x + W + fw; break;
        case 2: mx = x - fw / 2; fx = x + fw / 2 + W / 2; fy = y + H / 2; break;
        case 3: mx = x - fw; fy = y + H - int(std::lround(0.15 * H)); break;
        case 4: fx = x + W + fw; fy = y - fh; break;
        case 5: mx = x - fw / 2; fx = x - fw / 2 + W / 2; fy = y - H / 2; break;
        default: mx = x - fw; fx = x - fw; fy = y - fh; break;
    }
    bcp.draw_text(dc, mx, y, alignCode, main);
    if (withCheckBox) {
        int left, top;
        CellOf(*mainFont, W, mx, y, alignCode, left, top);
        const std::u16string checked(bcp.text.length() == 15 ? padded.mid(0, 13).view() : padded.view());
        DrawCheckBox(bcp, dc, left + W + fw + mainFont->CharAbc(U' ').Advance(), top, Mod37Check(checked));
    }
    auto previous = dc->SelectFont(flagFont);
    bcp.draw_text(dc, fx, fy, alignCode, flags);
    dc->SelectFont(previous);
}

}  // namespace barcodes
