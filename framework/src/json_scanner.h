#pragma once
// The JSON reader's token rules. At each position the longest match wins,
// and of two rules of the same length the earlier one:
//   1. a double-quoted string: any bytes but a double quote, with the escapes
//      \" \\ \/ \b \f \n \r \t and \u with four hexadecimal digits;
//   2. a single-quoted string: any bytes but an apostrophe, no escapes;
//   3. the punctuation [ ] { } , :
//   4. white space (space, tab, line feed), skipped;
//   5. an integer: an optional sign and decimal digits;
//   6. a float: an optional sign, digits, an optional point, digits and an
//      optional exponent (so a lone sign or point, or "e5", is a float 0);
//   7. true, false and null;
//   8. any other byte, skipped.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

enum class JsonToken {
    End,
    DoubleQuoted,
    SingleQuoted,
    Integer,
    Real,
    Boolean,
    Null,
    OpenArray,
    CloseArray,
    OpenObject,
    CloseObject,
    Comma,
    Colon,
};

class JsonScanner {
public:
    explicit JsonScanner(std::string_view text) : text_(text) {}

    JsonToken Next();

    // The value of the token just read: a string's bytes as they stand in
    // the document and whether they hold escapes to decode (only a
    // double-quoted string can), an integer, a float or a boolean.
    std::string_view RawText() const { return text_.substr(textStart_, textLength_); }
    bool Escaped() const { return escaped_; }
    std::int64_t Integer() const { return integer_; }
    double Real() const { return real_; }
    bool Boolean() const { return boolean_; }

private:
    // Next() for a byte that starts no string, number or punctuation.
    JsonToken NextValue();
    bool DoubleQuoted();
    bool SingleQuoted();
    // Takes `word` (a literal) when it stands at the current byte. Its
    // length is known here, so the comparison is made in line rather than by
    // a call to memcmp.
    template <std::size_t N>
    bool Word(const char (&word)[N]) {
        constexpr std::size_t length = N - 1;
        if (text_.size() - at_ < length || std::memcmp(text_.data() + at_, word, length) != 0) return false;
        at_ += length;
        return true;
    }
    // Reads an integer or a float at the current byte; false when none
    // starts there.
    bool Number(JsonToken& token);
    // Out of line: strings with escapes are rare.
    [[gnu::noinline]] std::size_t MatchEscapedString(std::size_t start);

    std::string_view text_;
    std::size_t at_ = 0;

    // Where the last string's text lies, and whether it holds escapes.
    std::size_t textStart_ = 0;
    std::size_t textLength_ = 0;
    bool escaped_ = false;
    std::int64_t integer_ = 0;
    double real_ = 0;
    bool boolean_ = false;

    // Offsets (inside a double-quoted string) from which the string was
    // already found never to close; filled on the first such failure.
    std::vector<std::uint8_t> neverCloses_;
};

// The first double quote or backslash from `at` on, or `end`. Eight bytes
// at a time where words are little-endian: a byte equal to one of the two
// gives a zero byte after an exclusive or, and the lowest zero byte is found
// exactly by the borrow trick.
inline const char* FindQuoteOrBackslash(const char* at, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101u;
        constexpr std::uint64_t kHighBits = 0x8080808080808080u;
        while (end - at >= 8) {
            std::uint64_t word;
            std::memcpy(&word, at, sizeof word);
            const std::uint64_t quotes = word ^ (kOnes * '"');
            const std::uint64_t backslashes = word ^ (kOnes * '\\');
            const std::uint64_t zeros =
                ((quotes - kOnes) & ~quotes & kHighBits) | ((backslashes - kOnes) & ~backslashes & kHighBits);
            if (zeros != 0) return at + std::countr_zero(zeros) / 8;
            at += 8;
        }
    }
    while (at != end && *at != '"' && *at != '\\') ++at;
    return at;
}

inline bool JsonScanner::DoubleQuoted() {
    // Most strings are short and hold no escape: one pass finds the closing
    // quote or the first backslash, whichever comes first.
    const char* const end = text_.data() + text_.size();
    const char* at = FindQuoteOrBackslash(text_.data() + at_ + 1, end);
    if (at == end) return false;
    std::size_t length = std::size_t(at - text_.data()) - at_ + 1;
    escaped_ = *at == '\\';
    if (escaped_) {
        length = MatchEscapedString(at_);
        if (length == 0) return false;
    }
    textStart_ = at_ + 1;
    textLength_ = length - 2;
    at_ += length;
    return true;
}

// White space, punctuation and the starts of strings and numbers, nearly
// every token of a document, are told apart here in line; the rest in
// NextValue().
inline JsonToken JsonScanner::Next() {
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
            case '-': case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8':
            case '9': {
                JsonToken token = JsonToken::End;
                if (Number(token)) return token;
                break;
            }
            default: return NextValue();
        }
        ++at_;
    }
    return JsonToken::End;
}
