// CString::Format: a printf interpreter over typed arguments. Numbers go
// through the C library's snprintf with a rebuilt narrow conversion, so the
// digits, padding and rounding are exactly printf's; text is padded here in
// UTF-16.
#include <cstdio>
#include <string>

#include "app/cstring.h"

namespace {

using app::detail::FormatArg;
using Kind = FormatArg::Kind;

// One parsed conversion. A width or precision of -1 means not given, which differs from 0: "%.0f"
// asks for no decimals, "%f" for the usual six.
struct Conversion {
    std::string flags;
    int width = -1;
    int precision = -1;
    bool half = false;  // 'h': the value is 16 bits wide
    char letter = 0;
};

bool IsInteger(const FormatArg& arg) { return arg.kind == Kind::kSigned || arg.kind == Kind::kUnsigned; }
bool IsText(const FormatArg& arg) { return arg.kind == Kind::kWide || arg.kind == Kind::kNarrow; }

// The argument's bits cut to `width` bits.
unsigned long long Truncated(unsigned long long bits, int width) {
    // Shifting a 64-bit value by 64 is undefined, so the full width is handled apart.
    return width >= 64 ? bits : bits & ((1ULL << width) - 1);
}

// A floating argument loses its fraction, so 3.9 under %d prints 3. With half set, only the low 16
// bits of an integer count.
long long SignedValue(const FormatArg& arg, bool half) {
    if (arg.kind == Kind::kFloating) return static_cast<long long>(arg.floating);
    if (arg.kind == Kind::kPointer) return static_cast<long long>(reinterpret_cast<std::uintptr_t>(arg.pointer));
    int width = half ? 16 : arg.width;
    unsigned long long bits = Truncated(arg.bits, width);
    // For the 16-bit value 0xFFFF bit 15 is set, so all the bits above are filled and the result
    // is -1; 0x7FFF stays 32767.
    if (width < 64 && (bits >> (width - 1)) & 1) bits |= ~0ULL << width;  // sign-extend from the value's width
    return static_cast<long long>(bits);
}

unsigned long long UnsignedValue(const FormatArg& arg, bool half) {
    // Goes by way of the signed type, because converting a negative floating value straight to
    // unsigned is undefined.
    if (arg.kind == Kind::kFloating) return static_cast<unsigned long long>(static_cast<long long>(arg.floating));
    if (arg.kind == Kind::kPointer) return reinterpret_cast<std::uintptr_t>(arg.pointer);
    return Truncated(arg.bits, half ? 16 : arg.width);
}

// Lets integers stand under the floating letters: 5 with %f prints 5.000000.
double FloatingValue(const FormatArg& arg) {
    if (arg.kind == Kind::kFloating) return arg.floating;
    if (arg.kind == Kind::kSigned) return double(SignedValue(arg, false));
    return double(UnsignedValue(arg, false));
}

// Rebuilds the conversion for snprintf: flags "-", width 8, precision 2 and letter f give
// "%-8.2f". The length must match the type of the value passed with it, "ll" for the 64-bit
// integers and "" for double.
std::string NarrowSpec(const Conversion& c, const char* length, char letter) {
    std::string spec = "%" + c.flags;
    if (c.width >= 0) spec += std::to_string(c.width);
    if (c.precision >= 0) spec += "." + std::to_string(c.precision);
    return spec + length + letter;
}

// T must be the type that spec names, as snprintf cannot check it. The first call only measures;
// the second writes into a buffer with room for the closing zero.
template <typename T>
void AppendPrintf(std::u16string& out, const std::string& spec, T value) {
    int n = std::snprintf(nullptr, 0, spec.c_str(), value);
    // A negative count is an error, and zero is a valid empty result, such as 0 printed with
    // "%.0d".
    if (n <= 0) return;
    std::string digits(std::size_t(n) + 1, '\0');
    std::snprintf(digits.data(), digits.size(), spec.c_str(), value);
    for (int i = 0; i < n; ++i) out += char16_t(static_cast<unsigned char>(digits[std::size_t(i)]));
}

// Precision is the greatest length and width the least, both in UTF-16 units: "%-6.3s" with
// "hello" gives "hel" and three spaces. Padding is done with spaces even when the 0 flag is given.
void AppendText(std::u16string& out, const Conversion& c, std::u16string_view text) {
    if (c.precision >= 0 && std::size_t(c.precision) < text.size()) text = text.substr(0, std::size_t(c.precision));
    std::size_t pad = c.width > 0 && std::size_t(c.width) > text.size() ? std::size_t(c.width) - text.size() : 0;
    bool left = c.flags.find('-') != std::string::npos;
    if (!left) out.append(pad, u' ');
    out += text;
    if (left) out.append(pad, u' ');
}

// Prints upper-case hex filled with zeros to the full pointer size, 16 digits for 8-byte pointers.
// A precision in the format is overridden, while width and flags still apply.
void AppendPointer(std::u16string& out, const Conversion& c, const FormatArg& arg) {
    Conversion hex = c;
    hex.precision = int(sizeof(void*) * 2);
    AppendPrintf(out, NarrowSpec(hex, "ll", 'X'), UnsignedValue(arg, false));
}

void AppendConversion(std::u16string& out, const Conversion& c, const FormatArg& arg) {
    // A text argument prints as text under whatever letter, so a string given to %d is not read as
    // a number.
    if (IsText(arg) && c.letter != 'n') {
        if (arg.kind == Kind::kWide) {
            AppendText(out, c, arg.wide);
        } else {
            AppendText(out, c, app::Utf8ToUtf16(arg.narrow));
        }
        return;
    }
    switch (c.letter) {
    case 'd':
    case 'i':
        AppendPrintf(out, NarrowSpec(c, "ll", 'd'), SignedValue(arg, c.half));
        return;
    case 'u':
    case 'x':
    case 'X':
    case 'o':
        AppendPrintf(out, NarrowSpec(c, "ll", c.letter), UnsignedValue(arg, c.half));
        return;
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        AppendPrintf(out, NarrowSpec(c, "", c.letter), FloatingValue(arg));
        return;
    case 'c':
    case 'C': {
        unsigned long long code = UnsignedValue(arg, false);
        std::u16string ch;
        // Codes past U+FFFF do not fit one unit and become a surrogate pair.
        if (code >= 0x10000 && code <= 0x10FFFF) {
            ch += char16_t(0xD800 + ((code - 0x10000) >> 10));
            ch += char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            ch += char16_t(code);
        }
        Conversion whole = c;
        // AppendText would take a precision as a length limit, and "%.0c" would lose the
        // character.
        whole.precision = -1;
        AppendText(out, whole, ch);
        return;
    }
    case 's':
    case 'S':
        // A number given for text prints as a number.
        if (arg.kind == Kind::kFloating) {
            // The precision is left out: under %s it limits the length of text, but here it would
            // set the number of digits.
            AppendPrintf(out, NarrowSpec(Conversion{c.flags, c.width, -1, false, 'g'}, "", 'g'), arg.floating);
        } else if (arg.kind == Kind::kPointer) {
            AppendPointer(out, c, arg);
        } else {
            // Both branches pass a long long, so one template instance serves; for 'u' snprintf
            // reads the same bits as unsigned.
            AppendPrintf(out, NarrowSpec(Conversion{c.flags, c.width, -1, false, 'd'}, "ll", arg.kind == Kind::kSigned ? 'd' : 'u'),
                         arg.kind == Kind::kSigned ? SignedValue(arg, false) : static_cast<long long>(UnsignedValue(arg, false)));
        }
        return;
    case 'p':
        AppendPointer(out, c, arg);
        return;
    default:
        return;
    }
}

// 'n' is listed so that it is recognised and uses up its argument; FormatList then prints nothing
// for it.
bool IsConversionLetter(char16_t ch) {
    return std::u16string_view(u"diuxXoeEfFgGaAcCsSpn").find(ch) != std::u16string_view::npos;
}

}  // namespace

// Builds the result aside and moves it in at the end, so format may point into this string's own
// text. Arguments are used in order; a conversion with none left prints nothing, and surplus
// arguments are ignored.
void CString::FormatList(LPCTSTR format, std::span<const app::detail::FormatArg> args) {
    std::u16string_view f = format ? std::u16string_view(format) : std::u16string_view();
    std::u16string out;
    std::size_t next = 0;
    auto take = [&]() -> const FormatArg* { return next < args.size() ? &args[next++] : nullptr; };
    // A '*' uses up the next argument whatever its kind; one that is missing or not an integer
    // counts as 0.
    auto takeCount = [&]() {
        const FormatArg* arg = take();
        return arg && IsInteger(*arg) ? int(SignedValue(*arg, false)) : 0;
    };

    std::size_t i = 0;
    while (i < f.size()) {
        if (f[i] != u'%') {
            out += f[i++];
            continue;
        }
        std::size_t start = i++;
        if (i < f.size() && f[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        Conversion c;
        while (i < f.size() && std::u16string_view(u"-+ #0").find(f[i]) != std::u16string_view::npos) c.flags += char(f[i++]);
        if (i < f.size() && f[i] == u'*') {
            c.width = takeCount();
            // As in printf, a negative '*' width means left-aligned: -8 becomes the '-' flag and
            // width 8.
            if (c.width < 0) {
                c.flags += '-';
                c.width = -c.width;
            }
            ++i;
        } else {
            while (i < f.size() && f[i] >= u'0' && f[i] <= u'9') c.width = std::max(c.width, 0) * 10 + (f[i++] - u'0');
        }
        if (i < f.size() && f[i] == u'.') {
            ++i;
            // A lone point means precision 0. A negative '*' precision stays negative and so
            // counts as not given.
            c.precision = 0;
            if (i < f.size() && f[i] == u'*') {
                c.precision = takeCount();
                ++i;
            } else {
                while (i < f.size() && f[i] >= u'0' && f[i] <= u'9') c.precision = c.precision * 10 + (f[i++] - u'0');
            }
        }
        // Length letters: the argument's own type decides the width, apart
        // from 'h', which cuts the value to 16 bits as printf does.
        while (i < f.size()) {
            if (f[i] == u'h') {
                c.half = true;
                ++i;
            } else if (f.substr(i, 3) == u"I64" || f.substr(i, 3) == u"I32") {
                // These are tested before the single letters: 'I' alone would match there too and
                // leave "64" behind, which is no conversion.
                i += 3;
            } else if (std::u16string_view(u"lLIwzjt").find(f[i]) != std::u16string_view::npos) {
                ++i;
            } else {
                break;
            }
        }
        if (i >= f.size() || !IsConversionLetter(f[i])) {
            // Not a conversion: the text stands as written.
            out.append(f.substr(start, i - start));
            // The unit at i is not copied yet; the loop looks at it afresh. In "50%)" the '%' is
            // written here and the ')' in the next round.
            continue;
        }
        c.letter = char(f[i++]);
        // Taken even for 'n', so that later conversions keep their own arguments.
        const FormatArg* arg = take();
        if (arg && c.letter != 'n') AppendConversion(out, c, *arg);
    }
    text_ = std::move(out);
}
