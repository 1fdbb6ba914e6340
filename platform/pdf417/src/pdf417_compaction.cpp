// Text, byte and numeric compaction and the automatic choice between them.
#include "platform/pdf417/pdf417_compaction.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform::pdf417 {
namespace {

// Turns input bytes into PDF417 codewords. CompactData walks the data once, measuring the digit,
// text and byte runs at each position, and passes each chosen run to AppendNumeric, AppendText or
// AppendBytes, which append to one output vector. Two variables carry the decoder's state between
// runs: whether it is in text compaction, and which sub-mode it is in. They must follow the
// emitted codewords exactly, because they decide when a latch can be left out.
enum SubMode { Alpha, Lower, Mixed, Punct };

constexpr int kAbsent = -1;

// Values of the mixed and punctuation sub-modes, for the bytes 0..127.
int MixedValue(std::uint8_t c) {
    static constexpr std::string_view kMixed = "0123456789&\r\t,:#-.$/+%*=^";
    // Space is 26, not 25, because 25 in this sub-mode is the latch to punctuation; '^' ends the
    // string at 24.
    if (c == ' ') return 26;
    const auto at = kMixed.find(static_cast<char>(c));
    return at == std::string_view::npos ? kAbsent : static_cast<int>(at);
}

int PunctValue(std::uint8_t c) {
    static constexpr std::string_view kPunct = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";
    const auto at = kPunct.find(static_cast<char>(c));
    return at == std::string_view::npos ? kAbsent : static_cast<int>(at);
}

int ValueIn(SubMode mode, std::uint8_t c) {
    switch (mode) {
    case Alpha:
        if (c >= 'A' && c <= 'Z') return c - 'A';
        return c == ' ' ? 26 : kAbsent;
    case Lower:
        if (c >= 'a' && c <= 'z') return c - 'a';
        return c == ' ' ? 26 : kAbsent;
    case Mixed:
        return MixedValue(c);
    case Punct:
        return PunctValue(c);
    }
    return kAbsent;
}

// The sub-mode a character is best latched to.
SubMode HomeOf(std::uint8_t c) {
    // The order matters for characters with several homes: space is in three sub-modes but counts
    // as Alpha, and ',' is in both Mixed and Punct but counts as Mixed. Punct is the fallback, so
    // call this only for bytes that passed IsTextCharacter.
    if ((c >= 'A' && c <= 'Z') || c == ' ') return Alpha;
    if (c >= 'a' && c <= 'z') return Lower;
    if (MixedValue(c) != kAbsent) return Mixed;
    return Punct;
}

bool OnlyInPunct(std::uint8_t c) { return MixedValue(c) == kAbsent && PunctValue(c) != kAbsent; }

// Appends the values that move a decoder from one sub-mode to another. Not all pairs have a direct
// latch: Alpha to Punct goes through Mixed (28, 25), Lower to Alpha also goes through Mixed (28,
// 28), and Punct can only be left through Alpha (29, then 27 or 28).
void Latch(SubMode from, SubMode to, std::vector<int>& v) {
    static constexpr int kLowerLatch = 27, kMixedLatch = 28, kAlphaLatch = 28, kPunctLatch = 25, kPunctToAlpha = 29;
    if (from == to) return;
    switch (from) {
    case Alpha:
        if (to == Lower) v.push_back(kLowerLatch);
        else v.push_back(kMixedLatch);
        if (to == Punct) v.push_back(kPunctLatch);
        break;
    case Lower:
        v.push_back(kMixedLatch);
        if (to == Alpha) v.push_back(kAlphaLatch);
        if (to == Punct) v.push_back(kPunctLatch);
        break;
    case Mixed:
        if (to == Alpha) v.push_back(kAlphaLatch);
        else if (to == Lower) v.push_back(kLowerLatch);
        else v.push_back(kPunctLatch);
        break;
    case Punct:
        v.push_back(kPunctToAlpha);
        if (to == Lower) v.push_back(kLowerLatch);
        if (to == Mixed) v.push_back(kMixedLatch);
        break;
    }
}

int DigitRun(std::string_view s, size_t p) {
    size_t q = p;
    while (q < s.size() && s[q] >= '0' && s[q] <= '9') ++q;
    return static_cast<int>(q - p);
}

// Length of the text-encodable run at `p`, stopping before a digit run long enough for numeric
// compaction. Shorter digit runs are skipped whole, since digits are text too; measuring them
// again from the middle would only give smaller counts.
int TextRun(std::string_view s, size_t p, int numericThreshold) {
    size_t q = p;
    while (q < s.size()) {
        const int digits = DigitRun(s, q);
        if (digits >= numericThreshold) break;
        if (digits > 0) {
            q += digits;
            continue;
        }
        if (!IsTextCharacter(static_cast<std::uint8_t>(s[q]))) break;
        ++q;
    }
    return static_cast<int>(q - p);
}

int ByteRun(std::string_view s, size_t p, int numericThreshold, int textThreshold) {
    size_t q = p;
    while (q < s.size()) {
        // The first byte is taken without a test, so the result is at least 1 for a valid `p` and
        // the caller always moves forward.
        if (q > p) {
            if (DigitRun(s, q) >= numericThreshold) break;
            if (TextRun(s, q, numericThreshold) >= textThreshold) break;
        }
        ++q;
    }
    return static_cast<int>(q - p);
}

}  // namespace

bool IsTextCharacter(std::uint8_t c) { return (c >= 32 && c <= 126) || c == '\r' || c == '\n' || c == '\t'; }

// Encodes `text` as values 0..29, two to a codeword, and returns the final sub-mode through
// `subMode` so that a later run can go on from it. For "aBc" from Alpha the values are 27, 0, 27,
// 1, 2 and the pad 29, giving codewords 810, 811 and 89.
void AppendText(std::string_view text, bool inText, int& subMode, std::vector<int>& out) {
    if (!inText) {
        out.push_back(kLatchText);
        subMode = Alpha;
    }
    std::vector<int> values;
    SubMode mode = static_cast<SubMode>(subMode < Alpha || subMode > Punct ? Alpha : subMode);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (!IsTextCharacter(c)) throw std::invalid_argument("byte outside text compaction");
        const int here = ValueIn(mode, c);
        if (here != kAbsent) {
            values.push_back(here);
            continue;
        }
        const bool hasNext = i + 1 < text.size();
        const auto next = hasNext ? static_cast<std::uint8_t>(text[i + 1]) : std::uint8_t{0};
        const SubMode home = HomeOf(c);
        // One capital among lower-case letters costs a single shift value, while latching costs
        // two on the way out and one back. With another capital next, the latch is taken.
        if (mode == Lower && home == Alpha && !(hasNext && next >= 'A' && next <= 'Z')) {
            values.push_back(27);  // alpha shift for one character
            values.push_back(ValueIn(Alpha, c));
        } else if (mode != Punct && PunctValue(c) != kAbsent && !(hasNext && OnlyInPunct(next)) &&
                   !(home == Mixed && hasNext && MixedValue(next) != kAbsent && ValueIn(mode, next) == kAbsent)) {
            values.push_back(29);  // punctuation shift for one character
            values.push_back(PunctValue(c));
        } else {
            Latch(mode, home, values);
            mode = home;
            values.push_back(ValueIn(mode, c));
        }
    }
    subMode = mode;
    if (values.size() % 2 != 0) {
        // Padding: a punctuation shift with nothing after it, or in the
        // punctuation sub-mode the latch back to alpha.
        values.push_back(29);
        if (mode == Punct) subMode = Alpha;
    }
    for (size_t i = 0; i < values.size(); i += 2) out.push_back(values[i] * 30 + values[i + 1]);
}

void AppendBytes(std::string_view bytes, std::vector<int>& out) {
    // The latch tells a decoder whether the byte count is a multiple of six, and so whether
    // single-byte codewords follow the groups of five.
    out.push_back(bytes.size() % 6 == 0 ? kLatchByteSix : kLatchByte);
    size_t p = 0;
    for (; p + 6 <= bytes.size(); p += 6) {
        std::uint64_t value = 0;
        // Six bytes make a 48-bit number, which is below 900^5, so five base-900 digits hold it.
        // Seven bytes thus take the latch, five codewords and one more for the last byte.
        for (size_t k = 0; k < 6; ++k) value = (value << 8) | static_cast<std::uint8_t>(bytes[p + k]);
        int group[5];
        for (int k = 4; k >= 0; --k) {
            group[k] = static_cast<int>(value % 900);
            value /= 900;
        }
        out.insert(out.end(), group, group + 5);
    }
    for (; p < bytes.size(); ++p) out.push_back(static_cast<std::uint8_t>(bytes[p]));
}

void AppendNumeric(std::string_view digits, std::vector<int>& out) {
    out.push_back(kLatchNumeric);
    for (size_t p = 0; p < digits.size(); p += 44) {
        // "1" followed by up to 44 digits, written in base 900 by long division.
        std::string number = "1" + std::string(digits.substr(p, 44));
        std::vector<int> group;
        while (!(number.size() == 1 && number[0] == '0')) {
            std::string quotient;
            int remainder = 0;
            for (char d : number) {
                if (d < '0' || d > '9') throw std::invalid_argument("non-digit in numeric compaction");
                remainder = remainder * 10 + (d - '0');
                const int q = remainder / 900;
                remainder %= 900;
                if (!quotient.empty() || q != 0) quotient.push_back(static_cast<char>('0' + q));
            }
            // Remainders come out lowest digit first, hence the reversed insert below.
            group.push_back(remainder);
            number = quotient.empty() ? "0" : quotient;
        }
        out.insert(out.end(), group.rbegin(), group.rend());
    }
}

std::vector<int> CompactData(std::string_view data, Compaction compaction) {
    std::vector<int> out;
    if (compaction == Compaction::Byte) {
        if (!data.empty()) AppendBytes(data, out);
        return out;
    }
    // Digit runs below the threshold are left to text or bytes. Text compaction still switches to
    // numeric at 13 digits, and to bytes for what text cannot express; only Byte is exclusive.
    const int numericThreshold = compaction == Compaction::Numeric ? 2 : 13;
    const int textThreshold = compaction == Compaction::Text ? 1 : 5;
    bool inText = true;  // a decoder starts in text compaction, alpha sub-mode
    int subMode = Alpha;
    size_t p = 0;
    while (p < data.size()) {
        const int digits = DigitRun(data, p);
        if (digits >= numericThreshold) {
            AppendNumeric(data.substr(p, digits), out);
            inText = false;
            p += digits;
            continue;
        }
        const int text = TextRun(data, p, numericThreshold);
        // A short text run is accepted only at the end of the data; elsewhere it joins the byte
        // run. "ab", byte 0x80, "hello" gives three bytes and then five text characters.
        if (text > 0 && (text >= textThreshold || p + text == data.size())) {
            AppendText(data.substr(p, text), inText, subMode, out);
            inText = true;
            p += text;
            continue;
        }
        const int bytes = std::max(1, ByteRun(data, p, numericThreshold, textThreshold));
        // The shift covers one byte and leaves the decoder in text compaction, so inText and
        // subMode stay as they are. A byte latch ends text compaction, and the next text run must
        // latch back.
        if (bytes == 1 && inText) {
            out.push_back(kShiftByte);
            out.push_back(static_cast<std::uint8_t>(data[p]));
        } else {
            AppendBytes(data.substr(p, bytes), out);
            inText = false;
        }
        p += bytes;
    }
    return out;
}

}  // namespace platform::pdf417
