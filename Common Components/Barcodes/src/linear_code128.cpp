// Code 128 with automatic or forced code sets, GS1-128, and the Code 128
// part that follows a UPC-A or EAN-13 symbol.
#include <string>
#include <vector>

#include "barcodes/linear_work_area.h"
#include "barcodes/upc_ean_layout.h"
#include "linear_encoders.h"

namespace barcodes::linear {
namespace {

// Eleven modules per symbol character, first module in the highest bit.
const unsigned short kPatterns[106] = {
    0x6CC, 0x66C, 0x666, 0x498, 0x48C, 0x44C, 0x4C8, 0x4C4, 0x464, 0x648, 0x644, 0x624, 0x59C, 0x4DC, 0x4CE,
    0x5CC, 0x4EC, 0x4E6, 0x672, 0x65C, 0x64E, 0x6E4, 0x674, 0x76E, 0x74C, 0x72C, 0x726, 0x764, 0x734, 0x732,
    0x6D8, 0x6C6, 0x636, 0x518, 0x458, 0x446, 0x588, 0x468, 0x462, 0x688, 0x628, 0x622, 0x5B8, 0x58E, 0x46E,
    0x5D8, 0x5C6, 0x476, 0x776, 0x68E, 0x62E, 0x6E8, 0x6E2, 0x6EE, 0x758, 0x746, 0x716, 0x768, 0x762, 0x71A,
    0x77A, 0x642, 0x78A, 0x530, 0x50C, 0x4B0, 0x486, 0x42C, 0x426, 0x590, 0x584, 0x4D0, 0x4C2, 0x434, 0x432,
    0x612, 0x650, 0x7BA, 0x614, 0x47A, 0x53C, 0x4BC, 0x49E, 0x5E4, 0x4F4, 0x4F2, 0x7A4, 0x794, 0x792, 0x6DE,
    0x6F6, 0x7B6, 0x578, 0x51E, 0x45E, 0x5E8, 0x5E2, 0x7A8, 0x7A2, 0x5DE, 0x5EE, 0x75E, 0x7AE, 0x684, 0x690,
    0x69C,
};
const unsigned kStop = 0x18EB;  // 1100011101011: stop with its termination bar

constexpr char16_t kShift = 128;
constexpr char16_t kFnc1 = 129;
constexpr char16_t kFnc2 = 130;
constexpr char16_t kFnc3 = 131;
constexpr char16_t kFnc4 = 132;

enum Set { kNone = 0, kA = 1, kB = 2, kC = 3 };

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The set for character i under the automatic rules.
Set ChooseSet(const std::u16string& d, std::size_t i, Set current) {
    const std::size_t n = d.size();
    auto digitAt = [&](std::size_t k) { return k < n && IsDigit(d[k]); };
    Set choice = kNone;
    if (current == kC && d[i] == kFnc1) choice = kC;
    else if (current == kC && digitAt(i) && digitAt(i + 1)) choice = kC;
    else if (digitAt(i) && digitAt(i + 1) && digitAt(i + 2) && digitAt(i + 3)) choice = kC;
    else if (i == 0 && d[0] == kFnc1) {
        std::size_t k = 0;
        while (k < n && d[k] == kFnc1) ++k;
        if (digitAt(k) && digitAt(k + 1)) choice = kC;
    }
    if (current == kA || current == kB) {
        std::size_t k = i;
        while (k < n && IsDigit(d[k])) ++k;
        const std::size_t count = k - i;
        if (k == n && count > 3) choice = (count % 2) ? current : kC;
    }
    if (choice != kNone) return choice;
    for (std::size_t k = i; k < n; ++k) {
        if (d[k] < 32) return kA;
        if (d[k] >= 96 && d[k] <= 127) return kB;
    }
    return kB;
}

// The value of character c in set A or B; -1 when the set cannot take it.
int ValueInAorB(char16_t c, Set set) {
    switch (c) {
        case kShift: return 98;
        case kFnc1: return 102;
        case kFnc2: return 97;
        case kFnc3: return 96;
        case kFnc4: return set == kA ? 101 : 100;
        default: break;
    }
    if (set == kA) {
        if (c < 32) return c + 64;
        if (c < 96) return c - 32;
        return -1;
    }
    // Set B: 32..127; nothing beyond, so no data character can pose as a
    // code set change or function character.
    if (c >= 32 && c <= 127) return c - 32;
    return -1;
}

class Writer {
public:
    void Put(int value) {
        put_modules(kPatterns[value], 11);
        if (position_ == 0)
            sum_ = value;
        else
            sum_ += position_ * value;
        ++position_;
    }
    int Check() const { return sum_ % 103; }

private:
    int position_ = 0;
    int sum_ = 0;
};

// Every odd-length digit run between FNC1 characters gets a "0" in front.
std::u16string PadRunsForSetC(const std::u16string& d) {
    std::u16string out, run;
    for (char16_t c : d) {
        if (c == kFnc1) {
            if (run.size() % 2) out.push_back(u'0');
            out += run;
            out.push_back(c);
            run.clear();
        } else {
            run.push_back(c);
        }
    }
    if (run.size() % 2) out.push_back(u'0');
    return out + run;
}

}  // namespace

int encode_code128(const BCString& data, int mode, int check) {
    LinearWorkArea& area = WorkArea();
    std::u16string d(data.view());
    const Set forced = Set(area.forcedCodeSet);

    if (mode == 0) {
        if (forced == kC) d = PadRunsForSetC(d);
    } else {
        if (mode == 3) put_modules(0, 11);  // the gap after the first symbol
        if (check == 2) {
            const char16_t digit = UpcCheckDigit(d.c_str(), int(d.size()));
            d.push_back(digit);
            area.checkSlot = digit;
        }
        d.insert(0, mode == 2 ? std::u16string{kFnc1, u'0', u'1'} : std::u16string{kFnc1});
    }
    if (d.empty()) return 0;

    Writer out;
    Set current = d.size() == 2 ? kC : kNone;
    bool first = true;
    for (std::size_t i = 0; i < d.size();) {
        const char16_t c = d[i];
        const Set set = forced != kNone ? forced : ChooseSet(d, i, current);
        if (first) {
            out.Put(set == kA ? 103 : set == kB ? 104 : 105);
            first = false;
        } else if (set != current) {
            out.Put(set == kA ? 101 : set == kB ? 100 : 99);
        }
        current = set;
        if (set == kC) {
            if (c == kFnc1) {
                out.Put(102);
                ++i;
            } else if (i + 1 < d.size() && IsDigit(c) && IsDigit(d[i + 1])) {
                out.Put((c - u'0') * 10 + (d[i + 1] - u'0'));
                i += 2;
            } else {
                return 1;
            }
            continue;
        }
        const int value = ValueInAorB(c, set);
        if (value < 0) return 1;
        out.Put(value);
        ++i;
        if (c == kShift) {
            // The character after a shift belongs to the other set.
            if (i >= d.size()) return 1;
            const int shifted = ValueInAorB(d[i], set == kA ? kB : kA);
            if (shifted < 0 || d[i] >= 128) return 1;
            out.Put(shifted);
            ++i;
        }
    }
    const int checkValue = out.Check();
    out.Put(checkValue);
    put_modules(kStop, 13);
    if (mode == 0)
        area.checkSlot = checkValue;
    else
        area.secondCheckSlot = checkValue;
    return 0;
}

int EncodeCode128Ids(BCPattern& bcp, int) {
    LinearWorkArea& area = WorkArea();
    switch (bcp.type) {
        case 19: area.forcedCodeSet = kA; return encode_code128(bcp.data, 0, 0);
        case 20: area.forcedCodeSet = kB; return encode_code128(bcp.data, 0, 0);
        case 21: area.forcedCodeSet = kC; return encode_code128(bcp.data, 0, 0);
        case 14:
        case 65: area.forcedCodeSet = kNone; return encode_code128(bcp.data, 1, bcp.rec.checkOption);
        case 60:
            area.forcedCodeSet = kNone;
            bcp.data.fit(13, 0);
            return encode_code128(bcp.data, 2, bcp.rec.checkOption);
        default: area.forcedCodeSet = kNone; return encode_code128(bcp.data, 0, 0);
    }
}

}  // namespace barcodes::linear
