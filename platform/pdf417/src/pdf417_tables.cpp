// Row address patterns and MicroPDF417 symbol sizes, and the conversions of
// element widths into module patterns.
#include "platform/pdf417/pdf417_tables.h"

#include <array>
#include <stdexcept>

namespace platform::pdf417 {
namespace {

// Element widths (bar first) of the left and right row address patterns 1..52.
constexpr std::uint32_t kSideAddressWidths[kRowAddressCount] = {
    221311, 311311, 312211, 222211, 213211, 214111, 223111, 313111, 322111, 412111,
    421111, 331111, 241111, 232111, 231211, 321211, 411211, 411121, 411112, 321112,
    312112, 311212, 311221, 311131, 311122, 311113, 221113, 221122, 221131, 221221,
    222121, 312121, 321121, 231121, 231112, 222112, 213112, 212212, 212221, 212131,
    212122, 212113, 211213, 211123, 211132, 211141, 211231, 211222, 211312, 211321,
    211411, 212311,
};

// Element widths (bar first) of the centre row address patterns 1..52.
constexpr std::uint32_t kCentreAddressWidths[kRowAddressCount] = {
    112231, 121231, 122131, 131131, 131221, 132121, 141121, 141211, 142111, 133111,
    132211, 131311, 122311, 123211, 124111, 115111, 114211, 114121, 123121, 123112,
    122212, 122221, 121321, 121411, 112411, 113311, 113221, 113212, 113122, 122122,
    131122, 131113, 122113, 113113, 112213, 112222, 112312, 112321, 111421, 111331,
    111322, 111232, 111223, 111133, 111124, 111214, 112114, 121114, 121123, 121132,
    112132, 112141,
};

// columns, rows, check codewords, left / centre / right address of the first
// row and the cluster of the first row (0, 1, 2 for clusters 0, 3, 6).
constexpr MicroSize kMicroSizes[kMicroSizeCount] = {
    {1, 11, 7, 1, 0, 9, 0},     {1, 14, 7, 8, 0, 8, 1},     {1, 17, 7, 36, 0, 36, 2},
    {1, 20, 8, 19, 0, 19, 0},   {1, 24, 8, 9, 0, 17, 2},    {1, 28, 8, 25, 0, 33, 0},
    {2, 8, 8, 1, 0, 1, 0},      {2, 11, 9, 1, 0, 9, 0},     {2, 14, 9, 8, 0, 8, 1},
    {2, 17, 10, 36, 0, 36, 2},  {2, 20, 11, 19, 0, 19, 0},  {2, 23, 13, 9, 0, 17, 2},
    {2, 26, 15, 27, 0, 35, 2},  {3, 6, 12, 1, 1, 1, 0},     {3, 8, 14, 7, 7, 7, 0},
    {3, 10, 16, 15, 15, 15, 2}, {3, 12, 18, 25, 25, 25, 0}, {3, 15, 21, 37, 37, 37, 0},
    {3, 20, 26, 1, 17, 33, 0},  {3, 26, 32, 1, 9, 17, 0},   {3, 32, 38, 21, 29, 37, 2},
    {3, 38, 44, 15, 31, 47, 2}, {3, 44, 50, 1, 25, 49, 0},  {4, 4, 8, 47, 19, 43, 1},
    {4, 6, 12, 1, 1, 1, 0},     {4, 8, 14, 7, 7, 7, 0},     {4, 10, 16, 15, 15, 15, 2},
    {4, 12, 18, 25, 25, 25, 0}, {4, 15, 21, 37, 37, 37, 0}, {4, 20, 26, 1, 17, 33, 0},
    {4, 26, 32, 1, 9, 17, 0},   {4, 32, 38, 21, 29, 37, 2}, {4, 38, 44, 15, 31, 47, 2},
    {4, 44, 50, 1, 25, 49, 0},
};

std::uint32_t AddressPattern(const std::uint32_t (&table)[kRowAddressCount], int number) {
    if (number < 1 || number > kRowAddressCount)
        throw std::out_of_range("row address pattern number outside 1..52");
    int modules = 0;
    return WidthsToPattern(table[number - 1], &modules);
}

}  // namespace

std::uint32_t WidthsToPattern(std::uint32_t widths, int* modules) {
    // Collect the decimal digits, most significant (first element) first.
    int digits[10];
    int count = 0;
    for (std::uint32_t w = widths; w != 0 && count < 10; w /= 10) digits[count++] = static_cast<int>(w % 10);
    std::uint32_t pattern = 0;
    int total = 0;
    bool bar = true;
    for (int i = count - 1; i >= 0; --i) {
        for (int m = 0; m < digits[i]; ++m) pattern = (pattern << 1) | (bar ? 1u : 0u);
        total += digits[i];
        bar = !bar;
    }
    *modules = total;
    return pattern;
}

std::uint32_t SymbolCharacterPattern(int cluster, int codeword) {
    if (cluster < 0 || cluster > 2 || codeword < 0 || codeword > 928)
        throw std::out_of_range("symbol character outside the table");
    // Every pattern worked out from its widths once: a symbol asks for one
    // per codeword.
    using Patterns = std::array<std::array<std::uint32_t, 929>, 3>;
    static const Patterns patterns = [] {
        Patterns p{};
        for (int c = 0; c < 3; ++c)
            for (int w = 0; w < 929; ++w) {
                int modules = 0;
                p[c][w] = WidthsToPattern(kSymbolCharacterWidths[c][w], &modules);
            }
        return p;
    }();
    return patterns[cluster][codeword];
}

std::uint32_t SideRowAddressPattern(int number) { return AddressPattern(kSideAddressWidths, number); }

std::uint32_t CentreRowAddressPattern(int number) { return AddressPattern(kCentreAddressWidths, number); }

const MicroSize& MicroSizeAt(int index) {
    if (index < 0 || index >= kMicroSizeCount) throw std::out_of_range("MicroPDF417 size index outside 0..33");
    return kMicroSizes[index];
}

}  // namespace platform::pdf417
