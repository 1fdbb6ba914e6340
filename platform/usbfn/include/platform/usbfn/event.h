#pragma once
// Wait objects of the operating system as the USB printer function and its
// listener use them: events with automatic or manual reset, a wait for the
// first of several events, and events found by name inside the process.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace platform::usbfn {

inline constexpr uint32_t kInfinite = 0xFFFFFFFFu;

class Event {
public:
    // An auto-reset event is consumed by the one wait that it releases.
    explicit Event(bool autoReset, bool initiallySignalled = false);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();
    bool IsSignalled() const;

private:
    friend int WaitForAny(std::initializer_list<Event*> events, uint32_t timeoutMs);
    const bool autoReset_;
    bool signalled_;
};

// Results of WaitForAny besides the index of the event that released it.
inline constexpr int kWaitTimedOut = -1;
inline constexpr int kWaitFailed = -2;

// Waits until one of the events is signalled and returns its index; when
// several are signalled the earliest in the list wins, and only that one is
// consumed if it resets automatically. A missing (null) event makes the wait
// fail at once, as a wait on an invalid handle does.
int WaitForAny(std::initializer_list<Event*> events, uint32_t timeoutMs = kInfinite);

// Creates the event of that name, or returns the one that already exists.
std::shared_ptr<Event> CreateNamedEvent(const std::string& name, bool autoReset);

// The living event of that name, or null when nobody has created it.
std::shared_ptr<Event> OpenNamedEvent(const std::string& name);

}  // namespace platform::usbfn
