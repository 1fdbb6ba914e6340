#pragma once
// The monotonic clock of the platform, in the shape of a performance counter
// and its frequency, so that callers can turn ticks into any unit.
#include <cstdint>

namespace platform {

// Ticks of the monotonic clock since an arbitrary start (never goes back).
std::int64_t PerformanceCounter();

// Ticks per second of PerformanceCounter().
std::int64_t PerformanceFrequency();

// Milliseconds of the monotonic clock, wrapping at 2^32 like a tick count.
std::uint32_t TickCount();

}  // namespace platform
