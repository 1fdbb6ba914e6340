// CString: formatting against the C library's printf, the text members as
// tables of cases, and the UTF-8 conversions against known byte sequences.
#include "app/cstring.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

// Results are compared as UTF-8, so they can be set against narrow literals and the output of
// printf.
std::string Narrow(const CString& s) { return app::ToUtf8(s.View()); }

// Gives the C library's own result as the expected text. snprintf cuts off at 255 characters, far
// more than any case here needs. The arguments pass through a C variable argument list, so their
// types must fit the format exactly; that is why callers write unsigned(-1) for %u and %x.
template <typename... Args>
std::string Printf(const char* format, Args... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// Keeps the type of each argument up to Format, so a CString or a std::u16string can be handed
// over as an object, not only as a pointer.
template <typename... Args>
std::string Formatted(LPCTSTR format, const Args&... args) {
    CString s;
    s.Format(format, args...);
    return Narrow(s);
}

// Number conversions agree with printf of the same conversion, so the digits,
// padding and rounding come from an independent formatter.
TEST(CStringFormat, NumbersMatchPrintf) {
    // Both texts are worked out while the table is being built; the loop below only compares them.
    struct Case {
        const char* name;
        std::string got;
        std::string expected;
    };
    // Some rows test more than their format shows. %hd keeps the low 16 bits, so 70000 becomes
    // 70000-65536 = 4464. A negative width given through * means left alignment in a width of 6.
    // %I64d has no portable counterpart in printf, so the expected side uses %lld.
    const Case cases[] = {
        {"%d", Formatted(u"%d", 42), Printf("%d", 42)},
        {"%d negative", Formatted(u"%d", -7), Printf("%d", -7)},
        {"%i", Formatted(u"%i items", 3), Printf("%i items", 3)},
        {"%5d", Formatted(u"[%5d]", 42), Printf("[%5d]", 42)},
        {"%-5d", Formatted(u"[%-5d]", 42), Printf("[%-5d]", 42)},
        {"%05d", Formatted(u"[%05d]", -42), Printf("[%05d]", -42)},
        {"%+d", Formatted(u"%+d", 5), Printf("%+d", 5)},
        {"% d", Formatted(u"% d", 5), Printf("% d", 5)},
        {"%u", Formatted(u"%u", 4000000000u), Printf("%u", 4000000000u)},
        {"%u of -1", Formatted(u"%u", -1), Printf("%u", unsigned(-1))},
        {"%ld", Formatted(u"%ld", 123456L), Printf("%ld", 123456L)},
        {"%lu", Formatted(u"%lu", 99UL), Printf("%lu", 99UL)},
        {"%x", Formatted(u"%x", 255), Printf("%x", 255)},
        {"%X", Formatted(u"%X", 0xBEEF), Printf("%X", 0xBEEF)},
        {"%x of -1", Formatted(u"%x", -1), Printf("%x", unsigned(-1))},
        {"%#X", Formatted(u"/callerid=%#X", 0x1F), Printf("/callerid=%#X", 0x1F)},
        {"%08X", Formatted(u"%08X", 0xABCu), Printf("%08X", 0xABCu)},
        {"%hd", Formatted(u"%hd", 70000), Printf("%hd", 70000)},
        {"%I64d", Formatted(u"%I64d", 1LL << 40), Printf("%lld", 1LL << 40)},
        {"%f", Formatted(u"%f", 3.14159), Printf("%f", 3.14159)},
        {"%4.2f", Formatted(u"%4.2f", 3.14159), Printf("%4.2f", 3.14159)},
        {"%4.2f wide", Formatted(u"%4.2f", 1234.5), Printf("%4.2f", 1234.5)},
        {"%.1f rounds", Formatted(u"%.1f", 0.25), Printf("%.1f", 0.25)},
        {"%g", Formatted(u"%g", 0.0001), Printf("%g", 0.0001)},
        {"%g large", Formatted(u"%g", 1e20), Printf("%g", 1e20)},
        {"%e", Formatted(u"%e", 12345.678), Printf("%e", 12345.678)},
        {"%f of float", Formatted(u"%.3f", 2.5f), Printf("%.3f", 2.5)},
        {"%*d", Formatted(u"[%*d]", 6, 12), Printf("[%*d]", 6, 12)},
        {"%-*d", Formatted(u"[%*d]", -6, 12), Printf("[%*d]", -6, 12)},
        {"%.*f", Formatted(u"%.*f", 2, 1.005), Printf("%.*f", 2, 1.005)},
        {"%%", Formatted(u"100%% %d%%", 5), Printf("100%% %d%%", 5)},
        {"%d of char16_t", Formatted(u"%d", u'A'), Printf("%d", 65)},
        {"%d of bool", Formatted(u"%d", true), Printf("%d", 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
}

// The expected texts are written out here, because printf has no conversion for char16_t text and
// leaves wrong or missing arguments undefined.
TEST(CStringFormat, TextAndCharacters) {
    // The last letter is one UTF-16 unit but two bytes in UTF-8, so the conversion to UTF-8 is
    // tested along with the formatting.
    const CString name(u"Zo\u00eb");
    const std::u16string standard(u"std");
    struct Case {
        const char* name;
        std::string got;
        std::string expected;
    };
    // Precision cuts before width pads: %5.1s of xyz keeps x and puts four blanks before it. %c
    // takes a whole code point, so 0x1F600 comes out as a surrogate pair. When conversion and
    // argument disagree, the argument's own type decides, so 12 under %s prints as 12. A
    // conversion without an argument leaves nothing behind. An unknown one stays in the text and
    // uses up no argument, which is why the %d after %q still gets the 1.
    const Case cases[] = {
        {"%s of a literal", Formatted(u"<%s>", u"abc"), "<abc>"},
        {"%s of a CString", Formatted(u"<%s>", name), "<Zo\u00eb>"},
        {"%s of a std::u16string", Formatted(u"<%s>", standard), "<std>"},
        {"%S of narrow UTF-8", Formatted(u"<%S>", "gr\u00fc\u00df"), "<gr\u00fc\u00df>"},
        {"%s of narrow text", Formatted(u"<%s>", "abc"), "<abc>"},
        {"%10s", Formatted(u"[%10s]", u"right"), "[     right]"},
        {"%-10s", Formatted(u"[%-10s]", u"left"), "[left      ]"},
        {"%.2s", Formatted(u"[%.2s]", u"abcdef"), "[ab]"},
        {"%5.1s", Formatted(u"[%5.1s]", u"xyz"), "[    x]"},
        {"%s of a null pointer", Formatted(u"%s", static_cast<LPCTSTR>(nullptr)), "(null)"},
        {"%c", Formatted(u"%c%c", u'O', 'K'), "OK"},
        {"%c outside the BMP", Formatted(u"%c", 0x1F600), "\U0001F600"},
        {"%3c", Formatted(u"[%3c]", u'x'), "[  x]"},
        {"mixed", Formatted(u"Label %d of %d: %s", 2, 10, u"Box"), "Label 2 of 10: Box"},
        {"chain launcher", Formatted(u"/program=\"%s\" /callerid=%#X /returnto=\"%s\"", u"a.exe", 0x10, u"b.exe"),
         "/program=\"a.exe\" /callerid=0X10 /returnto=\"b.exe\""},
        {"non-ASCII format text", Formatted(u"\u00e9t\u00e9 %d \u4e2d", 7), "\u00e9t\u00e9 7 \u4e2d"},
        // Wrong or missing arguments never read past the list.
        {"a number for %s", Formatted(u"%s", 12), "12"},
        {"text for %d", Formatted(u"%d", u"abc"), "abc"},
        {"missing argument", Formatted(u"a%db%sc"), "abc"},
        {"%n writes nothing", Formatted(u"x%ny", 5), "xy"},
        {"unknown conversion stands", Formatted(u"%q %d", 1), "%q 1"},
        {"trailing percent", Formatted(u"50%"), "50%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST(CStringFormat, FormatMayReadItsOwnText) {
    CString s(u"<%d>");
    // The format points into the string that is being replaced, so the result has to be complete
    // before the old characters are given up.
    s.Format(s, 5);
    EXPECT_EQ(s, u"<5>");
    // Appending keeps the text already there and formats only the addition.
    s.AppendFormat(u"%s", u"!");
    EXPECT_EQ(s, u"<5>!");
}

// Each operation takes its string by value and returns the result. Members such as Replace, Insert
// and Delete change the string in place, so their lambdas return s afterwards; Left, Mid, Trim and
// MakeUpper are used through their return value.
TEST(CString, Members) {
    using Op = std::function<CString(CString)>;
    struct Case {
        const char* name;
        const char16_t* input;
        Op op;
        const char16_t* expected;
    };
    // Counts and positions outside the text are clamped: Mid(1, 50) of abc gives bc, and Insert at
    // 9 appends. Replace goes from left to right and does not look at its own output again, so aaa
    // with aa turned into b gives ba, and doubling each dash comes to an end. A trim set is a set
    // of characters, not a suffix: 1.500 loses its zeros and stops at the 5. MakeUpper leaves the
    // sharp s alone, since its capital form would be two letters.
    const Case cases[] = {
        {"Left", u"abcdef", [](CString s) { return s.Left(2); }, u"ab"},
        {"Left beyond", u"abc", [](CString s) { return s.Left(10); }, u"abc"},
        {"Left negative", u"abc", [](CString s) { return s.Left(-1); }, u""},
        {"Right", u"abcdef", [](CString s) { return s.Right(2); }, u"ef"},
        {"Right beyond", u"abc", [](CString s) { return s.Right(9); }, u"abc"},
        {"Mid from", u"abcdef", [](CString s) { return s.Mid(3); }, u"def"},
        {"Mid count", u"abcdef", [](CString s) { return s.Mid(1, 3); }, u"bcd"},
        {"Mid past end", u"abc", [](CString s) { return s.Mid(5, 2); }, u""},
        {"Mid count clamped", u"abc", [](CString s) { return s.Mid(1, 50); }, u"bc"},
        {"MakeUpper", u"ab\u00e9\u00df1", [](CString s) { return s.MakeUpper(); }, u"AB\u00c9\u00df1"},
        {"MakeLower", u"AB\u00c9\u0416z", [](CString s) { return s.MakeLower(); }, u"ab\u00e9\u0436z"},
        {"MakeReverse", u"abc", [](CString s) { return s.MakeReverse(); }, u"cba"},
        {"Trim", u" \t a b \r\n", [](CString s) { return s.Trim(); }, u"a b"},
        {"Trim all blank", u"   ", [](CString s) { return s.Trim(); }, u""},
        {"Trim ideographic and em space", u"\u3000x\u2003", [](CString s) { return s.Trim(); }, u"x"},
        {"TrimLeft", u"  a ", [](CString s) { return s.TrimLeft(); }, u"a "},
        {"TrimRight", u"  a ", [](CString s) { return s.TrimRight(); }, u"  a"},
        {"Trim character", u"xxaxx", [](CString s) { return s.Trim(u'x'); }, u"a"},
        {"TrimLeft set", u"0012300", [](CString s) { return s.TrimLeft(u"0"); }, u"12300"},
        {"TrimRight set", u"1.500", [](CString s) { return s.TrimRight(u"0."); }, u"1.5"},
        {"TrimRight set to nothing", u"000", [](CString s) { return s.TrimRight(u"0"); }, u""},
        {"Replace text", u"a-b-c", [](CString s) { s.Replace(u"-", u"--"); return s; }, u"a--b--c"},
        {"Replace with nothing", u"a, b, c", [](CString s) { s.Replace(u", ", u""); return s; }, u"abc"},
        {"Replace overlapping", u"aaa", [](CString s) { s.Replace(u"aa", u"b"); return s; }, u"ba"},
        {"Replace empty pattern", u"abc", [](CString s) { s.Replace(u"", u"x"); return s; }, u"abc"},
        {"Replace character", u"a.b.c", [](CString s) { s.Replace(u'.', u','); return s; }, u"a,b,c"},
        {"Remove", u"a b c", [](CString s) { s.Remove(u' '); return s; }, u"abc"},
        {"Insert", u"ac", [](CString s) { s.Insert(1, u'b'); return s; }, u"abc"},
        {"Insert past end", u"ab", [](CString s) { s.Insert(9, u"cd"); return s; }, u"abcd"},
        {"Delete", u"abcd", [](CString s) { s.Delete(1, 2); return s; }, u"ad"},
        {"Delete past end", u"abcd", [](CString s) { s.Delete(3, 9); return s; }, u"abc"},
        {"plus literal", u"ab", [](CString s) { return s + u"cd"; }, u"abcd"},
        {"literal plus", u"cd", [](CString s) { return u"ab" + s; }, u"abcd"},
        {"plus character", u"ab", [](CString s) { return s + u'!'; }, u"ab!"},
        {"character plus", u"b", [](CString s) { return u'a' + s; }, u"ab"},
        {"plus equals", u"a", [](CString s) { s += CString(u"b"); s += u"c"; s += u'd'; return s; }, u"abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString got = c.op(CString(c.input));
        // Both sides go through the same conversion, so a failure prints readable text.
        EXPECT_EQ(Narrow(got), app::ToUtf8(c.expected));
    }
}

TEST(CString, Searching) {
    // The commas stand at 3 and 7, "two" starts at 4 with its w at 5, and the length is 13. The
    // expected numbers below follow from these.
    const CString s(u"one,two,three");
    struct Case {
        const char* name;
        int got;
        int expected;
    };
    // Positions and lengths count UTF-16 units, so one character outside the BMP has length 2. A
    // start outside the text finds nothing and gives -1. The comparisons are expected to return
    // exactly -1, 0 or 1, not just a number of the right sign; when one text begins with the
    // other, the shorter is less. _wtoi skips leading blanks, takes a sign and stops at the first
    // character that is not a digit. Without any digits it returns 0, so the caller cannot tell
    // that from a real zero.
    const Case cases[] = {
        {"Find character", s.Find(u','), 3},
        {"Find character from", s.Find(u',', 4), 7},
        {"Find character missing", s.Find(u'x'), -1},
        {"Find text", s.Find(u"two"), 4},
        {"Find text from past it", s.Find(u"two", 5), -1},
        {"Find start out of range", s.Find(u'o', 99), -1},
        {"Find negative start", s.Find(u'o', -1), -1},
        {"Find empty text", s.Find(u""), 0},
        {"ReverseFind", s.ReverseFind(u','), 7},
        {"ReverseFind missing", s.ReverseFind(u'x'), -1},
        {"FindOneOf", s.FindOneOf(u"wx"), 5},
        {"GetLength", s.GetLength(), 13},
        {"GetLength counts code units", CString(u"\U0001F600").GetLength(), 2},
        {"Compare equal", s.Compare(u"one,two,three"), 0},
        {"Compare less", CString(u"abc").Compare(u"abd"), -1},
        {"Compare prefix", CString(u"ab").Compare(u"abc"), -1},
        {"Compare greater", CString(u"b").Compare(u"abc"), 1},
        {"CompareNoCase equal", CString(u"HeLLo").CompareNoCase(u"hello"), 0},
        {"CompareNoCase accented", CString(u"\u00c9t\u00c9").CompareNoCase(u"\u00e9t\u00e9"), 0},
        {"CompareNoCase less", CString(u"Apple").CompareNoCase(u"banana"), -1},
        {"CompareNoCase longer", CString(u"abc").CompareNoCase(u"AB"), 1},
        {"_wtoi", _wtoi(u"  -42abc"), -42},
        {"_wtoi plus", _wtoi(u"+7"), 7},
        {"_wtoi nothing", _wtoi(u"abc"), 0},
        {"_wtoi empty", _wtoi(u""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST(CString, ComparesAndConverts) {
    CString a(u"abc");
    EXPECT_TRUE(a == u"abc");
    EXPECT_TRUE(u"abc" == a);
    EXPECT_TRUE(a != u"abd");
    EXPECT_TRUE(a < CString(u"abd"));
    EXPECT_TRUE(a > u"ab");
    EXPECT_TRUE(CString("abc") == a);  // narrow text reads as UTF-8
    EXPECT_TRUE(CString(u'x', 3) == u"xxx");
    EXPECT_TRUE(CString(u"abcdef", 3) == u"abc");
    // A null pointer is accepted and gives an empty string.
    EXPECT_TRUE(CString(static_cast<LPCTSTR>(nullptr)).IsEmpty());
    // The string converts to a pointer by itself. The pointer refers to the characters of a, so it
    // is used before anything could change them.
    LPCTSTR p = a;
    EXPECT_EQ(std::u16string(p), u"abc");
    EXPECT_EQ(a[1], u'b');
    CString b = a;
    b.SetAt(0, u'X');
    EXPECT_EQ(a, u"abc");  // copies do not share characters
    EXPECT_EQ(b, u"Xbc");
    // Equal strings must have equal hashes, or a lookup in an unordered container would miss them.
    EXPECT_EQ(std::hash<CString>()(a), std::hash<CString>()(CString(u"abc")));
}

TEST(CString, BufferAccess) {
    CString s(u"old text");
    // Asks for room for 20 characters, more than the old text has, so the string may need new
    // storage. The pointer is only good until ReleaseBuffer.
    LPTSTR buffer = s.GetBuffer(20);
    const std::u16string written = u"new";
    std::copy(written.begin(), written.end(), buffer);
    // ReleaseBuffer without a count takes the text up to the first zero. Without this terminator
    // the rest of the old text would stay behind the three new letters.
    buffer[written.size()] = 0;
    s.ReleaseBuffer();
    EXPECT_EQ(s, u"new");

    buffer = s.GetBuffer(4);
    buffer[0] = u'N';
    buffer[4] = 0;  // the terminator slot after the requested room is writable
    // With a count the length is set directly and no zero is searched for. The e was never written
    // here: it is left from "new", which shows that GetBuffer keeps the existing characters.
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, u"Ne");

    // Sets the length to 3 at once. The N and e stay, and only the third character has to be
    // filled in.
    buffer = s.GetBufferSetLength(3);
    buffer[2] = u'w';
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, u"New");
}

TEST(Utf8, RoundTripsAndMarksMalformedInput) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    // Well-formed text is converted in both directions. The row with four bytes becomes two UTF-16
    // units, a surrogate pair.
    const Case cases[] = {
        {"ASCII", "abc", u"abc"},
        {"two bytes", "\xC3\xA9", u"\u00e9"},
        {"three bytes", "\xE4\xB8\xAD", u"\u4e2d"},
        {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"empty", "", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::Utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(app::ToUtf8(c.utf16), c.utf8);
    }
    // In these rows each byte that cannot be decoded becomes its own U+FFFD, and the letters
    // around it are kept. A cut-off sequence of two bytes gives two marks, an encoded surrogate
    // three, and a value past the Unicode range four. Only decoding is checked, because the marks
    // no longer tell which bytes they replaced.
    const Case malformed[] = {
        {"lone continuation byte", "a\x80z", u"a\uFFFDz"},
        {"truncated sequence", "a\xE4\xB8", u"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : malformed) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::Utf8ToUtf16(c.utf8), c.utf16);
    }
    EXPECT_EQ(app::ToUtf8(u"a\xD800z"), "a\xEF\xBF\xBDz");  // unpaired surrogate
}

}  // namespace
