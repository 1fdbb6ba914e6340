#pragma once
// Local time, the default locale and the formatting of dates and times with
// a locale's picture formats:
//
//   d dd ddd dddd     day: 5, 05, Fri, Friday
//   M MM MMM MMMM     month: 3, 03, Mar, March
//   y yy yyyy         year: 7, 07, 2007
//   h hh H HH         hour, 12-hour (1-12) or 24-hour (0-23)
//   m mm s ss         minute, second
//   t tt              A/P, AM/PM
//   'text'            copied as it is ('' is one apostrophe)
//
// GetDateFormat reads only the date pictures and GetTimeFormat only the time
// pictures; other characters are copied. app::FormatDateTime reads both, for
// the combined formats ("MM/dd/yy' 'HH:mm").
//
// Every locale id is accepted as the default. The locales of the printer's
// languages have format lists of their own; any other locale has those of
// 1033 (English, United States). Names of days and months are English in
// every locale: the user interface translates them where it shows them.
#include <optional>
#include <string>
#include <string_view>

#include "app/cstring.h"
#include "app/last_error.h"
#include "app/win_types.h"

using LCID = DWORD;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr LCID kEnglishUnitedStates = 0x0409;  // 1033

constexpr DWORD DATE_SHORTDATE = 0x1;
constexpr DWORD DATE_LONGDATE = 0x2;

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;      // 1-12
    WORD wDayOfWeek = 0;  // 0 = Sunday
    WORD wDay = 0;        // 1-31
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// The local time of the printer's clock: the host's, moved by SetLocalTime.
void GetLocalTime(LPSYSTEMTIME time);
// Sets the printer's clock, for every program of the printer and over a
// restart (the host's clock is never changed); the time runs on from there.
// FALSE for an invalid time, one outside the years the clock shows
// (platform::kFirstClockYear to kLastClockYear) or a clock that cannot be kept.
BOOL SetLocalTime(const SYSTEMTIME* time);

LCID GetUserDefaultLCID();
LCID GetSystemDefaultLCID();
// The default locale for this process; 0 and the "default" ids are refused.
BOOL SetUserDefaultLCID(LCID locale);
BOOL SetSystemDefaultLCID(LCID locale);

// Calls `callback` with each of the locale's short (DATE_SHORTDATE) or long
// (DATE_LONGDATE) date formats, or its time formats, until it returns FALSE.
using DATEFMT_ENUMPROC = BOOL (*)(LPTSTR format);
using TIMEFMT_ENUMPROC = BOOL (*)(LPTSTR format);
BOOL EnumDateFormats(DATEFMT_ENUMPROC callback, LCID locale, DWORD flags);
BOOL EnumTimeFormats(TIMEFMT_ENUMPROC callback, LCID locale, DWORD flags);

// Formats the date (null: now) with `format`, or with the locale's first
// short or long format when `format` is null. Writes at most `size`
// characters with the terminator and returns that count; size 0 asks for
// the count. 0 with the last error set when the buffer is too small
// (ERROR_INSUFFICIENT_BUFFER) or the date invalid (ERROR_INVALID_PARAMETER).
int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCTSTR format, LPTSTR buffer, int size);
int GetTimeFormat(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCTSTR format, LPTSTR buffer, int size);

namespace app {

enum class DateTimeParts { kDate, kTime, kBoth };

// The time rendered with a picture format; empty when the time is invalid.
std::optional<CString> FormatDateTime(const SYSTEMTIME& time, std::u16string_view format,
                                      DateTimeParts parts = DateTimeParts::kBoth);

// A SYSTEMTIME checked for range (month 1-12, day within the month, hour
// 0-23, ...), with its day of the week filled in.
std::optional<SYSTEMTIME> Validated(const SYSTEMTIME& time);

}  // namespace app
