#pragma once
// The headless screen: the screen's pixels in memory and time on a
// simulated clock, driven by script steps or the same steps as C++ calls.
// Time moves only in a wait step (timers fire on the way, in order) and in
// an idle step (one jump to the next timer or worker wake-up); before each
// step the workers are let run until they all wait, so a run is the same
// every time.
//
//   display::HeadlessScreen screen;          // 800 x 480, simulated clock
//   dialog.Create(6098);
//   screen.Tap(400, 300);
//   screen.Text(u"1234");
//   screen.Wait(500);
//   screen.Shot("after.png");
//
// or, around a modal loop:
//
//   screen.Attach(display::ParseScript(text, "fixture.script", problems));
//   dialog.DoModal();                        // steps run whenever it idles;
//                                            // WM_QUIT after the last one
//
// The explore step works the screen as a walker does: it writes the
// screen's survey (screen_survey.h) and its numbered controls to its file,
// then taps them in turn from the one numbered FROM (a text field gets the
// text "12" typed after the tap), letting each tap settle for half a
// second. When a tap changes the screen's signature, it goes back the way
// the new screen offers (its Cancel button, else the Escape key) and goes
// on when that shows the screen it started from. The file holds
//   # start                     followed by the survey of the screen,
//                               whose picture is FILE.start.png
//   control N X Y <template> <id> <kind> "<caption>"   one line per control
//   tap N                       before each tap
//   changed N                   followed by the survey of the new screen,
//                               whose picture is FILE.N.png
//   glimpsed N <template>...    dialogs that painted while tap N's work ran
//                               but are on neither screen (a progress popup
//                               gone by the time the tap settled); "glimpsed
//                               start" those painted on the way to the first
//                               screen that it does not show
//   back                        the way back led to the first screen
//   stuck                       it did not: the exploration ends here
//   end                         every control was tapped
// A file that stops after "tap N" means that tap ended the program.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/clock.h"
#include "app/screen_surface.h"
#include "display/script.h"

namespace display {

class HeadlessScreen {
public:
    explicit HeadlessScreen(int width = app::kDefaultScreenWidth, int height = app::kDefaultScreenHeight);
    ~HeadlessScreen();
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    // --- steps as calls; each ends when this thread's queue is idle ---
    void Tap(int x, int y);
    void Press(int x, int y);
    void Move(int x, int y);
    void Release(int x, int y);
    void Key(unsigned virtualKey);
    void Text(std::u16string_view text);
    void Wait(std::int64_t ms);
    void Idle();
    bool Shot(const std::filesystem::path& file);
    void Run(const ScriptStep& step);
    // Dispatches this thread's messages until none is ready and the workers
    // wait; presents what was drawn.
    void RunUntilIdle();

    // --- steps run by the thread's own message loops ---
    // Runs one step each time the loops go idle; after the last one posts
    // WM_QUIT (unless told not to). Relative shot files go to `folder`.
    // A loop that then waits with nothing left to wake it (time stands still
    // without a step) is ended with WM_QUIT and a failure, never left hanging;
    // only a script's "stay" step lets the program wait for what ends it.
    // While the program is busy with long work and looks for input (a job
    // being composed), steps run only after an await step has found its
    // state there: the steps after it reach the busy screen.
    void Attach(std::vector<ScriptStep> steps, std::filesystem::path folder = {}, bool quitAtEnd = true);
    bool Finished() const { return next_ >= steps_.size(); }

    // Checks that did not hold, and shots that could not be written.
    const std::vector<std::string>& Failures() const { return failures_; }
    app::SimulatedClock& Clock() { return *clock_; }
    app::ScreenSurface& Surface() { return *surface_; }
    // How many times something drawn was presented.
    int Frames() const { return frames_; }

private:
    POINT Target(const ScriptStep& step);
    void Execute(const ScriptStep& step);
    void Check(const ScriptStep& step);
    // Why a check or await step does not hold now; nullopt when it holds.
    std::optional<std::string> Mismatch(const ScriptStep& step) const;
    // Ends an await step whose state came or whose patience ran out, else
    // gives the world outside a moment.
    void ContinueAwait();
    void Present();
    // Moves time on within a wait step: to its end or the next due time,
    // whichever comes first. False when the wait is over.
    bool ContinueWait();
    // One move of an explore step; false once it has ended.
    bool Explore();
    void Record(const std::string& line);
    void WatchDialogs();
    // The "glimpsed" line of the dialogs painted since the last look that
    // are not among `shown`; empty when there are none.
    std::string Glimpsed(const std::string& when, const std::set<UINT>& shown);
    void JumpToNextWakeup();
    bool OnIdle();
    bool OnBusy();
    void RunNextStep();
    // Whether nothing can wake this thread's loop any more: time stands
    // still without a step, and no message comes from outside within a grace.
    bool Stuck() const;

    std::shared_ptr<app::SimulatedClock> clock_;
    std::shared_ptr<app::ScreenSurface> surface_;
    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    std::filesystem::path folder_;
    bool quitAtEnd_ = true;
    bool quitPosted_ = false;
    bool stay_ = false;  // the script's "stay": something outside ends the program
    bool fromLoops_ = false;  // the step runs from a loop's idle moment
    bool busyActs_ = false;   // an await was met while the program is busy: steps run
    std::int64_t waitUntil_ = -1;
    std::optional<ScriptStep> awaiting_;
    std::chrono::steady_clock::time_point awaitDeadline_;
    std::vector<std::string> failures_;
    struct Exploration {
        enum class Phase { Off, Start, Tap, Check, Back } phase = Phase::Off;
        std::size_t next = 0;
        std::filesystem::path file;
        std::string signature;
        std::vector<POINT> points;
        std::vector<bool> edits;
        std::set<UINT> startTemplates;  // the dialogs of the screen it started from
    } explore_;
    // Templates of the dialogs painted since the last look, while a script
    // with an explore step runs.
    std::set<UINT> painted_;
    int frames_ = 0;
};

}  // namespace display
