// The headless screen: steps against this thread's windows on a simulated
// clock.
#include "display/headless_screen.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "app/cwin_app.h"
#include "app/message_queue.h"
#include "app/window_api.h"
#include "display/screen_survey.h"

namespace display {
namespace {

std::string Utf8(std::u16string_view text) { return app::ToUtf8(text); }

// How long a tap of an exploration is given to show its effect: a posted
// panel switch and the editor's deferred refresh come within it.
constexpr std::int64_t kExploreSettleMs = 500;

// How long, in real time, a loop with no step left waits for a thread
// outside the simulated clock (a socket's peer) to post to it before it is
// taken as stuck: time stands still without a step, so no timer and no
// worker's timed wait can wake it.
constexpr auto kStuckGrace = std::chrono::seconds(5);
constexpr auto kStuckPoll = std::chrono::milliseconds(10);

// How long, in real time, an await step waits for its state.
constexpr auto kAwaitPatience = std::chrono::minutes(2);

bool PumpReady() {
    bool any = false;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT) return any;
        PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
        any = true;
        app::ProcessMessage(msg);
    }
    return any;
}

}  // namespace

HeadlessScreen::HeadlessScreen(int width, int height)
    : clock_(std::make_shared<app::SimulatedClock>()), surface_(std::make_shared<app::ScreenSurface>(width, height)) {
    app::UseClock(clock_);
    app::UseScreen(surface_);
}

HeadlessScreen::~HeadlessScreen() {
    app::WatchPaints({});
    if (auto* queue = app::ThisThreadQueueIfAny()) {
        queue->SetIdleHook(nullptr);
        queue->SetBusyHook(nullptr);
        // The quit posted after the script's last step, when no loop took it
        // (a modal loop hands it on to the loop around it, and a test has
        // none), would end every loop run on this thread after the screen.
        MSG quit;
        if (quitPosted_) queue->Peek(quit, nullptr, WM_QUIT, WM_QUIT, true);
    }
    app::UseScreen(nullptr);
    app::UseClock(nullptr);
}

void HeadlessScreen::Tap(int x, int y) { Run({.kind = ScriptStep::Kind::Tap, .x = x, .y = y}); }
void HeadlessScreen::Press(int x, int y) { Run({.kind = ScriptStep::Kind::Press, .x = x, .y = y}); }
void HeadlessScreen::Move(int x, int y) { Run({.kind = ScriptStep::Kind::Move, .x = x, .y = y}); }
void HeadlessScreen::Release(int x, int y) { Run({.kind = ScriptStep::Kind::Release, .x = x, .y = y}); }
void HeadlessScreen::Key(unsigned virtualKey) { Run({.kind = ScriptStep::Kind::Key, .virtualKey = virtualKey}); }
void HeadlessScreen::Text(std::u16string_view text) { Run({.kind = ScriptStep::Kind::Text, .text = std::u16string(text)}); }
void HeadlessScreen::Wait(std::int64_t ms) { Run({.kind = ScriptStep::Kind::Wait, .ms = ms}); }
void HeadlessScreen::Idle() { Run({.kind = ScriptStep::Kind::Idle}); }

bool HeadlessScreen::Shot(const std::filesystem::path& file) {
    const auto before = failures_.size();
    Run({.kind = ScriptStep::Kind::Shot, .file = file.string()});
    return failures_.size() == before;
}

void HeadlessScreen::Run(const ScriptStep& step) {
    RunUntilIdle();
    Execute(step);
    RunUntilIdle();
}

void HeadlessScreen::RunUntilIdle() {
    auto& queue = app::ThisThreadQueue();
    for (;;) {
        PumpReady();
        queue.AwaitWorkers();
        MSG msg;
        if (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT) continue;
        Present();
        if (ContinueWait()) continue;
        return;
    }
}

void HeadlessScreen::Attach(std::vector<ScriptStep> steps, std::filesystem::path folder, bool quitAtEnd) {
    steps_ = std::move(steps);
    next_ = 0;
    folder_ = std::move(folder);
    quitAtEnd_ = quitAtEnd;
    quitPosted_ = false;
    stay_ = false;
    busyActs_ = false;
    app::ThisThreadQueue().SetIdleHook([this] { return OnIdle(); });
    app::ThisThreadQueue().SetBusyHook([this] { return OnBusy(); });
    // A walker's run: a dialog shown and gone again within a step counts
    // as shown.
    if (std::any_of(steps_.begin(), steps_.end(), [](const ScriptStep& s) { return s.kind == ScriptStep::Kind::Explore; }))
        WatchDialogs();
}

// Called by the thread's loops when nothing is ready: the workers settle,
// the screen is presented, a wait goes on, or the next step runs.
bool HeadlessScreen::OnIdle() {
    busyActs_ = false;
    auto& queue = app::ThisThreadQueue();
    queue.AwaitWorkers();
    if (queue.HasQueued()) return true;
    Present();
    if (ContinueWait()) return true;
    if (awaiting_) {
        ContinueAwait();
        return true;
    }
    if (explore_.phase != Exploration::Phase::Off && Explore()) return true;
    if (next_ < steps_.size()) {
        RunNextStep();
        return true;
    }
    if (quitAtEnd_ && !quitPosted_) {
        quitPosted_ = true;
        PostQuitMessage(0);
        return true;
    }
    if (!stay_ && Stuck()) {
        // A window waits for a tap that no step will give (a message box the
        // script did not expect, say): the loop is ended, so the test fails
        // instead of waiting for ever.
        failures_.push_back("a loop waits with no step left and nothing to wake it; it was ended");
        quitPosted_ = true;
        PostQuitMessage(0);
        return true;
    }
    return false;
}

// Called while the program, busy with long work, looks for input without
// waiting (a job being composed). The steps of a script are written for a
// program that waits for them, so here they run only once an await step has
// found the state it waits for while the program is busy: a script that
// means to act on the busy screen (the printing status popup) awaits it
// first. The script neither ends nor counts as stuck here.
bool HeadlessScreen::OnBusy() {
    Present();
    if (!busyActs_ && !awaiting_ && next_ < steps_.size() && steps_[next_].kind == ScriptStep::Kind::Await)
        RunNextStep();
    if (awaiting_) {
        if (Mismatch(*awaiting_)) return false;
        awaiting_.reset();
        busyActs_ = true;
        return true;
    }
    if (!busyActs_) return false;
    if (ContinueWait()) return true;
    if (next_ >= steps_.size()) return false;
    RunNextStep();
    return true;
}

void HeadlessScreen::RunNextStep() {
    fromLoops_ = true;
    Execute(steps_[next_++]);
    fromLoops_ = false;
}

bool HeadlessScreen::Stuck() const {
    const auto& queue = app::ThisThreadQueue();
    const auto deadline = std::chrono::steady_clock::now() + kStuckGrace;
    for (;;) {
        if (queue.HasQueued()) return false;
        if (std::chrono::steady_clock::now() >= deadline) return true;
        std::this_thread::sleep_for(kStuckPoll);
    }
}

// A pointer step given a control id (from C++ only) aims at the centre of
// that control as it is when the step runs.
POINT HeadlessScreen::Target(const ScriptStep& step) {
    if (step.kind == ScriptStep::Kind::Check || step.kind == ScriptStep::Kind::Await || step.controlId == 0)
        return POINT{step.x, step.y};
    const auto rect = app::ScreenRect(app::FindControl(nullptr, step.controlId));
    if (!rect) {
        failures_.push_back(step.source + ": no window has the id " + std::to_string(step.controlId));
        return POINT{-1, -1};
    }
    return POINT{(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2};
}

void HeadlessScreen::Execute(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    const POINT at = Target(step);
    switch (step.kind) {
    case Kind::Tap:
        app::InjectPointer(WM_LBUTTONDOWN, at);
        app::InjectPointer(WM_LBUTTONUP, at);
        break;
    case Kind::Press: app::InjectPointer(WM_LBUTTONDOWN, at); break;
    case Kind::Move: app::InjectPointer(WM_MOUSEMOVE, at); break;
    case Kind::Release: app::InjectPointer(WM_LBUTTONUP, at); break;
    case Kind::Key:
        app::InjectKey(step.virtualKey, true);
        app::InjectKey(step.virtualKey, false);
        break;
    case Kind::Text: app::InjectText(step.text); break;
    case Kind::Wait:
        waitUntil_ = clock_->Now() + step.ms;
        ContinueWait();
        break;
    case Kind::Idle: JumpToNextWakeup(); break;
    case Kind::Stay:
        quitAtEnd_ = false;
        stay_ = true;
        break;
    case Kind::Shot:
    case Kind::Survey: {
        std::filesystem::path file = step.file;
        if (file.is_relative() && !folder_.empty()) file = folder_ / file;
        bool written = false;
        if (step.kind == Kind::Shot) {
            written = surface_->WritePng(file);
        } else {
            std::ofstream out(file, std::ios::binary);
            written = bool(out << FormatSurvey(SurveyScreen()));
        }
        if (!written) failures_.push_back(step.source + ": cannot write " + file.string());
        break;
    }
    case Kind::Check: Check(step); break;
    case Kind::Await:
        awaiting_ = step;
        awaitDeadline_ = std::chrono::steady_clock::now() + kAwaitPatience;
        // From C++ the wait happens here; from a script the loops' idle
        // moments look again.
        if (!fromLoops_)
            while (awaiting_) {
                RunUntilIdle();
                ContinueAwait();
            }
        break;
    case Kind::Explore: {
        std::filesystem::path file = step.file;
        if (file.is_relative() && !folder_.empty()) file = folder_ / file;
        explore_ = Exploration{};
        explore_.phase = Exploration::Phase::Start;
        explore_.next = std::size_t(step.ms);
        explore_.file = file;
        std::ofstream(file, std::ios::trunc);
        WatchDialogs();
        // From C++ the exploration runs here; from a script the loops'
        // idle moments carry it on.
        if (!fromLoops_)
            while (Explore()) RunUntilIdle();
        break;
    }
    }
}

void HeadlessScreen::WatchDialogs() {
    app::WatchPaints([this](HWND hwnd) {
        if (!IsWindowVisible(hwnd)) return;
        for (UINT id : TemplatesAround(hwnd)) painted_.insert(id);
    });
}

std::string HeadlessScreen::Glimpsed(const std::string& when, const std::set<UINT>& shown) {
    std::string ids;
    for (UINT id : painted_)
        if (!shown.count(id)) ids += " " + std::to_string(id);
    painted_.clear();
    return ids.empty() ? std::string() : "glimpsed " + when + ids + "\n";
}

void HeadlessScreen::Record(const std::string& line) {
    std::ofstream out(explore_.file, std::ios::app);
    out << line;
}

bool HeadlessScreen::Explore() {
    using Phase = Exploration::Phase;
    Exploration& e = explore_;
    switch (e.phase) {
    case Phase::Off: return false;
    case Phase::Start: {
        const Survey survey = SurveyScreen();
        e.signature = survey.signature;
        for (const SurveyedWindow& w : survey.windows) e.startTemplates.insert(w.dialog);
        std::string text = "# start\n" + FormatSurvey(survey);
        std::size_t number = 0;
        for (const SurveyedWindow& w : TappableWindows(survey)) {
            const POINT centre{(w.rect.left + w.rect.right) / 2, (w.rect.top + w.rect.bottom) / 2};
            e.points.push_back(centre);
            e.edits.push_back(w.kind == "Edit");
            std::string caption = app::ToUtf8(w.caption);
            for (char& c : caption)
                if (c == '"' || c == '\r' || c == '\n') c = ' ';
            text += "control " + std::to_string(number++) + " " + std::to_string(centre.x) + " " +
                    std::to_string(centre.y) + " " + std::to_string(w.dialog) + " " + std::to_string(w.id) + " " + w.kind + " \"" +
                    caption + "\"\n";
        }
        Record(text + Glimpsed("start", e.startTemplates));
        std::filesystem::path picture = e.file;
        picture += ".start.png";
        surface_->WritePng(picture);
        e.phase = Phase::Tap;
        return true;
    }
    case Phase::Tap: {
        if (e.next >= e.points.size()) {
            Record("end\n");
            e.phase = Phase::Off;
            return false;
        }
        Record("tap " + std::to_string(e.next) + "\n");
        painted_.clear();
        app::InjectPointer(WM_LBUTTONDOWN, e.points[e.next]);
        app::InjectPointer(WM_LBUTTONUP, e.points[e.next]);
        if (e.edits[e.next]) app::InjectText(u"12");
        waitUntil_ = clock_->Now() + kExploreSettleMs;
        e.phase = Phase::Check;
        return true;
    }
    case Phase::Check: {
        const Survey survey = SurveyScreen();
        std::set<UINT> shown = e.startTemplates;
        for (const SurveyedWindow& w : survey.windows) shown.insert(w.dialog);
        Record(Glimpsed(std::to_string(e.next), shown));
        if (survey.signature == e.signature) {
            ++e.next;
            e.phase = Phase::Tap;
            return true;
        }
        Record("changed " + std::to_string(e.next) + "\n" + FormatSurvey(survey));
        std::filesystem::path picture = e.file;
        picture += "." + std::to_string(e.next) + ".png";
        surface_->WritePng(picture);
        // Back the way the screen offers: its Cancel, else the Escape key.
        HWND cancel = nullptr;
        for (const SurveyedWindow& w : TappableWindows(survey))
            if (w.id == IDCANCEL && w.kind != "Edit") cancel = w.hwnd;
        if (const auto rect = cancel ? app::ScreenRect(cancel) : std::nullopt) {
            const POINT centre{(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2};
            app::InjectPointer(WM_LBUTTONDOWN, centre);
            app::InjectPointer(WM_LBUTTONUP, centre);
        } else {
            app::InjectKey(VK_ESCAPE, true);
            app::InjectKey(VK_ESCAPE, false);
        }
        waitUntil_ = clock_->Now() + kExploreSettleMs;
        e.phase = Phase::Back;
        return true;
    }
    case Phase::Back: {
        if (SurveyScreen().signature != e.signature) {
            Record("stuck\n");
            e.phase = Phase::Off;
            return false;
        }
        Record("back\n");
        ++e.next;
        e.phase = Phase::Tap;
        return true;
    }
    }
    return false;
}

void HeadlessScreen::Check(const ScriptStep& step) {
    if (auto mismatch = Mismatch(step)) failures_.push_back(std::move(*mismatch));
}

std::optional<std::string> HeadlessScreen::Mismatch(const ScriptStep& step) const {
    const HWND hwnd = app::FindControl(nullptr, step.controlId);
    const std::string what = (step.source.empty() ? "" : step.source + ": ") +
                             (step.kind == ScriptStep::Kind::Await ? "await " : "check ") +
                             std::to_string(step.controlId) + " " + step.property;
    // A window awaited to go from sight may close instead.
    const bool awaitedGone = step.kind == ScriptStep::Kind::Await && step.property == "visible" && !step.expected;
    if (!hwnd) return awaitedGone ? std::nullopt : std::optional<std::string>(what + ": no window has that id");
    if (step.property == "text") {
        CString text;
        CWnd::FromHandle(hwnd)->GetWindowText(text);
        if (text.View() != step.text)
            return what + ": expected \"" + Utf8(step.text) + "\", found \"" + Utf8(text.View()) + "\"";
        return std::nullopt;
    }
    bool actual = false;
    if (step.property == "visible") actual = IsWindowVisible(hwnd);
    if (step.property == "enabled") actual = IsWindowEnabled(hwnd);
    if (step.property == "checked") actual = SendMessage(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (actual != step.expected)
        return what + ": expected " + (step.expected ? "yes" : "no") + ", found " + (actual ? "yes" : "no");
    return std::nullopt;
}

void HeadlessScreen::ContinueAwait() {
    if (!awaiting_) return;
    auto mismatch = Mismatch(*awaiting_);
    if (!mismatch) {
        awaiting_.reset();
        return;
    }
    if (std::chrono::steady_clock::now() >= awaitDeadline_) {
        failures_.push_back(std::move(*mismatch) + " (waited in vain)");
        awaiting_.reset();
        return;
    }
    // Only something outside the program can bring the state: give it a
    // moment to post.
    const auto& queue = app::ThisThreadQueue();
    const auto until = std::chrono::steady_clock::now() + kStuckPoll;
    while (!queue.HasQueued() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(kStuckPoll / 10);
}

void HeadlessScreen::Present() {
    if (surface_->TakeDamage()) ++frames_;
}

bool HeadlessScreen::ContinueWait() {
    if (waitUntil_ < 0) return false;
    const auto now = clock_->Now();
    if (now >= waitUntil_) {
        waitUntil_ = -1;
        return false;
    }
    auto next = waitUntil_;
    if (const auto timer = app::ThisThreadQueue().NextTimerDue(); timer && *timer > now) next = std::min(next, *timer);
    if (const auto wake = clock_->NextWakeup(); wake && *wake > now) next = std::min(next, *wake);
    clock_->AdvanceTo(next);
    return true;
}

void HeadlessScreen::JumpToNextWakeup() {
    // Settling never runs into the time the screen is left alone for (the
    // sleep time-out): a wait that long does.
    std::optional<std::int64_t> next = app::ThisThreadQueue().NextTimerDue(false);
    if (const auto wake = clock_->NextWakeup(); wake && (!next || *wake < *next)) next = wake;
    if (next) clock_->AdvanceTo(*next);
}

}  // namespace display
