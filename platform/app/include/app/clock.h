#pragma once
// The clock that timers, Sleep and every timed wait of the user interface
// run on: the real monotonic clock, or a simulated one whose time moves only
// when told (tests and scripted screens). Waits go through the clock so that
// a simulated clock can wake exactly the waiters whose time has come, and
// can tell when every worker thread is waiting (nothing would happen without
// time moving on).
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace app {

// A mutex and the condition that a waiting thread sleeps on.
struct WaitSync {
    std::mutex mutex;
    std::condition_variable cv;
};

class Clock {
public:
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

    virtual ~Clock() = default;
    // Milliseconds since the clock began.
    virtual std::int64_t Now() const = 0;
    // With `lock` held on sync.mutex: sleeps until sync.cv is notified or the
    // clock reaches `deadline` (kNever: no deadline). May return early; the
    // caller checks its own condition again.
    virtual void WaitUntil(const std::shared_ptr<WaitSync>& sync, std::unique_lock<std::mutex>& lock,
                           std::int64_t deadline) = 0;
    // Worker accounting, meaningful on the simulated clock only: a worker
    // counts as busy from its start to its end except while it waits.
    virtual void WorkerStarted() {}
    virtual void WorkerEnded() {}
    virtual void WorkerBlocked() {}
    virtual void WorkerResumed() {}
};

class RealClock : public Clock {
public:
    RealClock();
    std::int64_t Now() const override;
    void WaitUntil(const std::shared_ptr<WaitSync>& sync, std::unique_lock<std::mutex>& lock,
                   std::int64_t deadline) override;

private:
    std::int64_t start_;
};

class SimulatedClock : public Clock {
public:
    std::int64_t Now() const override;
    void WaitUntil(const std::shared_ptr<WaitSync>& sync, std::unique_lock<std::mutex>& lock,
                   std::int64_t deadline) override;
    void WorkerStarted() override;
    void WorkerEnded() override;
    void WorkerBlocked() override;
    void WorkerResumed() override;

    // Moves time on and wakes every waiter whose deadline has come.
    void Advance(std::int64_t ms);
    void AdvanceTo(std::int64_t time);
    // The earliest deadline any thread waits for.
    std::optional<std::int64_t> NextWakeup() const;
    // Workers that are running rather than waiting.
    int BusyWorkers() const;
    // `sync` is notified whenever the count of busy workers drops, so a
    // thread waiting for the workers to settle can sleep on its own sync.
    void WatchWorkers(const std::shared_ptr<WaitSync>& sync);
    void UnwatchWorkers(const std::shared_ptr<WaitSync>& sync);

private:
    struct Waiter {
        std::shared_ptr<WaitSync> sync;
        std::int64_t deadline;
        bool worker;
        bool woken = false;
    };
    std::vector<std::shared_ptr<WaitSync>> Watchers() const;
    static void Notify(const std::vector<std::shared_ptr<WaitSync>>& syncs, const WaitSync* held);

    mutable std::mutex mutex_;
    std::int64_t now_ = 0;
    int busy_ = 0;
    std::vector<std::shared_ptr<Waiter>> waiters_;
    std::vector<std::weak_ptr<WaitSync>> watchers_;
};

// The process's clock; real until a test or a scripted screen installs a
// simulated one (before any window or worker exists).
std::shared_ptr<Clock> CurrentClock();
void UseClock(std::shared_ptr<Clock> clock);
// Changes each time UseClock is called.
std::uint64_t ClockGeneration();
// The current clock when it is simulated, else null.
std::shared_ptr<SimulatedClock> CurrentSimulatedClock();

// Whether this thread is a worker counted by the clock.
bool IsCountedWorker();
void SetCountedWorker(bool counted);

// Sleeps on the process clock. On a thread with a message queue the sleep
// serves messages sent to the thread's windows from other threads.
void SleepOnClock(std::uint32_t ms);

}  // namespace app
