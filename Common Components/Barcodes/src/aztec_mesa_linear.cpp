// The linear symbols of Aztec Mesa (narrow element 1 module, wide 2): EAN-13,
// Code 128, Code 39, Code 93 and Interleaved 2 of 5, each with its reference
// columns and separator row.
#include <cmath>
#include <cstring>

#include "aztec_mesa.h"

namespace barcodes::mesa {
namespace {

// Appends elements given as widths (bar first unless `bar` says otherwise).
class Row {
public:
    void Modules(int count, bool bar) { modules_.insert(modules_.end(), static_cast<size_t>(count), bar); }
    // Widths as decimal digits, alternating from a bar.
    void Widths(unsigned long widths) {
        std::vector<int> digits;
        // The digits come off the low end, so each goes in at the front to restore reading order:
        // 211412 gives bar 2, space 1, bar 1, space 4, bar 1, space 2, 11 modules in all.
        for (; widths; widths /= 10) digits.insert(digits.begin(), static_cast<int>(widths % 10));
        bool bar = true;
        for (int w : digits) {
            Modules(w, bar);
            bar = !bar;
        }
    }
    // Elements by wide flags (most significant first), narrow 1, wide 2.
    void Flags(unsigned flags, int count, bool firstBar = true) {
        bool bar = firstBar;
        for (int i = count - 1; i >= 0; --i) {
            Modules((flags >> i) & 1 ? 2 : 1, bar);
            bar = !bar;
        }
    }
    // Modules given as bits (most significant first), 1 = bar.
    void Bits(unsigned bits, int count) {
        for (int i = count - 1; i >= 0; --i) modules_.push_back(((bits >> i) & 1) != 0);
    }
    // Returns the row by reference so that the symbol builders can move its storage into the
    // layout; that is their last use of the Row.
    std::vector<bool>& Take() { return modules_; }

private:
    // One entry per module. An index here is the column number used by the reference columns, and
    // column 0 is the light side module that each builder adds first.
    std::vector<bool> modules_;
};

// Rounds halves up, for example 2.5 to 3, which holds only for arguments that are not negative.
// The reference columns depend on this exact rounding.
float Round(float x) { return static_cast<float>(static_cast<int>(x + 0.5f)); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ---------------------------------------------------------------- EAN-13 --

// Left-hand odd-parity digits (set A) as 7 modules, 1 = bar; set C (right
// hand) is their complement, set B (even parity) set C reversed.
constexpr unsigned kEanSetA[10] = {0x0d, 0x19, 0x13, 0x3d, 0x23, 0x31, 0x2f, 0x3b, 0x37, 0x0b};
// Indexed by the first of the 13 digits. That digit has no modules of its own; it is carried by
// the choice of set A or B for the six left-hand digits.
constexpr const char* kEanParity[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                        "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// Mirrors the low 7 bits: the lowest is shifted in first and ends up highest. For digit 2, set A
// is 0010011, its complement 1101100 is set C, and the reverse of that, 0011011, is set B.
unsigned Reverse7(unsigned bits) {
    unsigned r = 0;
    for (int i = 0; i < 7; ++i) r = (r << 1) | ((bits >> i) & 1);
    return r;
}

// The symbol has a fixed 97 modules: side 1, guard 3, six digits 42, centre 5, six digits 42,
// guard 3, side 1. Fails when Ean13Number rejects the text.
bool Ean13(std::string_view text, LinearLayout& out) {
    const std::string number = Ean13Number(text);
    if (number.empty()) return false;
    Row row;
    row.Modules(1, false);
    row.Bits(0b101, 3);  // left guard
    const char* parity = kEanParity[number[0] - '0'];
    for (int i = 1; i <= 6; ++i) {
        const unsigned a = kEanSetA[number[i] - '0'];
        row.Bits(parity[i - 1] == 'A' ? a : Reverse7(a ^ 0x7f), 7);
    }
    row.Bits(0b01010, 5);  // centre guard
    for (int i = 7; i <= 12; ++i) row.Bits(kEanSetA[number[i] - '0'] ^ 0x7f, 7);
    row.Bits(0b101, 3);  // right guard
    row.Modules(1, false);
    out.bars = std::move(row.Take());
    // Constant columns, because the width never varies. 17/18 is the border between the second and
    // third left digits, 47 to 49 the middle of the centre guard, and 78/79 the border between the
    // fourth and fifth right digits.
    out.references = {{17, 1}, {18, 0}, {47, 1}, {48, 0}, {49, 1}, {78, 0}, {79, 1}};
    return true;
}

// -------------------------------------------------------------- Code 128 --

constexpr unsigned kCode128[107] = {
    212222, 222122, 222221, 121223, 121322, 131222, 122213, 122312, 132212, 221213, 221312, 231212, 112232,
    122132, 122231, 113222, 123122, 123221, 223211, 221132, 221231, 213212, 223112, 312131, 311222, 321122,
    321221, 312212, 322112, 322211, 212123, 212321, 232121, 111323, 131123, 131321, 112313, 132113, 132311,
    211313, 231113, 231311, 112133, 112331, 132131, 113123, 113321, 133121, 313121, 211331, 231131, 213113,
    213311, 213131, 311123, 311321, 331121, 312113, 312311, 332111, 314111, 221411, 431111, 111224, 111422,
    121124, 121421, 141122, 141221, 112214, 112412, 122114, 122411, 142112, 142211, 241211, 221114, 413111,
    241112, 134111, 111242, 121142, 121241, 114212, 124112, 124211, 411212, 421112, 421211, 212141, 214121,
    412121, 111143, 111341, 131141, 114113, 114311, 411113, 411311, 113141, 114131, 311141, 411131, 211412,
    211214, 211232, 2331112,
};
// Code values overlap by set: 101 switches to A when read in set B but is FNC4 within set A, and
// 100 is the mirror case. ValueAB relies on this for byte 131.
constexpr int kCodeA = 101, kCodeB = 100, kCodeC = 99, kShift = 98, kStartA = 103, kFnc1Value = 102;

// The order matters: kStartA + set yields the start characters 103, 104 and 105.
enum Set128 { kSetA, kSetB, kSetC };

// Characters 32 to 95 and the function bytes 128 to 131 satisfy neither this test nor OnlyInB, so
// they never force a change between A and B.
bool OnlyInA(unsigned char c) { return c < 32; }
bool OnlyInB(unsigned char c) { return c >= 96 && c <= 127; }

// A's or B's value of a character or function byte.
int ValueAB(unsigned char c, Set128 set) {
    switch (c) {
    case 128: return kFnc1Value;
    case 129: return 96;  // FNC3
    case 130: return 97;  // FNC2
    case 131: return set == kSetA ? 101 : 100;  // FNC4
    default: break;
    }
    // The caller must pass a character that the set contains, since nothing is checked here: 'a'
    // gives 65, which in set A would read as control character 1.
    if (c < 32) return c + 64;
    return c - 32;
}

// Looks ahead to the first character that exists in one of the two sets only and picks that set,
// passing over shared ones; B when there is none.
Set128 ChooseAB(std::string_view s, size_t from) {
    for (size_t i = from; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (OnlyInA(c)) return kSetA;
        if (OnlyInB(c)) return kSetB;
    }
    return kSetB;
}

size_t DigitRun(std::string_view s, size_t i) {
    size_t n = 0;
    while (i + n < s.size() && IsDigit(s[i + n])) ++n;
    return n;
}

// Encodes greedily with one current set. An empty text is accepted and gives start B, check and
// stop. Bytes above 131 are refused because they have no value in any set.
bool Code128(std::string_view text, LinearLayout& out) {
    for (unsigned char c : text)
        if (c > 131) return false;
    std::vector<int> values;
    Set128 set;
    // A leading FNC1 byte (128) also starts in C, as that set has FNC1 too. If no digit pair
    // follows it, the loop below leaves C at once.
    const bool startC = text.size() >= 2 && ((IsDigit(text[0]) && IsDigit(text[1])) || static_cast<unsigned char>(text[0]) == 128);
    set = startC ? kSetC : ChooseAB(text, 0);
    values.push_back(kStartA + set);
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (set == kSetC) {
            if (c == 128) {
                values.push_back(kFnc1Value);
                ++i;
                continue;
            }
            if (i + 1 < text.size() && IsDigit(text[i]) && IsDigit(text[i + 1])) {
                values.push_back((text[i] - '0') * 10 + (text[i + 1] - '0'));
                i += 2;
                continue;
            }
            // Neither FNC1 nor a digit pair, so leave C without consuming anything; the next pass
            // encodes this character. At most one digit can stand here, so the four-digit rule
            // below cannot send the loop straight back to C.
            set = ChooseAB(text, i);
            values.push_back(set == kSetA ? kCodeA : kCodeB);
            continue;
        }
        const size_t digits = DigitRun(text, i);
        // An odd run gives up its first digit to the current set, which leaves an even run for the
        // next pass: "A12345" becomes start B, A, 1, code C, 23, 45. Shorter runs stay, as the
        // switch would cost a character.
        if (digits >= 4 && digits % 2 == 0) {
            values.push_back(kCodeC);
            set = kSetC;
            continue;
        }
        const bool other = set == kSetA ? OnlyInB(c) : OnlyInA(c);
        if (other) {
            // Shift for one character unless another such character comes
            // before the next character only the current set has.
            bool change = false;
            for (size_t k = i + 1; k < text.size(); ++k) {
                const auto n = static_cast<unsigned char>(text[k]);
                if (set == kSetA ? OnlyInA(n) : OnlyInB(n)) break;
                if (set == kSetA ? OnlyInB(n) : OnlyInA(n)) {
                    change = true;
                    break;
                }
            }
            const Set128 otherSet = set == kSetA ? kSetB : kSetA;
            if (change) {
                // The set changes for good and control falls through, so the character itself is
                // encoded in the new set below.
                values.push_back(otherSet == kSetA ? kCodeA : kCodeB);
                set = otherSet;
            } else {
                values.push_back(kShift);
                // The shift covers this one value and `set` stays as it was. A tab (9) met in set
                // B becomes 98, then 73.
                values.push_back(ValueAB(c, otherSet));
                ++i;
                continue;
            }
        }
        values.push_back(ValueAB(c, set));
        ++i;
    }
    // The start character counts once and the first character after it also has weight 1. "A"
    // gives 104 + 33 = 137, so the check value is 34. The stop value 106 is appended afterwards to
    // keep it out of the sum.
    int sum = values[0];
    for (size_t k = 1; k < values.size(); ++k) sum += static_cast<int>(k) * values[k];
    values.push_back(sum % 103);
    values.push_back(106);
    Row row;
    row.Modules(1, false);
    for (int v : values) row.Widths(kCode128[v]);
    row.Modules(1, false);
    out.bars = std::move(row.Take());
    // Counts start, check and stop too, so m is at least 3 and the divisor k below at least 1.
    const int m = static_cast<int>(values.size());
    out.references.push_back({10, 1});
    const int k = m / 3;
    for (int j = 0; j <= k; ++j) {
        // Spreads k + 1 column pairs evenly over the character borders, from the end of the start
        // character to the start of the stop character. With m = 7, k = 2 the steps 0, 2.5, 5
        // round to 0, 3, 5, giving columns 11/12, 44/45 and 66/67.
        const int f = 11 * static_cast<int>(Round(static_cast<float>(j) * static_cast<float>(m - 2) / static_cast<float>(k)));
        out.references.push_back({f + 11, 0});
        out.references.push_back({f + 12, 1});
    }
    return true;
}

// --------------------------------------------------------------- Code 39 --

constexpr const char* kCode39Set = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
// Nine wide flags per character, in the order of kCode39Set. Three of the nine are wide, so a
// character takes 12 modules, or 13 with its gap, the pitch that the reference columns assume.
constexpr unsigned kCode39[44] = {
    0x034, 0x121, 0x061, 0x160, 0x031, 0x130, 0x070, 0x025, 0x124, 0x064, 0x109, 0x049, 0x148, 0x019, 0x118,
    0x058, 0x00D, 0x10C, 0x04C, 0x01C, 0x103, 0x043, 0x142, 0x013, 0x112, 0x052, 0x007, 0x106, 0x046, 0x016,
    0x181, 0x0C1, 0x1C0, 0x091, 0x190, 0x0D0, 0x085, 0x184, 0x0C4, 0x0A8, 0x0A2, 0x08A, 0x02A, 0x094,
};

// Lower case is not folded and gives -1, as does any other character outside the set.
int Code39Index(char c) {
    for (int i = 0; i < 44; ++i)
        if (kCode39Set[i] == c) return i;
    return -1;
}

bool Code39(std::string_view text, LinearLayout& out) {
    // An empty text would also make k below 0 and divide by zero.
    if (text.empty()) return false;
    Row row;
    row.Modules(1, false);
    const std::string framed = "*" + std::string(text) + "*";
    for (size_t i = 0; i < framed.size(); ++i) {
        const int index = Code39Index(framed[i]);
        // '*' is in the table for the frame, so it has to be refused explicitly inside the text.
        if (index < 0 || (framed[i] == '*' && i != 0 && i + 1 != framed.size())) return false;
        row.Flags(kCode39[index], 9);
        row.Modules(1, false);  // the gap; after the stop character it is the light side module
    }
    out.bars = std::move(row.Take());
    const int n = static_cast<int>(text.size());
    out.references.push_back({12, 1});
    const int k = (n + 1) / 2;
    for (int j = 0; j <= k; ++j) {
        // b is the light gap after a character and b + 1 the first bar of the next. With three
        // characters, k = 2 and 0, 1.5, 3 round to 0, 2, 3, so b is 13, 39 and 52, the last being
        // the gap before the stop.
        const int b = 13 * (static_cast<int>(Round(static_cast<float>(n) * static_cast<float>(j) / static_cast<float>(k))) + 1);
        out.references.push_back({b, 0});
        out.references.push_back({b + 1, 1});
    }
    return true;
}

// --------------------------------------------------------------- Code 93 --

constexpr const char* kCode93Set = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// Nine modules per value, 1 = bar. Each pattern starts dark and ends light, so characters can
// stand side by side without a gap.
constexpr unsigned kCode93[48] = {
    0x114, 0x148, 0x144, 0x142, 0x128, 0x124, 0x122, 0x150, 0x112, 0x10A, 0x1A8, 0x1A4, 0x1A2, 0x194, 0x192, 0x18A,
    0x168, 0x164, 0x162, 0x134, 0x11A, 0x158, 0x14C, 0x146, 0x12C, 0x116, 0x1B4, 0x1B2, 0x1AC, 0x1A6, 0x196, 0x19A,
    0x16C, 0x166, 0x136, 0x13A, 0x12E, 0x1D4, 0x1D2, 0x1CA, 0x16E, 0x176, 0x1AE, 0x126, 0x1DA, 0x1D6, 0x132, 0x15E,
};
// Values 43 to 46 follow the 43 characters of kCode93Set and never appear alone. 47 lies outside
// the check arithmetic, which is modulo 47.
constexpr int kShiftDollar = 43, kShiftPercent = 44, kShiftSlash = 45, kShiftPlus = 46, kStartStop93 = 47;

// The Code 93 values of one ASCII character (one, or a shift and a letter).
bool Code93Values(unsigned char c, std::vector<int>& v) {
    const auto letter = [](char l) { return 10 + (l - 'A'); };
    if (c > 127) return false;
    const char* direct = std::strchr(kCode93Set, static_cast<char>(c));
    // strchr also matches the terminating zero, so without the test a NUL character would be taken
    // for value 43, a shift.
    if (c != 0 && direct != nullptr) {
        v.push_back(static_cast<int>(direct - kCode93Set));
        return true;
    }
    if (c == 0) { v.insert(v.end(), {kShiftPercent, letter('U')}); return true; }
    if (c >= 1 && c <= 26) { v.insert(v.end(), {kShiftDollar, letter('A' + c - 1)}); return true; }
    if (c >= 27 && c <= 31) { v.insert(v.end(), {kShiftPercent, letter('A' + c - 27)}); return true; }
    if (c >= 'a' && c <= 'z') { v.insert(v.end(), {kShiftPlus, letter('A' + c - 'a')}); return true; }
    // The remaining punctuation, written as shift sign and letter; the loop below turns '/' or '%'
    // into its shift value.
    static constexpr std::pair<char, const char*> kOthers[] = {
        {'!', "/A"}, {'"', "/B"}, {'#', "/C"}, {'&', "/F"}, {'\'', "/G"}, {'(', "/H"}, {')', "/I"}, {'*', "/J"},
        {',', "/L"}, {':', "/Z"}, {';', "%F"}, {'<', "%G"}, {'=', "%H"}, {'>', "%I"}, {'?', "%J"}, {'@', "%V"},
        {'[', "%K"}, {'\\', "%L"}, {']', "%M"}, {'^', "%N"}, {'_', "%O"}, {'`', "%W"}, {'{', "%P"}, {'|', "%Q"},
        {'}', "%R"}, {'~', "%S"}, {'\x7f', "%T"},
    };
    for (const auto& [ch, code] : kOthers) {
        if (ch != static_cast<char>(c)) continue;
        v.push_back(code[0] == '/' ? kShiftSlash : kShiftPercent);
        v.push_back(letter(code[1]));
        return true;
    }
    return false;
}

// Weights run from the last value backwards, 1 up to maxWeight and then from 1 again.
int Code93Check(const std::vector<int>& values, int maxWeight) {
    int sum = 0, weight = 1;
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        sum += *it * weight;
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum % 47;
}

bool Code93(std::string_view text, LinearLayout& out) {
    std::vector<int> values;
    for (unsigned char c : text)
        if (!Code93Values(c, values)) return false;
    // The order is fixed: the second check character covers the first. "A" has value 10, so the
    // first is 10 and the second 10 * 1 + 10 * 2 = 30.
    values.push_back(Code93Check(values, 20));
    values.push_back(Code93Check(values, 15));
    Row row;
    row.Modules(1, false);
    row.Bits(kCode93[kStartStop93], 9);
    for (int v : values) row.Bits(kCode93[v], 9);
    row.Bits(kCode93[kStartStop93], 9);
    // The stop pattern ends in a light module, which needs this bar to close it.
    row.Modules(1, true);  // termination bar
    row.Modules(1, false);
    out.bars = std::move(row.Take());
    const int m = static_cast<int>(values.size()) + 2;  // with start and stop
    out.references.push_back({8, 1});
    const int k = (m + 1) / 4;
    for (int j = 0; j <= k; ++j) {
        // As in Code 128 but with 9 modules per character: b + 9 ends one character and b + 10
        // begins the next. With m = 8, k = 2 the columns are 9/10, 36/37 and 63/64. The two check
        // characters keep m at 4 or more, so k is never 0.
        const int b = 9 * static_cast<int>(Round(static_cast<float>(j) * static_cast<float>(m - 2) / static_cast<float>(k)));
        out.references.push_back({b + 9, 0});
        out.references.push_back({b + 10, 1});
    }
    return true;
}

// ---------------------------------------------------- Interleaved 2 of 5 --

constexpr unsigned kItf[10] = {0x06, 0x11, 0x09, 0x18, 0x05, 0x14, 0x0C, 0x03, 0x12, 0x0A};

bool Interleaved(std::string_view text, LinearLayout& out) {
    std::string digits(text);
    for (char c : digits)
        if (!IsDigit(c)) return false;
    // Digits are drawn in pairs, so an odd count gets a leading zero. Padding comes before the
    // length test, which lets three digits pass as four.
    if (digits.size() % 2) digits.insert(digits.begin(), '0');
    if (digits.size() < 4 || digits.size() > 79) return false;
    Row row;
    row.Modules(1, false);
    row.Flags(0, 4);  // start: narrow bar, space, bar, space
    for (size_t i = 0; i < digits.size(); i += 2) {
        const unsigned a = kItf[digits[i] - '0'], b = kItf[digits[i + 1] - '0'];
        // The first digit of the pair sets the bar widths and the second the spaces between them.
        // Each digit has two wide elements of five, so a pair always takes 14 modules.
        for (int e = 4; e >= 0; --e) {
            row.Modules((a >> e) & 1 ? 2 : 1, true);
            row.Modules((b >> e) & 1 ? 2 : 1, false);
        }
    }
    row.Flags(0b100, 3);  // stop: wide bar, narrow space, narrow bar
    row.Modules(1, false);
    out.bars = std::move(row.Take());
    const int p = static_cast<int>(digits.size() / 2);
    // With more than two pairs the references start one pair later, at column 17 instead of 3.
    const int d = p == 2 ? 0 : 1;
    out.references.push_back({p == 2 ? 3 : 17, 1});
    for (int j = 0; j <= (p - d) / 2; ++j) {
        // e is the last light module before a pair or the stop, and 28 steps over two pairs. Five
        // pairs give e = 18, 46, 74, where 74 ends the data; two pairs give 4 and 32.
        const int e = 4 + 14 * d + 28 * j;
        out.references.push_back({e, 0});
        out.references.push_back({e + 1, 1});
    }
    return true;
}

}  // namespace

char TypeLetter(int linearType) {
    switch (linearType) {
    case 3: return 'U';
    case 5: return '3';
    case 7: return 'I';
    case 8: return '1';
    case 12: return '9';
    case 32: return 'B';
    default: return 0;
    }
}

std::string Ean13Number(std::string_view text) {
    if (text.empty() || text.size() > 12) return {};
    for (char c : text)
        if (!IsDigit(c)) return {};
    std::string number = std::string(12 - text.size(), '0') + std::string(text);
    int sum = 0;
    // Weights 1 and 3 alternate from the left of the padded number. "123456789012" sums to 92, so
    // the check digit is 8; the outer % 10 turns a 10 into 0.
    for (int i = 0; i < 12; ++i) sum += (number[i] - '0') * (i % 2 == 0 ? 1 : 3);
    number.push_back(static_cast<char>('0' + (10 - sum % 10) % 10));
    return number;
}

// The symbology builders fill in bars and references; width, separator and bearer are derived from
// them here. On failure `out` may be partly filled and must not be used.
bool BuildLinear(char type, std::string_view text, LinearLayout& out) {
    out = LinearLayout{};
    bool ok = false;
    switch (type) {
    case 'U': ok = Ean13(text, out); break;
    case '1': ok = Code128(text, out); break;
    case '3': ok = Code39(text, out); break;
    case '9': ok = Code93(text, out); break;
    case 'I': ok = Interleaved(text, out); break;
    case 'B': ok = Interleaved(text, out); break;
    default: return false;
    }
    if (!ok) return false;
    out.width = static_cast<int>(out.bars.size());
    if (out.width > kMaxLinearWidth) return false;
    // Checked before the separator and bearer rows are indexed by these columns.
    for (const auto& [column, flag] : out.references)
        if (column < 0 || column >= out.width) return false;
    // The separator row: dark in the second column of each computed pair
    // (EAN-13: in its flag-1 columns 17, 49 and 79).
    out.separator.assign(static_cast<size_t>(out.width), false);
    // EAN-13 references do not follow the lone-column-then-pairs pattern; the general rule would
    // mark 47 instead of 17.
    if (type == 'U') {
        for (int column : {17, 49, 79}) out.separator[column] = true;
    } else {
        // Entry 0 stands alone and pairs follow from entry 1, so the even entries from 2 on are
        // the flag-1 columns.
        for (size_t i = 2; i < out.references.size(); i += 2) out.separator[out.references[i].first] = true;
    }
    // The bars equal those of type 'I'. The bearer row stays empty for other types, and AztecMesa
    // asks for it to be drawn only for 'B'.
    if (type == 'B') {
        // Dark along the symbol, broken at the reference columns.
        out.bearer.assign(static_cast<size_t>(out.width), true);
        for (const auto& ref : out.references) out.bearer[ref.first] = false;
    }
    return true;
}

}  // namespace barcodes::mesa
