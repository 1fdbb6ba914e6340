#pragma once
// The message queue of one user-interface thread, apart from any window or
// screen. It hands messages out in this order:
//   1. messages sent from other threads are served (through the sent-message
//      handler) before anything is returned, and inside every wait;
//   2. posted messages, oldest first;
//   3. input (mouse and keys), oldest first;
//   4. WM_QUIT once PostQuit was called and nothing of the above is left;
//   5. WM_PAINT for the window the paint source names, while it names one;
//   6. WM_TIMER for the timer due longest, one per due timer however many
//      periods it missed; a killed timer never fires.
// Posting and sending work from any thread; everything else belongs to the
// owning thread.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <optional>
#include <utility>

#include "app/clock.h"
#include "app/messages.h"

namespace app {

class MessageQueue {
public:
    using Handler = std::function<LRESULT(const MSG&)>;
    using PaintSource = std::function<HWND()>;
    // Runs when the queue is about to wait; true when it did something that
    // may have made messages (the queue then looks again before waiting).
    using IdleHook = std::function<bool()>;

    explicit MessageQueue(std::shared_ptr<Clock> clock);
    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // --- any thread ---
    void Post(const MSG& msg);
    void PostInput(const MSG& msg);
    void PostQuit(int exitCode);
    // Hands the message to this queue's owner and waits for its answer,
    // serving the messages sent to `caller` (the calling thread's own queue)
    // meanwhile. 0 when the queue is closed or closes before answering.
    LRESULT SendFrom(MessageQueue& caller, const MSG& msg);
    // Answers every waiting sender with 0 and refuses later sends (the
    // owning thread is ending).
    void Close();

    // --- owning thread ---
    void SetSentHandler(Handler handler) { sentHandler_ = std::move(handler); }
    void SetPaintSource(PaintSource source) { paintSource_ = std::move(source); }
    void SetIdleHook(IdleHook hook) { idleHook_ = std::move(hook); }
    IdleHook TakeIdleHook() { return std::exchange(idleHook_, nullptr); }
    // Runs when this thread, busy with long work (a job being composed),
    // looks for messages without waiting: the screen reads the input made
    // meanwhile and shows what changed, so the input reaches the windows
    // as they are now instead of those that stand once the work is done.
    void SetBusyHook(IdleHook hook) { busyHook_ = std::move(hook); }
    // Gives the busy hook its turn; true when it did something.
    bool PollWhileBusy() { return busyHook_ && busyHook_(); }
    // Runs each time the queue is about to wait, after the idle hook.
    void SetIdleTask(std::function<void()> task) { idleTask_ = std::move(task); }
    // While set, waits last at most this long (a back end that must poll).
    void SetWaitLimit(std::optional<std::int64_t> ms) { waitLimit_ = ms; }

    // A periodic timer; setting an existing one restarts its period. A
    // time-out timer counts how long the screen is left alone (the sleep
    // time-out), which a screen that settles does not wait for.
    void SetTimer(HWND hwnd, UINT_PTR id, UINT periodMs, bool timeOut = false);
    bool KillTimer(HWND hwnd, UINT_PTR id);
    void KillTimers(HWND hwnd);
    // When the next timer is due; without time-out timers when told.
    std::optional<std::int64_t> NextTimerDue(bool withTimeOuts = true) const;

    // The next message for `hwnd` (null: any) in [first, last] (0, 0: any),
    // without waiting. WM_PAINT stays until its window is painted; a timer
    // taken restarts its period.
    bool Peek(MSG& msg, HWND hwnd, UINT first, UINT last, bool remove);
    // Waits for the next message; false when it is WM_QUIT.
    bool Get(MSG& msg, HWND hwnd, UINT first, UINT last);
    // Drops posted and input messages in [first, last].
    void Flush(UINT first, UINT last);
    // Serves the calls other threads have sent; true when there were any.
    bool ServeSent();
    // Waits `ms` on the clock, serving sent calls meanwhile.
    void SleepFor(std::int64_t ms);
    // Something other than paint and timers waits (posted, input, quit, sent).
    bool HasQueued() const;
    // Serves sent calls until no worker of the simulated clock is busy.
    void AwaitWorkers();

    Clock& GetClock() const { return *clock_; }
    const std::shared_ptr<Clock>& ClockPtr() const { return clock_; }
    void RebindClock(std::shared_ptr<Clock> clock);
    DWORD ThreadId() const { return threadId_; }
    std::uint32_t Time() const { return std::uint32_t(clock_->Now()); }

    struct SentCall;

private:
    struct Timer {
        std::int64_t period;
        std::int64_t due;
        bool timeOut = false;
    };
    static bool Matches(const MSG& msg, HWND hwnd, UINT first, UINT last);
    bool TakeFrom(std::deque<MSG>& from, MSG& msg, HWND hwnd, UINT first, UINT last, bool remove);
    bool TakeTimer(MSG& msg, HWND hwnd, UINT first, UINT last, bool remove);
    bool HasQueuedLocked() const;
    void Complete(SentCall& call, LRESULT result);
    // Waits on this queue until `done`, serving sent calls as they come.
    void ServeUntil(const std::function<bool()>& done, const std::function<void(std::unique_lock<std::mutex>&)>& wait);

    std::shared_ptr<Clock> clock_;
    std::shared_ptr<WaitSync> sync_;
    DWORD threadId_;
    // Guarded by sync_->mutex.
    std::deque<MSG> posted_;
    std::deque<MSG> input_;
    std::deque<std::shared_ptr<SentCall>> sent_;
    std::optional<int> quit_;
    bool closed_ = false;
    // Owner thread only.
    std::map<std::pair<HWND, UINT_PTR>, Timer> timers_;
    Handler sentHandler_;
    PaintSource paintSource_;
    IdleHook idleHook_;
    IdleHook busyHook_;
    std::function<void()> idleTask_;
    std::optional<std::int64_t> waitLimit_;
};

// This thread's queue, made on first use with the process clock.
MessageQueue& ThisThreadQueue();
// This thread's queue if it has one.
MessageQueue* ThisThreadQueueIfAny();
// The queue of a thread by id, if it still exists.
std::shared_ptr<MessageQueue> QueueOfThread(DWORD threadId);
// Connects a new thread queue to the windows: sent calls reach window
// procedures, windows needing paint make WM_PAINT (defined by the window
// layer).
void InstallWindowHooks(MessageQueue& queue);

}  // namespace app
