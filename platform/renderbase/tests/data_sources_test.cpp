// Serial values and date and time texts of data sources.
#include "renderbase/data_sources.h"

#include <gtest/gtest.h>

#include <string>

namespace data_sources_test {

using namespace renderbase;

std::string Utf8(const std::u16string& text) { return std::string(text.begin(), text.end()); }

TEST(SerialValues, CharacterClasses) {
    struct Case {
        std::u16string text;
        bool digit, alpha, upper, lower, alphaNumeric;
    };
    // A minus counts as part of a number only in front of digits: "-1" is a digit text, "-" and
    // "1-" are not. Mixed case such as "aB" is alphabetic but neither upper nor lower, and empty
    // text belongs to no class.
    const Case cases[] = {
        {u"0123", true, false, false, false, true},  {u"-1", true, false, false, false, true},
        {u"-", false, false, false, false, false},   {u"1-", false, false, false, false, false},
        {u"ABC", false, true, true, false, true},    {u"abc", false, true, false, true, true},
        {u"aB", false, true, false, false, true},    {u"A1b2", false, false, false, false, true},
        {u"", false, false, false, false, false},    {u"A B", false, false, false, false, false},
        {u"\u00C4", false, false, false, false, false},  // only ASCII letters count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(IsSequenceDigit(c.text), c.digit);
        EXPECT_EQ(IsSequenceAlpha(c.text), c.alpha);
        EXPECT_EQ(IsSequenceUpper(c.text), c.upper);
        EXPECT_EQ(IsSequenceLower(c.text), c.lower);
        EXPECT_EQ(IsSequenceAlphaNumeric(c.text), c.alphaNumeric);
    }
}

TEST(SerialValues, StepsKeepTheWidthAndNeverWrap) {
    struct Case {
        std::u16string value;
        std::int64_t step;
        std::u16string expected;
    };
    // Only the last run of one kind counts, and a carry widens that run instead of moving into the
    // characters before it: "X07y" by 2 goes y, z, aa and keeps "X07". Letters have no zero, so Z
    // is followed by AA, and stepping down stops at A, while numbers go on below zero. Digits keep
    // their leading zeros without counting the sign: "-003" by 5 gives "002".
    const Case cases[] = {
        {u"1", 1, u"2"},          {u"007", 1, u"008"},       {u"099", 1, u"100"},
        {u"999", 1, u"1000"},     {u"0999", 1, u"1000"},     {u"10", -3, u"07"},
        {u"2", -5, u"-3"},        {u"-003", 5, u"002"},      {u"A", 1, u"B"},
        {u"Z", 1, u"AA"},         {u"AZ", 1, u"BA"},         {u"zz", 1, u"aaa"},
        {u"B", -1, u"A"},         {u"B", -5, u"A"},          {u"c", 23, u"z"},
        {u"A9", 1, u"A10"},       {u"X07y", 2, u"X07aa"},
        {u"9A", 1, u"9B"},        {u"ab-1", 1, u"ab-1"},     {u"", 4, u""},
        {u"99999999999999999999", 1, u"99999999999999999999"},  // too long to count: kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.value) + " by " + std::to_string(c.step));
        EXPECT_EQ(Utf8(ChangeSequenceBy(c.value, c.step)), Utf8(c.expected));
    }
}

TEST(SerialValues, BigStepsEqualSingleStepsAndCountsAgree) {
    // Independent of the arithmetic: a step of n is n steps of one, and the
    // end value of a count lies that many labels on.
    for (const std::u16string start : {u"1", u"0995", u"A", u"xy", u"B7", u"-900"}) {
        std::u16string walked = start;
        for (int n = 1; n <= 800; ++n) {
            walked = ChangeSequenceBy(walked, 1);
            // Every step is walked, but the comparisons run only at multiples of 97, from 97 to
            // 776.
            if (n % 97 != 0) continue;
            SCOPED_TRACE(Utf8(start) + " + " + std::to_string(n));
            EXPECT_EQ(Utf8(ChangeSequenceBy(start, n)), Utf8(walked));
            // The start is itself the first item, so n steps on is the end of n + 1 items.
            EXPECT_EQ(Utf8(SequenceEndValue(start, n + 1, 1)), Utf8(walked));
            // Back again, where the width did not grow on the way.
            if (walked.size() == start.size()) { EXPECT_EQ(Utf8(ChangeSequenceBy(walked, -n)), Utf8(start)); }
            // Mixed values such as "B7" are left out, because the item count needs both ends to be
            // all digits or all letters.
            if (IsSequenceDigit(start) || IsSequenceAlpha(start)) {
                EXPECT_EQ(SequenceNumItems(start, walked, 1), n + 1);
            }
        }
    }
}

TEST(SerialValues, NumberOfItems) {
    struct Case {
        std::int64_t start, end, step, items;
    };
    // Both ends count: 1 to 10 by 3 is 1, 4, 7, 10. A step of zero or one leading away from the
    // end leaves just the start, and the full 64-bit range, too large for the result type, gives
    // the largest value.
    const Case cases[] = {
        {1, 10, 1, 10}, {1, 10, 3, 4},  {10, 1, -2, 5}, {10, 1, 2, 1},  {5, 5, 1, 1},
        {1, 10, 0, 1},  {-5, 5, 5, 3},  {0, 999, 1, 1000},
        {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), 1,
         std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end) + " by " + std::to_string(c.step));
        EXPECT_EQ(SequenceNumItems(c.start, c.end, c.step), c.items);
    }
    EXPECT_EQ(SequenceNumItems(u"A", u"E", 2), 3);
    EXPECT_EQ(SequenceNumItems(u"10", u"1", -2), 5);
    EXPECT_EQ(SequenceNumItems(u"A", u"10", 1), 1);  // of no one kind
    EXPECT_EQ(SequenceEndValue(u"1", 4, 1), u"4");
    // A count of zero gives the start, just as a count of one would.
    EXPECT_EQ(SequenceEndValue(u"1", 0, 1), u"1");
}

TEST(SerialValues, TextForEachLabel) {
    const SerialSource source{.start = u"098", .labels = 3, .changeBy = 1, .before = u"No. ", .after = u"-X"};
    const char* expected[] = {"No. 098-X", "No. 099-X", "No. 100-X", "No. 101-X"};
    // Label 0 shows the start unchanged. Index 3 lies past the three labels of the source, and its
    // text still carries on the series.
    for (int label = 0; label < 4; ++label) EXPECT_EQ(Utf8(SequenceTextForLabel(source, label)), expected[label]);
}

TEST(DateTimeTexts, FormattedThenTranslated) {
    // Weekdays count from Sunday as 0, so 5 is Friday. Month 3 and minute 5 differ, so mixing up
    // MM and mm would show.
    const SYSTEMTIME time{.wYear = 2026, .wMonth = 3, .wDayOfWeek = 5, .wDay = 6, .wHour = 14, .wMinute = 5, .wSecond = 9};
    struct Case {
        std::u16string format;
        std::string expected;
    };
    const Case cases[] = {
        {u"MM/dd/yy", "03/06/26"},
        {u"dddd, MMMM d, yyyy", "Friday, March 6, 2026"},
        {u"HH:mm:ss", "14:05:09"},
        {u"hh:mm tt", "02:05 PM"},
        {u"'Made' yyyy", "Made 2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Utf8(DateTimeText(c.format, time)), c.expected);
    }
    // Edits the finished text in place: "6 March" becomes "6 Maerz".
    const auto translate = [](std::u16string& text) {
        if (const auto at = text.find(u"March"); at != std::u16string::npos) text.replace(at, 5, u"Maerz");
    };
    EXPECT_EQ(Utf8(DateTimeText(u"d MMMM", time, translate)), "6 Maerz");
    // A month of 13 cannot be formatted and gives empty text.
    EXPECT_EQ(DateTimeText(u"d MMMM", SYSTEMTIME{.wYear = 2026, .wMonth = 13, .wDay = 1}), u"");
}

}  // namespace data_sources_test
