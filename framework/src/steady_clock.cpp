#include "framework/steady_clock.h"

#include "platform/clock.h"

std::int64_t SteadyNow() {
    const std::int64_t counter = platform::PerformanceCounter();
    const std::int64_t frequency = platform::PerformanceFrequency();
    // Split so that counter * 1e9 cannot overflow for large counter values.
    return (counter / frequency) * 1'000'000'000 + (counter % frequency) * 1'000'000'000 / frequency;
}
