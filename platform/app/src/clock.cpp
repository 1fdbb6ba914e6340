// The real and the simulated clock, and the process's choice between them.
#include "app/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/clock.h"

namespace app {
namespace {

// Gives the process one current clock, real by default, and implements a simulated clock whose
// time moves only through Advance and AdvanceTo. A thread waiting on the simulated clock registers
// a deadline and then sleeps on its own condition variable until an advance reaches the deadline
// or something else notifies it. The same mutex_ guards the waiters and busy_, the count of
// running workers, and watchers are told when that count falls to zero. Notifications go out only
// after mutex_ is released, because WaitUntil takes mutex_ while holding a sync mutex, and the
// opposite order could deadlock.
std::mutex g_clockMutex;
// Returns a reference to the shared slot itself, so callers hold g_clockMutex for as long as they
// use it.
std::shared_ptr<Clock>& ClockSlot() {
    static std::shared_ptr<Clock> clock = std::make_shared<RealClock>();
    return clock;
}

// WaitUntil reads this on the waiting thread and stores it in the Waiter, because Advance runs on
// another thread and could not read it there.
thread_local bool t_countedWorker = false;
std::atomic<std::uint64_t> g_clockGeneration{1};

}  // namespace

// Now() subtracts this start, so a new RealClock counts from about 0 in the milliseconds that
// WaitUntil passes to wait_for.
RealClock::RealClock() : start_(platform::PerformanceCounter() / 1'000'000) {}

std::int64_t RealClock::Now() const { return platform::PerformanceCounter() / 1'000'000 - start_; }

void RealClock::WaitUntil(const std::shared_ptr<WaitSync>& sync, std::unique_lock<std::mutex>& lock,
                          std::int64_t deadline) {
    // kNever waits without a timeout. A return from here or from wait_for doesn't prove that the
    // deadline passed, so the caller has to check its own condition again.
    if (deadline == kNever) {
        sync->cv.wait(lock);
        return;
    }
    const auto left = deadline - Now();
    if (left <= 0) return;
    sync->cv.wait_for(lock, std::chrono::milliseconds(left));
}

std::int64_t SimulatedClock::Now() const {
    std::lock_guard guard(mutex_);
    return now_;
}

void SimulatedClock::WaitUntil(const std::shared_ptr<WaitSync>& sync, std::unique_lock<std::mutex>& lock,
                               std::int64_t deadline) {
    // Shared, because the due list in AdvanceTo may still hold this waiter after it has been
    // erased from waiters_.
    auto waiter = std::make_shared<Waiter>(Waiter{sync, deadline, IsCountedWorker()});
    std::vector<std::shared_ptr<WaitSync>> watchers;
    {
        std::lock_guard guard(mutex_);
        if (deadline <= now_) return;
        waiters_.push_back(waiter);
        // A worker going to sleep no longer counts as busy. The watchers are collected in the same
        // critical section that brings the count to zero, and are notified once it ends.
        if (waiter->worker && --busy_ == 0) watchers = Watchers();
    }
    // The caller's lock already holds this sync's mutex, so Notify must not lock it a second time.
    Notify(watchers, sync.get());
    // Advance notifies while holding sync.mutex, so the wake cannot slip in
    // between the registration above and this wait.
    sync->cv.wait(lock);
    std::lock_guard guard(mutex_);
    std::erase(waiters_, waiter);
    // A waiter woken by Advance was counted busy again by Advance itself, so
    // that nobody sees the workers settled before it runs.
    if (waiter->worker && !waiter->woken) ++busy_;
}

void SimulatedClock::Advance(std::int64_t ms) { AdvanceTo(Now() + ms); }

void SimulatedClock::AdvanceTo(std::int64_t time) {
    std::vector<std::shared_ptr<Waiter>> due;
    {
        std::lock_guard guard(mutex_);
        // Time never runs backwards: AdvanceTo(50) at time 80 leaves now_ at 80.
        now_ = std::max(now_, time);
        for (auto& waiter : waiters_) {
            if (waiter->woken || waiter->deadline > now_) continue;
            // The flag keeps a second advance from counting the same worker busy twice before its
            // thread has run and left waiters_.
            waiter->woken = true;
            if (waiter->worker) ++busy_;
            due.push_back(waiter);
        }
    }
    std::vector<std::shared_ptr<WaitSync>> syncs;
    for (auto& waiter : due) syncs.push_back(waiter->sync);
    Notify(syncs, nullptr);
}

// Earliest deadline among waiters that are still asleep. It is empty when there are none or they
// all wait for kNever.
std::optional<std::int64_t> SimulatedClock::NextWakeup() const {
    std::lock_guard guard(mutex_);
    std::optional<std::int64_t> next;
    for (const auto& waiter : waiters_)
        if (!waiter->woken && waiter->deadline != kNever && (!next || waiter->deadline < *next))
            next = waiter->deadline;
    return next;
}

void SimulatedClock::WorkerStarted() {
    std::lock_guard guard(mutex_);
    ++busy_;
}

void SimulatedClock::WorkerEnded() { WorkerBlocked(); }

void SimulatedClock::WorkerBlocked() {
    std::vector<std::shared_ptr<WaitSync>> watchers;
    {
        std::lock_guard guard(mutex_);
        if (--busy_ == 0) watchers = Watchers();
    }
    Notify(watchers, nullptr);
}

void SimulatedClock::WorkerResumed() { WorkerStarted(); }

int SimulatedClock::BusyWorkers() const {
    std::lock_guard guard(mutex_);
    return busy_;
}

void SimulatedClock::WatchWorkers(const std::shared_ptr<WaitSync>& sync) {
    std::lock_guard guard(mutex_);
    watchers_.push_back(sync);
}

void SimulatedClock::UnwatchWorkers(const std::shared_ptr<WaitSync>& sync) {
    std::lock_guard guard(mutex_);
    // Also drops watchers whose sync has already been destroyed.
    std::erase_if(watchers_, [&](const auto& w) { return w.expired() || w.lock() == sync; });
}

// The caller must hold mutex_. The strong pointers returned keep each sync alive until Notify has
// finished with it.
std::vector<std::shared_ptr<WaitSync>> SimulatedClock::Watchers() const {
    std::vector<std::shared_ptr<WaitSync>> watchers;
    for (const auto& weak : watchers_)
        if (auto sync = weak.lock()) watchers.push_back(std::move(sync));
    return watchers;
}

// Each watcher is notified under its own mutex, so that a watcher between
// its check of the count and its wait cannot miss the news.
void SimulatedClock::Notify(const std::vector<std::shared_ptr<WaitSync>>& syncs, const WaitSync* held) {
    for (const auto& sync : syncs) {
        if (sync.get() == held) {
            sync->cv.notify_all();
            continue;
        }
        std::lock_guard guard(sync->mutex);
        sync->cv.notify_all();
    }
}

std::shared_ptr<Clock> CurrentClock() {
    std::lock_guard guard(g_clockMutex);
    return ClockSlot();
}

// A null clock installs a fresh RealClock. The generation rises on every call, even if the same
// clock is set again.
void UseClock(std::shared_ptr<Clock> clock) {
    std::lock_guard guard(g_clockMutex);
    ClockSlot() = clock ? std::move(clock) : std::make_shared<RealClock>();
    ++g_clockGeneration;
}

std::uint64_t ClockGeneration() { return g_clockGeneration; }

std::shared_ptr<SimulatedClock> CurrentSimulatedClock() {
    return std::dynamic_pointer_cast<SimulatedClock>(CurrentClock());
}

bool IsCountedWorker() { return t_countedWorker; }
void SetCountedWorker(bool counted) { t_countedWorker = counted; }

}  // namespace app
