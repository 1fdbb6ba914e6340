#pragma once
// The printer's own clock. Like a real clock with its battery it belongs to
// the device, not to one program: it is kept as an offset from the host's
// clock in a file under the device root, so every program of the printer
// reads the same time, a restart keeps it, and it runs on while the printer
// is off. The host's clock is never changed.
//
//     platform::SetDeviceClock(someTime);          // from Clock Settings
//     auto now = platform::DeviceClockNow();       // someTime, and on
#include <chrono>
#include <filesystem>

namespace platform {

// The years the printer's clock shows (those Clock Settings offers). A kept
// clock outside them is damage: the host's time is read instead.
inline constexpr int kFirstClockYear = 1970;
inline constexpr int kLastClockYear = 2099;

// The time of the printer's clock: the host's until the clock is set.
std::chrono::system_clock::time_point DeviceClockNow();

// How far the printer's clock runs ahead of the host's (negative: behind).
std::chrono::milliseconds DeviceClockOffset();

// Sets the printer's clock to `now`; false when it cannot be kept or lies
// outside the years above, in which case the clock is unchanged.
bool SetDeviceClock(std::chrono::system_clock::time_point now);

// The file under the device root that keeps the clock.
std::filesystem::path DeviceClockFile();

}  // namespace platform
