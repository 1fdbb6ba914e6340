// CTime over the C library's local time.
#include "app/ctime.h"

#include <string>

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = dst;
    time_ = std::mktime(&local);
}

CTime::CTime(const SYSTEMTIME& local, int dst)
    : CTime(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond, dst) {}

CTime CTime::GetCurrentTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return CTime(now);
}

std::tm CTime::Local() const {
    std::tm local{};
    localtime_r(&time_, &local);
    return local;
}

std::tm* CTime::GetLocalTm(std::tm* out) const {
    if (out) *out = Local();
    return out;
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& local) const {
    std::tm t = Local();
    local = SYSTEMTIME{WORD(t.tm_year + 1900), WORD(t.tm_mon + 1), WORD(t.tm_wday), WORD(t.tm_mday),
                       WORD(t.tm_hour),        WORD(t.tm_min),     WORD(t.tm_sec),  0};
    return TRUE;
}

CString CTime::Format(LPCTSTR format) const {
    std::string pattern = app::ToUtf8(format ? std::u16string_view(format) : std::u16string_view());
    if (pattern.empty()) return CString();
    std::tm local = Local();
    // strftime gives 0 both for an empty result and for a buffer too small,
    // so the buffer grows up to a limit no sane format reaches.
    for (std::size_t size = 128; size <= 65536; size *= 4) {
        std::string out(size, '\0');
        std::size_t n = std::strftime(out.data(), out.size(), pattern.c_str(), &local);
        if (n > 0) return app::FromUtf8(std::string_view(out.data(), n));
    }
    return CString();
}
