#pragma once
// Waiting in tests: every wait polls with a generous deadline; nothing
// asserts on how fast something happens.
#include <chrono>
#include <functional>

namespace testsupport {

using namespace std::chrono_literals;

// How long a test waits for what should come soon (sanitizers on a loaded
// machine are slow).
inline constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(90);

// Polls the condition until it holds or the patience runs out; whether it
// holds at the end.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience = kPatience);

}  // namespace testsupport
