// Code 128 with automatic or forced code sets, GS1-128, and the Code 128
// part that follows a UPC-A or EAN-13 symbol.
#include <string>
#include <vector>

#include "barcodes/linear_work_area.h"
#include "barcodes/upc_ean_layout.h"
#include "code128_patterns.h"
#include "linear_encoders.h"

namespace barcodes::linear {
namespace {

// Function characters travel inside the text as codes from 128 up, clear of the 7-bit characters.
constexpr char16_t kShift = 128;
constexpr char16_t kFnc1 = 129;
constexpr char16_t kFnc2 = 130;
constexpr char16_t kFnc3 = 131;
constexpr char16_t kFnc4 = 132;

// forcedCodeSet is cast to this type, so the numbers matter; kNone leaves the choice to ChooseSet.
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
        // A digit run that reaches the end overrides the choice above. In "A12345" the run is odd,
        // so '1' stays in set B and 2345 then goes to C as two pairs.
        if (k == n && count > 3) choice = (count % 2) ? current : kC;
    }
    if (choice != kNone) return choice;
    // The first character that just one of the sets can hold decides: a control character asks for
    // A, codes 96 to 127 for B. "AB" followed by a tab therefore starts in A.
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
        // 101 in set A and 100 in set B are also the switch codes to A and B. They do not clash,
        // because a switch is written only when the set changes.
        case kFnc4: return set == kA ? 101 : 100;
        default: break;
    }
    if (set == kA) {
        // Set A puts control characters after the printable ones: tab (9) is 73, while a space is
        // 0.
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
        put_modules(code128::kPatterns[value], 11);
        // The start character and the first character after it both have weight 1; then the weight
        // rises by one each time. "12" in set C sums 105 + 1 * 12 = 117, so the check value is 117
        // - 103 = 14.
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
    // Set C takes digits in pairs only: "123", FNC1, "45" becomes "0123", FNC1, "45". Other
    // characters pass through here and are refused during encoding.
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
        // The check digit is worked out before FNC1 and "01" are put in front, so they do not
        // enter its sum.
        if (check == 2) {
            const char16_t digit = UpcCheckDigit(d.c_str(), int(d.size()));
            d.push_back(digit);
            area.checkSlot = digit;
        }
        d.insert(0, mode == 2 ? std::u16string{kFnc1, u'0', u'1'} : std::u16string{kFnc1});
    }
    if (d.empty()) return 0;

    Writer out;
    // Two digits alone would miss the four-digit rule; starting from C lets ChooseSet accept one
    // pair. Other two-character texts still fall through to A or B.
    Set current = d.size() == 2 ? kC : kNone;
    bool first = true;
    for (std::size_t i = 0; i < d.size();) {
        const char16_t c = d[i];
        // A forced set holds for the whole text, so no switch is ever written and a character it
        // cannot take ends in failure.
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
                // Failure can come after earlier characters have gone to put_modules, so a result
                // of 1 leaves a partial symbol.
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
            // Function characters have values in both sets and would pass the first test, so codes
            // from 128 up are refused separately. The current set stays as it was after a shift.
            if (shifted < 0 || d[i] >= 128) return 1;
            out.Put(shifted);
            ++i;
        }
    }
    // Read before Put, which would add the check character to its own sum.
    const int checkValue = out.Check();
    out.Put(checkValue);
    put_modules(code128::kStopWithBar, 13);
    // Outside mode 0, checkSlot may already hold the data's own check digit, so the symbol check
    // goes to the second slot.
    if (mode == 0)
        area.checkSlot = checkValue;
    else
        area.secondCheckSlot = checkValue;
    return 0;
}

int EncodeCode128Ids(BCPattern& bcp, int) {
    // The work area outlives this call, so each branch sets forcedCodeSet; otherwise a set forced
    // for an earlier symbol would still apply.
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
