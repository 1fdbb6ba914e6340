#include "platform/device_clock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

#include "platform/debug_output.h"
#include "platform/device_root.h"
#include "platform/whole_file.h"

namespace fs = std::filesystem;
using namespace std::chrono;

namespace platform {
namespace {

// The file holds one line: the milliseconds the printer's clock runs ahead.
constexpr const char* kClockFileName = "clock";

// The offset last read, with what identifies the file it came from, so that
// a program reads the file again only when another one has set the clock.
struct Cached {
    fs::path file;
    dev_t device = 0;
    ino_t inode = 0;
    timespec written{};
    bool present = false;
    milliseconds offset{0};
};
std::mutex cacheLock;
Cached cache;

bool SameFile(const Cached& c, const fs::path& file, const struct stat* st) {
    if (c.file != file) return false;
    if (!st) return !c.present;
    return c.present && c.device == st->st_dev && c.inode == st->st_ino && c.written.tv_sec == st->st_mtim.tv_sec &&
           c.written.tv_nsec == st->st_mtim.tv_nsec;
}

// The file holds one short line; anything longer is damage.
constexpr std::uintmax_t kMostClockFileBytes = 64;

// The start of a year on the host's local time, as the picker sets it.
milliseconds StartOfYear(int year) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mday = 1;
    local.tm_isdst = -1;
    return milliseconds(std::int64_t(std::mktime(&local)) * 1000);
}

// Whether the clock `offset` ahead of the host's `hostNow` lies within the
// years it can show. Compared as differences of times that are all near
// now, so that no offset, however far, overflows.
bool ShowsAYearOffered(milliseconds offset, milliseconds hostNow) {
    return offset >= StartOfYear(kFirstClockYear) - hostNow && offset < StartOfYear(kLastClockYear + 1) - hostNow;
}

milliseconds HostNow() { return duration_cast<milliseconds>(system_clock::now().time_since_epoch()); }

// A damaged file (no number, no regular file, a clock outside the years it
// can show) leaves the host's time, said once for each time it is found.
milliseconds ReadOffset(const fs::path& file) {
    std::string text, why;
    long long ms = 0;
    if (!ReadWholeFile(file, text, &why, kMostClockFileBytes)) {
        DebugOutput("the clock " + file.string() + " is damaged (" + why + "); the host's time is used\n");
    } else if (!(std::istringstream(text) >> ms)) {
        DebugOutput("the clock " + file.string() + " is damaged (it holds no number); the host's time is used\n");
    } else if (!ShowsAYearOffered(milliseconds(ms), HostNow())) {
        DebugOutput("the clock " + file.string() + " is damaged (it runs " + std::to_string(ms) +
                    " ms from the host's time, outside the years " + std::to_string(kFirstClockYear) + " to " +
                    std::to_string(kLastClockYear) + "); the host's time is used\n");
    } else {
        return milliseconds(ms);
    }
    return milliseconds(0);
}

}  // namespace

fs::path DeviceClockFile() { return DeviceRootSetting() / kClockFileName; }

milliseconds DeviceClockOffset() {
    const fs::path file = DeviceClockFile();
    struct stat st{};
    const bool present = ::stat(file.c_str(), &st) == 0;
    std::lock_guard hold(cacheLock);
    if (!SameFile(cache, file, present ? &st : nullptr)) {
        cache = Cached{file, present ? st.st_dev : 0, present ? st.st_ino : 0, present ? st.st_mtim : timespec{}, present,
                       present ? ReadOffset(file) : milliseconds(0)};
    }
    return cache.offset;
}

system_clock::time_point DeviceClockNow() {
    return time_point_cast<system_clock::duration>(system_clock::now() + DeviceClockOffset());
}

bool SetDeviceClock(system_clock::time_point now) {
    // Rounded up, so the clock never reads a moment before the time set.
    const auto offset = ceil<milliseconds>(now - system_clock::now());
    if (!ShowsAYearOffered(offset, HostNow())) return false;
    const fs::path file = DeviceClockFile();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Written aside and renamed over, so a program reading meanwhile sees
    // the old clock or the new one, never half a line.
    const fs::path aside = file.string() + ".new." + std::to_string(::getpid());
    {
        std::ofstream out(aside, std::ios::trunc);
        out << offset.count() << '\n';
        if (!out.flush()) {
            std::error_code ec;
            fs::remove(aside, ec);
            return false;
        }
    }
    fs::rename(aside, file, ec);
    if (ec) {
        fs::remove(aside, ec);
        return false;
    }
    return true;
}

}  // namespace platform
