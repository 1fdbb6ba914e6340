#pragma once
// Operating-system wait handles: events that a thread can wait on together
// with other descriptors (folder notifications, sockets).
#include <cstdint>
#include <span>

namespace platform {

// An event with automatic reset: Set makes it signalled until one wait on it
// is served and Consume is called.
class WaitableEvent {
public:
    WaitableEvent();
    WaitableEvent(const WaitableEvent&) = delete;
    WaitableEvent& operator=(const WaitableEvent&) = delete;
    ~WaitableEvent();

    void Set();
    // Makes it unsignalled; true when it was signalled.
    bool Consume();
    // The descriptor that is readable while the event is signalled.
    int Handle() const { return fd_; }

private:
    int fd_;
};

constexpr int kWaitTimeout = -1;
constexpr int kWaitFailed = -2;

// Waits until one of the descriptors is readable and returns its index; when
// several are, the lowest index wins. timeoutMs < 0 waits without limit.
// kWaitTimeout after the time-out, kWaitFailed when the wait itself fails.
int WaitForAny(std::span<const int> handles, int timeoutMs = -1);

}  // namespace platform
