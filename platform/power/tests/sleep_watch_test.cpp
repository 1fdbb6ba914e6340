// The sleep watch on the simulated clock of a headless screen: touches, the
// printer's jobs and changes of the time-out against when the printer falls
// asleep, and the watch of a program that went.
#include "platform/sleep_watch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "app/message_queue.h"
#include "app/screen_surface.h"
#include "display/headless_screen.h"

namespace sleep_watch_test {

using namespace platform::power;

struct Step {
    enum Kind { Tap, JobStarts, JobEnds, TimeOut };
    std::int64_t atSeconds;
    Kind kind;
    int seconds = 0;  // TimeOut: the new time-out
};

class SleepWatchTest : public ::testing::Test {
protected:
    ~SleepWatchTest() override { StopWatchingSleep(this); }
    std::int64_t Seconds() { return (screen_.Clock().Now() - start_) / 1000; }
    void Watch() {
        start_ = screen_.Clock().Now();
        WatchSleep(this, {.timeoutSeconds = [this] { return timeout_; },
                          .busy = [this] { return busy_; },
                          .fallingAsleep = [this] {
                              asleepAt_.push_back(Seconds());
                              if (alsoFallingAsleep_) alsoFallingAsleep_();
                          }});
    }
    void WaitUntilSecond(std::int64_t second) { screen_.Wait(start_ + second * 1000 - screen_.Clock().Now()); }

    display::HeadlessScreen screen_{320, 200};
    std::int64_t start_ = 0;
    int timeout_ = 300;
    bool busy_ = false;
    std::vector<std::int64_t> asleepAt_;
    std::function<void()> alsoFallingAsleep_;  // what the program does when told
};

TEST_F(SleepWatchTest, TouchesJobsAndTimeOutChangesDecideWhenThePrinterSleeps) {
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::int64_t> asleepAt;  // seconds from the start of the watch
    } cases[] = {
        {"left alone", {}, {300}},
        {"a touch counts again", {{200, Step::Tap}}, {500}},
        {"a job keeps the printer awake; the next time-out after it ends sleeps",
         {{100, Step::JobStarts}, {400, Step::JobEnds}}, {600}},
        {"a job that goes on keeps it awake", {{100, Step::JobStarts}}, {}},
        {"a time-out shortened mid-count counts from the change", {{200, Step::TimeOut, 60}}, {260}},
        {"a time-out lengthened mid-count counts from the change", {{200, Step::TimeOut, 600}}, {800}},
        {"never, chosen mid-count", {{200, Step::TimeOut, 0}}, {}},
        {"a time-out chosen after never", {{100, Step::TimeOut, 0}, {200, Step::TimeOut, 60}}, {260}},
        {"the touch that lights the screen counts again", {{400, Step::Tap}}, {300, 700}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app::Screen()->SetDark(false);
        timeout_ = 300;
        busy_ = false;
        asleepAt_.clear();
        Watch();
        for (const Step& step : c.steps) {
            WaitUntilSecond(step.atSeconds);
            switch (step.kind) {
            case Step::Tap: screen_.Tap(10, 10); break;
            case Step::JobStarts: busy_ = true; break;
            case Step::JobEnds: busy_ = false; break;
            case Step::TimeOut:
                timeout_ = step.seconds;
                SleepTimeoutChanged();
                break;
            }
        }
        WaitUntilSecond(1000);
        EXPECT_EQ(asleepAt_, c.asleepAt);
        EXPECT_EQ(app::Screen()->Dark(), !c.asleepAt.empty());
        StopWatchingSleep(this);
    }
}

// The program, told that the printer falls asleep, may reach the watch
// again on the same thread: change the time-out, or stop watching as its
// printer object goes. Either takes effect; the screen still goes dark and
// the touch that lights it counts again.
TEST_F(SleepWatchTest, AProgramToldOfSleepMayChangeOrStopTheWatch) {
    const struct {
        const char* name;
        std::function<void()> whenTold;
        std::vector<std::int64_t> asleepAt;  // with a touch at 400 s
    } cases[] = {
        {"the time-out shortened when told",
         [this] {
             timeout_ = 60;
             SleepTimeoutChanged();
         },
         {300, 460}},
        {"the watch stopped when told", [this] { StopWatchingSleep(this); }, {300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app::Screen()->SetDark(false);
        timeout_ = 300;
        asleepAt_.clear();
        alsoFallingAsleep_ = c.whenTold;
        Watch();
        WaitUntilSecond(400);
        EXPECT_TRUE(app::Screen()->Dark());
        screen_.Tap(10, 10);
        WaitUntilSecond(1000);
        EXPECT_EQ(asleepAt_, c.asleepAt);
        StopWatchingSleep(this);
        EXPECT_FALSE(app::ThisThreadQueue().NextTimerDue().has_value());
    }
}

// A program whose watch ended (its printer object went) is told nothing
// more, and the time-out timer it left ends itself; another owner cannot
// end a watch that is not its own.
TEST_F(SleepWatchTest, AStoppedWatchTellsNothingAndOnlyItsOwnerStopsIt) {
    Watch();
    int other = 0;
    StopWatchingSleep(&other);
    WaitUntilSecond(301);
    EXPECT_EQ(asleepAt_, std::vector<std::int64_t>{300});

    app::Screen()->SetDark(false);
    asleepAt_.clear();
    Watch();
    StopWatchingSleep(this);
    WaitUntilSecond(1000);
    EXPECT_TRUE(asleepAt_.empty());
    EXPECT_FALSE(app::Screen()->Dark());
    EXPECT_FALSE(app::ThisThreadQueue().NextTimerDue().has_value());
}

}  // namespace sleep_watch_test
