// Date and time formats as tables against fixed times, the locale's format
// lists, buffer handling, and CTime read back in local time.
#include "app/locale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ctime.h"
#include "testsupport/temp_folder.h"

namespace {

// Friday 7 March 2025, 09:05:03 and 21:45:59.
const SYSTEMTIME kMorning{2025, 3, 0, 7, 9, 5, 3, 0};
// The third field, the day of the week, is 0 (Sunday) in all four constants although none of the
// dates is a Sunday. The formatter must therefore work out the weekday from the date: 7 March 2025
// has to give Friday.
const SYSTEMTIME kEvening{2025, 3, 0, 7, 21, 45, 59, 0};
// Hour 0 and year 2000 are edge cases: 12-hour pictures must show 12 AM, and a two-digit year must
// show 00.
const SYSTEMTIME kMidnight{2000, 12, 0, 31, 0, 0, 0, 0};
const SYSTEMTIME kNoon{1999, 1, 0, 1, 12, 30, 0, 0};

// Formats a date with the user's default locale. With a null format the flags choose between the
// short and the long default; a failed call gives "<failed>", so it can stand in the same table as
// the texts.
std::u16string Date(const SYSTEMTIME& t, const char16_t* format, DWORD flags = 0) {
    TCHAR buffer[256];
    int n = GetDateFormat(GetUserDefaultLCID(), flags, &t, format, buffer, 256);
    // The returned count includes the terminator, which must not become part of the string.
    return n > 0 ? std::u16string(buffer, n - 1) : u"<failed>";
}

std::u16string Time(const SYSTEMTIME& t, const char16_t* format) {
    TCHAR buffer[256];
    int n = GetTimeFormat(GetUserDefaultLCID(), 0, &t, format, buffer, 256);
    return n > 0 ? std::u16string(buffer, n - 1) : u"<failed>";
}

TEST(DateFormat, Pictures) {
    struct Case {
        const char* name;
        std::u16string got;
        std::u16string expected;
    };
    // The texts are made while the table is being built, so a case's trace does not cover the
    // formatting call itself. Inside quotes letters are plain text and a doubled apostrophe stands
    // for one. Time letters have no meaning in a date format and come out as written.
    const Case cases[] = {
        {"MMMM dd, yyyy", Date(kMorning, u"MMMM dd, yyyy"), u"March 07, 2025"},
        {"MM/dd/yy", Date(kMorning, u"MM/dd/yy"), u"03/07/25"},
        {"MM.dd.yy", Date(kMidnight, u"MM.dd.yy"), u"12.31.00"},
        {"dd/MM/yy", Date(kNoon, u"dd/MM/yy"), u"01/01/99"},
        {"M/d/y", Date(kMorning, u"M/d/y"), u"3/7/25"},
        {"y without leading zero", Date(SYSTEMTIME{2005, 1, 0, 1}, u"y"), u"5"},
        {"ddd MMM", Date(kMorning, u"ddd MMM"), u"Fri Mar"},
        {"dddd", Date(kMorning, u"dddd"), u"Friday"},
        {"day of week of a leap day", Date(SYSTEMTIME{2024, 2, 0, 29}, u"dddd d MMMM"), u"Thursday 29 February"},
        {"quoted text", Date(kMorning, u"'Day' d 'of' MMMM"), u"Day 7 of March"},
        {"doubled apostrophe", Date(kMorning, u"yy''MM"), u"25'03"},
        {"apostrophe inside quotes", Date(kMorning, u"'it''s' yyyy"), u"it's 2025"},
        {"time pictures stay in a date", Date(kMorning, u"dd hh:mm"), u"07 hh:mm"},
        {"short default", Date(kMorning, nullptr, DATE_SHORTDATE), u"3/7/2025"},
        {"long default", Date(kMorning, nullptr, DATE_LONGDATE), u"Friday, March 07, 2025"},
        {"invalid date", Date(SYSTEMTIME{2025, 2, 0, 29}, u"dd"), u"<failed>"},
        {"month 13", Date(SYSTEMTIME{2025, 13, 0, 1}, u"dd"), u"<failed>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as UTF-8 so that a mismatch prints as readable text.
        EXPECT_EQ(app::ToUtf8(c.got), app::ToUtf8(c.expected));
    }
}

TEST(TimeFormat, Pictures) {
    struct Case {
        const char* name;
        std::u16string got;
        std::u16string expected;
    };
    // Small h counts on the 12-hour clock: 21 becomes 9, and both 0 and 12 show as 12. Capital H
    // keeps 0 to 23. A single t gives only the first letter of AM or PM.
    const Case cases[] = {
        {"hh:mm:ss tt morning", Time(kMorning, u"hh:mm:ss tt"), u"09:05:03 AM"},
        {"hh:mm:ss tt evening", Time(kEvening, u"hh:mm:ss tt"), u"09:45:59 PM"},
        {"h at midnight", Time(kMidnight, u"h:mm tt"), u"12:00 AM"},
        {"h at noon", Time(kNoon, u"h:mm tt"), u"12:30 PM"},
        {"HH:mm", Time(kEvening, u"HH:mm"), u"21:45"},
        {"H at midnight", Time(kMidnight, u"H:m:s"), u"0:0:0"},
        {"t", Time(kEvening, u"ht"), u"9P"},
        {"date pictures stay in a time", Time(kMorning, u"HH 'at' dd"), u"09 at dd"},
        {"default", Time(kEvening, nullptr), u"9:45:59 PM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::ToUtf8(c.got), app::ToUtf8(c.expected));
    }
    // The combined format of the date-and-time texts.
    EXPECT_EQ(app::FormatDateTime(kEvening, u"MM/dd/yy' 'HH:mm")->Str(), u"03/07/25 21:45");
    // Month 0 does not exist, so the result is an empty optional rather than an empty text.
    EXPECT_EQ(app::FormatDateTime(SYSTEMTIME{2025, 0, 0, 1}, u"dd"), std::nullopt);
}

TEST(DateFormat, BufferSizes) {
    TCHAR small[5];
    // With no buffer and size 0 the call only measures: "03/07/25" has 8 characters, and the
    // terminator makes 9.
    EXPECT_EQ(GetDateFormat(0, 0, &kMorning, u"MM/dd/yy", nullptr, 0), 9);  // the count with the terminator
    SetLastError(0);
    EXPECT_EQ(GetDateFormat(0, 0, &kMorning, u"MM/dd/yy", small, 5), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // Exactly the measured size, so the terminator takes the last place and one element less would
    // fail.
    TCHAR exact[9];
    EXPECT_EQ(GetDateFormat(0, 0, &kMorning, u"MM/dd/yy", exact, 9), 9);
    EXPECT_EQ(std::u16string(exact), u"03/07/25");
    SetLastError(0);
    // Hours run from 0 to 23, so 24 is refused as a bad parameter and not carried over into the
    // next day.
    const SYSTEMTIME hour24{2025, 1, 0, 1, 24, 0, 0, 0};
    EXPECT_EQ(GetTimeFormat(0, 0, &hour24, u"HH", exact, 9), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// The enumeration callbacks receive the format and no pointer of the caller's, so they leave their
// results here. Clear it before each enumeration, or the earlier formats stay in front of the new
// ones.
std::vector<std::u16string> enumerated;
BOOL Collect(LPTSTR format) {
    enumerated.push_back(format);
    return TRUE;
}
// Stores the format before deciding. The first call leaves 1 entry and goes on; the second leaves
// 2 and stops the enumeration, with the second format kept.
BOOL TakeTwo(LPTSTR format) {
    enumerated.push_back(format);
    return enumerated.size() < 2;
}

TEST(Locale, DefaultIdAndFormatLists) {
    EXPECT_EQ(GetUserDefaultLCID(), 1033u);
    EXPECT_EQ(GetSystemDefaultLCID(), 1033u);
    EXPECT_TRUE(SetUserDefaultLCID(0x407));
    EXPECT_EQ(GetUserDefaultLCID(), 0x407u);
    // This id is a placeholder for whatever the default is, so it cannot be made the default
    // itself.
    EXPECT_FALSE(SetUserDefaultLCID(LOCALE_USER_DEFAULT));
    // The default outlives the call that sets it, and other tests count on 1033 (0x409), so it is
    // put back.
    EXPECT_TRUE(SetUserDefaultLCID(1033));

    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        BOOL (*enumerate)();
        std::vector<std::u16string> expected;
    };
    const Case cases[] = {
        {"short dates", [] { return EnumDateFormats(Collect, 1033, DATE_SHORTDATE); },
         {u"M/d/yyyy", u"M/d/yy", u"MM/dd/yy", u"MM/dd/yyyy", u"yy/MM/dd", u"yyyy-MM-dd", u"dd-MMM-yy"}},
        {"long dates", [] { return EnumDateFormats(Collect, 1033, DATE_LONGDATE); },
         {u"dddd, MMMM dd, yyyy", u"MMMM dd, yyyy", u"dddd, dd MMMM, yyyy", u"dd MMMM, yyyy"}},
        {"times", [] { return EnumTimeFormats(Collect, 1033, 0); }, {u"h:mm:ss tt", u"hh:mm:ss tt", u"H:mm:ss", u"HH:mm:ss"}},
        {"the callback stops it", [] { return EnumTimeFormats(TakeTwo, 1033, 0); }, {u"h:mm:ss tt", u"hh:mm:ss tt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enumerated.clear();
        // The enumeration reports success even when the callback ends it early, as the last case
        // shows.
        EXPECT_TRUE(c.enumerate());
        EXPECT_EQ(enumerated, c.expected);
    }
    EXPECT_FALSE(EnumDateFormats(nullptr, 1033, DATE_SHORTDATE));
}

TEST(Locale, EachLanguageLocaleHasItsOwnFormats) {
    // 2024-02-29 23:59:58, a Thursday.
    const SYSTEMTIME when{2024, 2, 4, 29, 23, 59, 58, 0};
    struct Case {
        LCID locale;
        std::u16string firstShort, firstLong, firstTime;  // rendered
    };
    const Case cases[] = {
        {0x0409, u"2/29/2024", u"Thursday, February 29, 2024", u"11:59:58 PM"},
        {0x0809, u"29/02/2024", u"29 February 2024", u"23:59:58"},
        {0x040c, u"29/02/2024", u"Thursday 29 February 2024", u"23:59:58"},
        {0x0407, u"29.02.2024", u"Thursday, 29. February 2024", u"23:59:58"},
        {0x0c0a, u"29/02/2024", u"Thursday, 29 de February de 2024", u"23:59:58"},
        {0x0804, u"2024/2/29", u"2024\u5e742\u670829\u65e5", u"23:59:58"},
        {0x0411, u"2024/02/29", u"2024\u5e742\u670829\u65e5", u"23:59:58"},
        {0x0437, u"2/29/2024", u"Thursday, February 29, 2024", u"11:59:58 PM"},  // no list of its own
    };
    // Runs one enumeration and returns a copy of its first format, as the next run empties the
    // shared list. An enumeration that yields nothing gives an empty string instead of reading the
    // front of an empty vector.
    auto first = [](auto enumerate) {
        enumerated.clear();
        EXPECT_TRUE(enumerate());
        return enumerated.empty() ? std::u16string() : enumerated.front();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // The first format of each list renders as the locale's default
        // (a null format), and as the test expects.
        const std::u16string shortFormat = first([&] { return EnumDateFormats(Collect, c.locale, DATE_SHORTDATE); });
        const std::u16string longFormat = first([&] { return EnumDateFormats(Collect, c.locale, DATE_LONGDATE); });
        const std::u16string timeFormat = first([&] { return EnumTimeFormats(Collect, c.locale, 0); });
        TCHAR buffer[256];
        // The same short date is made twice, here by the flag with a null format and then by the
        // listed format itself, so the default and the list cannot drift apart unnoticed. The
        // asserts stop the test before a failed call could leave the previous text in the buffer
        // to be compared.
        ASSERT_GT(GetDateFormat(c.locale, DATE_SHORTDATE, &when, nullptr, buffer, 256), 0);
        EXPECT_EQ(std::u16string(buffer), c.firstShort);
        ASSERT_GT(GetDateFormat(c.locale, 0, &when, shortFormat.c_str(), buffer, 256), 0);
        EXPECT_EQ(std::u16string(buffer), c.firstShort);
        ASSERT_GT(GetDateFormat(c.locale, DATE_LONGDATE, &when, longFormat.c_str(), buffer, 256), 0);
        EXPECT_EQ(std::u16string(buffer), c.firstLong);
        ASSERT_GT(GetTimeFormat(c.locale, 0, &when, timeFormat.c_str(), buffer, 256), 0);
        EXPECT_EQ(std::u16string(buffer), c.firstTime);
        // Every format of the locale shows the date's year, or the time's
        // minute: nothing is left uninterpreted.
        for (DWORD flags : {DWORD(DATE_SHORTDATE), DWORD(DATE_LONGDATE)}) {
            enumerated.clear();
            EnumDateFormats(Collect, c.locale, flags);
            for (const std::u16string& format : std::vector(enumerated)) {
                ASSERT_GT(GetDateFormat(c.locale, 0, &when, format.c_str(), buffer, 256), 0);
                // The day is 29 and the month 2, so "24" can only come from the year, whether it
                // has two digits or four. The narrowed copy of the format serves the failure
                // message alone.
                EXPECT_NE(std::u16string(buffer).find(u"24"), std::u16string::npos) << std::string(format.begin(), format.end());
            }
        }
        enumerated.clear();
        EnumTimeFormats(Collect, c.locale, 0);
        for (const std::u16string& format : std::vector(enumerated)) {
            ASSERT_GT(GetTimeFormat(c.locale, 0, &when, format.c_str(), buffer, 256), 0);
            // The second is 58 and the hour shows as 23 or 11, so "59" can only be the minute.
            EXPECT_NE(std::u16string(buffer).find(u"59"), std::u16string::npos) << std::string(format.begin(), format.end());
        }
    }
    // The user's default locale is the one the default id names.
    ASSERT_TRUE(SetUserDefaultLCID(0x0407));
    // The placeholder is resolved when the enumeration runs, so it follows the default set just
    // before.
    EXPECT_EQ(first([] { return EnumDateFormats(Collect, LOCALE_USER_DEFAULT, DATE_SHORTDATE); }), u"dd.MM.yyyy");
    // Put back for the tests that follow, which expect the English formats.
    ASSERT_TRUE(SetUserDefaultLCID(1033));
}

TEST(LocalTime, SetLocalTimeMovesThePrintersClock) {
    // The printer's clock belongs to the device: this test's printer of its
    // own keeps it, and the tests after it read the time of day.
    testsupport::DeviceRootFolder root("localtime");
    const SYSTEMTIME set{2031, 6, 0, 15, 10, 20, 30, 0};
    ASSERT_TRUE(SetLocalTime(&set));
    SYSTEMTIME now;
    GetLocalTime(&now);
    // The clock runs on from the time set; this test does not wait, so it
    // can only have moved by the time the two calls took.
    CTimeSpan moved = CTime(now) - CTime(set);
    // The lower bound shows that the clock did not stay at the host's time or run backwards; the
    // upper one leaves room for a slow machine.
    EXPECT_GE(moved.GetTotalSeconds(), 0);
    EXPECT_LE(moved.GetTotalSeconds(), 5);
    EXPECT_EQ(now.wYear, 2031);
    // The weekday is part of what the clock reports: 15 June 2031 falls on a Sunday, which
    // SYSTEMTIME counts as 0.
    EXPECT_EQ(now.wDayOfWeek, 0);  // a Sunday
    EXPECT_EQ(CTime::GetCurrentTime().GetYear(), 2031);
    EXPECT_FALSE(SetLocalTime(nullptr));
    // 30 February fails as a date although each field alone lies within its range.
    SYSTEMTIME bad{2031, 2, 0, 30};
    EXPECT_FALSE(SetLocalTime(&bad));
}

TEST(CTime, ReadsBackInLocalTimeAndFormats) {
    // Two seconds before the end of a leap day, so that a small step forward changes minute, hour,
    // day and month together.
    const CTime t(2024, 2, 29, 23, 59, 58);
    struct Case {
        const char* name;
        int got;
        int expected;
    };
    // CTime counts weekdays from 1 for Sunday, whereas SYSTEMTIME counts from 0. The same Thursday
    // is 5 here and 4 there, so the two must not be mixed.
    const Case cases[] = {
        {"year", t.GetYear(), 2024}, {"month", t.GetMonth(), 2},   {"day", t.GetDay(), 29},
        {"hour", t.GetHour(), 23},   {"minute", t.GetMinute(), 59}, {"second", t.GetSecond(), 58},
        {"day of week (Thursday, Sunday = 1)", t.GetDayOfWeek(), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
    EXPECT_EQ(t.Format(u"%Y-%m-%d %H:%M:%S"), u"2024-02-29 23:59:58");
    EXPECT_EQ(t.Format(u"%A %B %I %p \u00e9"), u"Thursday February 11 PM \u00e9");
    EXPECT_EQ(t.Format(u""), u"");
    // The span's arguments are days, hours, minutes and seconds. Two seconds after 23:59:58 on 29
    // February it is midnight on 1 March.
    EXPECT_EQ((t + CTimeSpan(0, 0, 0, 2)).GetDay(), 1);
    // February 2024 has 29 days, so the distance between the two firsts is 29 and not 28.
    EXPECT_EQ((CTime(2024, 3, 1, 0, 0, 0) - CTime(2024, 2, 1, 0, 0, 0)).GetDays(), 29);
    SYSTEMTIME st;
    ASSERT_TRUE(t.GetAsSystemTime(st));
    // Going to SYSTEMTIME and back must lose nothing; CTime holds whole seconds, so equality can
    // be exact.
    EXPECT_EQ(CTime(st), t);
}

}  // namespace
