#pragma once
// The Aztec Mesa encoder: a linear symbol topped (and with the two-sided
// option also underlaid) by bands of two-row Aztec layers.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace barcodes::mesa {

constexpr int kMaxLinearText = 48;
constexpr int kMaxLinearWidth = 640;
constexpr int kBarRows = 5;

// The linear symbol as the layers see it.
struct LinearLayout {
    int width = 0;                      // modules, with one light module on each side
    std::vector<bool> bars;             // one row of the bars (true = bar)
    std::vector<bool> separator;        // the separator row
    std::vector<bool> bearer;           // the bearer row (type 'B'), else empty
    std::vector<std::pair<int, int>> references;  // (column, flag 1 upper / 0 lower), ascending
};

// The type letter of a linear type argument (3 'U', 5 '3', 7 'I', 8 '1',
// 12 '9', 32 'B'), or 0.
char TypeLetter(int linearType);

// Builds the linear layout of `text`; false when the text does not suit the
// symbology or the symbol is wider than 640 modules.
bool BuildLinear(char type, std::string_view text, LinearLayout& out);

// The digits of the EAN-13 symbol that `text` makes (12 digits padded on the
// left, then the check digit); empty when the text is not 1..12 digits.
std::string Ean13Number(std::string_view text);

}  // namespace barcodes::mesa
