#include "platform/device_clock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <string>

#include "platform/device_root.h"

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

milliseconds ReadOffset(const fs::path& file) {
    std::ifstream in(file);
    long long ms = 0;
    if (in >> ms) return milliseconds(ms);
    return milliseconds(0);  // a damaged file leaves the host's time
}

}  // namespace

fs::path DeviceClockFile() { return DeviceRoot() / kClockFileName; }

milliseconds DeviceClockOffset() {
    const fs::path file = DeviceRootSetting() / kClockFileName;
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
    const fs::path file = DeviceClockFile();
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
    std::error_code ec;
    fs::rename(aside, file, ec);
    if (ec) {
        fs::remove(aside, ec);
        return false;
    }
    return true;
}

}  // namespace platform
