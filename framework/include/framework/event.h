#pragma once
// Event-flag objects: a 32-bit word of flags that threads set, clear and wait
// on (any of some bits, all of some bits, or a predicate over the word, with
// or without a time-out in milliseconds). With the auto-reset switch set, a
// successful wait consumes what it waited for.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/live_counts.h"

class Event {
public:
    // Called with the flag word, under the event's lock: keep it quick and
    // never touch the same event from it.
    using Predicate = std::function<bool(std::uint32_t)>;

    explicit Event(bool autoReset) : autoReset_(autoReset) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    virtual ~Event() = default;

    // Until any of the bits is set or the time-out passed: the flag word, or 0.
    virtual std::uint32_t WaitFor(std::uint32_t bits, std::uint32_t timeoutMs) = 0;
    // Until any of the bits is set: the flag word at that moment.
    virtual std::uint32_t Wait(std::uint32_t bits) = 0;
    // Until the predicate holds or the time-out passed: whether it holds.
    virtual bool WaitUntilFor(const Predicate& predicate, std::uint32_t timeoutMs) = 0;
    // Until the predicate holds: the flag word at that moment.
    virtual std::uint32_t WaitUntil(const Predicate& predicate) = 0;
    // Until all of the bits are set or the time-out passed: whether they are.
    virtual bool WaitForAllFor(std::uint32_t bits, std::uint32_t timeoutMs) = 0;
    // Until all of the bits are set; always true.
    virtual bool WaitForAll(std::uint32_t bits) = 0;
    // Sets the bits and wakes every waiter (even when no bit changes).
    virtual void Set(std::uint32_t bits) = 0;
    // Clears the bits; wakes nobody.
    virtual void Clear(std::uint32_t bits) = 0;

    // A snapshot of the flag word read without the lock.
    std::uint32_t Flags() const { return flags_.load(); }
    bool AutoReset() const { return autoReset_; }

protected:
    // Written only under the implementation's lock.
    std::atomic<std::uint32_t> flags_{0};

private:
    const bool autoReset_;
    LiveCounter live_{LiveKind::Event};
};

// A new event-flag object (an AnyEvent over KorvelMutex and a condition
// variable for any lock).
std::unique_ptr<Event> MakeAnyEvent(bool autoReset);

// One flag bit (bit 1) of an event of its own.
class SimpleEvent {
public:
    explicit SimpleEvent(std::unique_ptr<Event> event) : event_(std::move(event)) {}

    void Signal() { event_->Set(1); }
    void ClearSignal() { event_->Clear(1); }
    // True when the signal came within the time-out.
    bool WaitSignalFor(std::uint32_t timeoutMs) { return event_->WaitFor(1, timeoutMs) != 0; }
    // Waits without time-out; always true.
    bool WaitSignal() {
        event_->Wait(1);
        return true;
    }
    std::uint32_t WaitUntil(Event::Predicate predicate) { return event_->WaitUntil(predicate); }

private:
    std::unique_ptr<Event> event_;
};

std::unique_ptr<SimpleEvent> MakeSimpleEvent(bool autoReset);
std::shared_ptr<SimpleEvent> MakeSharedSimpleEvent(bool autoReset);
