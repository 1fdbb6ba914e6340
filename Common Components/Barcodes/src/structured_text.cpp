#include "structured_text.h"

#include <cmath>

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

void DrawStructuredText(BCPattern& bcp, HDC dc, int x, int y, int alignCode) {
    const BCString padded = StructuredText(bcp.text, bcp.subType);
    const bool withCheckBox = bcp.rec.checkBox != 0;
    if (bcp.subType != 0) {
        BCString line = padded;
        if (withCheckBox) {
            line.append(u' ');
            line.append(Mod37Check(padded.view()));
        }
        bcp.draw_text(dc, x, y, alignCode, line);
        return;
    }
    // Sub-type 0: "AAAAA BB CCCCCC" and the two flag characters.
    BCString main;
    main.append(padded.mid(0, 5).view());
    main.append(u' ');
    main.append(padded.mid(5, 2).view());
    main.append(u' ');
    main.append(padded.mid(7, 6).view());
    if (withCheckBox) {
        main.append(u' ');
        main.append(Mod37Check(padded.mid(0, 13).view()));
    }
    const BCString flags = padded.mid(13, 2);

    const auto& mainFont = dc->CurrentFont();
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
    auto previous = dc->SelectFont(flagFont);
    bcp.draw_text(dc, fx, fy, alignCode, flags);
    dc->SelectFont(previous);
}

}  // namespace barcodes
