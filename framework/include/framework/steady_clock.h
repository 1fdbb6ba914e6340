#pragma once
#include <cstdint>

// Monotonic time in nanoseconds; its zero means nothing outside the process.
// Every timed wait of the runtime computes its deadline from it.
std::int64_t SteadyNow();
