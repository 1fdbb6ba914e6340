/*
 * Serves a single kind of power request, a reset without a state name, by logging a line under the
 * device root and then ending the process with _exit, so success never returns to the caller. The
 * request is checked first, then the paths, then the refusal marker, and the log is opened last,
 * so a request declined by these checks leaves no trace in it.
 */
#include "platform/power.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/debug_output.h"
#include "platform/device_root.h"
#include "platform/last_error.h"

namespace fs = std::filesystem;

namespace platform::power {
namespace {

// Appends the line and makes it durable before the process ends.
bool Record(const fs::path& file, const std::string& line) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A short write counts as a failure too.
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return written && synced;
}

}  // namespace

std::uint32_t SetSystemPowerState(std::optional<std::string_view> stateName, std::uint32_t state,
                                  std::uint32_t options) {
    if (stateName || state != kPowerStateReset) {
        SetLastError(kErrorNotSupported);
        return kErrorNotSupported;
    }
    fs::path log;
    fs::path refusal;
    try {
        log = ResolveDevicePath("\\System\\PowerRequests.log");
        refusal = ResolveDevicePath("\\System\\RefuseReset");
    } catch (const std::exception&) {
        SetLastError(kErrorPathNotFound);
        return kErrorPathNotFound;
    }
    std::error_code ec;
    // Only the marker's existence counts, not its content. If the lookup itself fails, exists
    // gives false and the reset goes ahead.
    if (fs::exists(refusal, ec)) {
        SetLastError(kErrorAccessDenied);
        return kErrorAccessDenied;
    }
    const char* image = std::getenv("PRINTER_PROCESS_IMAGE");
    const std::string line = std::string("reset forced=") + ((options & kPowerForce) ? "1" : "0") +
                             " image=" + (image ? image : "") + " pid=" + std::to_string(::getpid()) + "\n";
    if (!Record(log, line)) {
        const std::uint32_t error = SetLastErrorFromErrno();
        // A zero code would read as success, so the write fault replaces it.
        return error ? error : kErrorWriteFault;
    }
    DebugOutput("Power manager: reset requested; the process ends here as at a reset\r\n");
    ::_exit(kResetExitStatus);
}

}  // namespace platform::power
