#pragma once
// CTime: a point in time (seconds since 1970, UTC) read in local time, and
// CTimeSpan, the difference of two.
//
//   CTime now = CTime::GetCurrentTime();       // the printer's clock (locale.h)
//   CString stamp = now.Format(u"%Y-%m-%d %H:%M:%S");
#include <ctime>

#include "app/cstring.h"
#include "app/locale.h"
#include "app/win_types.h"

class CTimeSpan {
public:
    CTimeSpan() = default;
    explicit CTimeSpan(std::time_t seconds) : seconds_(seconds) {}
    CTimeSpan(LONG days, int hours, int minutes, int seconds)
        : seconds_(((std::time_t(days) * 24 + hours) * 60 + minutes) * 60 + seconds) {}

    std::time_t GetTotalSeconds() const { return seconds_; }
    std::time_t GetTotalMinutes() const { return seconds_ / 60; }
    std::time_t GetTotalHours() const { return seconds_ / 3600; }
    std::time_t GetDays() const { return seconds_ / 86400; }
    friend bool operator==(const CTimeSpan&, const CTimeSpan&) = default;
    friend auto operator<=>(const CTimeSpan&, const CTimeSpan&) = default;

private:
    std::time_t seconds_ = 0;
};

class CTime {
public:
    CTime() = default;
    explicit CTime(std::time_t time) : time_(time) {}
    // A local date and time; dst -1 lets the time zone decide.
    CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
    explicit CTime(const SYSTEMTIME& local, int dst = -1);

    static CTime GetCurrentTime();

    std::time_t GetTime() const { return time_; }
    int GetYear() const { return Local().tm_year + 1900; }
    int GetMonth() const { return Local().tm_mon + 1; }
    int GetDay() const { return Local().tm_mday; }
    int GetHour() const { return Local().tm_hour; }
    int GetMinute() const { return Local().tm_min; }
    int GetSecond() const { return Local().tm_sec; }
    int GetDayOfWeek() const { return Local().tm_wday + 1; }  // 1 = Sunday
    BOOL GetAsSystemTime(SYSTEMTIME& local) const;
    std::tm* GetLocalTm(std::tm* out) const;

    // The local time with the C library's strftime conversions (%Y %m %d %H
    // %M %S %I %p %A %a %B %b %y %j %c %x %X %%), in the C locale.
    CString Format(LPCTSTR format) const;

    friend bool operator==(const CTime&, const CTime&) = default;
    friend auto operator<=>(const CTime&, const CTime&) = default;
    friend CTimeSpan operator-(const CTime& a, const CTime& b) { return CTimeSpan(a.time_ - b.time_); }
    friend CTime operator+(const CTime& a, const CTimeSpan& b) { return CTime(a.time_ + b.GetTotalSeconds()); }
    friend CTime operator-(const CTime& a, const CTimeSpan& b) { return CTime(a.time_ - b.GetTotalSeconds()); }

private:
    std::tm Local() const;

    std::time_t time_ = 0;
};
