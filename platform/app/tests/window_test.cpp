// Windows and their messages: handles, the tree, message-map dispatch
// through the class chain, run-time classes, hit-testing, capture, focus,
// timers on the simulated clock, sends across threads and modal loops.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/controls.h"
#include "app/cpaint_dc.h"
#include "app/cwin_app.h"
#include "app/message_queue.h"
#include "app/screen_surface.h"
#include "app/window_api.h"
#include "platform/gdi/objects.h"

namespace {

// Handlers append to this as they run, so its order is the order of handling. It is global because
// message-map handlers have no other link to the test, and the fixture clears it around each test.
std::vector<std::string> g_log;

// A base window that handles a few messages and a command.
class BaseWnd : public CWnd {
    // The creatable form of the run-time class record: CreateObject on it makes a BaseWnd, while
    // DerivedWnd's plain dynamic record yields null.
    DECLARE_DYNCREATE(BaseWnd)
public:
    afx_msg void OnTimer(UINT_PTR id) { g_log.push_back("base timer " + std::to_string(id)); }
    afx_msg void OnLButtonDown(UINT, CPoint p) {
        g_log.push_back("base down " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    afx_msg void OnLButtonUp(UINT, CPoint p) { g_log.push_back("base up " + std::to_string(p.x) + "," + std::to_string(p.y)); }
    afx_msg void OnStart() { g_log.push_back("base start"); }
    afx_msg LRESULT OnPrinterEvent(WPARAM event, LPARAM) {
        g_log.push_back("base event " + std::to_string(event));
        // A result other than 0 lets a sender tell that this handler ran, since an unmapped
        // message returns 0.
        return 7;
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(BaseWnd, CWnd)
BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_BN_CLICKED(100, &BaseWnd::OnStart)
    ON_MESSAGE(0x8800, &BaseWnd::OnPrinterEvent)
END_MESSAGE_MAP()

UINT g_registered = 0;

// A derived window overrides the timer and adds a registered message and a
// range of commands; the rest comes from the base.
class DerivedWnd : public BaseWnd {
    DECLARE_DYNAMIC(DerivedWnd)
public:
    // The derived map has its own timer entry, so the search stops here and the base handler runs
    // only if called by name. Timer 99 does that and logs twice; timer 4 logs once.
    afx_msg void OnTimer(UINT_PTR id) {
        g_log.push_back("derived timer " + std::to_string(id));
        if (id == 99) BaseWnd::OnTimer(id);
    }
    afx_msg LRESULT OnRegistered(WPARAM w, LPARAM) {
        g_log.push_back("registered " + std::to_string(w));
        return 1;
    }
    // A range entry passes the command id to the handler, so one function can serve ids 200 to
    // 210.
    afx_msg void OnPanel(UINT id) { g_log.push_back("panel " + std::to_string(id)); }
    DECLARE_MESSAGE_MAP()
};

// g_registered is still 0 when this map is built and gets its number inside a test. The registered
// entry therefore has to read the variable at dispatch rather than keep its early value.
IMPLEMENT_DYNAMIC(DerivedWnd, BaseWnd)
BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
    ON_WM_TIMER()
    ON_REGISTERED_MESSAGE(g_registered, &DerivedWnd::OnRegistered)
    ON_COMMAND_RANGE(200, 210, &DerivedWnd::OnPanel)
END_MESSAGE_MAP()

// A window that paints itself in one colour, and counts its paints.
class FilledWnd : public CWnd {
public:
    explicit FilledWnd(COLORREF colour) : colour_(colour) {}
    int paints = 0;
    afx_msg void OnPaint() {
        // As in Windows, making the paint DC marks the window's update area as painted. Without it
        // the window would be asked to paint again and again, and Pump would not come to an end.
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, colour_);
        ++paints;
    }
    DECLARE_MESSAGE_MAP()

private:
    COLORREF colour_;
};

BEGIN_MESSAGE_MAP(FilledWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

class WindowTest : public ::testing::Test {
protected:
    // The clock member has an initializer, so it exists before this body runs. Installing it here
    // means every window and timer of the test runs on simulated time.
    WindowTest() {
        app::UseClock(clock);
        g_log.clear();
    }
    // Puts the simulated clock out of use before the fixture goes, so the next test does not start
    // on this one's time.
    ~WindowTest() override {
        app::UseClock(nullptr);
        g_log.clear();
    }
    // Dispatches everything that is ready now.
    static void Pump() {
        MSG msg;
        // PeekMessage does not wait, so the loop ends once nothing is ready. Messages that
        // handlers post while it runs are dispatched in the same call.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) break;
            // Turns key presses into WM_CHAR messages, which the keyboard tests expect to find in
            // the log.
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // Time stands still until a test calls Advance, so due times can be checked to the
    // millisecond.
    std::shared_ptr<app::SimulatedClock> clock = std::make_shared<app::SimulatedClock>();
};

// Messages are sent rather than posted, so the handler's result comes back and the log is complete
// when the call returns.
TEST_F(WindowTest, MessagesReachTheFirstHandlerAlongTheClassChain) {
    g_registered = RegisterWindowMessage(u"OrviaLayoutdeskCommand");
    DerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"w", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
        std::vector<std::string> log;
    };
    // WORD(-3) is packed as 0xFFFD and has to reach the handler as -3, so coordinates are read as
    // signed. Id 211 lies one past the range of 200 to 210, and EN_CHANGE shares id 100 but not
    // the notification code that the map asks for.
    const std::vector<Case> cases = {
        {"overridden in the derived class", WM_TIMER, 4, 0, 0, {"derived timer 4"}},
        {"derived handler calls the base one", WM_TIMER, 99, 0, 0, {"derived timer 99", "base timer 99"}},
        {"only the base maps it", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(-3), 5), 0, {"base down -3,5"}},
        {"private message with its result", 0x8800, 12, 0, 7, {"base event 12"}},
        {"registered message read at dispatch", g_registered, 3, 0, 1, {"registered 3"}},
        {"command of the base map", WM_COMMAND, MAKEWPARAM(100, BN_CLICKED), 0, 0, {"base start"}},
        {"command range passes the id", WM_COMMAND, MAKEWPARAM(205, 0), 0, 0, {"panel 205"}},
        {"outside the range: nobody", WM_COMMAND, MAKEWPARAM(211, 0), 0, 0, {}},
        {"other notification code of the id: nobody", WM_COMMAND, MAKEWPARAM(100, EN_CHANGE), 0, 0, {}},
        {"unmapped message: default procedure", WM_USER + 50, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so a row that expects an empty log really shows that nobody
        // handled it.
        g_log.clear();
        EXPECT_EQ(wnd.SendMessage(c.message, c.wParam, c.lParam), c.result);
        EXPECT_EQ(g_log, c.log);
    }
}

// The same name has to give the same number again, since that is how separate pieces of code agree
// on a message. Numbers from 0xC000 up stay clear of the WM_USER and WM_APP ranges, and an empty
// name is refused with 0.
TEST_F(WindowTest, RegisteredMessagesAreStablePerNameFromC000) {
    const UINT a = RegisterWindowMessage(u"OrviaSendCharCommand");
    const UINT b = RegisterWindowMessage(u"OrviaIMEVisibilityChange");
    EXPECT_GE(a, 0xC000u);
    EXPECT_GE(b, 0xC000u);
    EXPECT_NE(a, b);
    EXPECT_EQ(RegisterWindowMessage(u"OrviaSendCharCommand"), a);
    EXPECT_EQ(RegisterWindowMessage(u""), 0u);
}

TEST_F(WindowTest, RunTimeClassesKnowTheirBasesAndCreateDynamically) {
    DerivedWnd derived;
    // IsKindOf walks from the object's own class up through its bases, so a class outside that
    // chain, such as CWinApp, gives false.
    EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(BaseWnd)));
    EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(derived.IsKindOf(RUNTIME_CLASS(CWinApp)));
    EXPECT_STREQ(derived.GetRuntimeClass()->m_lpszClassName, "DerivedWnd");
    // Only classes declared creatable can be made from their record.
    EXPECT_EQ(RUNTIME_CLASS(DerivedWnd)->CreateObject(), nullptr);
    // CreateObject hands back a bare pointer that the caller must delete. The object has no window
    // yet; only the C++ side has been made.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(BaseWnd)->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(BaseWnd)));
    EXPECT_FALSE(made->IsKindOf(RUNTIME_CLASS(DerivedWnd)));
}

TEST_F(WindowTest, HandlesAreNeverReusedAndStaleOnesFailCleanly) {
    // Kept outside the inner scope, so the value outlives its window. Leaving the scope destroys
    // the CWnd, and its window with it.
    HWND first;
    {
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, u"Static", u"one", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        first = wnd.m_hWnd;
        EXPECT_TRUE(IsWindow(first));
    }
    EXPECT_FALSE(IsWindow(first));
    CWnd second;
    ASSERT_TRUE(second.CreateEx(0, u"Static", u"two", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // A reused number would let an old handle silently reach the new window. Every call below
    // relies on the old value staying dead.
    EXPECT_NE(second.m_hWnd, first);
    TCHAR buffer[8] = u"x";
    EXPECT_EQ(SendMessage(first, WM_GETTEXT, 8, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_FALSE(PostMessage(first, WM_USER, 0, 0));
    EXPECT_FALSE(SetWindowText(first, u"gone"));
    EXPECT_FALSE(ShowWindow(first, SW_SHOW));
    EXPECT_FALSE(DestroyWindow(first));
    EXPECT_EQ(GetParent(first), nullptr);
    EXPECT_EQ(CWnd::FromHandle(first), nullptr);
    // A null window would mean a thread timer, so a stale handle has to be refused and not treated
    // like null.
    EXPECT_EQ(SetTimer(first, 1, 10), 0u);
}

TEST_F(WindowTest, TheTreeAndGeometryFollowTheParents) {
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, u"top", WS_POPUP | WS_VISIBLE, CRect(100, 50, 500, 350), nullptr, 0));
    CWnd panel;
    ASSERT_TRUE(panel.Create(nullptr, u"panel", WS_VISIBLE, CRect(10, 20, 210, 220), &top, 5));
    CWnd button;
    // The panel, not the top window, is the parent here, so the button's rectangle counts from the
    // panel's corner.
    ASSERT_TRUE(button.Create(u"Button", u"OK", WS_VISIBLE, CRect(5, 5, 55, 30), &panel, IDOK));
    EXPECT_EQ(top.GetDlgItem(5), &panel);
    EXPECT_EQ(panel.GetDlgItem(IDOK), &button);
    // The lookup covers direct children only: the button is a grandchild of the top window and is
    // not found from there.
    EXPECT_EQ(top.GetDlgItem(IDOK), nullptr);
    EXPECT_EQ(button.GetParent(), &panel);
    EXPECT_EQ(button.GetTopLevelParent(), &top);
    CRect rect;
    button.GetWindowRect(&rect);
    // The origins add up along the parents: 100 + 10 + 5 = 115 across and 50 + 20 + 5 = 75 down,
    // with the button's own size of 50 by 25.
    EXPECT_EQ(rect, CRect(115, 75, 165, 100));
    button.GetClientRect(&rect);
    EXPECT_EQ(rect, CRect(0, 0, 50, 25));
    CPoint p(1, 2);
    button.ClientToScreen(&p);
    EXPECT_EQ(p, CPoint(116, 77));
    panel.ScreenToClient(&p);
    // The panel's corner is at (110, 70) on the screen, so (116, 77) becomes (6, 7).
    EXPECT_EQ(p, CPoint(6, 7));
    // Children keep their place relative to the parent, so moving the top window to (0, 0) puts
    // the button at 10 + 5 and 20 + 5.
    top.MoveWindow(0, 0, 400, 300);
    button.GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(15, 25, 65, 50));
    // Visibility needs every ancestor shown.
    panel.ShowWindow(SW_HIDE);
    EXPECT_FALSE(button.IsWindowVisible());
    // The style bit is the button's own wish to be shown. Hiding a parent leaves it set, so the
    // button comes back when the parent does.
    EXPECT_TRUE(button.GetStyle() & WS_VISIBLE);
    // Destroying the top destroys the tree and detaches every object.
    top.DestroyWindow();
    // These CWnd objects outlive their windows, so their handles must be cleared or they would go
    // on naming dead windows.
    EXPECT_EQ(button.m_hWnd, nullptr);
    EXPECT_EQ(panel.m_hWnd, nullptr);
}

TEST_F(WindowTest, TapsGoToTheDeepestVisibleEnabledWindowAndCaptureOverrides) {
    BaseWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, u"top", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    // Among siblings the one created later lies above. The overlap of a and b, from (100, 100) to
    // (200, 200), therefore belongs to b.
    BaseWnd a, b, hidden, disabled, inner;
    ASSERT_TRUE(a.Create(nullptr, u"a", WS_VISIBLE, CRect(0, 0, 200, 200), &top, 1));
    ASSERT_TRUE(b.Create(nullptr, u"b", WS_VISIBLE, CRect(100, 100, 300, 300), &top, 2));  // above a
    ASSERT_TRUE(inner.Create(nullptr, u"inner", WS_VISIBLE, CRect(10, 10, 50, 50), &b, 3));
    ASSERT_TRUE(hidden.Create(nullptr, u"hidden", 0, CRect(0, 0, 400, 300), &top, 4));
    ASSERT_TRUE(disabled.Create(nullptr, u"disabled", WS_VISIBLE | WS_DISABLED, CRect(150, 0, 250, 50), &a, 5));
    // A group box only frames what lies under it, whatever its place.
    CButton group;
    // Created last and as large as the top window, so it would take every tap below if hit-testing
    // did not look through it.
    ASSERT_TRUE(group.Create(u"group", WS_VISIBLE | BS_GROUPBOX, CRect(0, 0, 400, 300), &top, 6));
    struct Case {
        const char* name;
        POINT at;
        HWND expected;
    };
    // Child rectangles count from their parent: (120, 120) is (20, 20) in b and falls within
    // inner. (150, 150) is (50, 50) in b, just outside inner, because right and bottom edges do
    // not belong to a rectangle.
    const std::vector<Case> cases = {
        {"only a", {50, 50}, a},
        {"overlap: the upper sibling", {150, 150}, b},
        {"child of the upper sibling", {120, 120}, inner},
        {"hidden window on top passed over", {350, 20}, top},
        {"disabled child passed over to its parent", {160, 10}, a},
        {"outside every window", {500, 20}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowFromPoint(c.at), c.expected);
    }
    // A press and release reach the window under the finger in client
    // coordinates; with capture set, the release reaches the capturing one.
    app::InjectPointer(WM_LBUTTONDOWN, POINT{120, 130});
    // The press is delivered before capture is set, so it is routed by position alone.
    Pump();
    inner.SetCapture();
    app::InjectPointer(WM_LBUTTONUP, POINT{20, 30});
    Pump();
    // The corner of inner is at (110, 110) on the screen. The press at (120, 130) becomes (10,
    // 20), and the captured release at (20, 30) becomes (-90, -80), so positions outside the
    // window come through as negative.
    EXPECT_EQ(g_log, (std::vector<std::string>{"base down 10,20", "base up -90,-80"}));
    // Ends the capture, which would otherwise go on overriding the position of later input.
    ReleaseCapture();
    // A disabled top-level window (a modal loop's owner) takes no taps.
    app::AddModalDisable(top, 1);
    // The point lies over child a, which is itself enabled; the disabled top window blocks its
    // whole tree.
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), nullptr);
    // The disabling is a count, so each +1 needs its own -1 before the window takes taps again.
    app::AddModalDisable(top, -1);
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), a.m_hWnd);
}

TEST_F(WindowTest, TopmostWindowsStayAboveAndTakeTapsFirst) {
    BaseWnd low, high, later;
    ASSERT_TRUE(low.CreateEx(0, nullptr, u"low", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    ASSERT_TRUE(high.CreateEx(0, nullptr, u"high", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    // HWND_TOPMOST is a special value and not a window, hence the cast to the pointer type this
    // method takes. The two flags make it ignore the four zeros, so only the stacking order
    // changes.
    high.SetWindowPos(reinterpret_cast<const CWnd*>(HWND_TOPMOST), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Created last, so it would lie above high if high were an ordinary window.
    ASSERT_TRUE(later.CreateEx(0, nullptr, u"later", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    EXPECT_EQ(WindowFromPoint(POINT{5, 5}), high.m_hWnd);
    // Hiding the winner each time uncovers the next one, which shows the whole order: high, later,
    // low.
    high.ShowWindow(SW_HIDE);
    EXPECT_EQ(WindowFromPoint(POINT{5, 5}), later.m_hWnd);
    later.ShowWindow(SW_HIDE);
    EXPECT_EQ(WindowFromPoint(POINT{5, 5}), low.m_hWnd);
}

TEST_F(WindowTest, TimersReachTheirWindowOnTheSimulatedClockAndDieWithIt) {
    // On the heap, so the test can destroy the window at a chosen moment.
    auto* wnd = new BaseWnd;
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, u"t", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    wnd->SetTimer(4, 500);
    wnd->SetTimer(11, 100);
    clock->Advance(450);
    Pump();
    // Four periods of timer 11 have passed, yet one message comes: missed ticks are not saved up.
    // Timer 4 is due at 500 and stays silent at 450.
    EXPECT_EQ(g_log, (std::vector<std::string>{"base timer 11"}));
    g_log.clear();
    clock->Advance(50);
    Pump();
    // Timer 11 restarted when it was taken at 450, so it is not due yet.
    EXPECT_EQ(g_log, (std::vector<std::string>{"base timer 4"}));
    g_log.clear();
    wnd->KillTimer(11);
    // Read before the delete, since the object cannot be asked afterwards.
    const HWND hwnd = wnd->m_hWnd;
    clock->Advance(100);
    delete wnd;  // destroys the window while its timer 4 is pending
    // Timer 4 restarted at 500 and would be due at 1000. The clock now stands at 1600, well past
    // that, so a surviving timer would show in the log.
    clock->Advance(1000);
    Pump();
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(KillTimer(hwnd, 4));
}

void LogThreadTimer(HWND, UINT, UINT_PTR, DWORD time) { g_log.push_back("thread timer at " + std::to_string(time)); }

TEST_F(WindowTest, AThreadTimerCallsItsProcedureUntilKilled) {
    // Without a window the system picks the id and returns it; the 0 passed in is not used. The
    // caller has to keep the returned id, because it is what KillTimer needs.
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, &LogThreadTimer);
    ASSERT_NE(timer, 0u);
    clock->Advance(200);
    Pump();
    EXPECT_EQ(g_log, (std::vector<std::string>{"thread timer at 200"}));
    EXPECT_TRUE(KillTimer(nullptr, timer));
    clock->Advance(1000);
    Pump();
    // Another 1000 milliseconds would hold five periods, so an unchanged log shows that the timer
    // is gone.
    EXPECT_EQ(g_log.size(), 1u);
}

// While the screen is dark, the first press only lights it: neither it nor
// the moves and release that follow reach a window, and the next press
// does. A key a program makes neither lights it nor counts as input.
TEST_F(WindowTest, ADarkScreenIsLitByAPressThatReachesNoWindow) {
    BaseWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"w", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    const auto screen = app::Screen();
    // Moves the clock off 0, so that a last input time of 0 and one of 700 can be told apart.
    clock->Advance(700);
    screen->SetDark(true);
    EXPECT_EQ(screen->PixelAt(50, 50), COLORREF(0));
    keybd_event(BYTE(VK_SHIFT), 0, 0, 0);
    keybd_event(BYTE(VK_SHIFT), 0, KEYEVENTF_KEYUP, 0);
    Pump();
    EXPECT_TRUE(screen->Dark());
    // Still 0 although the clock stands at 700: keybd_event is the program's doing and does not
    // count as the person's input.
    EXPECT_EQ(app::LastInputTime(), 0);

    // A whole tap goes in at once. Swallowing just the press would leave the window with a move
    // and a release that it never saw begin.
    for (const UINT message : {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP}) app::InjectPointer(message, POINT{10, 20});
    Pump();
    EXPECT_FALSE(screen->Dark());
    // The swallowed press still counts as activity at 700, though no window heard of it.
    EXPECT_EQ(app::LastInputTime(), 700);
    EXPECT_EQ(g_log, std::vector<std::string>{});
    app::InjectPointer(WM_LBUTTONDOWN, POINT{10, 20});
    Pump();
    EXPECT_EQ(g_log, std::vector<std::string>{"base down 10,20"});
}

TEST_F(WindowTest, PostedMessagesComeBeforeInputAndAfterSentOnes) {
    BaseWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"w", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    // Injected before either post and still handled last, so the order depends on the kind of
    // message and not on arrival alone.
    app::InjectPointer(WM_LBUTTONDOWN, POINT{1, 1});
    wnd.PostMessage(0x8800, 1);
    EXPECT_EQ(wnd.SendMessage(0x8800, 2), 7);  // at once, ahead of both
    wnd.PostMessage(0x8800, 3);
    Pump();
    // Event 2 was sent and ran inside SendMessage. The posts keep their own order, 1 then 3, and
    // the press comes after them.
    EXPECT_EQ(g_log, (std::vector<std::string>{"base event 2", "base event 1", "base event 3", "base down 1,1"}));
}

TEST_F(WindowTest, ASendFromAWorkerIsServedByTheOwnerWhileItWaitsForMessages) {
    BaseWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"w", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    // The results are atomic because the worker writes them. The text is a plain CString, which is
    // fine only because it is read after the join.
    std::atomic<LRESULT> answer{0};
    std::atomic<bool> done{false};
    CString textSeen;
    std::thread worker([&] {
        // Blocks the worker until the owner has run the handler, so the worker cannot go on unless
        // the owner serves its queue.
        answer = wnd.SendMessage(0x8800, 42);
        // Window calls made on a worker reach the owner as sends.
        wnd.SetWindowText(u"from worker");
        wnd.GetWindowText(textSeen);
        wnd.PostMessage(WM_USER + 9);
        done = true;
    });
    // The owner waits in GetMessage; the sends are served inside the wait,
    // and the post ends it.
    MSG msg;
    // Serving a send does not make GetMessage return; only the posted message does. It is the
    // worker's last window call, so nothing is left to serve when it returns.
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_USER + 9u);
    // Joining any earlier would hang: the worker would wait for its send while the owner waited
    // for the worker.
    worker.join();
    EXPECT_EQ(answer, 7);
    EXPECT_EQ(textSeen, CString(u"from worker"));
    EXPECT_EQ(g_log, (std::vector<std::string>{"base event 42"}));
}

TEST_F(WindowTest, ASendToAWindowDestroyedMeanwhileReturnsZero) {
    auto* wnd = new BaseWnd;
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, u"w", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    // The worker uses the handle and never the object, which is deleted while the send is waiting.
    const HWND hwnd = wnd->m_hWnd;
    // Starts at -1, so the 0 checked at the end has to come from SendMessage.
    std::atomic<LRESULT> answer{-1};
    std::atomic<bool> queued{false};
    std::thread worker([&] {
        queued = true;
        answer = SendMessage(hwnd, 0x8800, 1, 0);
    });
    while (!queued || !app::ThisThreadQueue().HasQueued()) std::this_thread::yield();
    // The send is queued by now and has not been handled, because the owner has not pumped
    // messages since the worker began.
    delete wnd;
    Pump();
    // Returns only if the waiting sender was given an answer; a send forgotten with its window
    // would hang here.
    worker.join();
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(g_log.empty());
}

// A popup that runs its own modal loop, optionally opening another one
// inside it, or posting WM_QUIT.
class PopupWnd : public CWnd {
public:
    // Creates the popup, runs the given action from within its loop and returns the code that
    // ended the loop. The owner may be null, and then nothing is disabled.
    int Run(CWnd* owner, std::function<void(PopupWnd&)> inside) {
        CreateEx(0, nullptr, u"popup", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0);
        owner_ = owner;
        if (owner_) app::AddModalDisable(owner_->m_hWnd, 1);
        // Posted, not sent, so the action runs once the loop is going and EndModalLoop has a loop
        // to end. For the same reason it does no harm that the action is stored one line later.
        PostMessage(WM_USER + 1);
        inside_ = std::move(inside);
        const int code = RunModalLoop();
        // The owner is enabled again before the popup goes, as is usual in Windows, so that it can
        // become active when the popup disappears.
        if (owner_) app::AddModalDisable(owner_->m_hWnd, -1);
        DestroyWindow();
        return code;
    }
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
        // The action runs inside message handling. Any loop that it opens is therefore nested in
        // this popup's loop.
        if (message == WM_USER + 1 && inside_) inside_(*this);
        return CWnd::WindowProc(message, w, l);
    }
    CWnd* owner_ = nullptr;
    std::function<void(PopupWnd&)> inside_;
};

TEST_F(WindowTest, ModalLoopsNestAndDisableTheirOwnersUntilTheyEnd) {
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, u"main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 480), nullptr, 0));
    std::vector<std::string> seen;
    PopupWnd first;
    const int code = first.Run(&main, [&](PopupWnd& outer) {
        seen.push_back(std::string("main enabled ") + (main.IsWindowEnabled() ? "yes" : "no"));
        PopupWnd second;
        // The second popup has the first as its owner, so the first is disabled while main stays
        // disabled too. Run returns here only after the inner loop has ended.
        const int inner = second.Run(&outer, [&](PopupWnd& p) {
            seen.push_back(std::string("outer enabled ") + (outer.IsWindowEnabled() ? "yes" : "no"));
            p.EndModalLoop(1090);
        });
        seen.push_back("inner returned " + std::to_string(inner));
        seen.push_back(std::string("outer enabled ") + (outer.IsWindowEnabled() ? "yes" : "no"));
        // Ends the first popup's own loop; the code 1090 that ended the inner one had no effect on
        // it.
        outer.EndModalLoop(3);
    });
    EXPECT_EQ(code, 3);
    EXPECT_TRUE(main.IsWindowEnabled());
    EXPECT_EQ(seen, (std::vector<std::string>{"main enabled no", "outer enabled no", "inner returned 1090",
                                              "outer enabled yes"}));
}

TEST_F(WindowTest, QuitInsideNestedLoopsEndsEveryLoopWithCancel) {
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, u"main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 480), nullptr, 0));
    // Starts at 0, which differs from IDCANCEL, so the check shows that the inner loop did return
    // that value.
    int inner = 0;
    PopupWnd first;
    const int outer = first.Run(&main, [&](PopupWnd& o) {
        PopupWnd second;
        // Neither loop is ended by name. The one quit has to end the inner loop and then still be
        // there to end the outer one.
        inner = second.Run(&o, [](PopupWnd&) { PostQuitMessage(5); });
    });
    EXPECT_EQ(inner, IDCANCEL);
    EXPECT_EQ(outer, IDCANCEL);
    EXPECT_TRUE(main.IsWindowEnabled());
    // The quit stays for the outermost pump.
    MSG msg;
    // GetMessage returns FALSE for WM_QUIT and gives the exit code 5 in wParam. Reading it also
    // takes it off the queue, so no later test finds it.
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(WindowTest, FocusMovesWithKillAndSetFocusAndKeysGoToIt) {
    class KeyWnd : public CWnd {
    public:
        // Logs the messages of interest and then passes everything on, so the default handling
        // still takes place.
        LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
            if (message == WM_SETFOCUS) g_log.push_back(name + " set");
            if (message == WM_KILLFOCUS) g_log.push_back(name + " kill");
            if (message == WM_CHAR) g_log.push_back(name + " char " + std::string(1, char(w)));
            return CWnd::WindowProc(message, w, l);
        }
        std::string name;
    };
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, u"top", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    KeyWnd a, b;
    a.name = "a";
    b.name = "b";
    ASSERT_TRUE(a.Create(nullptr, u"", WS_VISIBLE, CRect(0, 0, 10, 10), &top, 1));
    ASSERT_TRUE(b.Create(nullptr, u"", WS_VISIBLE, CRect(10, 0, 20, 10), &top, 2));
    a.SetFocus();
    b.SetFocus();
    // A key code becomes a character through TranslateMessage, and gives a lower-case q without
    // Shift or Caps Lock. InjectText below supplies the character z itself.
    app::InjectKey('Q', true);
    app::InjectKey('Q', false);
    app::InjectText(u"z");
    Pump();
    // The old window is told that it loses focus before the new one is told that it gains it. Both
    // characters go to b, which has the focus when they are handled.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a set", "a kill", "b set", "b char q", "b char z"}));
    EXPECT_EQ(CWnd::GetFocus(), &b);
    // Focus can lie in a child, while the active window is its top-level parent.
    EXPECT_EQ(CWnd::GetActiveWindow(), &top);
}

TEST_F(WindowTest, CapsLockTogglesOnEachPressAndShowsInTheLowBit) {
    // The toggle may have been left either way by earlier tests, so the checks compare with this
    // value instead of assuming it is off.
    const bool before = GetKeyState(VK_CAPITAL) & 1;
    keybd_event(BYTE(VK_CAPITAL), 0x45, KEYEVENTF_EXTENDEDKEY, 0);
    // A negative result means that the top bit is set, which says the key is down. The low bit
    // holds the toggle and is separate from it.
    EXPECT_TRUE(GetKeyState(VK_CAPITAL) < 0);
    keybd_event(BYTE(VK_CAPITAL), 0x45, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
    EXPECT_FALSE(GetKeyState(VK_CAPITAL) < 0);
    EXPECT_NE(bool(GetKeyState(VK_CAPITAL) & 1), before);
    // The second press turns the toggle back, which also leaves the keyboard as the test found it.
    keybd_event(BYTE(VK_CAPITAL), 0x45, KEYEVENTF_EXTENDEDKEY, 0);
    keybd_event(BYTE(VK_CAPITAL), 0x45, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
    EXPECT_EQ(bool(GetKeyState(VK_CAPITAL) & 1), before);
}

// Keys pressed faster than the program handles them: each handler sees
// Shift and Caps Lock as they were when its key was pressed, not as they
// are by the time it runs, and the typed letters follow the same state.
TEST_F(WindowTest, AKeyHandledLateSeesTheKeyboardAsWhenItWasPressed) {
    class KeyWnd : public CWnd {
    public:
        LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
            // Asked while the message is being handled, which is the moment the test is about.
            const bool shift = GetKeyState(VK_SHIFT) < 0;
            const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
            if (message == WM_KEYDOWN && w == VK_LEFT)
                g_log.push_back(std::string("left") + (shift ? " shift" : "") + (caps ? " caps" : ""));
            if (message == WM_CHAR) g_log.push_back(std::string("char ") + char(w));
            return CWnd::WindowProc(message, w, l);
        }
    };
    KeyWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"w", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    wnd.SetFocus();
    const bool capsBefore = (GetKeyState(VK_CAPITAL) & 1) != 0;
    // A full stroke. Shift is injected by hand instead, because it has to stay down across other
    // keys.
    const auto press = [](UINT key) {
        app::InjectKey(key, true);
        app::InjectKey(key, false);
    };
    // All of it is queued before the first key is handled.
    app::InjectKey(VK_SHIFT, true);
    press(VK_LEFT);
    press('A');
    app::InjectKey(VK_SHIFT, false);
    press(VK_LEFT);
    press('A');
    press(VK_CAPITAL);
    press(VK_LEFT);
    press('A');
    // Restores the toggle before anything is handled. A handler that read the latest state would
    // miss the Caps Lock stroke altogether.
    press(VK_CAPITAL);
    const std::string caps = capsBefore ? " caps" : "";
    const std::string capsNext = capsBefore ? "" : " caps";
    // Shift and Caps Lock cancel each other for letters, so if Caps Lock was on at the start, the
    // shifted A is typed as 'a'.
    const char upper = capsBefore ? 'a' : 'A', lower = capsBefore ? 'A' : 'a';
    // Nothing handled yet: the thread still has the keyboard as before.
    EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);
    Pump();
    // With Caps Lock off at the start this reads: left shift, char A, left, char a, left caps,
    // char A.
    EXPECT_EQ(g_log, (std::vector<std::string>{"left shift" + caps, std::string("char ") + upper, "left" + caps,
                                               std::string("char ") + lower, "left" + capsNext,
                                               std::string("char ") + (capsBefore ? 'a' : 'A')}));
    EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);
    EXPECT_EQ((GetKeyState(VK_CAPITAL) & 1) != 0, capsBefore);

    // A release no window takes still counts for the thread.
    app::InjectKey(VK_SHIFT, true);
    Pump();
    EXPECT_TRUE(GetKeyState(VK_SHIFT) < 0);
    // With its window gone, the key release below has no window to go to, yet the thread's key
    // state must still change.
    wnd.DestroyWindow();
    app::InjectKey(VK_SHIFT, false);
    Pump();
    EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);
}

// Every message loop hands a taken message to ProcessMessage, which tells
// the thread's input watchers where each piece of the person's input begins
// and ends: input handled in a loop run by a handler (a popup's) lies inside
// the input that opened it, other messages lie outside any, and a watcher
// that goes meanwhile hears no end.
TEST_F(WindowTest, ActionWatchersHearWhereEachInputIsHandled) {
    // The test never registers this object anywhere: having one alive is enough to be told, and
    // destroying it ends the calls.
    struct LogWatcher final : app::ActionWatcher {
        void ActionBegins(const MSG& msg) override { g_log.push_back("begins " + Name(msg.message)); }
        void ActionEnds() override { g_log.push_back("ends"); }
        static std::string Name(UINT message) {
            switch (message) {
                case WM_LBUTTONDOWN: return "down";
                case WM_LBUTTONUP: return "up";
                case WM_CHAR: return "char";
                case WM_TIMER: return "timer";
                default: return std::to_string(message);
            }
        }
    };
    // Held in an optional so that a handler can destroy it in the middle of an input by calling
    // reset.
    std::optional<LogWatcher> watcher(std::in_place);
    // Used in place of the fixture's Pump because the watchers are told from within
    // ProcessMessage.
    const auto pump = [] {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) app::ProcessMessage(msg);
    };
    class InputWnd : public CWnd {
    public:
        explicit InputWnd(std::function<void(UINT)> onHandled) : onHandled_(std::move(onHandled)) {}
        LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
            if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_CHAR || message == WM_TIMER ||
                message == WM_USER) {
                g_log.push_back("handled " + (message == WM_USER ? "posted" : LogWatcher::Name(message)) +
                                (message == WM_CHAR ? std::string(" ") + char(w) : ""));
                // Called after the log entry and still inside the handling of the message, so
                // whatever it does lies between that input's begin and end.
                onHandled_(message);
            }
            return CWnd::WindowProc(message, w, l);
        }
        std::function<void(UINT)> onHandled_;
    };
    // A press that opens a popup whose loop takes typing, and a release
    // that ends the watcher.
    bool popupOnPress = true, endWatcherOnRelease = false;
    InputWnd wnd([&](UINT message) {
        if (message == WM_LBUTTONDOWN && popupOnPress) {
            // The nested pump takes this character before the press handler returns, which puts
            // its begin and end inside those of the press.
            app::InjectText(u"n");
            pump();
        }
        // Destroys the watcher after it heard the release begin, so ProcessMessage must not call
        // it when the handler returns.
        if (message == WM_LBUTTONUP && endWatcherOnRelease) watcher.reset();
    });
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"w", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    wnd.SetFocus();
    const auto tapAndType = [&] {
        app::InjectPointer(WM_LBUTTONDOWN, POINT{10, 10});
        app::InjectPointer(WM_LBUTTONUP, POINT{10, 10});
        app::InjectText(u"z");
        pump();
    };
    wnd.PostMessage(WM_USER);
    app::InjectPointer(WM_LBUTTONDOWN, POINT{10, 10});
    pump();
    // The posted message has no begin or end around it. The first "ends" closes the character and
    // the second closes the press that opened it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"handled posted", "begins down", "handled down", "begins char",
                                               "handled char n", "ends", "ends"}));
    g_log.clear();
    wnd.SetTimer(1, 100);
    clock->Advance(100);
    pump();
    wnd.KillTimer(1);
    // A timer message gets a begin and an end as well, unlike the posted one.
    EXPECT_EQ(g_log, (std::vector<std::string>{"begins timer", "handled timer", "ends"}));
    g_log.clear();
    popupOnPress = false;
    tapAndType();
    EXPECT_EQ(g_log, (std::vector<std::string>{"begins down", "handled down", "ends", "begins up", "handled up", "ends",
                                               "begins char", "handled char z", "ends"}));
    g_log.clear();
    endWatcherOnRelease = true;
    tapAndType();
    // No "ends" follows the release, and the character z is handled with no begin or end, since
    // nobody is listening any more.
    EXPECT_EQ(g_log, (std::vector<std::string>{"begins down", "handled down", "ends", "begins up", "handled up",
                                               "handled char z"}));
}

TEST_F(WindowTest, WorkersStartedByTheFrameworkPostToWindows) {
    BaseWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"w", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    struct Job {
        HWND target;
    };
    // The thread gets a bare pointer to this, so it is static and stays valid even if a failed
    // assertion leaves the test early.
    static Job job;
    job.target = wnd.m_hWnd;
    AfxBeginThread(
        [](void* param) -> UINT {
            auto* j = static_cast<Job*>(param);
            Sleep(300);  // on the simulated clock
            PostMessage(j->target, 0x8800, 300, 0);
            return 0;
        },
        &job);
    auto& queue = app::ThisThreadQueue();
    // Returns although the worker has not finished, because it is asleep on the simulated clock.
    // Only then is its wake-up time of 0 + 300 certain to be set.
    queue.AwaitWorkers();
    EXPECT_EQ(clock->NextWakeup(), 300);
    Pump();
    EXPECT_TRUE(g_log.empty());
    clock->Advance(300);
    // Advance wakes the worker but does not wait for its post. Without this second wait, Pump
    // could run first and find nothing.
    queue.AwaitWorkers();
    Pump();
    EXPECT_EQ(g_log, (std::vector<std::string>{"base event 300"}));
}

}  // namespace

namespace {

// A window painted off the screen shows as it looks, whatever stands over
// it on the screen, with what lies in it but the window left out; the
// screen is left as it is, and what waited to be painted there still waits.
TEST_F(WindowTest, AWindowPaintedOffTheScreenShowsItselfNotWhatStandsOverIt) {
    // Each window has its own colour, so one pixel tells which of them was painted there.
    FilledWnd owner(RGB(200, 0, 0)), inside(RGB(0, 200, 0)), leftOut(RGB(255, 255, 255)), over(RGB(0, 0, 200));
    ASSERT_TRUE(owner.CreateEx(0, nullptr, u"owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    ASSERT_TRUE(inside.CreateEx(0, nullptr, u"inside", WS_CHILD | WS_VISIBLE, CRect(10, 10, 40, 40), &owner, 1));
    // Created after inside and as large as the owner, so it hides both of them on the screen.
    ASSERT_TRUE(leftOut.CreateEx(0, nullptr, u"cover", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &owner, 2));
    ASSERT_TRUE(over.CreateEx(0, nullptr, u"over", WS_POPUP | WS_VISIBLE, CRect(50, 50, 150, 150), nullptr, 0));
    // Paints every window once, which is where the single paint of leftOut counted below comes
    // from.
    Pump();
    const auto screen = app::Screen();
    ASSERT_EQ(screen->PixelAt(60, 60), RGB(0, 0, 200));
    ASSERT_EQ(screen->PixelAt(20, 20), RGB(255, 255, 255));
    ::InvalidateRect(inside.m_hWnd, nullptr, TRUE);

    const auto picture = app::PaintOffScreen(owner.m_hWnd, leftOut.m_hWnd);
    ASSERT_TRUE(picture);
    // On the screen this point lies under both leftOut and over. The owner's red shows that
    // neither of them got into the picture.
    EXPECT_EQ(picture->PixelAt(60, 60), RGB(200, 0, 0));
    EXPECT_EQ(picture->PixelAt(20, 20), RGB(0, 200, 0));
    // Outside the owner's 100 by 100 area nothing is painted, so the pixel stays black even though
    // over covers that point on the screen.
    EXPECT_EQ(picture->PixelAt(120, 120), RGB(0, 0, 0));
    // Still the one paint from the first Pump: the window left out was not even asked to paint.
    EXPECT_EQ(leftOut.paints, 1);
    EXPECT_EQ(screen->PixelAt(60, 60), RGB(0, 0, 200));
    EXPECT_EQ(screen->PixelAt(20, 20), RGB(255, 255, 255));
    // Read after the picture was made, because making it may itself have painted inside. The one
    // further paint must come from the invalidation that was already waiting.
    const int insidePaints = inside.paints;
    Pump();
    EXPECT_EQ(inside.paints, insidePaints + 1);
}

}  // namespace
