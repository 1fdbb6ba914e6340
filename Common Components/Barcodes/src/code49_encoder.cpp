// Code 49 values, rows and check words. Digits go in groups of five (three
// values in base 48) or four and three; the other characters are the 43
// single values or a Shift 1 / Shift 2 pair of the Full ASCII table.
#include "code49_encoder.h"

#include <array>
#include <string_view>

#include "code49_word_patterns.h"
#include "stacked_lines.h"

namespace barcodes {
namespace {

constexpr int kShift1 = 43;
constexpr int kShift2 = 44;
constexpr int kNumericShift = 48;  // NS, also the pad
constexpr int kMaxRows = 8;

// The 43 characters that are values 0..42 on their own.
constexpr std::u16string_view kValues = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// The second value of a Full ASCII pair for the characters below 128 that
// are no value of their own, with the shift before it.
struct Pair {
    int shift = 0;
    int value = 0;
};

constexpr int ValueOf(char16_t c) {
    const auto k = kValues.find(c);
    return k == std::u16string_view::npos ? -1 : static_cast<int>(k);
}

constexpr Pair FullAscii(char16_t c) {
    if (c == 0) return {kShift1, 38};
    if (c <= 26) return {kShift1, ValueOf(static_cast<char16_t>(u'A' + c - 1))};
    if (c <= 31) return {kShift1, c - 26};  // 27..31: Shift 1 and "1".."5"
    switch (c) {
        case u'!': return {kShift1, 6};
        case u'"': return {kShift1, 7};
        case u'#': return {kShift1, 8};
        case u'&': return {kShift1, 9};
        case u'\'': return {kShift1, 0};
        case u'(': return {kShift1, 36};
        case u')': return {kShift1, 37};
        case u'*': return {kShift1, 39};
        case u',': return {kShift1, 40};
        case u':': return {kShift1, 41};
        case u';': return {kShift2, 1};
        case u'<': return {kShift2, 2};
        case u'=': return {kShift2, 3};
        case u'>': return {kShift2, 4};
        case u'?': return {kShift2, 5};
        case u'@': return {kShift2, 6};
        case u'[': return {kShift2, 7};
        case u'\\': return {kShift2, 8};
        case u']': return {kShift2, 9};
        case u'^': return {kShift2, 0};
        case u'_': return {kShift2, 36};
        case u'`': return {kShift2, 37};
        case u'{': return {kShift2, 39};
        case u'|': return {kShift2, 40};
        case u'}': return {kShift2, 41};
        case u'~': return {kShift2, 42};
        case 127: return {kShift2, 38};
        default: break;
    }
    if (c >= u'a' && c <= u'z') return {kShift2, ValueOf(static_cast<char16_t>(c - u'a' + u'A'))};
    return {};
}

// The values of each character below 128: its single value, or the shift
// and the value of its Full ASCII pair (the shift 0 for a single value, and
// the value -1 for a character that has neither).
constexpr auto kAscii = [] {
    std::array<Pair, 128> t{};
    for (char16_t c = 0; c < 128; ++c) {
        const int v = ValueOf(c);
        t[c] = v >= 0 ? Pair{0, v} : FullAscii(c);
        if (v < 0 && t[c].shift == 0) t[c].value = -1;  // none
    }
    return t;
}();

// Row parity of the words of rows 0..6 ('E' even, 'O' odd); the bottom row
// is all even.
const char* const kRowParity[7] = {"OEEO", "EOEO", "OOEE", "EEOO", "OEOE", "EOOE", "OOOO"};

// Weights of the symbol check words, by word position (data rows first,
// then the bottom row's words); the row-count and mode indicator weighs 20,
// 16 and 38.
const int kWeightX[32] = {1,  9,  31, 26, 2,  12, 17, 23, 37, 18, 22, 6,  27, 44, 15, 43,
                          39, 11, 13, 5,  41, 33, 36, 8,  4,  32, 3,  19, 40, 25, 29, 10};
const int kWeightY[32] = {9,  31, 26, 2,  12, 17, 23, 37, 18, 22, 6,  27, 44, 15, 43, 39,
                          11, 13, 5,  41, 33, 36, 8,  4,  32, 3,  19, 40, 25, 29, 10, 24};
const int kWeightZ[32] = {31, 26, 2,  12, 17, 23, 37, 18, 22, 6,  27, 44, 15, 43, 39, 11,
                          13, 5,  41, 33, 36, 8,  4,  32, 3,  19, 40, 25, 29, 10, 24, 30};

struct Code49Symbol {
    std::vector<int> data;
    std::vector<std::array<int, 8>> rows;
    int mode = 0;
};

Code49Symbol& Symbol() {
    static Code49Symbol symbol;
    return symbol;
}

int Digit(char16_t c) { return c - u'0'; }

// Values of the data; false for a character above 133.
bool Values(std::u16string_view d, std::vector<int>& out, int& mode) {
    const std::size_t n = d.size();
    auto digitRun = [&](std::size_t k) {
        std::size_t r = 0;
        while (k + r < n && d[k + r] >= u'0' && d[k + r] <= u'9') ++r;
        return r;
    };
    auto number = [&](std::size_t k, std::size_t count) {
        long v = 0;
        for (std::size_t j = 0; j < count; ++j) v = v * 10 + Digit(d[k + j]);
        return v;
    };
    auto base48 = [&](long v, int count) {
        for (int p = count - 1; p >= 0; --p) {
            long scale = 1;
            for (int q = 0; q < p; ++q) scale *= 48;
            out.push_back(static_cast<int>(v / scale));
            v %= scale;
        }
    };
    bool numeric = false;
    mode = 0;
    std::size_t i = 0;
    while (i < n) {
        const std::size_t run = digitRun(i);
        std::size_t group = 0;
        if (run == 7) group = 4;
        else if (run >= 5) group = 5;
        else if (numeric && (run == 4 || run == 3)) group = run;
        if (group == 5 || group == 4) {
            if (!numeric) {
                if (i == 0) mode = group == 5 ? 2 : 6;
                else out.push_back(kNumericShift);
                numeric = true;
            }
            if (group == 5) base48(number(i, 5), 3);
            else base48(100000 + number(i, 4), 3);
            i += group;
            continue;
        }
        if (group == 3) {
            base48(number(i, 3), 2);
            i += 3;
            continue;
        }
        if (numeric && run == 1) {
            out.push_back(Digit(d[i]));
            ++i;
            continue;
        }
        if (numeric) {  // a non-digit ends numeric mode
            out.push_back(kNumericShift);
            numeric = false;
        }
        const char16_t c = d[i];
        if (c >= 128) {
            if (c > 133) return false;
            out.push_back(43 + (c - 128));
        } else if (const Pair p = kAscii[c]; p.shift == 0) {
            if (p.value < 0) return false;
            out.push_back(p.value);
        } else {
            out.push_back(p.shift);
            out.push_back(p.value);
        }
        ++i;
    }
    return true;
}

// The data values a symbol of r rows holds: seven per row above the bottom
// one, and two in the bottom row while there is no Z check word.
int Capacity(int r) { return 7 * (r - 1) + (r <= 6 ? 2 : 0); }

int Word(const std::array<int, 8>& row, int k) { return row[2 * k] * 49 + row[2 * k + 1]; }

int Analyse(std::u16string_view data, int& rows) {
    Code49Symbol& s = Symbol();
    // Emptied rather than made anew: the vectors keep their room for the next symbol.
    s.data.clear();
    s.rows.clear();
    s.mode = 0;
    if (!Values(data, s.data, s.mode)) return 1;
    const int n = static_cast<int>(s.data.size());
    int r = 2;
    while (r <= kMaxRows && Capacity(r) < n) ++r;
    if (r > kMaxRows) return 2;
    rows = r;
    s.rows.assign(static_cast<std::size_t>(r), std::array<int, 8>{});
    for (int k = 0; k < Capacity(r); ++k)
        s.rows[static_cast<std::size_t>(k / 7)][static_cast<std::size_t>(k % 7)] =
            k < n ? s.data[static_cast<std::size_t>(k)] : kNumericShift;
    auto& bottom = s.rows.back();
    const int indicator = 7 * (r - 2) + s.mode;
    bottom[6] = indicator;
    for (int k = 0; k + 1 < r; ++k) {
        auto& row = s.rows[static_cast<std::size_t>(k)];
        int sum = 0;
        for (int j = 0; j < 7; ++j) sum += row[static_cast<std::size_t>(j)];
        row[7] = sum % 49;
    }
    long x = indicator * 20L, y = indicator * 16L, z = indicator * 38L;
    int position = 0;
    for (int k = 0; k + 1 < r; ++k)
        for (int w = 0; w < 4; ++w, ++position) {
            const int word = Word(s.rows[static_cast<std::size_t>(k)], w);
            x += long(kWeightX[position]) * word;
            y += long(kWeightY[position]) * word;
            z += long(kWeightZ[position]) * word;
        }
    if (r >= 7) {
        bottom[0] = static_cast<int>(z % 2401 / 49);
        bottom[1] = static_cast<int>(z % 2401 % 49);
    }
    x += long(kWeightX[position]) * Word(bottom, 0);
    y += long(kWeightY[position]) * Word(bottom, 0);
    ++position;
    bottom[2] = static_cast<int>(y % 2401 / 49);
    bottom[3] = static_cast<int>(y % 2401 % 49);
    x += long(kWeightX[position]) * Word(bottom, 1);
    bottom[4] = static_cast<int>(x % 2401 / 49);
    bottom[5] = static_cast<int>(x % 2401 % 49);
    int sum = 0;
    for (int j = 0; j < 7; ++j) sum += bottom[static_cast<std::size_t>(j)];
    bottom[7] = sum % 49;
    return 0;
}

void PutRow(int row) {
    const Code49Symbol& s = Symbol();
    const auto& values = s.rows[static_cast<std::size_t>(row)];
    const bool bottom = row == static_cast<int>(s.rows.size()) - 1;
    stacked::PutRun(false, stacked::kQuietModules);
    stacked::PutRun(true, 1);
    stacked::PutRun(false, 1);
    for (int w = 0; w < 4; ++w) {
        const bool even = bottom || kRowParity[row][w] == 'E';
        stacked::PutBits(code49::WordPattern(Word(values, w), even), 16);
    }
    stacked::PutRun(true, 4);
    stacked::PutRun(false, 1);
}

}  // namespace

int encode_code49(int line, int& rows, std::u16string_view data) {
    if (line < 0) return Analyse(data, rows);
    rows = static_cast<int>(Symbol().rows.size());
    return stacked::PutLine(line, rows, PutRow);
}

namespace code49 {
const std::vector<std::array<int, 8>>& RowValues() { return Symbol().rows; }
const std::vector<int>& DataValues() { return Symbol().data; }
int Mode() { return Symbol().mode; }
}  // namespace code49

}  // namespace barcodes
