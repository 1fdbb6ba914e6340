/*
 * Provides an event backed by an eventfd and a wait over several descriptors, so events and
 * sockets can be waited for together. Waiting does not reset an event; Consume does.
 */
#include "platform/wait.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

#include "platform/clock.h"
#include "platform/last_error.h"

namespace platform {

WaitableEvent::WaitableEvent() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (fd_ < 0) throw std::runtime_error("cannot create an event: out of descriptors");
}

WaitableEvent::~WaitableEvent() { ::close(fd_); }

void WaitableEvent::Set() {
    const std::uint64_t one = 1;
    while (::write(fd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

// Reading sets the counter back to zero, so several calls of Set are taken by one Consume. The
// descriptor does not block: with nothing set the result is false.
bool WaitableEvent::Consume() {
    std::uint64_t value = 0;
    ssize_t n;
    do {
        n = ::read(fd_, &value, sizeof value);
    } while (n < 0 && errno == EINTR);
    return n == sizeof value && value > 0;
}

// Returns the index of the first ready handle in the order given. A negative timeout waits without
// limit.
int WaitForAny(std::span<const int> handles, int timeoutMs) {
    std::vector<pollfd> polls;
    for (int fd : handles) polls.push_back({fd, POLLIN, 0});
    const std::int64_t deadline = PerformanceCounter() + std::int64_t(timeoutMs) * 1'000'000;
    for (;;) {
        int wait = timeoutMs;
        if (timeoutMs >= 0) {
            const std::int64_t left = deadline - PerformanceCounter();
            // Rounded up to whole milliseconds: 1 ns left waits 1 ms, where rounding down would
            // poll with 0 and time out early.
            wait = left <= 0 ? 0 : static_cast<int>((left + 999'999) / 1'000'000);
        }
        const int rc = ::poll(polls.data(), polls.size(), wait);
        // The time left is worked out again, so signals do not lengthen the wait.
        if (rc < 0 && errno == EINTR) continue;
        if (rc < 0) {
            SetLastErrorFromErrno();
            return kWaitFailed;
        }
        if (rc == 0) return kWaitTimeout;
        // Any event counts, including the hang-up and error that poll reports unasked.
        for (std::size_t i = 0; i < polls.size(); ++i)
            if (polls[i].revents != 0) return static_cast<int>(i);
    }
}

}  // namespace platform
