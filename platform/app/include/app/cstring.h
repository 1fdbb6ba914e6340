#pragma once
// CString: the user interface's text value, UTF-16 over std::u16string.
//
//   CString s;
//   s.Format(u"%d of %s", 3, name);     // arguments are read by their C++ type
//   s.Trim().MakeUpper();
//   if (s.Find(u'X') >= 0) SetWindowText(s);   // converts to LPCTSTR
//
// Indices and counts are in UTF-16 code units, as the callers compute them.
// Format takes its arguments as a typed list rather than through C varargs,
// so a CString, a std::u16string or a narrow UTF-8 string may be passed to
// %s and a wrong conversion letter never reads past the arguments: a number
// given to %s prints as a number, text given to %d prints as text, and a
// conversion without an argument prints nothing.
#include <compare>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "app/win_types.h"

namespace app::detail {

// One argument of CString::Format, with what its C++ type says about it.
struct FormatArg {
    enum class Kind { kSigned, kUnsigned, kFloating, kWide, kNarrow, kPointer };
    Kind kind = Kind::kSigned;
    unsigned long long bits = 0;  // integers: the value's bits, sign-extended for kSigned
    int width = 0;                // integers: the width of the argument's type in bits
    double floating = 0;
    std::u16string_view wide;
    std::string_view narrow;
    const void* pointer = nullptr;
};

}  // namespace app::detail

class CString {
public:
    CString() = default;
    CString(LPCTSTR text);                 // null reads as empty
    CString(const char* utf8);             // code page 0 (UTF-8) text; null reads as empty
    CString(TCHAR ch, int repeat = 1);
    CString(LPCTSTR text, int length);
    CString(std::u16string text) : text_(std::move(text)) {}
    CString(std::u16string_view text) : text_(text) {}

    // Size and characters
    int GetLength() const { return int(text_.size()); }
    BOOL IsEmpty() const { return text_.empty(); }
    void Empty() { text_.clear(); }
    TCHAR GetAt(int index) const { return text_.at(std::size_t(index)); }
    void SetAt(int index, TCHAR ch) { text_.at(std::size_t(index)) = ch; }
    TCHAR operator[](int index) const { return GetAt(index); }
    operator LPCTSTR() const { return text_.c_str(); }
    LPCTSTR GetString() const { return text_.c_str(); }
    void SetString(LPCTSTR text);

    // The text as a standard string, for our own code.
    std::u16string_view View() const { return text_; }
    const std::u16string& Str() const { return text_; }

    // Assignment and appending
    CString& operator=(LPCTSTR text);
    CString& operator=(const char* utf8);
    CString& operator=(TCHAR ch);
    CString& operator+=(const CString& text);
    CString& operator+=(LPCTSTR text);
    CString& operator+=(TCHAR ch);
    void Append(LPCTSTR text) { *this += text; }
    void AppendChar(TCHAR ch) { text_ += ch; }

    // Comparing: code-unit order; NoCase folds case first. Results -1, 0, 1.
    int Compare(LPCTSTR other) const;
    int CompareNoCase(LPCTSTR other) const;
    friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
    friend bool operator==(const CString& a, LPCTSTR b);
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.text_ <=> b.text_; }
    friend std::strong_ordering operator<=>(const CString& a, LPCTSTR b);

    // Pieces. Counts and starts outside the text are clamped, never thrown on.
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    // Searching: the index found, or -1.
    int Find(TCHAR ch, int start = 0) const;
    int Find(LPCTSTR sub, int start = 0) const;
    int ReverseFind(TCHAR ch) const;
    int FindOneOf(LPCTSTR chars) const;

    // Changing in place
    CString& MakeLower();
    CString& MakeUpper();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(TCHAR ch);
    CString& Trim(LPCTSTR chars);
    CString& TrimLeft();
    CString& TrimLeft(TCHAR ch);
    CString& TrimLeft(LPCTSTR chars);
    CString& TrimRight();
    CString& TrimRight(TCHAR ch);
    CString& TrimRight(LPCTSTR chars);
    int Replace(TCHAR from, TCHAR to);         // returns the number of replacements
    int Replace(LPCTSTR from, LPCTSTR to);     // an empty `from` replaces nothing
    int Remove(TCHAR ch);
    int Insert(int index, TCHAR ch);           // returns the new length
    int Insert(int index, LPCTSTR text);
    int Delete(int index, int count = 1);

    // printf-style formatting: %d %i %u %x %X %o %c %s %S %e %f %g %p %% with
    // flags (- + space # 0), width and precision (* reads an argument), and
    // the length letters h l ll I64 (accepted; the argument's type decides).
    template <typename... Args>
    void Format(LPCTSTR format, const Args&... args) {
        const app::detail::FormatArg list[] = {MakeFormatArg(args)..., app::detail::FormatArg{}};
        FormatList(format, std::span(list, sizeof...(Args)));
    }
    // The format is the string `formatId` found through the module chain.
    template <typename... Args>
    void Format(UINT formatId, const Args&... args) {
        CString format;
        format.LoadString(formatId);
        Format(format.GetString(), args...);
    }
    template <typename... Args>
    void AppendFormat(LPCTSTR format, const Args&... args) {
        CString more;
        more.Format(format, args...);
        *this += more;
    }

    // The string with the id, found through the module chain
    // (module_chain.h); FALSE and the text unchanged when no module has it.
    BOOL LoadString(UINT id);

    // Direct access to the characters: GetBuffer makes room for at least
    // `minLength` characters plus the terminator; ReleaseBuffer sets the
    // length (-1: up to the first zero character).
    LPTSTR GetBuffer(int minLength = 0);
    LPTSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

private:
    void FormatList(LPCTSTR format, std::span<const app::detail::FormatArg> args);

    template <typename T>
    static app::detail::FormatArg MakeFormatArg(const T& value) {
        using app::detail::FormatArg;
        FormatArg arg;
        if constexpr (std::is_base_of_v<CString, T>) {
            arg.kind = FormatArg::Kind::kWide;
            arg.wide = value.View();
        } else if constexpr (std::is_same_v<T, std::u16string> || std::is_same_v<T, std::u16string_view>) {
            arg.kind = FormatArg::Kind::kWide;
            arg.wide = value;
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
            arg.kind = FormatArg::Kind::kNarrow;
            arg.narrow = value;
        } else if constexpr (std::is_array_v<T>) {
            return MakeFormatArg(static_cast<const std::remove_extent_t<T>*>(value));
        } else if constexpr (std::is_same_v<T, const char16_t*> || std::is_same_v<T, char16_t*>) {
            arg.kind = FormatArg::Kind::kWide;
            arg.wide = value ? std::u16string_view(value) : std::u16string_view(u"(null)");
        } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
            arg.kind = FormatArg::Kind::kNarrow;
            arg.narrow = value ? std::string_view(value) : std::string_view("(null)");
        } else if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
            arg.kind = FormatArg::Kind::kPointer;
            arg.pointer = value;
        } else if constexpr (std::is_enum_v<T>) {
            return MakeFormatArg(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            arg.kind = FormatArg::Kind::kFloating;
            arg.floating = double(value);
        } else if constexpr (std::is_integral_v<T>) {
            arg.kind = std::is_signed_v<T> ? FormatArg::Kind::kSigned : FormatArg::Kind::kUnsigned;
            arg.bits = static_cast<unsigned long long>(static_cast<long long>(value));
            if constexpr (std::is_unsigned_v<T>) arg.bits = static_cast<unsigned long long>(value);
            arg.width = int(sizeof(T) * 8);
        } else {
            static_assert(sizeof(T) == 0, "CString::Format takes numbers, pointers and strings");
        }
        return arg;
    }

    std::u16string text_;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCTSTR b);
CString operator+(LPCTSTR a, const CString& b);
CString operator+(const CString& a, TCHAR b);
CString operator+(TCHAR a, const CString& b);

// The C runtime's wide-text number reading: leading blanks, a sign, digits;
// 0 when nothing reads as a number.
int _wtoi(LPCTSTR text);
double _wtof(LPCTSTR text);

template <>
struct std::hash<CString> {
    std::size_t operator()(const CString& s) const noexcept { return std::hash<std::u16string>()(s.Str()); }
};

namespace app {

// UTF-8 <-> UTF-16. Malformed UTF-8 bytes and unpaired surrogates become
// U+FFFD, so text always converts and nothing is narrowed.
CString FromUtf8(std::string_view utf8);
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view text);

// Case folding and blanks of one UTF-16 code unit, the same on every machine
// whatever the process locale.
char16_t ToLower(char16_t ch);
char16_t ToUpper(char16_t ch);
bool IsBlank(char16_t ch);

}  // namespace app
