// Local time with a settable offset, the default locale, the locale's format
// lists and the picture-format interpreter.
#include "app/locale.h"

#include <array>
#include <atomic>
#include <chrono>
#include <ctime>

namespace {

constexpr std::array<const char16_t*, 12> kMonths{u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                                  u"July",    u"August",   u"September", u"October", u"November", u"December"};
constexpr std::array<const char16_t*, 7> kDays{u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                               u"Thursday", u"Friday", u"Saturday"};

// Locale 1033's lists, first the default of each kind.
constexpr std::array<const char16_t*, 7> kShortDates{u"M/d/yyyy", u"M/d/yy",     u"MM/dd/yy", u"MM/dd/yyyy",
                                                     u"yy/MM/dd", u"yyyy-MM-dd", u"dd-MMM-yy"};
constexpr std::array<const char16_t*, 4> kLongDates{u"dddd, MMMM dd, yyyy", u"MMMM dd, yyyy", u"dddd, dd MMMM, yyyy",
                                                    u"dd MMMM, yyyy"};
constexpr std::array<const char16_t*, 4> kTimes{u"h:mm:ss tt", u"hh:mm:ss tt", u"H:mm:ss", u"HH:mm:ss"};

std::atomic<LCID> userLocale{kEnglishUnitedStates};
std::atomic<LCID> systemLocale{kEnglishUnitedStates};
// How far the printer's clock is ahead of the host's, in milliseconds.
std::atomic<long long> clockOffsetMs{0};

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDaysIn[month - 1];
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void Number(CString& out, int value, int digits) {
    CString text;
    text.Format(u"%0*d", digits, value);
    out += text;
}

long long HostNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The local time of an instant in milliseconds since 1970 (UTC).
SYSTEMTIME LocalFromMs(long long ms) {
    std::time_t seconds = std::time_t(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return SYSTEMTIME{WORD(local.tm_year + 1900), WORD(local.tm_mon + 1), WORD(local.tm_wday), WORD(local.tm_mday),
                      WORD(local.tm_hour),        WORD(local.tm_min),     WORD(local.tm_sec),  WORD(ms % 1000)};
}

int CopyResult(const CString& text, LPTSTR buffer, int size) {
    int needed = text.GetLength() + 1;
    if (size == 0) return needed;
    if (!buffer || size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy_n(text.GetString(), needed, buffer);
    return needed;
}

template <std::size_t N>
BOOL Enumerate(BOOL (*callback)(LPTSTR), const std::array<const char16_t*, N>& formats) {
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
    std::optional<CString> text = app::FormatDateTime(*when, format ? format : defaultFormat, parts);
    if (!text) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return CopyResult(*text, buffer, size);
}

}  // namespace

namespace app {

std::optional<SYSTEMTIME> Validated(const SYSTEMTIME& time) {
    if (time.wYear < 1601 || time.wYear > 30827 || time.wMonth < 1 || time.wMonth > 12 || time.wDay < 1 ||
        time.wDay > DaysInMonth(time.wYear, time.wMonth) || time.wHour > 23 || time.wMinute > 59 || time.wSecond > 59 ||
        time.wMilliseconds > 999) {
        return std::nullopt;
    }
    SYSTEMTIME out = time;
    long long days = DaysFromCivil(time.wYear, time.wMonth, time.wDay);
    out.wDayOfWeek = WORD(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return out;
}

std::optional<CString> FormatDateTime(const SYSTEMTIME& time, std::u16string_view format, DateTimeParts parts) {
    std::optional<SYSTEMTIME> valid = Validated(time);
    if (!valid) return std::nullopt;
    const SYSTEMTIME& t = *valid;
    const bool dates = parts != DateTimeParts::kTime;
    const bool times = parts != DateTimeParts::kDate;
    CString out;
    std::size_t i = 0;
    while (i < format.size()) {
        char16_t c = format[i];
        if (c == u'\'' && format.substr(i, 2) == u"''") {
            out += u'\'';  // '' is one apostrophe, in quotes or not
            i += 2;
            continue;
        }
        if (c == u'\'') {
            // Quoted text up to the next lone apostrophe.
            ++i;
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
            if (n == 1) Number(out, t.wYear % 100, 1);
            else if (n == 2) Number(out, t.wYear % 100, 2);
            else Number(out, t.wYear, 4);
        } else if (times && (c == u'h' || c == u'H')) {
            int hour = c == u'H' ? t.wHour : (t.wHour % 12 == 0 ? 12 : t.wHour % 12);
            Number(out, hour, n >= 2 ? 2 : 1);
        } else if (times && c == u'm') {
            Number(out, t.wMinute, n >= 2 ? 2 : 1);
        } else if (times && c == u's') {
            Number(out, t.wSecond, n >= 2 ? 2 : 1);
        } else if (times && c == u't') {
            const char16_t* marker = t.wHour < 12 ? u"AM" : u"PM";
            out += n == 1 ? CString(marker).Left(1) : CString(marker);
        } else {
            out += CString(c, n);
        }
    }
    return out;
}

}  // namespace app

void GetLocalTime(LPSYSTEMTIME time) {
    if (time) *time = LocalFromMs(HostNowMs() + clockOffsetMs.load());
}

BOOL SetLocalTime(const SYSTEMTIME* time) {
    std::optional<SYSTEMTIME> valid = time ? app::Validated(*time) : std::nullopt;
    if (!valid) {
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
    local.tm_isdst = -1;
    long long target = static_cast<long long>(std::mktime(&local)) * 1000 + valid->wMilliseconds;
    clockOffsetMs.store(target - HostNowMs());
    return TRUE;
}

LCID GetUserDefaultLCID() { return userLocale.load(); }
LCID GetSystemDefaultLCID() { return systemLocale.load(); }

BOOL SetUserDefaultLCID(LCID locale) {
    if (locale == 0 || locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT) return FALSE;
    userLocale.store(locale);
    return TRUE;
}

BOOL SetSystemDefaultLCID(LCID locale) {
    if (locale == 0 || locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT) return FALSE;
    systemLocale.store(locale);
    return TRUE;
}

BOOL EnumDateFormats(DATEFMT_ENUMPROC callback, LCID, DWORD flags) {
    return flags & DATE_LONGDATE ? Enumerate(callback, kLongDates) : Enumerate(callback, kShortDates);
}

BOOL EnumTimeFormats(TIMEFMT_ENUMPROC callback, LCID, DWORD) { return Enumerate(callback, kTimes); }

int GetDateFormat(LCID, DWORD flags, const SYSTEMTIME* date, LPCTSTR format, LPTSTR buffer, int size) {
    return FormatInto(flags, date, format, buffer, size, app::DateTimeParts::kDate,
                      flags & DATE_LONGDATE ? kLongDates[0] : kShortDates[0]);
}

int GetTimeFormat(LCID, DWORD flags, const SYSTEMTIME* time, LPCTSTR format, LPTSTR buffer, int size) {
    return FormatInto(flags, time, format, buffer, size, app::DateTimeParts::kTime, kTimes[0]);
}
