#include "platform/sleep_watch.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>

#include "app/message_queue.h"
#include "app/messages.h"
#include "app/screen_surface.h"
#include "app/window_api.h"

namespace platform::power {
namespace {

struct Watch {
    // Held while the hooks run, so that a watch stopped on another thread
    // waits for a hook under way.
    std::mutex lock;
    const void* owner = nullptr;
    SleepHooks hooks;
    DWORD thread = 0;
    UINT_PTR timer = 0;  // a time-out timer of the watching thread
    // Since when the printer counts as idle apart from input.
    std::int64_t idleSince = 0;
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

void Look(Watch& w);

void TimerProc(HWND, UINT, UINT_PTR timer, DWORD) {
    Watch& w = TheWatch();
    std::lock_guard hold(w.lock);
    if (w.owner && w.timer == timer) Look(w);
    else ::KillTimer(nullptr, timer);
}

// With the lock held, on the watching thread: arms the timer for what is
// left of the time-out, or sends the printer to sleep when nothing is left.
void Look(Watch& w) {
    DropTimer(w);
    const int seconds = w.hooks.timeoutSeconds ? w.hooks.timeoutSeconds() : 0;
    if (seconds <= 0) return;
    const std::int64_t timeout = std::int64_t(seconds) * 1000;
    const std::int64_t now = Now();
    const auto screen = app::Screen();
    std::int64_t left = timeout;
    if (!screen->Dark()) {
        left = std::max(app::LastInputTime(), w.idleSince) + timeout - now;
        if (left <= 0) {
            left = timeout;
            w.idleSince = now;
            if (!w.hooks.busy || !w.hooks.busy()) {
                if (w.hooks.fallingAsleep) w.hooks.fallingAsleep();
                screen->SetDark(true);
            }
        }
    }
    w.timer = app::SetTimeOutTimer(UINT(left), &TimerProc);
}

}  // namespace

void WatchSleep(const void* owner, SleepHooks hooks) {
    Watch& w = TheWatch();
    std::lock_guard hold(w.lock);
    DropTimer(w);
    w.owner = owner;
    w.hooks = std::move(hooks);
    w.thread = ::GetCurrentThreadId();
    w.idleSince = Now();
    Look(w);
}

void SleepTimeoutChanged() {
    Watch& w = TheWatch();
    std::lock_guard hold(w.lock);
    if (!w.owner || w.thread != ::GetCurrentThreadId()) return;
    w.idleSince = Now();
    Look(w);
}

void StopWatchingSleep(const void* owner) {
    Watch& w = TheWatch();
    std::lock_guard hold(w.lock);
    if (!owner || w.owner != owner) return;
    DropTimer(w);
    w.owner = nullptr;
    w.hooks = {};
}

}  // namespace platform::power
