/*
 * Polls a condition about every 10 ms on the steady clock, so wall-clock changes cannot stretch or
 * cut the wait.
 */
#include "testsupport/waiting.h"

#include <thread>

namespace testsupport {

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(10ms);
    }
    // One last check after the deadline, so zero patience still tests the condition once.
    return condition();
}

}  // namespace testsupport
