#include "platform/sleep_watch.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>

#include "app/message_queue.h"
#include "app/messages.h"
#include "app/screen_surface.h"
#include "app/window_api.h"

namespace platform::power {
namespace {

struct Watch {
    // Held while the watch is read or changed and while the time-out and
    // busy hooks run.
    std::mutex lock;
    const void* owner = nullptr;
    SleepHooks hooks;
    DWORD thread = 0;
    UINT_PTR timer = 0;  // a time-out timer of the watching thread
    // Since when the printer counts as idle apart from input.
    std::int64_t idleSince = 0;
    // The thread telling the program that the printer falls asleep, 0 when
    // none: the hook runs without the lock, so that it may change or stop
    // the watch itself, and a watch stopped on another thread waits for it.
    DWORD tellingThread = 0;
    std::condition_variable told;
};

// Never destroyed: a timer may still come as the program ends.
Watch& TheWatch() {
    static Watch* watch = new Watch;
    return *watch;
}

std::int64_t Now() { return app::ThisThreadQueue().GetClock().Now(); }

// The timer is killed only on its own thread, and only while that thread
// still has its queue; a timer left elsewhere ends itself when it comes.
void DropTimer(Watch& w) {
    const UINT_PTR timer = std::exchange(w.timer, 0);
    if (timer && w.thread == ::GetCurrentThreadId() && app::ThisThreadQueueIfAny()) ::KillTimer(nullptr, timer);
}

void LookAndSleep(Watch& w, std::unique_lock<std::mutex>& hold);

void TimerProc(HWND, UINT, UINT_PTR timer, DWORD) {
    Watch& w = TheWatch();
    std::unique_lock hold(w.lock);
    if (w.owner && w.timer == timer) LookAndSleep(w, hold);
    else ::KillTimer(nullptr, timer);
}

// With the lock held, on the watching thread: arms the timer for what is
// left of the time-out; true when nothing is left and the printer falls
// asleep now (the timer then counts a whole time-out again).
bool Look(Watch& w) {
    DropTimer(w);
    const int seconds = w.hooks.timeoutSeconds ? w.hooks.timeoutSeconds() : 0;
    if (seconds <= 0) return false;
    const std::int64_t timeout = std::int64_t(seconds) * 1000;
    const std::int64_t now = Now();
    bool fallsAsleep = false;
    std::int64_t left = timeout;
    if (!app::Screen()->Dark()) {
        left = std::max(app::LastInputTime(), w.idleSince) + timeout - now;
        if (left <= 0) {
            left = timeout;
            w.idleSince = now;
            fallsAsleep = !w.hooks.busy || !w.hooks.busy();
        }
    }
    w.timer = app::SetTimeOutTimer(UINT(left), &TimerProc);
    return fallsAsleep;
}

// Looks, and when the printer falls asleep tells the program with the lock
// released, then darkens the screen.
void LookAndSleep(Watch& w, std::unique_lock<std::mutex>& hold) {
    if (!Look(w)) return;
    const std::function<void()> fallingAsleep = w.hooks.fallingAsleep;
    w.tellingThread = ::GetCurrentThreadId();
    hold.unlock();
    if (fallingAsleep) fallingAsleep();
    app::Screen()->SetDark(true);
    hold.lock();
    w.tellingThread = 0;
    w.told.notify_all();
}

}  // namespace

void WatchSleep(const void* owner, SleepHooks hooks) {
    Watch& w = TheWatch();
    std::unique_lock hold(w.lock);
    DropTimer(w);
    w.owner = owner;
    w.hooks = std::move(hooks);
    w.thread = ::GetCurrentThreadId();
    w.idleSince = Now();
    LookAndSleep(w, hold);
}

void SleepTimeoutChanged() {
    Watch& w = TheWatch();
    std::unique_lock hold(w.lock);
    if (!w.owner || w.thread != ::GetCurrentThreadId()) return;
    w.idleSince = Now();
    LookAndSleep(w, hold);
}

void StopWatchingSleep(const void* owner) {
    Watch& w = TheWatch();
    std::unique_lock hold(w.lock);
    const DWORD self = ::GetCurrentThreadId();
    w.told.wait(hold, [&] { return w.tellingThread == 0 || w.tellingThread == self; });
    if (!owner || w.owner != owner) return;
    DropTimer(w);
    w.owner = nullptr;
    w.hooks = {};
}

}  // namespace platform::power
