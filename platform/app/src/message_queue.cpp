// The per-thread message queue: posted, input and sent messages, the quit
// flag, synthesised paint and timer messages, and waits on the clock.
#include "app/message_queue.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

namespace app {

// One message sent between threads, shared by sender and receiver so that it outlives whichever
// lets go first. Complete writes result and done together under the sender's mutex, so a sender
// that sees done also sees the result.
struct MessageQueue::SentCall {
    MSG msg;
    std::shared_ptr<WaitSync> callerSync;
    std::shared_ptr<Clock> clock;
    bool callerCounted = false;
    LRESULT result = 0;
    bool done = false;  // guarded by callerSync->mutex
};

namespace {

// Ids start at 1, leaving 0 to mean that a thread has none yet.
std::atomic<DWORD> g_nextThreadId{1};
thread_local DWORD t_threadId = 0;

DWORD CurrentThreadId() {
    if (t_threadId == 0) t_threadId = g_nextThreadId++;
    return t_threadId;
}

std::mutex g_queuesMutex;
// Weak pointers, so the registry never keeps the queue of an ended thread alive.
std::unordered_map<DWORD, std::weak_ptr<MessageQueue>>& Queues() {
    static std::unordered_map<DWORD, std::weak_ptr<MessageQueue>> queues;
    return queues;
}

// Owns this thread's queue and closes it when the thread ends, so that a
// sender waiting on it is answered.
struct ThreadQueueHolder {
    std::shared_ptr<MessageQueue> queue;
    std::uint64_t clockGeneration = 0;
    ~ThreadQueueHolder() {
        if (!queue) return;
        // Closed explicitly because another thread may still hold the queue through QueueOfThread,
        // which would put off its destructor while senders wait.
        queue->Close();
        std::lock_guard guard(g_queuesMutex);
        Queues().erase(queue->ThreadId());
    }
};
thread_local ThreadQueueHolder t_queue;

}  // namespace

MessageQueue::MessageQueue(std::shared_ptr<Clock> clock)
    : clock_(std::move(clock)), sync_(std::make_shared<WaitSync>()), threadId_(CurrentThreadId()) {}

MessageQueue::~MessageQueue() { Close(); }

// Stamps the queue's own time over the one in msg, and wakes a thread waiting in Get.
void MessageQueue::Post(const MSG& msg) {
    std::lock_guard guard(sync_->mutex);
    posted_.push_back(msg);
    posted_.back().time = Time();
    sync_->cv.notify_all();
}

// Input has its own queue because Peek looks at it only after the posted messages.
void MessageQueue::PostInput(const MSG& msg) {
    std::lock_guard guard(sync_->mutex);
    input_.push_back(msg);
    input_.back().time = Time();
    sync_->cv.notify_all();
}

// Quit is a flag rather than a queued message, so matching posted and input messages are delivered
// before it. A second call replaces the exit code.
void MessageQueue::PostQuit(int exitCode) {
    std::lock_guard guard(sync_->mutex);
    quit_ = exitCode;
    sync_->cv.notify_all();
}

// Called on the receiving queue, from the caller's thread. The caller goes on serving messages
// sent to itself while it waits, so two threads sending to each other do not deadlock. A closed
// queue answers 0 at once.
LRESULT MessageQueue::SendFrom(MessageQueue& caller, const MSG& msg) {
    auto call = std::make_shared<SentCall>();
    call->msg = msg;
    call->callerSync = caller.sync_;
    call->clock = clock_;
    call->callerCounted = IsCountedWorker();
    {
        std::lock_guard guard(sync_->mutex);
        if (closed_) return 0;
        sent_.push_back(call);
        sync_->cv.notify_all();
    }
    if (call->callerCounted) clock_->WorkerBlocked();
    caller.ServeUntil([&] { return call->done; }, [&](auto& lock) { caller.sync_->cv.wait(lock); });
    return call->result;
}

// Both done and wait are called with the lock held, and wait must release it while sleeping. Sent
// messages are served without the lock, since their handlers may use this queue, and everything is
// checked again afterwards.
void MessageQueue::ServeUntil(const std::function<bool()>& done,
                              const std::function<void(std::unique_lock<std::mutex>&)>& wait) {
    std::unique_lock lock(sync_->mutex);
    for (;;) {
        if (!sent_.empty()) {
            lock.unlock();
            ServeSent();
            lock.lock();
            continue;
        }
        if (done()) return;
        wait(lock);
    }
}

// Marks the call answered; a counted worker counts as busy again before it
// even wakes, so nobody sees the workers settled in between.
void MessageQueue::Complete(SentCall& call, LRESULT result) {
    if (call.callerCounted) call.clock->WorkerResumed();
    std::lock_guard guard(call.callerSync->mutex);
    call.result = result;
    call.done = true;
    call.callerSync->cv.notify_all();
}

void MessageQueue::Close() {
    // Closing and emptying under one lock means a racing SendFrom either lands in this list or
    // sees closed_. The calls are answered after the lock is released, because Complete takes the
    // sender's mutex and two queues closing together could otherwise deadlock.
    std::deque<std::shared_ptr<SentCall>> refused;
    {
        std::lock_guard guard(sync_->mutex);
        closed_ = true;
        refused.swap(sent_);
    }
    for (auto& call : refused) Complete(*call, 0);
}

bool MessageQueue::ServeSent() {
    bool served = false;
    for (;;) {
        std::shared_ptr<SentCall> call;
        {
            std::lock_guard guard(sync_->mutex);
            if (sent_.empty()) return served;
            // Taken off the list before its handler runs, so a nested Peek inside the handler does
            // not serve it twice.
            call = sent_.front();
            sent_.pop_front();
        }
        served = true;
        Complete(*call, sentHandler_ ? sentHandler_(call->msg) : 0);
    }
}

// Due times of the old clock mean nothing on the new one, so each timer starts a full period from
// the new now.
void MessageQueue::RebindClock(std::shared_ptr<Clock> clock) {
    clock_ = std::move(clock);
    const auto now = clock_->Now();
    for (auto& [key, timer] : timers_) timer.due = now + timer.period;
}

// Setting the same window and id again replaces the timer. The period is at least 1, as a period
// of 0 would be due again at once. Timers are kept without the lock, so only the queue's own
// thread may touch them.
void MessageQueue::SetTimer(HWND hwnd, UINT_PTR id, UINT periodMs, bool timeOut) {
    const std::int64_t period = std::max<std::int64_t>(periodMs, 1);
    timers_[{hwnd, id}] = Timer{period, clock_->Now() + period, timeOut};
}

bool MessageQueue::KillTimer(HWND hwnd, UINT_PTR id) { return timers_.erase({hwnd, id}) > 0; }

void MessageQueue::KillTimers(HWND hwnd) {
    std::erase_if(timers_, [&](const auto& entry) { return entry.first.first == hwnd; });
}

// The earliest due time, or nothing without a timer that counts; time-out timers are left out
// unless asked for.
std::optional<std::int64_t> MessageQueue::NextTimerDue(bool withTimeOuts) const {
    std::optional<std::int64_t> next;
    for (const auto& [key, timer] : timers_)
        if ((withTimeOuts || !timer.timeOut) && (!next || timer.due < *next)) next = timer.due;
    return next;
}

// A null hwnd accepts every window, and a range of 0 to 0 accepts every message.
bool MessageQueue::Matches(const MSG& msg, HWND hwnd, UINT first, UINT last) {
    if (hwnd && msg.hwnd != hwnd) return false;
    if (first == 0 && last == 0) return true;
    return msg.message >= first && msg.message <= last;
}

// Takes the oldest match, skipping over others without disturbing them. The caller holds the
// queue's lock.
bool MessageQueue::TakeFrom(std::deque<MSG>& from, MSG& msg, HWND hwnd, UINT first, UINT last, bool remove) {
    const auto it = std::find_if(from.begin(), from.end(),
                                 [&](const MSG& m) { return Matches(m, hwnd, first, last); });
    if (it == from.end()) return false;
    msg = *it;
    if (remove) from.erase(it);
    return true;
}

// Picks the matching timer that has been due longest. With a period of 100 due at 100 and now at
// 350, one message comes out and the next is due at 450.
bool MessageQueue::TakeTimer(MSG& msg, HWND hwnd, UINT first, UINT last, bool remove) {
    const auto now = clock_->Now();
    auto best = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.due > now) continue;
        if (!Matches(MSG{it->first.first, WM_TIMER}, hwnd, first, last)) continue;
        if (best == timers_.end() || it->second.due < best->second.due) best = it;
    }
    if (best == timers_.end()) return false;
    msg = MSG{best->first.first, WM_TIMER, best->first.second, 0, Time()};
    // Missed periods collapse into this one message.
    if (remove) best->second.due = now + best->second.period;
    return true;
}

// Sets the priority: sent messages are served first, then come posted, input, quit, paint and
// timer messages. With remove false, queued messages stay and the timer's due time is unchanged.
bool MessageQueue::Peek(MSG& msg, HWND hwnd, UINT first, UINT last, bool remove) {
    ServeSent();
    {
        std::lock_guard guard(sync_->mutex);
        if (TakeFrom(posted_, msg, hwnd, first, last, remove)) return true;
        if (TakeFrom(input_, msg, hwnd, first, last, remove)) return true;
        // The window filter is left out on purpose of this test, so a loop reading one window's
        // messages still learns of the quit.
        if (quit_ && Matches(MSG{nullptr, WM_QUIT}, nullptr, first, last)) {
            msg = MSG{nullptr, WM_QUIT, WPARAM(*quit_), 0, Time()};
            if (remove) quit_.reset();
            return true;
        }
    }
    // Paint is not queued, so remove has no effect on it: the message comes again for as long as
    // the source names a dirty window.
    if (paintSource_) {
        const HWND dirty = paintSource_();
        if (dirty && Matches(MSG{dirty, WM_PAINT}, hwnd, first, last)) {
            msg = MSG{dirty, WM_PAINT, 0, 0, Time()};
            return true;
        }
    }
    return TakeTimer(msg, hwnd, first, last, remove);
}

bool MessageQueue::Get(MSG& msg, HWND hwnd, UINT first, UINT last) {
    for (;;) {
        if (Peek(msg, hwnd, first, last, true)) return msg.message != WM_QUIT;
        // A hook that returns true may have produced work, so the queue is looked at again before
        // sleeping.
        if (idleHook_ && idleHook_()) continue;
        if (idleTask_) idleTask_();
        std::unique_lock lock(sync_->mutex);
        // Checked again under the lock that the wait releases; a message posted after Peek would
        // otherwise be slept through.
        if (HasQueuedLocked()) continue;
        auto deadline = NextTimerDue().value_or(Clock::kNever);
        // The limit wakes the loop even without messages or timers, so that the idle hook runs
        // again.
        if (waitLimit_) deadline = std::min(deadline, clock_->Now() + *waitLimit_);
        clock_->WaitUntil(sync_, lock, deadline);
    }
}

// Here 0 to 0 is no wildcard, unlike in Matches. Sent messages, the quit flag and timers are left
// alone.
void MessageQueue::Flush(UINT first, UINT last) {
    std::lock_guard guard(sync_->mutex);
    const auto inRange = [&](const MSG& m) { return m.message >= first && m.message <= last; };
    std::erase_if(posted_, inRange);
    std::erase_if(input_, inRange);
}

void MessageQueue::SleepFor(std::int64_t ms) {
    const auto deadline = clock_->Now() + std::max<std::int64_t>(ms, 0);
    // The thread whose idle hook drives a simulated clock (a scripted
    // screen's) is the only one that moves it: asleep, it would never wake.
    // So it lets the workers settle and moves the clock on to its wake-up.
    if (auto simulated = std::dynamic_pointer_cast<SimulatedClock>(clock_); simulated && idleHook_) {
        AwaitWorkers();
        simulated->AdvanceTo(deadline);
        return;
    }
    // Messages sent by other threads are still served during the sleep, so their senders do not
    // wait for its end.
    ServeUntil([&] { return clock_->Now() >= deadline; },
               [&](auto& lock) { clock_->WaitUntil(sync_, lock, deadline); });
}

// The caller must hold the lock; HasQueued would lock it a second time. Paint and timers do not
// count.
bool MessageQueue::HasQueuedLocked() const {
    return !posted_.empty() || !input_.empty() || !sent_.empty() || quit_.has_value();
}

bool MessageQueue::HasQueued() const {
    std::lock_guard guard(sync_->mutex);
    return HasQueuedLocked();
}

// Returns at once on a clock that is not simulated. It serves sent messages while waiting, because
// a worker may itself be waiting for this thread's answer.
void MessageQueue::AwaitWorkers() {
    auto simulated = std::dynamic_pointer_cast<SimulatedClock>(clock_);
    if (!simulated) return;
    simulated->WatchWorkers(sync_);
    ServeUntil([&] { return simulated->BusyWorkers() <= 0; }, [&](auto& lock) { sync_->cv.wait(lock); });
    simulated->UnwatchWorkers(sync_);
}

MessageQueue& ThisThreadQueue() {
    // The generation is compared on each call, so a new clock reaches a thread's queue the next
    // time that thread asks for it.
    if (t_queue.queue && t_queue.clockGeneration != ClockGeneration()) {
        // A test or a screen installed another clock: timers restart on it.
        t_queue.queue->RebindClock(CurrentClock());
        t_queue.clockGeneration = ClockGeneration();
    }
    if (!t_queue.queue) {
        t_queue.clockGeneration = ClockGeneration();
        t_queue.queue = std::make_shared<MessageQueue>(CurrentClock());
        std::lock_guard guard(g_queuesMutex);
        Queues()[t_queue.queue->ThreadId()] = t_queue.queue;
        // The registry lock is still held here, so installing the hooks must not call
        // QueueOfThread.
        InstallWindowHooks(*t_queue.queue);
    }
    return *t_queue.queue;
}

// Null until the thread first calls ThisThreadQueue; never creates a queue.
MessageQueue* ThisThreadQueueIfAny() { return t_queue.queue.get(); }

// Null for an unknown or ended thread. The pointer keeps the queue's memory but not the queue
// open.
std::shared_ptr<MessageQueue> QueueOfThread(DWORD threadId) {
    std::lock_guard guard(g_queuesMutex);
    const auto it = Queues().find(threadId);
    return it == Queues().end() ? nullptr : it->second.lock();
}

void SleepOnClock(std::uint32_t ms) { ThisThreadQueue().SleepFor(ms); }

}  // namespace app

// Creates the thread's queue if needed, so the id returned can be found by QueueOfThread straight
// away.
DWORD GetCurrentThreadId() { return app::ThisThreadQueue().ThreadId(); }
