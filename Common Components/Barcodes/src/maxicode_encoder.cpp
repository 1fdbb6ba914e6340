// MaxiCode, modes 2 and 3 (the structured carrier message): the input
// layout, the primary and secondary messages, the check codewords over
// GF(64), the module grid, and the printer geometry of the hexagon grid.
//
// Input layout (8-bit after narrowing, positions counted from 0):
//   mode 3: postal code of 6 characters, space, country (3 digits), space,
//           service class (3 characters), one separator, message;
//   mode 2: 5 postal code digits, space, 4 more, space, country, space,
//           service class, one separator, message.
// Mode 2 is for the countries 840 and 630, mode 3 for every other country.
#include <algorithm>
#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "barcodes/library_lock.h"
#include "barcodes/matrix_exports.h"
#include "maxicode_encoder.h"
#include "matrix_reed_solomon.h"

namespace barcodes::maxicode {
namespace {

constexpr int kRows = 33;
constexpr int kColumns = 30;
constexpr int kSecondaryData = 84;
constexpr int kSecondaryCheck = 40;
constexpr std::size_t kNarrowLimit = 1023;

// ------------------------------------------------------------- code sets --

enum Set { kA, kB, kC, kD, kE, kSetCount };
constexpr int kNumericShift = 31;
constexpr int kPad = 33;

// The characters of each set, by code; -1 where the code is a function
// (ECI, NS, pad, shifts, latches). Codes 28..30 are FS, GS, RS in A to D.
std::array<std::array<int, 64>, kSetCount> BuildSets() {
    std::array<std::array<int, 64>, kSetCount> sets{};
    for (auto& s : sets) s.fill(-1);
    auto& a = sets[kA];
    a[0] = '\r';
    for (int i = 1; i <= 26; ++i) a[i] = 'A' + i - 1;
    a[32] = ' ';
    const std::string aSigns = "\"#$%&'()*+,-./0123456789:";
    for (size_t i = 0; i < aSigns.size(); ++i) a[34 + i] = static_cast<unsigned char>(aSigns[i]);
    auto& b = sets[kB];
    b[0] = '`';
    for (int i = 1; i <= 26; ++i) b[i] = 'a' + i - 1;
    b[32] = '{';
    const std::string bSigns = "}~\x7f;<=>?[\\]^_ ,./:@!|";
    for (size_t i = 0; i < bSigns.size(); ++i) b[34 + i] = static_cast<unsigned char>(bSigns[i]);
    const auto fill = [](std::array<int, 64>& s, int first, std::initializer_list<int> values) {
        int i = first;
        for (int v : values) s[i++] = v;
    };
    auto& c = sets[kC];
    for (int i = 0; i <= 26; ++i) c[i] = 0xc0 + i;
    fill(c, 32, {0xdb, 0xdc, 0xdd, 0xde, 0xdf, 0xaa, 0xac, 0xb1, 0xb2, 0xb3, 0xb5, 0xb9, 0xba, 0xbc, 0xbd, 0xbe});
    for (int i = 0; i < 10; ++i) c[48 + i] = 0x80 + i;
    auto& d = sets[kD];
    for (int i = 0; i <= 26; ++i) d[i] = 0xe0 + i;
    fill(d, 32, {0xfb, 0xfc, 0xfd, 0xfe, 0xff, 0xa1, 0xa8, 0xab, 0xaf, 0xb0, 0xb4, 0xb7, 0xb8, 0xbb, 0xbf, 0x8a});
    for (int i = 0; i < 10; ++i) d[48 + i] = 0x8b + i;
    auto& e = sets[kE];
    for (int i = 0; i <= 26; ++i) e[i] = i;
    e[30] = 0x1b;
    fill(e, 32, {0x1c, 0x1d, 0x1e, 0x1f, 0x9f, 0xa0, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa9, 0xad, 0xae, 0xb6});
    for (int i = 0; i < 10; ++i) e[48 + i] = 0x95 + i;
    for (Set s : {kA, kB, kC, kD}) {
        sets[s][28] = 0x1c;
        sets[s][29] = 0x1d;
        sets[s][30] = 0x1e;
    }
    for (Set s : {kC, kD, kE}) sets[s][59] = ' ';
    return sets;
}

// code[set][byte]: the code of the byte in the set, or -1.
struct CodeTable {
    std::array<std::array<int, 256>, kSetCount> code;
    CodeTable() {
        for (auto& s : code) s.fill(-1);
        const auto sets = BuildSets();
        for (int s = 0; s < kSetCount; ++s)
            for (int v = 0; v < 64; ++v)
                if (sets[s][v] >= 0 && code[s][sets[s][v]] < 0) code[s][sets[s][v]] = v;
    }
};
const CodeTable& Codes() {
    static const CodeTable table;
    return table;
}

bool In(int set, unsigned char c) { return Codes().code[set][c] >= 0; }
int CodeOf(int set, unsigned char c) { return Codes().code[set][c]; }

// The set among C, D and E that holds c, or -1.
int UpperSetOf(unsigned char c) {
    for (int s : {kC, kD, kE})
        if (In(s, c)) return s;
    return -1;
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// ------------------------------------------------------ secondary message --

class TextEncoder {
public:
    explicit TextEncoder(const std::string& m) : m_(m) {}

    bool encode_maxicode_text(std::vector<int>& out) {
        size_t i = 0;
        while (i < m_.size()) {
            const auto c = static_cast<unsigned char>(m_[i]);
            if (IsDigit(c) && NineDigitsAt(i)) {
                NumericShift(i);
                i += 9;
                continue;
            }
            if (In(set_, c)) {
                out_.push_back(CodeOf(set_, c));
                ++i;
                continue;
            }
            i += Change(i);
        }
        // Padding: a latch to the other of A and B, then pads.
        if (static_cast<int>(out_.size()) < kSecondaryData) out_.push_back(63);
        while (static_cast<int>(out_.size()) < kSecondaryData) out_.push_back(kPad);
        if (static_cast<int>(out_.size()) > kSecondaryData) return false;
        out = out_;
        return true;
    }

private:
    bool NineDigitsAt(size_t i) const {
        if (i + 9 > m_.size()) return false;
        for (size_t k = i; k < i + 9; ++k)
            if (!IsDigit(static_cast<unsigned char>(m_[k]))) return false;
        return true;
    }

    void NumericShift(size_t i) {
        long value = std::stol(m_.substr(i, 9));
        out_.push_back(kNumericShift);
        for (int k = 4; k >= 0; --k) out_.push_back(static_cast<int>((value >> (6 * k)) & 63));
    }

    // How many characters from i belong to `set` and not to the current one.
    int RunOf(int set, size_t i) const {
        int n = 0;
        while (i + n < m_.size()) {
            const auto c = static_cast<unsigned char>(m_[i + n]);
            if (!In(set, c) || In(set_, c) || (IsDigit(c) && NineDigitsAt(i + n))) break;
            ++n;
        }
        return n;
    }

    // Writes the character at i from a set that does not hold it; returns
    // the characters consumed.
    size_t Change(size_t i) {
        const auto c = static_cast<unsigned char>(m_[i]);
        const bool locked = set_ >= kC;
        if (locked && (In(kA, c) || In(kB, c))) {
            set_ = In(kA, c) ? kA : kB;
            out_.push_back(set_ == kA ? 58 : 63);
            out_.push_back(CodeOf(set_, c));
            return 1;
        }
        if (set_ == kA && In(kB, c)) {
            const bool nextInB = i + 1 < m_.size() && In(kB, static_cast<unsigned char>(m_[i + 1])) &&
                                 !In(kA, static_cast<unsigned char>(m_[i + 1]));
            if (nextInB) {
                out_.push_back(63);  // latch B
                set_ = kB;
            } else {
                out_.push_back(59);  // shift B
            }
            out_.push_back(CodeOf(kB, c));
            return 1;
        }
        if (set_ == kB && In(kA, c)) {
            const int run = RunOf(kA, i);
            if (run >= 4) {
                out_.push_back(63);  // latch A
                set_ = kA;
                out_.push_back(CodeOf(kA, c));
                return 1;
            }
            out_.push_back(run == 1 ? 59 : run == 2 ? 56 : 57);  // shift, double or triple shift A
            for (int k = 0; k < run; ++k) out_.push_back(CodeOf(kA, static_cast<unsigned char>(m_[i + k])));
            return static_cast<size_t>(run);
        }
        const int target = UpperSetOf(c);
        if (target < 0) {
            // No set holds the byte (only NUL does not occur): make the
            // message too long so that it is refused.
            out_.assign(kSecondaryData + 1, 0);
            return m_.size() - i;
        }
        const int shift = 60 + (target - kC);
        const int run = RunOf(target, i);
        if (run >= 4) {
            out_.push_back(shift);
            out_.push_back(shift);  // the lock-in
            set_ = target;
            out_.push_back(CodeOf(target, c));
            return 1;
        }
        for (int k = 0; k < run; ++k) {
            out_.push_back(shift);
            out_.push_back(CodeOf(target, static_cast<unsigned char>(m_[i + k])));
        }
        return static_cast<size_t>(run);
    }

    const std::string& m_;
    int set_ = kA;
    std::vector<int> out_;
};

// -------------------------------------------------------- primary message --

// Bit k (1-based) of the primary message is bit 5 - (k - 1) % 6 of codeword (k - 1) / 6.
void PutBits(std::array<int, 10>& cw, std::initializer_list<int> positions, long value) {
    int shift = static_cast<int>(positions.size()) - 1;
    for (int k : positions) {
        if ((value >> shift) & 1) cw[(k - 1) / 6] |= 1 << (5 - (k - 1) % 6);
        --shift;
    }
}

std::array<int, 10> build_maxicode_messages(const Message& msg) {
    std::array<int, 10> cw{};
    cw[0] = msg.mode;
    if (msg.mode == 2) {
        PutBits(cw, {33, 34, 35, 36, 25, 26, 27, 28, 29, 30, 19, 20, 21, 22, 23, 24, 13, 14, 15, 16, 17, 18, 7, 8, 9,
                     10, 11, 12, 1, 2},
                msg.postalValue);
        PutBits(cw, {39, 40, 41, 42, 31, 32}, msg.postalLength);
    } else {
        static constexpr int kChars[6][6] = {{39, 40, 41, 42, 31, 32}, {33, 34, 35, 36, 25, 26},
                                             {27, 28, 29, 30, 19, 20}, {21, 22, 23, 24, 13, 14},
                                             {15, 16, 17, 18, 7, 8},   {9, 10, 11, 12, 1, 2}};
        for (int i = 0; i < 6; ++i) {
            const int v = static_cast<unsigned char>(msg.postalCode[static_cast<size_t>(i)]) & 63;
            const int* p = kChars[i];
            PutBits(cw, {p[0], p[1], p[2], p[3], p[4], p[5]}, v);
        }
    }
    PutBits(cw, {53, 54, 43, 44, 45, 46, 47, 48, 37, 38}, msg.country);
    PutBits(cw, {55, 56, 57, 58, 59, 60, 49, 50, 51, 52}, msg.serviceClass);
    return cw;
}

// ------------------------------------------------------------ module map --

constexpr int kSecondaryCell = 999;  // filled by the band rule
constexpr int kNoModule = -3, kFixedDark = -2, kFixedLight = -1;

// Rows 9..23, columns 6..21: the primary message around the finder (bit
// numbers 0..119, the first bit of a codeword its most significant),
// orientation modules, the finder area and cells of the secondary bands.
constexpr int S = kSecondaryCell, N = kNoModule, D = kFixedDark, L = kFixedLight;
constexpr int kCentre[15][16] = {
    {S, S, 79, 78, D, D, 13, 12, 37, 36, 2, L, 44, 43, 109, 108},
    {S, S, 81, 80, 40, D, 15, 14, 39, 38, 3, L, L, 45, 111, 110},
    {S, S, 83, 82, 41, N, N, N, N, N, 5, 4, 47, 46, 113, 112},
    {103, 102, 55, 54, 16, N, N, N, N, N, N, N, 20, 19, 85, 84},
    {105, 104, 57, 56, N, N, N, N, N, N, N, N, 22, 21, 87, 86},
    {107, 106, 59, 58, N, N, N, N, N, N, N, N, N, 23, 89, 88},
    {48, D, 30, N, N, N, N, N, N, N, N, N, N, 0, 53, 52},
    {49, L, D, N, N, N, N, N, N, N, N, N, N, N, D, L},
    {51, 50, 31, N, N, N, N, N, N, N, N, N, N, 1, D, 42},
    {97, 96, 61, 60, N, N, N, N, N, N, N, N, N, 26, 91, 90},
    {99, 98, 63, 62, N, N, N, N, N, N, N, N, 28, 27, 93, 92},
    {101, 100, 65, 64, 17, N, N, N, N, N, N, N, 18, 29, 95, 94},
    {S, S, 73, 72, 32, N, N, N, N, N, N, 10, 67, 66, 115, 114},
    {S, S, 75, 74, D, L, 7, 6, 35, 34, 11, D, 69, 68, 117, 116},
    {S, S, 77, 76, D, 33, 9, 8, 25, 24, L, D, 71, 70, 119, 118},
};

// bit number (codeword * 6 + bit, bit 0 the most significant) of every cell,
// or one of the marks above.
std::array<std::array<int, kColumns>, kRows> BuildModuleMap() {
    std::array<std::array<int, kColumns>, kRows> map{};
    for (auto& row : map) row.fill(kNoModule);
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 16; ++c) map[9 + r][6 + c] = kCentre[r][c];
    // Eleven bands of three rows carry the secondary codewords 20..135 in
    // blocks of 2 x 3 modules, bands alternating left-to-right and
    // right-to-left; the bands beside the finder skip its columns.
    int codeword = 20;
    for (int band = 0; band < 11; ++band) {
        std::vector<int> blocks;
        for (int k = 0; k < 14; ++k) {
            const bool beside = band >= 3 && band <= 7;
            const int innerLimit = (band == 3 || band == 7) ? 3 : 2;
            if (beside && k > innerLimit && k < 11) continue;
            blocks.push_back(k);
        }
        if (band % 2 == 1) std::reverse(blocks.begin(), blocks.end());
        for (int k : blocks) {
            for (int b = 0; b < 6; ++b)
                map[band * 3 + b / 2][2 * k + 1 - b % 2] = codeword * 6 + b;
            ++codeword;
        }
    }
    // Codewords 136..143 run down columns 28 and 29 (odd rows have no column 29).
    int bit = 136 * 6;
    for (int r = 1; r < kRows; ++r) {
        if (r % 2 == 0) map[r][29] = bit++;
        map[r][28] = bit++;
    }
    map[0][28] = kFixedDark;
    map[0][29] = kFixedDark;
    return map;
}

const std::array<std::array<int, kColumns>, kRows>& ModuleMap() {
    static const auto map = BuildModuleMap();
    return map;
}

int Field(const std::string& s, size_t from, size_t count) {
    int v = 0;
    for (size_t i = from; i < from + count && i < s.size() && IsDigit(static_cast<unsigned char>(s[i])); ++i)
        v = v * 10 + (s[i] - '0');
    return v;
}

bool ThreeDigits(const std::string& s, size_t from) {
    if (from + 3 > s.size()) return false;
    for (size_t i = from; i < from + 3; ++i)
        if (!IsDigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

}  // namespace

bool parse_maxicode_data(const std::string& s, Message& msg) {
    const auto at = [&s](size_t i) { return i < s.size() ? s[i] : '\0'; };
    if (at(6) == ' ' && at(10) == ' ' && s.size() >= 14) {
        msg.mode = 3;
        msg.postalCode = s.substr(0, 6);
        if (!ThreeDigits(s, 7)) return false;
        msg.country = Field(s, 7, 3);
        msg.serviceClass = Field(s, 11, 3);
        msg.text = s.size() > 15 ? s.substr(15) : std::string();
        if (msg.country == 840 || msg.country == 630) return false;
    } else if (at(5) == ' ' && at(10) == ' ' && at(14) == ' ' && at(6) != ' ' && s.size() >= 18) {
        msg.mode = 2;
        msg.postalCode = s.substr(0, 5) + s.substr(6, 4);
        msg.postalValue = 0;
        for (char c : msg.postalCode) {
            if (!IsDigit(static_cast<unsigned char>(c))) break;
            msg.postalValue = msg.postalValue * 10 + (c - '0');
        }
        msg.postalLength = 9;
        if (!ThreeDigits(s, 11)) return false;
        msg.country = Field(s, 11, 3);
        msg.serviceClass = Field(s, 15, 3);
        msg.text = s.size() > 19 ? s.substr(19) : std::string();
        if (msg.country != 840 && msg.country != 630) return false;
    } else {
        return false;
    }
    return true;
}

namespace {

// The 144 codewords from the primary and secondary data codewords: the
// primary data and its 10 check codewords, the secondary data, then the
// check codewords of its even and odd halves, interleaved.
std::vector<int> maxicode_reed_solomon(const std::array<int, 10>& primary, const std::vector<int>& secondary) {
    static const GaloisField field(6, 0x43);  // built once
    std::vector<int> codewords(primary.begin(), primary.end());
    const std::vector<int> primaryCheck = ReedSolomonCheckWords(field, codewords, 10, 1);
    codewords.insert(codewords.end(), primaryCheck.begin(), primaryCheck.end());
    std::vector<int> even, odd;
    for (int i = 0; i < kSecondaryData; ++i) (i % 2 == 0 ? even : odd).push_back(secondary[i]);
    const std::vector<int> evenCheck = ReedSolomonCheckWords(field, even, kSecondaryCheck / 2, 1);
    const std::vector<int> oddCheck = ReedSolomonCheckWords(field, odd, kSecondaryCheck / 2, 1);
    codewords.insert(codewords.end(), secondary.begin(), secondary.end());
    for (int i = 0; i < kSecondaryCheck / 2; ++i) {
        codewords.push_back(evenCheck[i]);
        codewords.push_back(oddCheck[i]);
    }
    return codewords;
}

}  // namespace

bool encode_maxicode(const Message& msg, std::vector<int>& codewords, std::uint8_t* grid) {
    std::vector<int> secondary;
    if (!TextEncoder(msg.text).encode_maxicode_text(secondary)) return false;
    codewords = maxicode_reed_solomon(build_maxicode_messages(msg), secondary);
    if (grid) place_maxicode_modules(codewords, grid);
    return true;
}

void place_maxicode_modules(const std::vector<int>& codewords, std::uint8_t* grid) {
    const auto& map = ModuleMap();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const int n = map[r][c];
            std::uint8_t cell = 3;
            if (n == kFixedDark) cell = 2;
            else if (n == kFixedLight) cell = 0;
            else if (n >= 0) cell = ((codewords[n / 6] >> (5 - n % 6)) & 1) ? 2 : 0;
            grid[r * kColumns + c] = cell;
        }
    }
}

}  // namespace barcodes::maxicode

extern "C" std::int32_t MaxiCode(const char16_t* data, std::uint8_t* grid) {
    using namespace barcodes::maxicode;
    std::lock_guard guard(barcodes::LibraryLock());
    if (grid == nullptr) return 1;
    std::string narrow;
    for (const char16_t* p = data; p != nullptr && *p != 0; ++p) {
        if (*p > 0xff || narrow.size() >= kNarrowLimit) return 1;  // refused, never cut
        narrow.push_back(static_cast<char>(*p));
    }
    Message msg;
    if (!parse_maxicode_data(narrow, msg)) return 1;
    std::vector<int> codewords;
    try {
        if (!encode_maxicode(msg, codewords, grid)) return 1;
    } catch (const std::exception&) {
        return 1;
    }
    return 0;
}

extern "C" std::int32_t SetupMetrics(std::int32_t* metrics, std::int32_t resolutionX, std::int32_t resolutionY) {
    std::lock_guard guard(barcodes::LibraryLock());
    if (metrics == nullptr) return resolutionX;
    for (int i = 0; i < 12; ++i) metrics[i] = 0;
    const long h = static_cast<long>(resolutionX) * 1004 / 30;
    const int pitch = static_cast<int>((h + 500) / 1000);
    const long v = static_cast<long>(resolutionY) * 1004 / 30;
    int rowPitch = static_cast<int>((static_cast<double>(v) * 1.5 / 1.73205 + 500) / 1000);
    int hexagon = static_cast<int>((2.0 * static_cast<double>(v) / 1.73205 + 500) / 1000);
    if (32 * rowPitch < resolutionY * 0.905) {
        ++rowPitch;
        ++hexagon;
    } else if (32 * rowPitch > resolutionY * 1.015) {
        --rowPitch;
        --hexagon;
    }
    metrics[2] = pitch;
    metrics[3] = hexagon;
    metrics[4] = rowPitch;
    metrics[5] = pitch / 2;
    metrics[0] = hexagon + 32 * rowPitch;
    metrics[1] = (30 * pitch + 15) / 16 * 16;
    return resolutionX;
}
