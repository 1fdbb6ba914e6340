#pragma once
// When the printer falls asleep, as the device's power manager has it: once
// the sleep time-out has passed with no input from the screen and no job on
// the printer, the program is told that the printer is about to sleep and
// the screen goes dark; the next touch or key only lights it again
// (app::InjectPointer). Time is counted on the clock of the watching
// thread, from the last input, or from when the watch began or the
// time-out changed if that came later. A job on the printer keeps it awake
// as a touch would: while one runs, each time-out that passes counts again.
//
//   platform::power::WatchSleep(this, {.timeoutSeconds = ..., .busy = ..., .fallingAsleep = ...});
//   platform::power::SleepTimeoutChanged();  // the new time-out counts from now
//   platform::power::StopWatchingSleep(this);
//
// One watch per program, on one user-interface thread; its timer is a
// time-out timer (app::SetTimeOutTimer), which a settling headless screen
// does not run into.
#include <functional>

namespace platform::power {

struct SleepHooks {
    // The time-out in seconds; 0 or less: never.
    std::function<int()> timeoutSeconds;
    // True while a job is on the printer.
    std::function<bool()> busy;
    // Told just before the screen goes dark, on the watching thread with
    // the watch free: it may change the time-out or stop the watch.
    std::function<void()> fallingAsleep;
};

// On a user-interface thread: the watch of `owner` from now on, on that
// thread's clock, in place of any earlier one.
void WatchSleep(const void* owner, SleepHooks hooks);
// The time-out changed: it counts from now. On the watching thread; a
// change made on another thread is read when the watch next looks.
void SleepTimeoutChanged();
// Ends the watch of `owner` (any other watch goes on); its hooks are not
// called once this returns. Any thread.
void StopWatchingSleep(const void* owner);

}  // namespace platform::power
