// CString's members apart from formatting, and the UTF-8 conversions.
#include "app/cstring.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cwctype>
#include <locale.h>

namespace {

// A fixed UTF-8 locale for case mapping, made once and never changed, so the
// process-wide locale (which programs may set) does not change the answers.
locale_t TextLocale() {
    // Built on first use, and the initialisation is thread-safe. Where "C.UTF-8" cannot be loaded
    // the plain "C" locale stands in, and letters past ASCII may then keep their case.
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", locale_t(0));
    }();
    return locale;
}

// Half of a surrogate pair is no character by itself, so the case and blank tests leave such units
// alone.
bool IsSurrogate(char16_t ch) { return ch >= 0xD800 && ch <= 0xDFFF; }

// Turns null into an empty view, which is why the members taking an LPCTSTR accept null as "". The
// view borrows the caller's memory and ends at the first zero.
std::u16string_view ViewOf(LPCTSTR text) { return text ? std::u16string_view(text) : std::u16string_view(); }

// Brings a caller's int into 0..limit: with limit 5, -3 gives 0 and 9 gives 5. The cast to size_t
// comes after the sign test, since a negative value would otherwise turn into a huge one.
std::size_t Clamp(int value, std::size_t limit) {
    return value <= 0 ? 0 : std::min(std::size_t(value), limit);
}

int Sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

}  // namespace

namespace app {

char16_t ToLower(char16_t ch) {
    if (ch < 0x80) return ch >= u'A' && ch <= u'Z' ? char16_t(ch + 32) : ch;
    if (IsSurrogate(ch)) return ch;
    wint_t lower = towlower_l(wint_t(ch), TextLocale());
    // A mapping that does not fit in one UTF-16 unit is dropped, so changing case never changes a
    // string's length.
    return lower <= 0xFFFF ? char16_t(lower) : ch;
}

char16_t ToUpper(char16_t ch) {
    if (ch < 0x80) return ch >= u'a' && ch <= u'z' ? char16_t(ch - 32) : ch;
    if (IsSurrogate(ch)) return ch;
    wint_t upper = towupper_l(wint_t(ch), TextLocale());
    return upper <= 0xFFFF ? char16_t(upper) : ch;
}

bool IsBlank(char16_t ch) {
    if (ch < 0x80) return ch == u' ' || (ch >= u'\t' && ch <= u'\r');
    return !IsSurrogate(ch) && iswspace_l(wint_t(ch), TextLocale());
}

// Decodes one sequence per round. For E2 82 AC the lead gives 2, then (2 << 6) | 0x02 is 0x82 and
// (0x82 << 6) | 0x2C is 0x20AC.
std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for the whole result: a byte yields at most one unit, and four bytes yield two.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // Continuation bytes, C0, C1 and F5 upwards cannot start a valid sequence and get -1.
        int more = lead < 0x80 ? 0 : lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2
                                   : lead >= 0xF0 && lead <= 0xF4 ? 3 : -1;
        char32_t cp = more == 0 ? lead : more == 1 ? lead & 0x1F : more == 2 ? lead & 0x0F : lead & 0x07;
        bool ok = more >= 0;
        for (int k = 1; ok && k <= more; ++k) {
            if (i + std::size_t(k) >= utf8.size()) { ok = false; break; }
            unsigned char next = static_cast<unsigned char>(utf8[i + std::size_t(k)]);
            if ((next & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed.
        if (ok && ((more == 2 && (cp < 0x800 || IsSurrogate(char16_t(cp)))) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF))))
            ok = false;
        // Only the lead byte is given up, and decoding resumes at the very next byte. A text
        // ending in E2 82 therefore gives two U+FFFD, one for each byte.
        if (!ok) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600: the upper ten bits, 0x3D, give D83D and the lower
            // ten, 0x200, give DE00.
            out += char16_t(0xD800 + ((cp - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += char16_t(cp);
        }
        i += std::size_t(more) + 1;
    }
    return out;
}

CString FromUtf8(std::string_view utf8) { return CString(Utf8ToUtf16(utf8)); }

// Joins surrogate pairs and writes U+FFFD for an unpaired half, so the result is well-formed UTF-8
// whatever the input holds.
std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // The length test comes before the look at the next unit; a high surrogate in last place
        // falls through to the unpaired case.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (IsSurrogate(char16_t(cp))) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace app

CString::CString(LPCTSTR text) : text_(ViewOf(text)) {}
// Narrow text is read as UTF-8 whatever the process locale is; null gives an empty string.
CString::CString(const char* utf8) : text_(app::Utf8ToUtf16(utf8 ? std::string_view(utf8) : std::string_view())) {}
CString::CString(TCHAR ch, int repeat) : text_(Clamp(repeat, std::u16string::npos), ch) {}
// The length is cut to the text before its first zero, so a length that is too large copies no
// more than the text, and a negative one copies nothing.
CString::CString(LPCTSTR text, int length) : text_(ViewOf(text).substr(0, Clamp(length, ViewOf(text).size()))) {}

void CString::SetString(LPCTSTR text) { text_ = ViewOf(text); }

CString& CString::operator=(LPCTSTR text) {
    text_ = ViewOf(text);
    return *this;
}
CString& CString::operator=(const char* utf8) { return *this = CString(utf8); }
CString& CString::operator=(TCHAR ch) {
    text_.assign(1, ch);
    return *this;
}
CString& CString::operator+=(const CString& text) {
    text_ += text.text_;
    return *this;
}
CString& CString::operator+=(LPCTSTR text) {
    text_ += ViewOf(text);
    return *this;
}
CString& CString::operator+=(TCHAR ch) {
    text_ += ch;
    return *this;
}

// Orders by UTF-16 unit value, not by language rules: "a" (0x61) comes after "B" (0x42).
int CString::Compare(LPCTSTR other) const { return Sign(std::u16string_view(text_).compare(ViewOf(other))); }

// Compares the lower-case forms, so "_" (0x5F) sorts before "A", which counts as 0x61. When one
// text is the start of the other, the shorter comes first.
int CString::CompareNoCase(LPCTSTR other) const {
    std::u16string_view b = ViewOf(other);
    for (std::size_t i = 0; i < text_.size() && i < b.size(); ++i) {
        char16_t x = app::ToLower(text_[i]);
        char16_t y = app::ToLower(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // Compares the sizes instead of subtracting them, as an unsigned difference would wrap.
    return Sign(int(text_.size() > b.size()) - int(text_.size() < b.size()));
}

bool operator==(const CString& a, LPCTSTR b) { return a.View() == ViewOf(b); }
// Together with operator== this gives the compiler all six comparisons. They follow unit values
// and look at case, as Compare does.
std::strong_ordering operator<=>(const CString& a, LPCTSTR b) { return a.View() <=> ViewOf(b); }

CString CString::Left(int count) const { return CString(text_.substr(0, Clamp(count, text_.size()))); }
CString CString::Right(int count) const {
    // n is at most the length, so the subtraction below cannot wrap.
    std::size_t n = Clamp(count, text_.size());
    return CString(text_.substr(text_.size() - n));
}
CString CString::Mid(int first) const { return CString(text_.substr(Clamp(first, text_.size()))); }
// The count is limited to what is left after the start: Mid(3, 9) of "hello" starts at 3, has 2
// units left and gives "lo". Without the clamp on first, substr would throw for a start past the
// end.
CString CString::Mid(int first, int count) const {
    std::size_t start = Clamp(first, text_.size());
    return CString(text_.substr(start, Clamp(count, text_.size() - start)));
}

int CString::Find(TCHAR ch, int start) const {
    if (start < 0 || std::size_t(start) > text_.size()) return -1;
    std::size_t at = text_.find(ch, std::size_t(start));
    return at == std::u16string::npos ? -1 : int(at);
}
// A start equal to the length is allowed. An empty or null sub is found right at start, so
// Find(u"", 3) on "abc" gives 3.
int CString::Find(LPCTSTR sub, int start) const {
    if (start < 0 || std::size_t(start) > text_.size()) return -1;
    std::size_t at = text_.find(ViewOf(sub), std::size_t(start));
    return at == std::u16string::npos ? -1 : int(at);
}
int CString::ReverseFind(TCHAR ch) const {
    std::size_t at = text_.rfind(ch);
    return at == std::u16string::npos ? -1 : int(at);
}
int CString::FindOneOf(LPCTSTR chars) const {
    std::size_t at = text_.find_first_of(ViewOf(chars));
    return at == std::u16string::npos ? -1 : int(at);
}

CString& CString::MakeLower() {
    for (char16_t& ch : text_) ch = app::ToLower(ch);
    return *this;
}
CString& CString::MakeUpper() {
    for (char16_t& ch : text_) ch = app::ToUpper(ch);
    return *this;
}
CString& CString::MakeReverse() {
    std::reverse(text_.begin(), text_.end());
    return *this;
}

CString& CString::TrimLeft() {
    auto first = std::find_if(text_.begin(), text_.end(), [](char16_t ch) { return !app::IsBlank(ch); });
    text_.erase(text_.begin(), first);
    return *this;
}
CString& CString::TrimRight() {
    auto last = std::find_if(text_.rbegin(), text_.rend(), [](char16_t ch) { return !app::IsBlank(ch); });
    // base() of the reverse iterator points just past the last unit that stays; for an all-blank
    // text it is the beginning, and everything goes.
    text_.erase(last.base(), text_.end());
    return *this;
}
// With an empty or null set the first unit already counts as not in the set, so nothing is
// removed. A text made up of the set's units alone gives npos and is emptied.
CString& CString::TrimLeft(LPCTSTR chars) {
    std::size_t first = text_.find_first_not_of(ViewOf(chars));
    text_.erase(0, first == std::u16string::npos ? text_.size() : first);
    return *this;
}
CString& CString::TrimRight(LPCTSTR chars) {
    std::size_t last = text_.find_last_not_of(ViewOf(chars));
    text_.erase(last == std::u16string::npos ? 0 : last + 1);
    return *this;
}
CString& CString::TrimLeft(TCHAR ch) {
    const TCHAR chars[] = {ch, 0};
    // A zero unit would make an empty set, so the text is returned as it is.
    return ch ? TrimLeft(chars) : *this;
}
CString& CString::TrimRight(TCHAR ch) {
    const TCHAR chars[] = {ch, 0};
    return ch ? TrimRight(chars) : *this;
}
// The right end goes first, so that the left trim has fewer units to move down.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(TCHAR ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(LPCTSTR chars) { return TrimRight(chars).TrimLeft(chars); }

int CString::Replace(TCHAR from, TCHAR to) {
    int count = 0;
    for (char16_t& ch : text_) {
        if (ch == from) {
            ch = to;
            ++count;
        }
    }
    return count;
}

// Searches the old text and builds the new one beside it, so replacements are not searched again:
// "aa" to "b" in "aaa" gives "ba" and a count of 1. Since text_ stays whole until the end, from
// and to may point into it.
int CString::Replace(LPCTSTR from, LPCTSTR to) {
    std::u16string_view f = ViewOf(from);
    std::u16string_view t = ViewOf(to);
    // An empty pattern would match without moving pos on, and the loop would not end.
    if (f.empty()) return 0;
    std::u16string out;
    int count = 0;
    std::size_t pos = 0;
    for (std::size_t at; (at = text_.find(f, pos)) != std::u16string::npos; pos = at + f.size()) {
        out.append(text_, pos, at - pos).append(t);
        ++count;
    }
    out.append(text_, pos);
    text_ = std::move(out);
    return count;
}

int CString::Remove(TCHAR ch) {
    auto end = std::remove(text_.begin(), text_.end(), ch);
    // std::remove moves the kept units to the front; the length of the tail left behind is the
    // number removed.
    int count = int(text_.end() - end);
    text_.erase(end, text_.end());
    return count;
}

// A negative index inserts at the front and one past the end appends. The result is the new
// length.
int CString::Insert(int index, TCHAR ch) {
    text_.insert(Clamp(index, text_.size()), 1, ch);
    return GetLength();
}
int CString::Insert(int index, LPCTSTR text) {
    text_.insert(Clamp(index, text_.size()), ViewOf(text));
    return GetLength();
}
// A negative index counts as 0 without shortening the count: Delete(-2, 3) on "hello" leaves "lo".
int CString::Delete(int index, int count) {
    std::size_t start = Clamp(index, text_.size());
    text_.erase(start, Clamp(count, text_.size() - start));
    return GetLength();
}

// Lengthens the string itself, filled with zeros, so that the caller may write minLength units.
// The pointer holds until the string next changes. Call ReleaseBuffer after writing to set the
// true length.
LPTSTR CString::GetBuffer(int minLength) {
    if (minLength > 0 && std::size_t(minLength) > text_.size()) text_.resize(std::size_t(minLength));
    return text_.data();
}
LPTSTR CString::GetBufferSetLength(int length) {
    text_.resize(Clamp(length, std::u16string::npos));
    return text_.data();
}
// A negative length cuts at the first zero: after GetBuffer(10) and "hello" written into it, the
// length becomes 5. A length of zero or more can shorten the text but not lengthen it.
void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) {
        std::size_t end = text_.find(u'\0');
        if (end != std::u16string::npos) text_.resize(end);
    } else {
        text_.resize(std::min(std::size_t(newLength), text_.size()));
    }
}

CString operator+(const CString& a, const CString& b) {
    CString out(a);
    return out += b;
}
CString operator+(const CString& a, LPCTSTR b) {
    CString out(a);
    return out += b;
}
CString operator+(LPCTSTR a, const CString& b) {
    CString out(a);
    return out += b;
}
CString operator+(const CString& a, TCHAR b) {
    CString out(a);
    return out += b;
}
CString operator+(TCHAR a, const CString& b) {
    CString out(a);
    return out += b;
}

// Reads leading digits after optional blanks and a sign; text with no number gives 0. Values
// outside int stop at its limits, so "5000000000" gives 2147483647.
int _wtoi(LPCTSTR text) {
    std::string narrow = app::ToUtf8(ViewOf(text));
    long long value = std::strtoll(narrow.c_str(), nullptr, 10);
    return int(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// strtod takes the decimal point from the process locale, and text that does not start with a
// number gives 0.
double _wtof(LPCTSTR text) {
    std::string narrow = app::ToUtf8(ViewOf(text));
    return std::strtod(narrow.c_str(), nullptr);
}
