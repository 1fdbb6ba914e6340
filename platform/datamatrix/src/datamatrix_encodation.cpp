#include "datamatrix_encodation.h"

#include <algorithm>
#include <array>
#include <climits>
#include <initializer_list>

namespace platform::datamatrix {
namespace {

enum Mode { kAscii, kC40, kText, kX12, kEdifact, kBase256 };

// The codewords that latch from ASCII into each mode.
constexpr std::uint8_t kLatch[] = {0, 230, 239, 238, 240, 231};
constexpr std::uint8_t kUpperShift = 235;
constexpr std::uint8_t kDigitPairs = 130;
constexpr std::uint8_t kTripletUnlatch = 254;
constexpr std::uint8_t kEdifactUnlatch = 31;
// C40 and Text values: the three shift sets, and the upper shift in set 2.
constexpr std::uint8_t kShift1 = 0, kShift2 = 1, kShift3 = 2, kShiftedUpper = 30;

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }
bool IsUpper(std::uint8_t c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(std::uint8_t c) { return c >= 'a' && c <= 'z'; }
bool IsExtended(std::uint8_t c) { return c >= 128; }
bool IsNativeC40(std::uint8_t c) { return c == ' ' || IsDigit(c) || IsUpper(c); }
bool IsNativeText(std::uint8_t c) { return c == ' ' || IsDigit(c) || IsLower(c); }
bool IsX12Terminator(std::uint8_t c) { return c == '\r' || c == '*' || c == '>'; }
bool IsNativeX12(std::uint8_t c) { return IsX12Terminator(c) || c == ' ' || IsDigit(c) || IsUpper(c); }
bool IsNativeEdifact(std::uint8_t c) { return c >= ' ' && c <= '^'; }

// The look-ahead of the standard's Annex P: which mode the data from
// `start` on is best encoded in, seen from `current`. Costs are counted in
// twelfths of a codeword, so that the thirds and quarters stay exact.
Mode LookAheadRule(const std::uint8_t* data, std::size_t length, std::size_t start, Mode current) {
    if (start >= length) return current;
    std::array<int, 6> cost = {0, 12, 12, 12, 12, 15};
    if (current != kAscii) {
        cost = {12, 24, 24, 24, 24, 27};
        cost[current] = 0;
    }
    const auto whole = [](int twelfths) { return (twelfths + 11) / 12; };
    std::array<int, 6> words{};
    const auto fewer = [&words](Mode m, int extra, std::initializer_list<Mode> others) {
        for (Mode o : others)
            if (words[m] + extra >= words[o]) return false;
        return true;
    };
    for (std::size_t processed = 0;;) {
        if (start + processed == length) {
            for (int m = 0; m < 6; ++m) words[m] = whole(cost[m]);
            const int least = *std::min_element(words.begin(), words.end());
            if (words[kAscii] == least) return kAscii;
            if (std::count(words.begin(), words.end(), least) == 1)
                for (Mode m : {kBase256, kEdifact, kText, kX12})
                    if (words[m] == least) return m;
            return kC40;
        }
        const std::uint8_t c = data[start + processed++];
        if (IsDigit(c)) cost[kAscii] += 6;
        else cost[kAscii] = whole(cost[kAscii]) * 12 + (IsExtended(c) ? 24 : 12);
        cost[kC40] += IsNativeC40(c) ? 8 : IsExtended(c) ? 32 : 16;
        cost[kText] += IsNativeText(c) ? 8 : IsExtended(c) ? 32 : 16;
        cost[kX12] += IsNativeX12(c) ? 8 : IsExtended(c) ? 52 : 40;
        cost[kEdifact] += IsNativeEdifact(c) ? 9 : IsExtended(c) ? 51 : 39;
        cost[kBase256] += 12;
        if (processed < 4) continue;
        for (int m = 0; m < 6; ++m) words[m] = whole(cost[m]);
        if (fewer(kAscii, 0, {kBase256, kC40, kText, kX12, kEdifact})) return kAscii;
        if (words[kBase256] < words[kAscii] || fewer(kBase256, 1, {kC40, kText, kX12, kEdifact})) return kBase256;
        if (fewer(kEdifact, 1, {kBase256, kC40, kText, kX12, kAscii})) return kEdifact;
        if (fewer(kText, 1, {kBase256, kC40, kEdifact, kX12, kAscii})) return kText;
        if (fewer(kX12, 1, {kBase256, kC40, kEdifact, kText, kAscii})) return kX12;
        if (fewer(kC40, 1, {kAscii, kBase256, kEdifact, kText})) {
            if (words[kC40] < words[kX12]) return kC40;
            if (words[kC40] == words[kX12]) {
                // X12 only when an X12 terminator comes before anything X12
                // cannot take.
                for (std::size_t p = start + processed; p < length && IsNativeX12(data[p]); ++p)
                    if (IsX12Terminator(data[p])) return kX12;
                return kC40;
            }
        }
    }
}

// The values of one character in C40, Text (the cases of the letters
// exchanged) or X12 (native characters only).
void TripletValues(std::uint8_t c, Mode mode, std::vector<std::uint8_t>& out) {
    if (mode == kX12) {
        const int value = c == '\r'     ? 0
                          : c == '*'   ? 1
                          : c == '>'   ? 2
                          : c == ' '   ? 3
                          : IsDigit(c) ? c - '0' + 4
                                       : c - 'A' + 14;
        out.push_back(static_cast<std::uint8_t>(value));
        return;
    }
    if (IsExtended(c)) {
        out.insert(out.end(), {kShift2, kShiftedUpper});
        c = static_cast<std::uint8_t>(c - 128);
    }
    if (mode == kText && (IsUpper(c) || IsLower(c))) c ^= 0x20;
    if (c == ' ') out.push_back(3);
    else if (IsDigit(c)) out.push_back(static_cast<std::uint8_t>(c - '0' + 4));
    else if (IsUpper(c)) out.push_back(static_cast<std::uint8_t>(c - 'A' + 14));
    else if (c < 32) out.insert(out.end(), {kShift1, c});
    else if (c <= 47) out.insert(out.end(), {kShift2, static_cast<std::uint8_t>(c - 33)});
    else if (c <= 64) out.insert(out.end(), {kShift2, static_cast<std::uint8_t>(c - 58 + 15)});
    else if (c <= 95) out.insert(out.end(), {kShift2, static_cast<std::uint8_t>(c - 91 + 22)});
    else out.insert(out.end(), {kShift3, static_cast<std::uint8_t>(c - 96)});
}

class Encoder {
public:
    Encoder(const std::uint8_t* data, std::size_t length, std::span<const int> capacities)
        : data_(data), length_(length), capacities_(capacities) {
        words_.reserve(length + 8);
    }

    std::vector<std::uint8_t> Run() {
        while (pos_ < length_) {
            switch (mode_) {
            case kAscii: AsciiStep(); break;
            case kC40:
            case kText:
            case kX12: TripletSegment(); break;
            case kEdifact: EdifactSegment(); break;
            case kBase256: Base256Segment(); break;
            }
        }
        return std::move(words_);
    }

private:
    // The capacity of the symbol `count` codewords need (when none holds
    // them, room to spare: they are refused later).
    int CapacityFor(int count) const {
        for (int c : capacities_)
            if (c >= count) return c;
        return INT_MAX / 2;
    }
    int Count() const { return static_cast<int>(words_.size()); }

    // The look-ahead, kept from X12 and EDIFACT where the next characters
    // would not fit them.
    Mode LookAhead(Mode current) const {
        const Mode m = LookAheadRule(data_, length_, pos_, current);
        const std::size_t span = m == kX12 ? 3 : m == kEdifact ? 4 : 0;
        for (std::size_t i = pos_; i < std::min(length_, pos_ + span); ++i)
            if (m == kX12 ? !IsNativeX12(data_[i]) : !IsNativeEdifact(data_[i])) return kAscii;
        return m;
    }

    // ASCII codewords of data_[from, to): digit pairs packed.
    void PutAscii(std::size_t from, std::size_t to, std::vector<std::uint8_t>& out) const {
        for (std::size_t i = from; i < to; ++i) {
            const std::uint8_t c = data_[i];
            if (IsDigit(c) && i + 1 < to && IsDigit(data_[i + 1])) {
                out.push_back(static_cast<std::uint8_t>(kDigitPairs + (c - '0') * 10 + (data_[i + 1] - '0')));
                ++i;
            } else if (IsExtended(c)) {
                out.insert(out.end(), {kUpperShift, static_cast<std::uint8_t>(c - 127)});
            } else {
                out.push_back(static_cast<std::uint8_t>(c + 1));
            }
        }
    }

    void AsciiStep() {
        const std::uint8_t c = data_[pos_];
        if (IsDigit(c) && pos_ + 1 < length_ && IsDigit(data_[pos_ + 1])) {
            PutAscii(pos_, pos_ + 2, words_);
            pos_ += 2;
            return;
        }
        if (const Mode next = LookAhead(kAscii); next != kAscii) {
            words_.push_back(kLatch[next]);
            mode_ = next;
            return;
        }
        PutAscii(pos_, pos_ + 1, words_);
        ++pos_;
    }

    static void PutTriplets(const std::uint8_t* values, std::size_t count, std::vector<std::uint8_t>& out) {
        for (std::size_t i = 0; i + 2 < count; i += 3) {
            const int v = 1600 * values[i] + 40 * values[i + 1] + values[i + 2] + 1;
            out.insert(out.end(), {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v & 0xff)});
        }
    }

    // C40, Text or X12 from the latch on: whole triplets until the
    // look-ahead leaves the mode at a triplet's end, or the data ends.
    void TripletSegment() {
        const std::size_t start = pos_;
        std::vector<std::uint8_t> values;
        std::vector<std::size_t> ends;  // values after each character
        while (pos_ < length_) {
            if (mode_ == kX12 && !IsNativeX12(data_[pos_])) break;
            TripletValues(data_[pos_++], mode_, values);
            ends.push_back(values.size());
            if (pos_ < length_ && values.size() % 3 == 0 && LookAhead(mode_) != mode_) break;
        }
        if (pos_ == length_) {
            EndTripletsAtEnd(start, values, ends);
        } else {
            // Leaving the mode: the characters of an unfinished triplet go
            // back to ASCII after the unlatch.
            std::size_t kept = ends.size();
            while (kept > 0 && ends[kept - 1] % 3 != 0) --kept;
            pos_ = start + kept;
            PutTriplets(values.data(), kept ? ends[kept - 1] : 0, words_);
            words_.push_back(kTripletUnlatch);
        }
        mode_ = kAscii;
    }

    // The end of the data inside C40, Text or X12: of the ways to close, the
    // one that needs the smallest symbol (then the fewest codewords). The
    // last few characters may be left to ASCII; two values short of a
    // triplet may be filled by a shift (not in X12); the unlatch is left out
    // where the symbol ends with the triplets or one codeword after them,
    // which a reader takes as ASCII.
    void EndTripletsAtEnd(std::size_t start, std::vector<std::uint8_t>& values, const std::vector<std::size_t>& ends) {
        std::vector<std::uint8_t> best;
        for (std::size_t back = 0; back <= std::min<std::size_t>(3, ends.size()); ++back) {
            const std::size_t kept = ends.size() - back;
            std::size_t count = kept ? ends[kept - 1] : 0;
            std::vector<std::uint8_t> tail(values.begin(), values.begin() + std::ptrdiff_t(count));
            if (count % 3 == 2 && mode_ != kX12) tail.push_back(kShift1), ++count;
            if (count % 3 != 0) continue;
            std::vector<std::uint8_t> closing;
            PutTriplets(tail.data(), tail.size(), closing);
            std::vector<std::uint8_t> rest;
            PutAscii(start + kept, length_, rest);
            const int before = Count() + static_cast<int>(closing.size());
            // Nothing left to say, and a last codeword (if any) a reader
            // takes as ASCII: the pad ends the data there.
            const bool fullAfterTriplets = rest.empty() && CapacityFor(before) - before <= 1;
            const bool oneAsciiLeft = rest.size() == 1 && CapacityFor(before + 1) == before + 1;
            if (!fullAfterTriplets && !oneAsciiLeft) closing.push_back(kTripletUnlatch);
            closing.insert(closing.end(), rest.begin(), rest.end());
            if (best.empty() || Better(closing, best)) best = std::move(closing);
        }
        words_.insert(words_.end(), best.begin(), best.end());
        pos_ = length_;
    }

    // Whether closing with `a` needs a smaller symbol than with `b`, or as
    // small a symbol and fewer codewords.
    bool Better(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) const {
        const int na = Count() + static_cast<int>(a.size()), nb = Count() + static_cast<int>(b.size());
        const int ca = CapacityFor(na), cb = CapacityFor(nb);
        return ca != cb ? ca < cb : na < nb;
    }

    static void PutEdifact(const std::uint8_t* values, std::size_t count, std::vector<std::uint8_t>& out) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 6) | (i < count ? values[i] & 0x3f : 0u);
        const std::uint8_t bytes[3] = {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                                       static_cast<std::uint8_t>(v)};
        out.insert(out.end(), bytes, bytes + std::min<std::size_t>(3, count));
    }

    // EDIFACT: four characters in three codewords until the look-ahead
    // leaves the mode after a group, or the data ends. The unlatch is a
    // value of the last group. A reader takes the last one or two codewords
    // of a symbol as ASCII whatever the mode: where the rest of the data
    // fills no more, it goes there in ASCII without the unlatch.
    void EdifactSegment() {
        std::uint8_t group[4];
        std::size_t n = 0;
        while (pos_ < length_ && IsNativeEdifact(data_[pos_])) {
            group[n++] = data_[pos_++];
            if (n == 4) {
                PutEdifact(group, 4, words_);
                n = 0;
                if (LookAhead(kEdifact) != kEdifact) break;
            }
        }
        mode_ = kAscii;
        const std::size_t restStart = pos_ - n;
        if (length_ - restStart <= 4) {  // more would need more than two codewords
            std::vector<std::uint8_t> ascii;
            PutAscii(restStart, length_, ascii);
            const int after = Count() + static_cast<int>(ascii.size());
            if (CapacityFor(after) - Count() <= 2) {
                words_.insert(words_.end(), ascii.begin(), ascii.end());
                pos_ = length_;
                return;
            }
        }
        group[n++] = kEdifactUnlatch;
        PutEdifact(group, n, words_);
    }

    // The 255-state randomising of Base 256 codewords by their position
    // (counted from 1).
    static std::uint8_t Randomised(int value, int position) {
        const int v = value + (149 * position) % 255 + 1;
        return static_cast<std::uint8_t>(v <= 255 ? v : v - 256);
    }

    // Base 256: a length field, then the bytes, all randomised; the field
    // is 0 where the bytes run to the end of the symbol.
    void Base256Segment() {
        const std::size_t start = pos_;
        while (pos_ < length_) {
            ++pos_;
            if (LookAhead(kBase256) != kBase256) break;
        }
        const int n = static_cast<int>(pos_ - start);
        std::vector<int> field;
        const int toEnd = Count() + 1 + n;
        if (pos_ == length_ && CapacityFor(toEnd) == toEnd) field = {0};
        else if (n <= 249) field = {n};
        else field = {n / 250 + 249, n % 250};
        for (int v : field) words_.push_back(Randomised(v, Count() + 1));
        for (std::size_t i = start; i < pos_; ++i) words_.push_back(Randomised(data_[i], Count() + 1));
        mode_ = kAscii;
    }

    const std::uint8_t* data_;
    std::size_t length_;
    std::span<const int> capacities_;
    std::size_t pos_ = 0;
    Mode mode_ = kAscii;
    std::vector<std::uint8_t> words_;
};

}  // namespace

std::vector<std::uint8_t> EncodeData(const std::uint8_t* data, std::size_t length, std::span<const int> capacities) {
    return Encoder(data, length, capacities).Run();
}

}  // namespace platform::datamatrix
