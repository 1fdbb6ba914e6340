// The pages' texts without windows: special-character codes, typed
// numbers and the legend list file's sections.
#include <gtest/gtest.h>

#include "pipe_marker/dialog_dimensions.h"
#include "pipe_marker/page_texts.h"

namespace page_texts_test {

using namespace pipemarker;

// The digit is the code minus 0x82, so 0x85 shows as ^3. The codes 0x81 and 0x8C lie just outside
// the range and pass through unchanged, as does a plain caret.
TEST(PageTexts, SpecialCharactersShowAsCaretAndDigit) {
    struct Case {
        std::u16string stored, shown;
    } cases[] = {
        {u"\u0085", u"^3"},
        {u"A\u0082B\u008B", u"A^0B^9"},
        {u"caret ^ stays", u"caret ^ stays"},
        {u"\u0081\u008C", u"\u0081\u008C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown.begin(), c.shown.end()));
        EXPECT_EQ(ToDisplayForm(CString(c.stored)).Str(), c.shown);
    }
    // Every code comes back from its display form.
    for (char16_t code = 0x82; code <= 0x8B; ++code)
        EXPECT_EQ(ToCodes(ToDisplayForm(CString(std::u16string(1, code)))).Str(), std::u16string(1, code));
}

// A caret counts only with a digit right after it. In ^^1 the first caret is followed by another
// caret and is dropped, then ^1 becomes 0x82 + 1 = 0x83. A plain caret therefore doesn't survive
// the way back from the display form.
TEST(PageTexts, CaretsBecomeCodesOrAreDropped) {
    struct Case {
        std::u16string shown, stored;
    } cases[] = {
        {u"^3", u"\u0085"},          {u"a^bc", u"abc"},   {u"end^", u"end"},
        {u"^^1", u"\u0083"},         {u"no caret", u"no caret"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown.begin(), c.shown.end()));
        EXPECT_EQ(ToCodes(CString(c.shown)).Str(), c.stored);
    }
}

// The flag decides whether a comma is the decimal separator: 2,5 reads as 2.5 with it and stops at
// 2 without it. Text with no leading number gives 0. The case -0.5 guards the sign, which an
// integer part of zero can't carry.
TEST(PageTexts, NumbersAreReadAsTheDimensionPagesReadThem) {
    struct Case {
        const char16_t* text;
        bool comma;
        double value;
    } cases[] = {
        {u"2,5", true, 2.5},   {u"2,5", false, 2},   {u".3125", false, 0.3125}, {u"10", false, 10},
        {u"-1.5", false, -1.5}, {u"-0.5", false, -0.5}, {u"", true, 0},        {u"abc", true, 0},
        {u"50 mm", false, 50}, {u"1.", false, 1},    {u"0.25x", false, 0.025},
        // A fraction too long for any integer still reads, not overflowing.
        {u"1.99999999999999999999999", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        EXPECT_NEAR(ReadNumber(CString(c.text), c.comma), c.value, 1e-9);
    }
}

// The result is a zero-based index, or -1 if every character is acceptable. One separator may
// appear, point or comma, so 1,2,3 fails at its second comma, index 3. A lone point passes, so -1
// doesn't prove that there is a digit.
TEST(PageTexts, ADiameterStopsBeingANumberAtItsFirstStrangeCharacter) {
    struct Case {
        const char16_t* text;
        int invalid;
    } cases[] = {{u"1..5", 2}, {u"1,2,3", 3}, {u"abc", 0}, {u"12.5", -1}, {u"2,5", -1}, {u".", -1}, {u"5 ", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.invalid));
        EXPECT_EQ(FirstInvalidNumberChar(CString(c.text)), c.invalid);
    }
}

TEST(PageTexts, LengthsShowWithAtMostTwoDecimals) {
    // 10 * 1.15 * 3.14 is 36.11. The cases below it show that trailing zeros are dropped: 45
    // rather than 45.00.
    EXPECT_EQ(LengthText(10 * 1.15 * 3.14), CString(u"36.11"));
    EXPECT_EQ(LengthText(0), CString(u"0"));
    EXPECT_EQ(LengthText(45), CString(u"45"));
    EXPECT_EQ(LengthText(17.7), CString(u"17.7"));
}

TEST(PageTexts, TheLegendListTakesTheWholeLanguagesSection) {
    // English (UK) stands before English so that a prefix match would pick the wrong section.
    // Padded headers and entries, blank lines, both kinds of line end and a last section closed
    // only by the end of the text are covered too.
    const CString file(
        u"  $$Language=English (UK)  \r\n"
        u"Petrol\r\n"
        u"$$Language=English\r\n"
        u"Water\r\n"
        u"\r\n"
        u"   \r\n"
        u"  Acetone  \r\n"
        u"$$Language=German\n"
        u"Wasser\n");
    struct Case {
        const char16_t* language;
        std::vector<CString> entries;
    } cases[] = {
        {u"English", {CString(u"Water"), CString(u"Acetone")}},
        {u"English (UK)", {CString(u"Petrol")}},
        {u"German", {CString(u"Wasser")}},
        {u"Engl", {}},
        {u"French", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.language));
        EXPECT_EQ(LegendEntries(file, CString(c.language)), c.entries);
    }
    EXPECT_TRUE(LegendEntries(CString(), CString(u"English")).empty());
}

}  // namespace page_texts_test
