// The UPC/EAN guard layout: which bars are guards, data or add-on bars, how
// they are shortened for the digits, and where the digit groups stand.
#include "barcodes/upc_ean_layout.h"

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

void DrawGuardDigits(BCPattern& bcp, HDC dc, int leftX) {
    (void)bcp;
    (void)dc;
    (void)leftX;
}

}  // namespace barcodes
