/*
 * Reads CLOCK_MONOTONIC as nanoseconds, hence the fixed frequency of 1'000'000'000; TickCount
 * divides down to milliseconds and keeps the low 32 bits.
 */
#include "platform/clock.h"

#include <time.h>

namespace platform {

std::int64_t PerformanceCounter() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::int64_t PerformanceFrequency() { return 1'000'000'000; }

std::uint32_t TickCount() {
    return static_cast<std::uint32_t>(PerformanceCounter() / 1'000'000);
}

}  // namespace platform
