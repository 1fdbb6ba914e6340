#include "json_scanner.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Saturating beyond the 64-bit range.
std::int64_t ReadInteger(std::string_view text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const bool negative = *begin == '-';
    if (*begin == '+') ++begin;
    std::int64_t value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec == std::errc::result_out_of_range) {
        return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    return value;
}

// As the C library's atof: the longest number at the start, 0 without one.
double ReadReal(std::string_view text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (*begin == '+') ++begin;
    double value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec == std::errc::result_out_of_range) return std::strtod(std::string(begin, end).c_str(), nullptr);
    return result.ec == std::errc() ? value : 0.0;
}

// Length of a valid escape at `at` (a backslash), 0 when it is not one.
std::size_t EscapeLength(std::string_view text, std::size_t at) {
    if (at + 1 >= text.size()) return 0;
    switch (text[at + 1]) {
        case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': return 2;
        case 'u':
            if (at + 5 < text.size() && IsHexDigit(text[at + 2]) && IsHexDigit(text[at + 3]) &&
                IsHexDigit(text[at + 4]) && IsHexDigit(text[at + 5])) {
                return 6;
            }
            return 0;
        default: return 0;
    }
}

}  // namespace

JsonToken JsonScanner::NextValue() {
    JsonToken token = JsonToken::End;
    while (at_ < text_.size()) {
        switch (text_[at_]) {
            case ' ': case '\t': case '\n': break;
            case '[': ++at_; return JsonToken::OpenArray;
            case ']': ++at_; return JsonToken::CloseArray;
            case '{': ++at_; return JsonToken::OpenObject;
            case '}': ++at_; return JsonToken::CloseObject;
            case ',': ++at_; return JsonToken::Comma;
            case ':': ++at_; return JsonToken::Colon;
            case '"':
                if (DoubleQuoted()) return JsonToken::DoubleQuoted;
                break;  // a quote that starts no string is skipped
            case '\'':
                if (SingleQuoted()) return JsonToken::SingleQuoted;
                break;
            case 't':
                if (Word("true")) {
                    boolean_ = true;
                    return JsonToken::Boolean;
                }
                break;
            case 'f':
                if (Word("false")) {
                    boolean_ = false;
                    return JsonToken::Boolean;
                }
                break;
            case 'n':
                if (Word("null")) return JsonToken::Null;
                break;
            case '+': case '-': case '.': case 'e': case 'E':
            case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
                if (Number(token)) return token;
                break;
            default: break;  // starts no token: skipped
        }
        ++at_;
    }
    return JsonToken::End;
}

bool JsonScanner::SingleQuoted() {
    const std::size_t end = text_.find('\'', at_ + 1);
    if (end == std::string_view::npos) return false;
    textStart_ = at_ + 1;
    textLength_ = end - at_ - 1;
    escaped_ = false;
    at_ = end + 1;
    return true;
}

bool JsonScanner::Number(JsonToken& token) {
    // The longest float and the longest integer that start here; the integer
    // wins when they are as long.
    std::size_t end = at_;
    auto skipDigits = [&] {
        while (end < text_.size() && IsDigit(text_[end])) ++end;
    };
    if (text_[end] == '+' || text_[end] == '-') ++end;
    const std::size_t digitsStart = end;
    // Up to 18 digits cannot overflow, so they are added up on the way.
    std::uint64_t magnitude = 0;
    while (end < text_.size() && IsDigit(text_[end])) magnitude = magnitude * 10 + unsigned(text_[end++] - '0');
    const bool integer = end > digitsStart;
    const std::size_t integerEnd = end;
    std::size_t fractionStart = end;
    if (end < text_.size() && text_[end] == '.') fractionStart = ++end;
    while (end < text_.size() && IsDigit(text_[end])) magnitude = magnitude * 10 + unsigned(text_[end++] - '0');
    const std::size_t fractionEnd = end;
    bool exponent = false;
    if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
        exponent = true;
        const std::size_t mantissaEnd = end;
        ++end;
        if (end < text_.size() && (text_[end] == '+' || text_[end] == '-')) ++end;
        const std::size_t exponentStart = end;
        skipDigits();
        if (end == exponentStart) {
            end = mantissaEnd;  // "e" without digits is no exponent
            exponent = false;
        }
    }
    if (end == at_) return false;

    const std::string_view number(text_.data() + at_, end - at_);
    if (integer && end == integerEnd) {
        token = JsonToken::Integer;
        const bool negative = text_[at_] == '-';
        if (end - digitsStart <= 18) {
            integer_ = negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
        } else {
            integer_ = ReadInteger(number);
        }
    } else {
        token = JsonToken::Real;
        // Up to 15 digits and 22 decimals, without an exponent: the digits
        // and the power of ten are both exact doubles, so their quotient is
        // the correctly rounded value, as the general reading gives.
        const std::size_t digits = (integerEnd - digitsStart) + (fractionEnd - fractionStart);
        const std::size_t decimals = fractionEnd - fractionStart;
        if (!exponent && digits > 0 && digits <= 15 && decimals <= 22) {
            static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
            const double value = double(magnitude) / kPowers[decimals];
            real_ = text_[at_] == '-' ? -value : value;
        } else {
            real_ = ReadReal(number);
        }
    }
    at_ = end;
    return true;
}

// The length of the double-quoted string with escapes that starts with the
// quote at `start`, or 0 when none does there. From a given offset inside a
// string the rest of the scan is fixed, so an offset once seen on a string
// that never closed is marked and any later scan that reaches it fails at
// once: every offset is walked about once, however many quotes the text has.
std::size_t JsonScanner::MatchEscapedString(std::size_t start) {
    const std::size_t size = text_.size();
    std::size_t at = start + 1;
    bool closed = false;
    while (at < size) {
        if (!neverCloses_.empty() && neverCloses_[at]) break;
        const char c = text_[at];
        if (c == '"') {
            closed = true;
            break;
        }
        if (c == '\\') {
            const std::size_t escape = EscapeLength(text_, at);
            if (escape == 0) break;
            at += escape;
        } else {
            ++at;
        }
    }
    if (closed) return at - start + 1;

    if (neverCloses_.empty()) neverCloses_.assign(size + 1, 0);
    const std::size_t failedAt = at;
    if (failedAt < size) neverCloses_[failedAt] = 1;
    for (at = start + 1; at < failedAt && !neverCloses_[at];) {
        neverCloses_[at] = 1;
        at += text_[at] == '\\' ? EscapeLength(text_, at) : 1;
    }
    return 0;
}
