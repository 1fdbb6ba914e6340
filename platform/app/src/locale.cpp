// Local time with a settable offset, the default locale, the locale's format
// lists and the picture-format interpreter.
#include "app/locale.h"

#include <array>
#include <atomic>
#include <chrono>
#include <ctime>
#include <vector>

#include "platform/device_clock.h"

namespace {

// Indexed by wMonth - 1. FormatDateTime also cuts the three-letter forms from these names, so
// "September" gives "Sep".
constexpr std::array<const char16_t*, 12> kMonths{u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                                  u"July",    u"August",   u"September", u"October", u"November", u"December"};
// Indexed by wDayOfWeek, so Sunday must stay first, at 0.
constexpr std::array<const char16_t*, 7> kDays{u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                               u"Thursday", u"Friday", u"Saturday"};

// A locale's format lists, first the default of each kind. Names of days
// and months stay English in every locale: the user interface translates
// them where it shows them.
struct LocaleFormats {
    // No list may be empty: GetDateFormat and GetTimeFormat take the front entry as the default
    // picture without checking.
    LCID locale;
    std::vector<const char16_t*> shortDates, longDates, times;
};

// The locales of the languages the printer offers; any other locale uses
// 1033's lists (the first entry).
const LocaleFormats kLocales[] = {
    {0x0409,  // English (United States)
     {u"M/d/yyyy", u"M/d/yy", u"MM/dd/yy", u"MM/dd/yyyy", u"yy/MM/dd", u"yyyy-MM-dd", u"dd-MMM-yy"},
     {u"dddd, MMMM dd, yyyy", u"MMMM dd, yyyy", u"dddd, dd MMMM, yyyy", u"dd MMMM, yyyy"},
     {u"h:mm:ss tt", u"hh:mm:ss tt", u"H:mm:ss", u"HH:mm:ss"}},
    {0x0809,  // English (United Kingdom)
     {u"dd/MM/yyyy", u"dd/MM/yy", u"d/M/yy", u"d.M.yy", u"yyyy-MM-dd"},
     {u"dd MMMM yyyy", u"d MMMM yyyy"},
     {u"HH:mm:ss", u"H:mm:ss", u"hh:mm:ss tt", u"h:mm:ss tt"}},
    {0x040c,  // French (France)
     {u"dd/MM/yyyy", u"dd/MM/yy", u"dd.MM.yy", u"dd-MM-yy", u"yyyy-MM-dd"},
     {u"dddd d MMMM yyyy", u"d MMM yy", u"d MMMM yyyy"},
     {u"HH:mm:ss", u"HH:mm", u"HH' h 'mm"}},
    {0x0c0c,  // French (Canada)
     {u"yyyy-MM-dd", u"yy-MM-dd", u"dd-MM-yy", u"dd/MM/yy"},
     {u"d MMMM yyyy", u"dddd d MMMM yyyy"},
     {u"HH:mm:ss", u"H:mm:ss", u"HH' h 'mm"}},
    {0x0407,  // German
     {u"dd.MM.yyyy", u"dd.MM.yy", u"yyyy-MM-dd"},
     {u"dddd, d. MMMM yyyy", u"d. MMMM yyyy", u"dddd, d. MMM yyyy"},
     {u"HH:mm:ss", u"H:mm:ss", u"HH:mm", u"H:mm"}},
    {0x0410,  // Italian
     {u"dd/MM/yyyy", u"dd/MM/yy", u"d/M/yy", u"dd-MM-yy", u"yyyy-MM-dd"},
     {u"dddd d MMMM yyyy", u"d MMMM yyyy"},
     {u"HH:mm:ss", u"H:mm:ss", u"HH.mm.ss"}},
    {0x0c0a,  // Spanish
     {u"dd/MM/yyyy", u"dd/MM/yy", u"d/MM/yy", u"d.M.yy", u"yyyy-MM-dd"},
     {u"dddd, d' de 'MMMM' de 'yyyy", u"d' de 'MMMM' de 'yyyy"},
     {u"H:mm:ss", u"HH:mm:ss"}},
    {0x0816,  // Portuguese (Portugal)
     {u"dd-MM-yyyy", u"dd/MM/yy", u"yy.MM.dd"},
     {u"dddd, d' de 'MMMM' de 'yyyy", u"d' de 'MMMM' de 'yyyy"},
     {u"HH:mm:ss", u"H:mm:ss"}},
    {0x0416,  // Portuguese (Brazil)
     {u"dd/MM/yyyy", u"dd/MM/yy", u"yyyy-MM-dd"},
     {u"dddd, d' de 'MMMM' de 'yyyy", u"d' de 'MMMM' de 'yyyy"},
     {u"HH:mm:ss", u"H:mm:ss"}},
    {0x0413,  // Dutch
     {u"d-M-yyyy", u"dd-MM-yy", u"dd/MM/yy", u"dd.MM.yy", u"yyyy-MM-dd"},
     {u"dddd d MMMM yyyy", u"d MMMM yyyy"},
     {u"H:mm:ss", u"HH:mm:ss"}},
    {0x0406,  // Danish
     {u"dd-MM-yyyy", u"yyyy-MM-dd", u"dd.MM.yy"},
     {u"d. MMMM yyyy", u"dddd 'den 'd. MMMM yyyy"},
     {u"HH:mm:ss"}},
    {0x041d,  // Swedish
     {u"yyyy-MM-dd", u"yy-MM-dd"},
     {u"'den 'd MMMM yyyy", u"dddd 'den 'd MMMM yyyy"},
     {u"HH:mm:ss", u"H:mm:ss"}},
    {0x0414,  // Norwegian
     {u"dd.MM.yyyy", u"dd.MM.yy"},
     {u"d. MMMM yyyy", u"dddd d. MMMM yyyy"},
     {u"HH:mm:ss"}},
    {0x040b,  // Finnish
     {u"d.M.yyyy", u"dd.MM.yyyy", u"d.M.yy"},
     {u"d. MMMM'ta 'yyyy", u"dddd d. MMMM'ta 'yyyy"},
     {u"H:mm:ss", u"HH:mm:ss"}},
    {0x0415,  // Polish
     {u"yyyy-MM-dd", u"dd-MM-yy", u"dd.MM.yy"},
     {u"d MMMM yyyy"},
     {u"HH:mm:ss", u"H:mm:ss"}},
    {0x0405,  // Czech
     {u"d.M.yyyy", u"dd.MM.yyyy"},
     {u"d. MMMM yyyy"},
     {u"H:mm:ss", u"HH:mm:ss"}},
    {0x0419,  // Russian
     {u"dd.MM.yyyy", u"dd.MM.yy"},
     {u"d MMMM yyyy '\u0433.'"},
     {u"H:mm:ss", u"HH:mm:ss"}},
    {0x041f,  // Turkish
     {u"dd.MM.yyyy", u"dd.MM.yy"},
     {u"dd MMMM yyyy dddd"},
     {u"HH:mm:ss"}},
    {0x0804,  // Chinese (simplified)
     {u"yyyy/M/d", u"yyyy-M-d", u"yyyy.M.d", u"yyyy/MM/dd", u"yyyy-MM-dd", u"yy/M/d"},
     {u"yyyy'\u5e74'M'\u6708'd'\u65e5'", u"yyyy'\u5e74'M'\u6708'd'\u65e5', dddd"},
     {u"H:mm:ss", u"HH:mm:ss", u"tt h:mm:ss", u"tt hh:mm:ss"}},
    {0x0404,  // Chinese (traditional)
     {u"yyyy/M/d", u"yyyy/MM/dd", u"yy/M/d"},
     {u"yyyy'\u5e74'M'\u6708'd'\u65e5'", u"yyyy'\u5e74'M'\u6708'd'\u65e5' dddd"},
     {u"tt hh:mm:ss", u"tt h:mm:ss", u"H:mm:ss", u"HH:mm:ss"}},
    {0x0411,  // Japanese
     {u"yyyy/MM/dd", u"yy/MM/dd", u"yy/M/d", u"yyyy/M/d"},
     {u"yyyy'\u5e74'M'\u6708'd'\u65e5'", u"yyyy'\u5e74'MM'\u6708'dd'\u65e5'"},
     {u"H:mm:ss", u"HH:mm:ss", u"tt h:mm:ss"}},
    {0x0412,  // Korean
     {u"yyyy-MM-dd", u"yy-MM-dd"},
     {u"yyyy'\ub144' M'\uc6d4' d'\uc77c' dddd", u"yyyy'\ub144' M'\uc6d4' d'\uc77c'"},
     {u"tt h:mm:ss", u"tt hh:mm:ss", u"H:mm:ss", u"HH:mm:ss"}},
};

// Resolves the two default aliases to the stored locales, then searches the table in order. The
// reference points into kLocales, so callers may keep it without copying the lists.
const LocaleFormats& FormatsOf(LCID locale) {
    if (locale == LOCALE_USER_DEFAULT) locale = GetUserDefaultLCID();
    // Tested after the user alias, on the value that step may have replaced.
    if (locale == LOCALE_SYSTEM_DEFAULT) locale = GetSystemDefaultLCID();
    for (const LocaleFormats& formats : kLocales)
        if (formats.locale == locale) return formats;
    return kLocales[0];
}

// Atomic because any thread may read or change the defaults; no other data has to change together
// with them.
std::atomic<LCID> userLocale{kEnglishUnitedStates};
std::atomic<LCID> systemLocale{kEnglishUnitedStates};

// Century years are leap only when 400 divides them: 2000 is, 1900 is not.
bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month must be 1 to 12, as it indexes the table unchecked; Validated tests the month before it
// calls this.
int DaysInMonth(int year, int month) {
    static constexpr int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDaysIn[month - 1];
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(int y, int m, int d) {
    // Counts the year from March, so January and February belong to the year before and a leap day
    // falls at the very end of the year.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // gives era -1, not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Day of the March-based year, from 0. The fraction reproduces the month lengths: April, one
    // month on, gives 155 / 5 = 31, and May gives 308 / 5 = 61.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 moves day 0 to 1970-01-01. For that date y
    // is 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// Appends value padded with zeros to at least digits places; a longer value is not cut. 7 with 2
// digits gives "07", and 12 with 1 digit gives "12".
void Number(CString& out, int value, int digits) {
    CString text;
    text.Format(u"%0*d", digits, value);
    out += text;
}

// Reads the device clock, the one SetLocalTime sets, so a change made there shows in the next
// GetLocalTime.
long long DeviceNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(platform::DeviceClockNow().time_since_epoch()).count();
}

// The local time of an instant in milliseconds since 1970 (UTC).
SYSTEMTIME LocalFromMs(long long ms) {
    std::time_t seconds = std::time_t(ms / 1000);
    std::tm local{};
    // The re-entrant form fills the caller's tm, so threads formatting at once do not share a
    // static buffer. It applies the process's time zone, daylight saving included.
    localtime_r(&seconds, &local);
    // SYSTEMTIME holds the day of the week before the day of the month, hence tm_wday ahead of
    // tm_mday. tm counts years from 1900 and months from 0.
    return SYSTEMTIME{WORD(local.tm_year + 1900), WORD(local.tm_mon + 1), WORD(local.tm_wday), WORD(local.tm_mday),
                      WORD(local.tm_hour),        WORD(local.tm_min),     WORD(local.tm_sec),  WORD(ms % 1000)};
}

// A size of 0 asks for the length and writes nothing. Counts include the terminator: "1/2/2024"
// needs 9, and a buffer of 8 fails with 0 rather than receiving cut text.
int CopyResult(const CString& text, LPTSTR buffer, int size) {
    int needed = text.GetLength() + 1;
    if (size == 0) return needed;
    if (!buffer || size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The count includes the terminator, so the buffer needs no separate ending.
    std::copy_n(text.GetString(), needed, buffer);
    return needed;
}

// Calls back once for each format, in list order with the default first, until the callback
// returns FALSE. Stopping early still counts as success; only a null callback fails.
BOOL Enumerate(BOOL (*callback)(LPTSTR), const std::vector<const char16_t*>& formats) {
    if (!callback) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (const char16_t* format : formats) {
        CString copy(format);  // the callback gets a writable copy
        if (!callback(copy.GetBuffer())) break;
    }
    return TRUE;
}

// Shared path of GetDateFormat and GetTimeFormat: a null time means now, and a null format means
// the locale's default. Invalid arguments return 0 with ERROR_INVALID_PARAMETER, which callers can
// tell from the short-buffer error of CopyResult.
int FormatInto(DWORD flags, const SYSTEMTIME* when, LPCTSTR format, LPTSTR buffer, int size, app::DateTimeParts parts,
               const char16_t* defaultFormat) {
    SYSTEMTIME now;
    if (!when) {
        GetLocalTime(&now);
        when = &now;
    }
    if (size < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // An empty result here means the time was out of range; no picture is refused as malformed.
    std::optional<CString> text = app::FormatDateTime(*when, format ? format : defaultFormat, parts);
    if (!text) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return CopyResult(*text, buffer, size);
}

}  // namespace

namespace app {

// Checks every field but the weekday, which is worked out afresh, so a caller may leave wDayOfWeek
// unset or wrong.
std::optional<SYSTEMTIME> Validated(const SYSTEMTIME& time) {
    // The month is tested before the day because DaysInMonth uses it as an index. The day limit
    // follows the year: 29 February passes for 2024 and fails for 2023.
    if (time.wYear < 1601 || time.wYear > 30827 || time.wMonth < 1 || time.wMonth > 12 || time.wDay < 1 ||
        time.wDay > DaysInMonth(time.wYear, time.wMonth) || time.wHour > 23 || time.wMinute > 59 || time.wSecond > 59 ||
        time.wMilliseconds > 999) {
        return std::nullopt;
    }
    SYSTEMTIME out = time;
    long long days = DaysFromCivil(time.wYear, time.wMonth, time.wDay);
    // The remainder is negative before 1970, and adding 11 makes it positive while placing day 0
    // on Thursday: 0 gives 11 % 7 = 4, and -1 gives 10 % 7 = 3, Wednesday.
    out.wDayOfWeek = WORD(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return out;
}

// Walks the picture from left to right, taking a quoted stretch or a run of one repeated letter at
// each step. "dd-MMM-yy" on 5 March 2024 gives "05-Mar-24".
std::optional<CString> FormatDateTime(const SYSTEMTIME& time, std::u16string_view format, DateTimeParts parts) {
    // The whole structure must be valid even when only its date or its time is printed.
    std::optional<SYSTEMTIME> valid = Validated(time);
    if (!valid) return std::nullopt;
    const SYSTEMTIME& t = *valid;
    // Letters of the half not asked for are not pictures: they reach the last branch and are
    // copied as they stand.
    const bool dates = parts != DateTimeParts::kTime;
    const bool times = parts != DateTimeParts::kDate;
    CString out;
    std::size_t i = 0;
    while (i < format.size()) {
        char16_t c = format[i];
        // Tested before the quoted text below, which would take the pair as an empty quotation and
        // print nothing.
        if (c == u'\'' && format.substr(i, 2) == u"''") {
            out += u'\'';  // '' is one apostrophe, in quotes or not
            i += 2;
            continue;
        }
        if (c == u'\'') {
            // Quoted text up to the next lone apostrophe.
            ++i;
            // Letters in here are copied, not interpreted: "HH' h 'mm" at 09:05 gives "09 h 05". A
            // quotation that is never closed runs to the end of the picture.
            while (i < format.size()) {
                if (format[i] == u'\'') {
                    if (i + 1 < format.size() && format[i + 1] == u'\'') {
                        out += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += format[i++];
            }
            continue;
        }
        // The length of the run chooses the form, so "d" and "dddd" are different pictures and not
        // repeats of one.
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        i += run;
        const int n = int(run);
        if (dates && c == u'd') {
            if (n == 1) Number(out, t.wDay, 1);
            else if (n == 2) Number(out, t.wDay, 2);
            else if (n == 3) out += CString(kDays[t.wDayOfWeek]).Left(3);
            else out += kDays[t.wDayOfWeek];
        } else if (dates && c == u'M') {
            if (n == 1) Number(out, t.wMonth, 1);
            else if (n == 2) Number(out, t.wMonth, 2);
            else if (n == 3) out += CString(kMonths[t.wMonth - 1]).Left(3);
            else out += kMonths[t.wMonth - 1];
        } else if (dates && c == u'y') {
            // One or two letters give the year within its century, three or more the full year:
            // 2007 prints as "7", "07" or "2007".
            if (n == 1) Number(out, t.wYear % 100, 1);
            else if (n == 2) Number(out, t.wYear % 100, 2);
            else Number(out, t.wYear, 4);
        } else if (times && (c == u'h' || c == u'H')) {
            // The 12-hour clock has no hour 0: hours 0 and 12 both print as 12, and 13 prints as
            // 1. With H the hour stays as it is.
            int hour = c == u'H' ? t.wHour : (t.wHour % 12 == 0 ? 12 : t.wHour % 12);
            Number(out, hour, n >= 2 ? 2 : 1);
        } else if (times && c == u'm') {
            Number(out, t.wMinute, n >= 2 ? 2 : 1);
        } else if (times && c == u's') {
            Number(out, t.wSecond, n >= 2 ? 2 : 1);
        } else if (times && c == u't') {
            // Noon counts as PM and midnight as AM; a single t keeps only the first letter.
            const char16_t* marker = t.wHour < 12 ? u"AM" : u"PM";
            out += n == 1 ? CString(marker).Left(1) : CString(marker);
        } else {
            // Separators and unknown letters are copied with their whole run.
            out += CString(c, n);
        }
    }
    return out;
}

}  // namespace app

void GetLocalTime(LPSYSTEMTIME time) {
    if (time) *time = LocalFromMs(DeviceNowMs());
}

// Takes local time, as GetLocalTime gives it, and turns it into an instant for the device clock. A
// null, invalid or out-of-range time and a clock that refuses to be set report different errors.
BOOL SetLocalTime(const SYSTEMTIME* time) {
    std::optional<SYSTEMTIME> valid = time ? app::Validated(*time) : std::nullopt;
    // The printer's clock shows only these years.
    if (!valid || valid->wYear < platform::kFirstClockYear || valid->wYear > platform::kLastClockYear) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::tm local{};
    local.tm_year = valid->wYear - 1900;
    local.tm_mon = valid->wMonth - 1;
    local.tm_mday = valid->wDay;
    local.tm_hour = valid->wHour;
    local.tm_min = valid->wMinute;
    local.tm_sec = valid->wSecond;
    // A negative value lets mktime work out whether daylight saving applies on that date; 0 would
    // declare standard time and shift summer times by the saving.
    local.tm_isdst = -1;
    // mktime knows whole seconds only, so the milliseconds are added afterwards.
    const auto target = std::chrono::system_clock::from_time_t(std::mktime(&local)) +
                        std::chrono::milliseconds(valid->wMilliseconds);
    if (platform::SetDeviceClock(target)) return TRUE;
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

LCID GetUserDefaultLCID() { return userLocale.load(); }
LCID GetSystemDefaultLCID() { return systemLocale.load(); }

// Refuses 0 and the two aliases, since FormatsOf needs a real locale behind an alias. A locale
// missing from kLocales is accepted and gets the first entry's lists.
BOOL SetUserDefaultLCID(LCID locale) {
    if (locale == 0 || locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT) return FALSE;
    userLocale.store(locale);
    return TRUE;
}

// Kept apart from the user default; it matters to the format lists only when a caller passes
// LOCALE_SYSTEM_DEFAULT.
BOOL SetSystemDefaultLCID(LCID locale) {
    if (locale == 0 || locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT) return FALSE;
    systemLocale.store(locale);
    return TRUE;
}

// Lists the short dates unless DATE_LONGDATE is set, the same choice GetDateFormat makes for its
// default.
BOOL EnumDateFormats(DATEFMT_ENUMPROC callback, LCID locale, DWORD flags) {
    const LocaleFormats& formats = FormatsOf(locale);
    return Enumerate(callback, flags & DATE_LONGDATE ? formats.longDates : formats.shortDates);
}

BOOL EnumTimeFormats(TIMEFMT_ENUMPROC callback, LCID locale, DWORD) {
    return Enumerate(callback, FormatsOf(locale).times);
}

// The locale and the long-date flag matter only when format is null. For 5 March 2024, locale
// 0x0407 then gives "05.03.2024", or "Tuesday, 5. March 2024" with DATE_LONGDATE.
int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCTSTR format, LPTSTR buffer, int size) {
    const LocaleFormats& formats = FormatsOf(locale);
    return FormatInto(flags, date, format, buffer, size, app::DateTimeParts::kDate,
                      (flags & DATE_LONGDATE ? formats.longDates : formats.shortDates).front());
}

// With a null format, 13:05:09 gives "1:05:09 PM" in locale 0x0409 and "13:05:09" in 0x0407.
int GetTimeFormat(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCTSTR format, LPTSTR buffer, int size) {
    return FormatInto(flags, time, format, buffer, size, app::DateTimeParts::kTime, FormatsOf(locale).times.front());
}
