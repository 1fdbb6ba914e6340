// Code 16K symbol characters and rows. The automatic code set choice looks
// ahead at runs of digits, of non-digits, of characters 96..127 and of
// control characters, and uses shifts where a short run would otherwise cost
// two code set changes.
#include "code16k_encoder.h"

#include <string_view>
#include <vector>

#include "barcodes/linear_work_area.h"
#include "code128_patterns.h"
#include "stacked_lines.h"

namespace barcodes {
namespace {

// Code 16K draws the Code 128 characters with bars and spaces exchanged so
// that every character begins with a space.
// Value 106 has no Code 128 character: widths 2 1 1 1 3 3 from a space.
constexpr unsigned kValue106 = 0x147;

const char* const kStartStop[8] = {"3211", "2221", "2122", "1411", "1132", "1231", "1114", "3112"};

constexpr int kMaxRows = 16;
constexpr int kPad = 103;

enum Set { kAuto = 0, kA = 1, kB = 2, kC = 3 };

constexpr char16_t kShiftCode = 128;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsControl(char16_t c) { return c < 32; }
bool IsLower(char16_t c) { return c >= 96 && c <= 127; }
// A character that code set B takes as one symbol character without
// starting a shift of its own (what an automatic shift into B may carry).
bool PlainInB(char16_t c) { return (c >= 32 && c <= 127) || (c >= 129 && c <= 133); }

// A data code point's symbol character in a code set, with the shift it
// starts: -1 when the set cannot take it.
struct Unit {
    int value = -1;
    Set shiftSet = kAuto;
    int shiftCount = 0;
};

Unit FunctionUnit(char16_t c, Set set) {
    const bool a = set == kA, b = set == kB, cset = set == kC;
    switch (c) {
        case 128: return cset ? Unit{104, kB, 1} : Unit{98, a ? kB : kA, 1};
        case 129: return {102};
        case 130: return cset ? Unit{} : Unit{97};
        case 131: return cset ? Unit{} : Unit{96};
        case 132: return a ? Unit{101} : b ? Unit{100} : Unit{};
        case 133: return {kPad};
        case 134: return b ? Unit{104, kA, 2} : Unit{};
        case 135: return a ? Unit{104, kB, 2} : cset ? Unit{105, kB, 2} : Unit{};
        case 136: return cset ? Unit{} : Unit{105, kC, 2};
        case 137: return cset ? Unit{106, kB, 3} : Unit{};
        case 138: return cset ? Unit{} : Unit{106, kC, 3};
        default: return {};
    }
}

class Analysis {
public:
    Analysis(std::u16string_view d, Set forced) : d_(d), n_(d.size()), forced_(forced) {}

    // False when a character cannot be encoded.
    bool Run() {
        ChooseMode();
        while (i_ < n_) {
            if (shiftLeft_ > 0) {
                if (!EncodeIn(shiftSet_, false)) return false;
                --shiftLeft_;
                continue;
            }
            if (forced_ == kAuto) {
                if (AutoShift()) continue;
                const Set choice = CodeSetRule(set_);
                if (choice != set_) {
                    values_.push_back(choice == kA ? 101 : choice == kB ? 100 : 99);
                    set_ = choice;
                }
            }
            if (!EncodeIn(set_, true)) return false;
        }
        return true;
    }

    int mode() const { return mode_; }
    const std::vector<int>& values() const { return values_; }

private:
    std::size_t DigitRun(std::size_t k) const {
        std::size_t r = 0;
        while (k + r < n_ && IsDigit(d_[k + r])) ++r;
        return r;
    }
    std::size_t NonDigitRun(std::size_t k) const {
        std::size_t r = 0;
        while (k + r < n_ && !IsDigit(d_[k + r])) ++r;
        return r;
    }
    template <typename Pred>
    std::size_t RunOf(std::size_t k, Pred p) const {
        std::size_t r = 0;
        while (k + r < n_ && p(d_[k + r])) ++r;
        return r;
    }
    bool PlainInBFrom(std::size_t k, std::size_t count) const {
        for (std::size_t j = k; j < k + count; ++j)
            if (j >= n_ || !PlainInB(d_[j])) return false;
        return true;
    }

    void StartShift(Set set, int count) {
        shiftSet_ = set;
        shiftLeft_ = count;
    }

    void ChooseMode() {
        if (forced_ != kAuto) {
            set_ = forced_;
            mode_ = forced_ == kA ? 0 : forced_ == kB ? 1 : 2;
            if (forced_ == kC && n_ % 2 == 1) {
                mode_ = 5;
                StartShift(kB, 1);
            }
            return;
        }
        // Leading characters that go in B before code set C; only taken when
        // B can carry them (a control character cannot be in B).
        const std::size_t digits = DigitRun(0), lead = NonDigitRun(0);
        if (digits >= 5 && digits % 2 == 1) {
            SetLeadMode(5, 1);
        } else if (lead == 1 && PlainInBFrom(0, 1) && DigitRun(1) >= 6 && DigitRun(1) % 2 == 0) {
            SetLeadMode(5, 1);
        } else if (lead == 1 && PlainInBFrom(0, 1) && DigitRun(1) >= 5 && DigitRun(1) % 2 == 1) {
            SetLeadMode(6, 2);
        } else if (lead == 2 && PlainInBFrom(0, 2) && DigitRun(2) >= 6 && DigitRun(2) % 2 == 0) {
            SetLeadMode(6, 2);
        } else {
            set_ = CodeSetRule(kAuto);
            mode_ = set_ == kA ? 0 : set_ == kB ? 1 : 2;
        }
    }
    void SetLeadMode(int mode, int count) {
        mode_ = mode;
        set_ = kC;
        StartShift(kB, count);
    }

    // The shifts and short code set excursions before character i_; true
    // when one was written.
    bool AutoShift() {
        const std::size_t i = i_;
        const std::size_t digits = DigitRun(i);
        auto shift = [&](int value, Set set, int count) {
            values_.push_back(value);
            StartShift(set, count);
            return true;
        };
        switch (set_) {
            case kA: {
                const std::size_t lower = RunOf(i, IsLower);
                if (lower == 1) return shift(98, kB, 1);
                if (lower == 2) return shift(104, kB, 2);
                break;
            }
            case kB: {
                const std::size_t control = RunOf(i, IsControl);
                if (control == 1) return shift(98, kA, 1);
                if (control == 2) return shift(104, kA, 2);
                break;
            }
            case kC: {
                const std::size_t other = NonDigitRun(i);
                if (other == 0 || other > 3) return false;
                const bool evenAfter = DigitRun(i + other) % 2 == 0;
                // One, two or three characters in B, the first digit after
                // them too when that leaves an even run for code set C.
                const std::size_t inB = other + (evenAfter ? 0 : 1);
                if (inB > 3 || !PlainInBFrom(i, other)) return false;
                return shift(inB == 1 ? 104 : inB == 2 ? 105 : 106, kB, static_cast<int>(inB));
            }
            default: break;
        }
        if (set_ == kA || set_ == kB) {
            if (digits == 4) return shift(105, kC, 2);
            if (digits == 6) return shift(106, kC, 3);
        }
        return false;
    }

    Set CodeSetRule(Set current) const {
        const std::size_t i = i_;
        const std::size_t digits = DigitRun(i);
        if (current == kC && (d_[i] == 129 || digits >= 2)) return kC;
        if (digits >= 8) return kC;
        for (std::size_t k = i; k < n_; ++k) {
            if (IsControl(d_[k])) return kA;
            if (IsLower(d_[k])) return kB;
        }
        return kB;
    }

    // Encodes the character(s) at i_ in `set`; a shift code point starts
    // its shift when `mayShift`, and fails inside a running shift.
    bool EncodeIn(Set set, bool mayShift) {
        const char16_t c = d_[i_];
        if (c >= kShiftCode) {
            const Unit u = FunctionUnit(c, set);
            if (u.value < 0) return false;
            if (u.shiftCount > 0 && !mayShift) return false;
            values_.push_back(u.value);
            ++i_;
            if (u.shiftCount > 0) StartShift(u.shiftSet, u.shiftCount);
            return true;
        }
        int value = -1;
        switch (set) {
            case kA:
                if (c < 32) value = c + 64;
                else if (c <= 95) value = c - 32;
                break;
            case kB:
                if (c >= 32 && c <= 127) value = c - 32;
                break;
            case kC:
                if (IsDigit(c) && i_ + 1 < n_ && IsDigit(d_[i_ + 1])) {
                    value = (c - u'0') * 10 + (d_[i_ + 1] - u'0');
                    ++i_;
                }
                break;
            default: break;
        }
        if (value < 0) return false;
        values_.push_back(value);
        ++i_;
        return true;
    }

    std::u16string_view d_;
    std::size_t n_;
    std::size_t i_ = 0;
    Set forced_;
    Set set_ = kAuto;
    Set shiftSet_ = kAuto;
    int shiftLeft_ = 0;
    int mode_ = 0;
    std::vector<int> values_;
};

// What the analysis leaves for the line calls.
struct Code16kSymbol {
    std::vector<int> values;  // rows × 5 symbol characters
    int rows = 0;
    int mode = 0;
};

Code16kSymbol& Symbol() {
    static Code16kSymbol symbol;
    return symbol;
}

int Analyse(std::u16string_view data, int& rows) {
    Code16kSymbol& s = Symbol();
    // Emptied rather than made anew: the values keep their room for the next symbol.
    s.values.clear();
    s.rows = 0;
    s.mode = 0;
    Analysis a(data, static_cast<Set>(WorkArea().forcedCodeSet & 3));
    if (!a.Run()) return 1;
    const int n = static_cast<int>(a.values().size());
    int r = (n + 3 + 4) / 5;
    if (r < 2) r = 2;
    if (r > kMaxRows) return 2;
    s.rows = rows = r;
    s.mode = a.mode();
    s.values.push_back(7 * (r - 2) + a.mode());
    s.values.insert(s.values.end(), a.values().begin(), a.values().end());
    const std::size_t checked = static_cast<std::size_t>(r * 5 - 2);
    while (s.values.size() < checked) s.values.push_back(kPad);
    // Two check characters modulo 107: weights from 2 and from 1, rising by
    // one per character; the first check character is weighed into the second.
    long first = 0, second = 0;
    for (std::size_t k = 0; k < checked; ++k) {
        first += static_cast<long>(k + 2) * s.values[k];
        second += static_cast<long>(k + 1) * s.values[k];
    }
    first %= 107;
    second = (second + static_cast<long>(checked + 1) * first) % 107;
    LinearWorkArea& area = WorkArea();
    area.checkSlot = static_cast<int>(first);
    area.secondCheckSlot = static_cast<int>(second);
    s.values.push_back(static_cast<int>(first));
    s.values.push_back(static_cast<int>(second));
    return 0;
}

void PutRow(int row) {
    const Code16kSymbol& s = Symbol();
    stacked::PutRun(false, stacked::kQuietModules);
    stacked::PutWidths(kStartStop[row % 8], true);
    stacked::PutRun(true, 1);
    for (int k = 0; k < 5; ++k) {
        int value = s.values[static_cast<std::size_t>(row * 5 + k)];
        // The bottom row's check characters come from the check slots.
        if (row == s.rows - 1 && k == 3) value = WorkArea().checkSlot;
        if (row == s.rows - 1 && k == 4) value = WorkArea().secondCheckSlot;
        const unsigned bits = value == 106 ? kValue106 : (~code128::kPatterns[value] & 0x7FFu);
        stacked::PutBits(bits, 11);
    }
    stacked::PutWidths(kStartStop[row < 8 ? row : (row - 4) % 8], false);
    stacked::PutRun(false, 1);
}

}  // namespace

int encode_code16k(int line, int& rows, std::u16string_view data) {
    if (line < 0) return Analyse(data, rows);
    const Code16kSymbol& s = Symbol();
    rows = s.rows;
    return stacked::PutLine(line, s.rows, PutRow);
}

namespace code16k {
const std::vector<int>& SymbolValues() { return Symbol().values; }
int Mode() { return Symbol().mode; }
}  // namespace code16k

}  // namespace barcodes
