#pragma once
// The one implementation of Event: the flag word guarded by a lock of type
// Lock, waiters blocked on a condition variable of type Condition. The
// runtime instantiates it with KorvelMutex and AnyLockCondition, a condition
// variable for any lock as boost::condition_variable_any is.
#include <boost/chrono/duration.hpp>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "framework/event.h"
#include "framework/korvel_mutex.h"
#include "framework/steady_clock.h"

// A condition variable that waits with any lock (here a KorvelMutex), as
// boost::condition_variable_any does, but wakes its waiters after leaving
// its inner lock: a waiter woken on the notifier's processor then runs on
// at once instead of waking only to wait for that lock (two more switches
// of the processor for every wake-up). A waiter takes the inner lock before
// it leaves the caller's lock, and a notifier takes it after changing what
// the waiter waits for, so no wake-up is lost in between.
class AnyLockCondition {
public:
    template <class Lock>
    void wait(Lock& lock) {
        std::unique_lock<std::mutex> inner(inner_);
        lock.unlock();
        condition_.wait(inner);
        inner.unlock();
        lock.lock();
    }
    template <class Lock>
    void wait_for(Lock& lock, boost::chrono::nanoseconds timeout) {
        std::unique_lock<std::mutex> inner(inner_);
        lock.unlock();
        condition_.wait_for(inner, std::chrono::nanoseconds(timeout.count()));
        inner.unlock();
        lock.lock();
    }
    void notify_all() {
        { std::lock_guard<std::mutex> hold(inner_); }
        condition_.notify_all();
    }

private:
    std::mutex inner_;
    std::condition_variable condition_;
};

template <class Lock, class Condition>
class AnyEvent final : public Event {
public:
    explicit AnyEvent(bool autoReset) : Event(autoReset) {}

    std::uint32_t WaitFor(std::uint32_t bits, std::uint32_t timeoutMs) override {
        std::uint32_t word = 0;
        const bool ok = WaitCore([bits](std::uint32_t f) { return (f & bits) != 0; }, bits, &timeoutMs, word);
        return ok ? word : 0;
    }
    std::uint32_t Wait(std::uint32_t bits) override {
        std::uint32_t word = 0;
        WaitCore([bits](std::uint32_t f) { return (f & bits) != 0; }, bits, nullptr, word);
        return word;
    }
    bool WaitUntilFor(const Predicate& predicate, std::uint32_t timeoutMs) override {
        std::uint32_t word = 0;
        return WaitCore(predicate, ~0u, &timeoutMs, word);
    }
    std::uint32_t WaitUntil(const Predicate& predicate) override {
        std::uint32_t word = 0;
        WaitCore(predicate, ~0u, nullptr, word);
        return word;
    }
    bool WaitForAllFor(std::uint32_t bits, std::uint32_t timeoutMs) override {
        std::uint32_t word = 0;
        return WaitCore([bits](std::uint32_t f) { return (f & bits) == bits; }, bits, &timeoutMs, word);
    }
    bool WaitForAll(std::uint32_t bits) override {
        std::uint32_t word = 0;
        WaitCore([bits](std::uint32_t f) { return (f & bits) == bits; }, bits, nullptr, word);
        return true;
    }
    void Set(std::uint32_t bits) override {
        {
            std::lock_guard<Lock> hold(lock_);
            flags_.store(flags_.load() | bits);
        }
        condition_.notify_all();
    }
    void Clear(std::uint32_t bits) override {
        std::lock_guard<Lock> hold(lock_);
        flags_.store(flags_.load() & ~bits);
    }

private:
    // Waits for the condition, with a deadline when timeoutMs is given. On
    // success with auto-reset, clears `consumed` from the word. `word` gets
    // the flag word seen by the last evaluation, before any consumption.
    template <class Condition_>
    bool WaitCore(const Condition_& condition, std::uint32_t consumed, const std::uint32_t* timeoutMs,
                  std::uint32_t& word) {
        std::unique_lock<Lock> hold(lock_);
        const std::int64_t deadline = timeoutMs ? SteadyNow() + std::int64_t(*timeoutMs) * 1'000'000 : 0;
        bool holds = condition(word = flags_.load());
        while (!holds) {
            if (!timeoutMs) {
                condition_.wait(hold);
            } else {
                const std::int64_t left = deadline - SteadyNow();
                if (left <= 0) break;
                condition_.wait_for(hold, boost::chrono::nanoseconds(left));
            }
            holds = condition(word = flags_.load());
        }
        if (holds && AutoReset()) flags_.store(word & ~consumed);
        return holds;
    }

    Lock lock_;
    Condition condition_;
};

using KorvelEvent = AnyEvent<KorvelMutex, AnyLockCondition>;
