/*
 * Steps serial values written as text, counts the items in a series and formats date and time
 * texts. A value is first classed as digits, letters or a mix; its counting part is turned into a
 * 64-bit number, stepped, and written back in the same style. Arithmetic stops at the ends of the
 * 64-bit range instead of wrapping, and a value that cannot be read as a number comes back
 * unchanged. The functions share no state, so each label's text is computed straight from the
 * start value and labels can be asked for in any order.
 */
#include "renderbase/data_sources.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace renderbase {

namespace {

constexpr int kLetters = 26;

bool IsDigitChar(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsUpperChar(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool IsLowerChar(char16_t c) { return c >= u'a' && c <= u'z'; }
bool IsLetterChar(char16_t c) { return IsUpperChar(c) || IsLowerChar(c); }

// An empty text fails, although all_of alone would accept it; ChangeSequenceBy depends on this
// before it reads the last character.
template <class Pred>
bool AllOf(std::u16string_view text, Pred pred) {
    return !text.empty() && std::all_of(text.begin(), text.end(), pred);
}

// Adds without overflow: a sum beyond the range stops at its end.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum can overflow only when both operands have the same sign, so the sign of b tells which
    // end was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

// Stops at the range's ends like SaturatingAdd. A zero operand cannot overflow, so the two signs
// settle the direction.
std::int64_t SaturatingMultiply(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return product;
}

std::optional<std::int64_t> DigitsValue(std::u16string_view text) {
    if (!IsSequenceDigit(text)) return std::nullopt;
    // from_chars reads char, and narrowing loses nothing because only ASCII digits and a leading
    // minus passed the test above.
    std::string ascii(text.begin(), text.end());
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // Digits that exceed the 64-bit range end here as nullopt.
    if (error != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
    return value;
}

std::u16string DigitsText(std::int64_t value, std::size_t width) {
    // The sign is cut from the text rather than the value negated, which would overflow for the
    // smallest number. Width counts digits only: -5 at width 3 gives "-005".
    const std::string magnitude = value < 0 ? std::to_string(value).substr(1) : std::to_string(value);
    std::u16string text = value < 0 ? u"-" : u"";
    if (magnitude.size() < width) text.append(width - magnitude.size(), u'0');
    text.append(magnitude.begin(), magnitude.end());
    return text;
}

// Letters as a count: A = 1, Z = 26, AA = 27 (either case); nullopt when it
// does not fit.
std::optional<std::int64_t> LettersValue(std::u16string_view text) {
    // Twelve letters reach at most about 9.9e16, so the loop needs no overflow check.
    if (text.empty() || text.size() > 12) return std::nullopt;
    std::int64_t value = 0;
    for (char16_t c : text) {
        if (!IsLetterChar(c)) return std::nullopt;
        // There is no zero digit, hence the + 1: "BC" is 2 * 26 + 3 = 55.
        value = value * kLetters + (IsUpperChar(c) ? c - u'A' : c - u'a') + 1;
    }
    return value;
}

// Undoes LettersValue, taking 1 off before each division because letters count from 1: 52 gives Z,
// then 51 / 26 = 1 gives A, so "AZ". Values below 1 become "A".
std::u16string LettersText(std::int64_t value, bool upper) {
    std::u16string text;
    for (value = std::max<std::int64_t>(value, 1); value > 0; value = (value - 1) / kLetters)
        text.insert(text.begin(), static_cast<char16_t>((upper ? u'A' : u'a') + (value - 1) % kLetters));
    return text;
}

std::u16string StepDigits(std::u16string_view digits, std::int64_t step) {
    const std::optional<std::int64_t> value = DigitsValue(digits);
    if (!value) return std::u16string(digits);
    // The sign is left out of the width so that leading zeros survive: "007" plus 5 is "012",
    // while "99" plus 1 grows to "100".
    const std::size_t width = digits.size() - (digits.front() == u'-' ? 1 : 0);
    return DigitsText(SaturatingAdd(*value, step), width);
}

std::u16string StepLetters(std::u16string_view letters, std::int64_t step) {
    const std::optional<std::int64_t> value = LettersValue(letters);
    if (!value) return std::u16string(letters);
    // "AZ" plus 1 goes from 52 to 53, which is "BA".
    return LettersText(SaturatingAdd(*value, step), IsUpperChar(letters.back()));
}

}  // namespace

bool IsSequenceDigit(std::u16string_view text) {
    // One leading minus is allowed; a minus alone leaves an empty text, which fails.
    if (!text.empty() && text.front() == u'-') text.remove_prefix(1);
    return AllOf(text, IsDigitChar);
}
bool IsSequenceAlpha(std::u16string_view text) { return AllOf(text, IsLetterChar); }
bool IsSequenceUpper(std::u16string_view text) { return AllOf(text, IsUpperChar); }
bool IsSequenceLower(std::u16string_view text) { return AllOf(text, IsLowerChar); }
bool IsSequenceAlphaNumeric(std::u16string_view text) {
    return IsSequenceDigit(text) || AllOf(text, [](char16_t c) { return IsDigitChar(c) || IsLetterChar(c); });
}

std::u16string ChangeSequenceBy(std::u16string_view value, std::int64_t step) {
    if (IsSequenceDigit(value)) return StepDigits(value, step);
    if (IsSequenceUpper(value) || IsSequenceLower(value)) return StepLetters(value, step);
    // A text with other characters, such as "A-1", or an empty one is returned as it is, so
    // value.back() below has a character to read.
    if (!IsSequenceAlphaNumeric(value)) return std::u16string(value);
    // Mixed: the digits at the end count, else the letters at the end (of
    // the last letter's case).
    const bool digitsLast = IsDigitChar(value.back());
    std::size_t split = value.size();
    while (split > 0 && (digitsLast ? IsDigitChar(value[split - 1])
                                    : IsLetterChar(value[split - 1]) &&
                                          IsUpperChar(value[split - 1]) == IsUpperChar(value.back())))
        --split;
    // The last character always belongs to the tail, so the tail is never empty. "AB09" splits
    // into "AB" and "09", and a step of 1 gives "AB10".
    const std::u16string_view head = value.substr(0, split), tail = value.substr(split);
    return std::u16string(head) + (digitsLast ? StepDigits(tail, step) : StepLetters(tail, step));
}

std::u16string SequenceEndValue(std::u16string_view start, std::int64_t count, std::int64_t step) {
    // The start is itself the first item: 5 items from "001" by 2 make 4 steps, ending at "009".
    if (count <= 1) return std::u16string(start);
    return ChangeSequenceBy(start, SaturatingMultiply(count - 1, step));
}

std::int64_t SequenceNumItems(std::int64_t start, std::int64_t end, std::int64_t step) {
    // A zero step, equal ends or a step leading away from the end leaves just the start, counted
    // as 1.
    if (step == 0 || start == end) return 1;
    if ((end > start) != (step > 0)) return 1;
    // The distance in unsigned arithmetic: it may exceed the signed range.
    const std::uint64_t distance = end > start ? std::uint64_t(end) - std::uint64_t(start)
                                               : std::uint64_t(start) - std::uint64_t(end);
    // Negating in unsigned arithmetic also works for the smallest step, which has no positive
    // signed counterpart.
    const std::uint64_t magnitude = step > 0 ? std::uint64_t(step) : std::uint64_t(0) - std::uint64_t(step);
    const std::uint64_t steps = distance / magnitude;
    constexpr auto kMost = std::numeric_limits<std::int64_t>::max();
    // From 1 to 10 by 3 the distance 9 holds 3 steps, so 4 items. The limit is tested before
    // adding 1, which could otherwise overflow.
    return steps >= std::uint64_t(kMost) ? kMost : std::int64_t(steps) + 1;
}

std::int64_t SequenceNumItems(std::u16string_view start, std::u16string_view end, std::int64_t step) {
    std::optional<std::int64_t> first, last;
    if (IsSequenceDigit(start) && IsSequenceDigit(end)) {
        first = DigitsValue(start);
        last = DigitsValue(end);
    } else if (IsSequenceAlpha(start) && IsSequenceAlpha(end)) {
        first = LettersValue(start);
        last = LettersValue(end);
    }
    // Ends of different kinds, mixed texts such as "A1" and numbers out of range all count as one
    // item.
    if (!first || !last) return 1;
    return SequenceNumItems(*first, *last, step);
}

std::u16string SequenceTextForLabel(const SerialSource& source, std::int64_t label) {
    // Labels count from 0, which gives the start itself; start "10" with a change of 5 gives "25"
    // for label 3.
    return source.before + ChangeSequenceBy(source.start, SaturatingMultiply(label, source.changeBy)) + source.after;
}

std::u16string DateTimeText(std::u16string_view format, const SYSTEMTIME& time,
                            const std::function<void(std::u16string&)>& translate) {
    const std::optional<CString> formatted = app::FormatDateTime(time, format);
    // When formatting fails the result is empty and translate is not called. Otherwise translate,
    // if given, edits the finished text in place.
    if (!formatted) return {};
    std::u16string text = formatted->Str();
    if (translate) translate(text);
    return text;
}

}  // namespace renderbase
