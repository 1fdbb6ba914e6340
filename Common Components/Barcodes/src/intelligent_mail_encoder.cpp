#include "intelligent_mail_encoder.h"

#include <array>
#include <cstdint>

#include "int128.h"

namespace barcodes::postal {
namespace {

using CharTable5 = std::array<uint16_t, 1287>;
using CharTable2 = std::array<uint16_t, 78>;

// The n-of-13 character tables, built as the standard builds them: each
// pattern with n bits set and its 13-bit mirror image side by side from the
// front, the patterns that are their own mirror image from the back.
template <size_t Size>
std::array<uint16_t, Size> buildNof13Table(int n) {
    std::array<uint16_t, Size> table{};
    size_t front = 0, back = Size - 1;
    for (unsigned count = 0; count < 8192; ++count) {
        if (__builtin_popcount(count) != n) continue;
        unsigned mirror = 0;
        for (int bit = 0; bit < 13; ++bit)
            if (count & (1u << bit)) mirror |= 1u << (12 - bit);
        if (mirror < count) continue;
        if (mirror == count) {
            table[back--] = static_cast<uint16_t>(count);
        } else {
            table[front++] = static_cast<uint16_t>(count);
            table[front++] = static_cast<uint16_t>(mirror);
        }
    }
    return table;
}

const CharTable5& table5of13() {
    static const CharTable5 table = buildNof13Table<1287>(5);
    return table;
}

const CharTable2& table2of13() {
    static const CharTable2 table = buildNof13Table<78>(2);
    return table;
}

// For each bar: the character (0 = A .. 9 = J) and bit that give its
// descender, then those that give its ascender.
struct BarSource {
    uint8_t descChar, descBit, ascChar, ascBit;
};
constexpr BarSource kBarSources[65] = {
    {7, 2, 4, 3}, {1, 10, 0, 0}, {9, 12, 2, 8}, {5, 5, 6, 11}, {8, 9, 3, 1},
    {0, 1, 5, 12}, {2, 5, 1, 8}, {4, 4, 9, 11}, {6, 3, 8, 10}, {3, 9, 7, 6},
    {5, 11, 1, 4}, {8, 5, 2, 12}, {9, 10, 0, 2}, {7, 1, 6, 7}, {3, 6, 4, 9},
    {0, 3, 8, 6}, {6, 4, 2, 7}, {1, 1, 9, 9}, {7, 10, 5, 2}, {4, 0, 3, 8},
    {6, 2, 0, 4}, {8, 11, 1, 0}, {9, 8, 3, 12}, {2, 6, 7, 7}, {5, 1, 4, 10},
    {1, 12, 6, 9}, {7, 3, 8, 0}, {5, 8, 9, 7}, {4, 6, 2, 10}, {3, 4, 0, 5},
    {8, 4, 5, 7}, {7, 11, 1, 9}, {6, 0, 9, 6}, {0, 6, 4, 8}, {2, 1, 3, 2},
    {5, 9, 8, 12}, {4, 11, 6, 1}, {9, 5, 7, 4}, {3, 3, 1, 2}, {0, 7, 2, 0},
    {1, 3, 4, 1}, {6, 10, 3, 5}, {8, 7, 9, 4}, {2, 11, 5, 6}, {0, 8, 7, 12},
    {4, 2, 8, 1}, {5, 10, 3, 0}, {9, 3, 0, 9}, {6, 5, 2, 4}, {7, 8, 1, 7},
    {5, 0, 4, 5}, {2, 3, 0, 10}, {6, 12, 9, 2}, {3, 11, 1, 6}, {8, 8, 7, 9},
    {5, 4, 0, 11}, {1, 5, 2, 2}, {9, 1, 4, 12}, {8, 3, 6, 6}, {7, 0, 3, 7},
    {4, 7, 7, 5}, {0, 12, 1, 11}, {2, 9, 9, 0}, {6, 8, 5, 3}, {3, 10, 8, 2},
};

// CRC-11, generator 0xF35, initial 0x7FF, over the 102 value bits held in 13
// bytes (the two top bits of the first byte are skipped).
uint16_t frameCheckSequence(const Int128& value) {
    uint16_t fcs = 0x7FF;
    for (int byte = 12; byte >= 0; --byte) {
        uint8_t data = value.lowByte(byte);
        for (int bit = (byte == 12 ? 5 : 7); bit >= 0; --bit) {
            bool in = (data >> bit) & 1;
            bool top = (fcs >> 10) & 1;
            fcs = static_cast<uint16_t>((fcs << 1) & 0x7FF);
            if (in != top) fcs ^= 0xF35 & 0x7FF;
        }
    }
    return fcs;
}

int digitAt(std::u16string_view s, size_t i) { return i < s.size() ? s[i] - u'0' : 0; }

}  // namespace

bool imb_input_acceptable(std::u16string_view input) {
    for (char16_t c : input)
        if (c < u'0' || c > u'9') return false;
    size_t routing = input.size() >= 20 ? input.size() - 20 : 99;
    if (routing != 0 && routing != 5 && routing != 9 && routing != 11) return false;
    return input[1] <= u'4';
}

Int128 imb_binary_value(std::u16string_view input) {
    // Routing code (characters 20 and on) with the weight of its length.
    Int128 value;
    if (input.size() > 20) {
        std::u16string_view routing = input.substr(20, 11);
        value = Int128::parse(routing) + Int128(1);
        if (routing.size() >= 6) value = value + Int128(100000);
        if (routing.size() >= 10) value = value + Int128(1000000000);
    }
    // Tracking code: barcode identifier (the second digit in base 5), then
    // service type, mailer identifier and serial number.
    value = value * Int128(10) + Int128(digitAt(input, 0));
    value = value * Int128(5) + Int128(digitAt(input, 1));
    for (size_t i = 2; i < 20 && i < input.size(); ++i)
        value = value * Int128(10) + Int128(digitAt(input, i));
    return value;
}

int encode_imb(std::u16string_view input, std::u16string& bars) {
    for (char16_t c : input)
        if (c < u'0' || c > u'9') return 1;

    Int128 value = imb_binary_value(input);
    uint16_t fcs = frameCheckSequence(value);

    int codewords[10];
    codewords[9] = (value % Int128(636)).word(7);
    value = value / Int128(636);
    for (int i = 8; i >= 1; --i) {
        codewords[i] = (value % Int128(1365)).word(7);
        value = value / Int128(1365);
    }
    codewords[0] = value.word(7);
    codewords[9] *= 2;
    if (fcs & 0x400) codewords[0] += 659;

    uint16_t characters[10];
    for (int i = 0; i < 10; ++i) {
        int cw = codewords[i];
        characters[i] = cw < 1287 ? table5of13()[cw] : table2of13()[cw - 1287];
        if (fcs & (1 << i)) characters[i] ^= 0x1FFF;
    }

    bars.clear();
    for (const BarSource& s : kBarSources) {
        bool desc = (characters[s.descChar] >> s.descBit) & 1;
        bool asc = (characters[s.ascChar] >> s.ascBit) & 1;
        bars.push_back(desc && asc ? u'F' : asc ? u'A' : desc ? u'D' : u'T');
    }
    return 0;
}

}  // namespace barcodes::postal
