// Posting, sending, retrieving and dispatching messages; registered
// messages, timers, sleeping and the keyboard state.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

#include "app/cgdi_object.h"
#include "app/cwnd.h"
#include "app/message_queue.h"
#include "app/screen_surface.h"
#include "window_state.h"

namespace app {
namespace {

thread_local std::vector<MSG> t_handling;

struct Handling {
    explicit Handling(const MSG& msg) { t_handling.push_back(msg); }
    ~Handling() { t_handling.pop_back(); }
};

std::mutex g_registeredMutex;
std::map<std::u16string, UINT>& Registered() {
    static std::map<std::u16string, UINT> registered;
    return registered;
}

std::atomic<UINT_PTR> g_nextThreadTimer{0x10000};
// The callbacks of thread timers, by timer id.
std::mutex g_timerProcMutex;
std::map<UINT_PTR, TIMERPROC> g_timerProcs;

// Bit 7: held down; bit 0: toggled.
constexpr BYTE kHeld = 0x80;
constexpr BYTE kToggled = 0x01;
// The keyboard as it is now, whatever has been handled of it.
std::array<std::atomic<BYTE>, 256> g_keys{};
// The keyboard as of the key message this thread took last: what
// GetKeyState answers, so a handler sees Shift as it was when its key was
// pressed, however much later the message is handled.
thread_local std::array<BYTE, 256> t_keys = [] {
    std::array<BYTE, 256> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = g_keys[i].load();
    return keys;
}();

// Set on a key press whose character arrives as its own text input.
constexpr LPARAM kKeyHasText = LPARAM(1) << 25;
// The key's state right after the press or release, carried by its message.
constexpr LPARAM kKeyHeldAfter = LPARAM(1) << 26;
constexpr LPARAM kKeyToggledAfter = LPARAM(1) << 27;

bool IsKeyMessage(UINT message) { return message == WM_KEYDOWN || message == WM_KEYUP; }

// The thread's key state follows each key message it takes, handled or not.
void TakeKeyState(const MSG& msg) {
    if (!IsKeyMessage(msg.message)) return;
    t_keys[msg.wParam & 0xff] = BYTE(((msg.lParam & kKeyHeldAfter) ? kHeld : 0) | ((msg.lParam & kKeyToggledAfter) ? kToggled : 0));
}

// The last input from the screen, on the clock of its generation: a new
// clock starts a new count.
std::mutex g_inputMutex;
std::int64_t g_lastInput = 0;
std::uint64_t g_lastInputClock = 0;

// What input while the screen is dark wakes it, and is held back until the
// press or key that woke it is let go.
enum class Waking { None, Pointer, Key };
Waking g_waking = Waking::None;
UINT g_wakingKey = 0;

void NoteInput() {
    std::lock_guard hold(g_inputMutex);
    g_lastInput = ThisThreadQueue().GetClock().Now();
    g_lastInputClock = ClockGeneration();
}

// Input while the screen is dark only lights it: the touch or key that
// wakes the printer must not also press what lies under the finger, so it
// reaches no window, nor do the moves and release (or key release) that
// belong to it. True when the input is held back.
bool HeldBackForWaking(UINT message, UINT key = 0) {
    const auto screen = Screen();
    const bool press = message == WM_LBUTTONDOWN || message == WM_KEYDOWN || message == WM_CHAR;
    std::lock_guard hold(g_inputMutex);
    if (screen->Dark()) {
        if (press) {
            screen->SetDark(false);
            g_waking = message == WM_LBUTTONDOWN ? Waking::Pointer : message == WM_KEYDOWN ? Waking::Key : Waking::None;
            g_wakingKey = key;
        }
        return true;
    }
    switch (g_waking) {
    case Waking::Pointer:
        if (message == WM_LBUTTONUP) g_waking = Waking::None;
        return message == WM_LBUTTONUP || message == WM_MOUSEMOVE;
    case Waking::Key:
        if (message == WM_KEYUP && key == g_wakingKey) {
            g_waking = Waking::None;
            return true;
        }
        return message == WM_CHAR;  // the waking key's character
    case Waking::None: break;
    }
    return false;
}

// Returns the key's state after the press or release.
BYTE PostKey(UINT virtualKey, bool down, bool hasText) {
    auto& key = g_keys[virtualKey & 0xff];
    BYTE state = key.load();
    if (down) {
        if (!(state & kHeld) && virtualKey == VK_CAPITAL) state ^= kToggled;
        state |= kHeld;
    } else {
        state &= BYTE(~kHeld);
    }
    key.store(state);
    const LPARAM after = ((state & kHeld) ? kKeyHeldAfter : 0) | ((state & kToggled) ? kKeyToggledAfter : 0);
    ThisThreadQueue().PostInput(MSG{nullptr, down ? WM_KEYDOWN : WM_KEYUP, virtualKey, 1 | (hasText ? kKeyHasText : 0) | after});
    return state;
}

}  // namespace

bool TypesACharacter(const MSG& keyDown) {
    if (::GetKeyState(VK_CONTROL) < 0) return false;
    if (keyDown.lParam & kKeyHasText) return true;
    const UINT vk = UINT(keyDown.wParam);
    return vk == VK_BACK || vk == VK_RETURN || vk == VK_SPACE || (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z');
}

const MSG* CurrentMessage() { return t_handling.empty() ? nullptr : &t_handling.back(); }

LRESULT CallWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(hwnd)) return 0;
    if (message == kRunOnOwnerMessage) return (*reinterpret_cast<const std::function<LRESULT()>*>(lParam))();
    Handling handling(MSG{hwnd, message, wParam, lParam});
    if (CWnd* wnd = AttachedObject(hwnd)) return wnd->WindowProc(message, wParam, lParam);
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

void InstallWindowHooks(MessageQueue& queue) {
    queue.SetSentHandler([](const MSG& msg) { return CallWindowProcedure(msg.hwnd, msg.message, msg.wParam, msg.lParam); });
    const DWORD thread = queue.ThreadId();
    queue.SetPaintSource([thread] { return NextWindowToPaint(thread); });
    // Drawing objects made for a handle are let go when the thread waits,
    // unless a window procedure (which may hold one) is running.
    queue.SetIdleTask([] {
        if (!CurrentMessage()) ReleaseTemporaryDrawingObjects();
    });
}

// Input is queued without its window, which is found when the message is
// taken: by then earlier input may have moved the focus or the capture.
void InjectPointer(UINT message, POINT screen) {
    NoteInput();
    if (HeldBackForWaking(message)) return;
    const WPARAM buttons = message == WM_LBUTTONDOWN ? MK_LBUTTON : 0;
    ThisThreadQueue().PostInput(MSG{nullptr, message, buttons, MAKELPARAM(WORD(screen.x), WORD(screen.y))});
}

// Gives queued input its window: pointer input goes to the capture or the
// window under the point (in its client coordinates), keys to the focus
// window or else the active one. False when no window takes it.
bool RouteInput(MSG& msg) {
    if (msg.hwnd) return true;
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
        POINT point{SHORT(LOWORD(std::uintptr_t(msg.lParam))), SHORT(HIWORD(std::uintptr_t(msg.lParam)))};
        HWND target = GetCapture();
        if (!target) target = WindowFromPoint(point);
        if (!target) return false;
        ScreenToClient(target, &point);
        msg.hwnd = target;
        msg.lParam = MAKELPARAM(WORD(point.x), WORD(point.y));
        return true;
    }
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
        msg.hwnd = GetFocus();
        if (!msg.hwnd) msg.hwnd = GetActiveWindow();
        return msg.hwnd != nullptr;
    }
    return true;
}

void InjectKey(UINT virtualKey, bool down, bool hasText) {
    NoteInput();
    if (HeldBackForWaking(down ? WM_KEYDOWN : WM_KEYUP, virtualKey)) return;
    PostKey(virtualKey, down, hasText);
}

void InjectText(std::u16string_view text) {
    NoteInput();
    if (HeldBackForWaking(WM_CHAR)) return;
    for (char16_t c : text) ThisThreadQueue().PostInput(MSG{nullptr, WM_CHAR, WPARAM(c), 1});
}

std::int64_t LastInputTime() {
    std::lock_guard hold(g_inputMutex);
    return g_lastInputClock == ClockGeneration() ? g_lastInput : 0;
}

}  // namespace app

using namespace app;

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const DWORD owner = WindowThread(hwnd);
    if (owner == 0) return FALSE;
    auto queue = QueueOfThread(owner);
    if (!queue) return FALSE;
    queue->Post(MSG{hwnd, message, wParam, lParam});
    return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const DWORD owner = WindowThread(hwnd);
    if (owner == 0) return 0;
    if (owner == GetCurrentThreadId()) return CallWindowProcedure(hwnd, message, wParam, lParam);
    auto queue = QueueOfThread(owner);
    if (!queue) return 0;
    return queue->SendFrom(ThisThreadQueue(), MSG{hwnd, message, wParam, lParam});
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    auto queue = QueueOfThread(threadId);
    if (!queue) return FALSE;
    queue->Post(MSG{nullptr, message, wParam, lParam});
    return TRUE;
}

void PostQuitMessage(int exitCode) { ThisThreadQueue().PostQuit(exitCode); }

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) {
    MSG local;
    bool more;
    do {
        more = ThisThreadQueue().Get(local, hwnd, first, last);
        TakeKeyState(local);
    } while (more && !RouteInput(local));
    if (msg) *msg = local;
    return more;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    MSG local;
    for (;;) {
        if (!ThisThreadQueue().Peek(local, hwnd, first, last, remove & PM_REMOVE)) return FALSE;
        if (RouteInput(local)) break;
        // Input no window takes is dropped, also when only peeked at.
        if (!(remove & PM_REMOVE)) ThisThreadQueue().Peek(local, hwnd, first, last, true);
        TakeKeyState(local);
    }
    if (remove & PM_REMOVE) TakeKeyState(local);
    if (msg) *msg = local;
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN || (msg->lParam & kKeyHasText)) return FALSE;
    const UINT vk = UINT(msg->wParam);
    char16_t ch = 0;
    if (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_SPACE) {
        ch = char16_t(vk);
    } else if (vk >= '0' && vk <= '9') {
        ch = char16_t(vk);
    } else if (vk >= 'A' && vk <= 'Z') {
        const bool upper = (GetKeyState(VK_SHIFT) < 0) != ((GetKeyState(VK_CAPITAL) & 1) != 0);
        ch = char16_t(upper ? vk : vk - 'A' + 'a');
    }
    if (!ch) return FALSE;
    ThisThreadQueue().Post(MSG{msg->hwnd, WM_CHAR, WPARAM(ch), msg->lParam});
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (msg && !msg->hwnd && msg->message == WM_TIMER) {
        TIMERPROC proc = nullptr;
        {
            std::lock_guard hold(g_timerProcMutex);
            if (const auto found = g_timerProcs.find(msg->wParam); found != g_timerProcs.end()) proc = found->second;
        }
        if (proc) proc(nullptr, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (!msg || !msg->hwnd) return 0;
    const LRESULT result = CallWindowProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    // A window that does not paint when asked would be asked for ever.
    if (msg->message == WM_PAINT) ValidateRect(msg->hwnd, nullptr);
    return result;
}

UINT RegisterWindowMessage(LPCTSTR name) {
    if (!name || !*name) return 0;
    std::lock_guard guard(g_registeredMutex);
    auto& registered = Registered();
    const auto [it, added] = registered.emplace(name, UINT(kFirstRegisteredMessage + registered.size()));
    return it->second;
}

void FlushWindowsMessages(UINT first, UINT last) {
    ThisThreadQueue().Flush(first, last);
    // The dropped presses and releases are past: the keys are as they are now.
    if (first <= WM_KEYUP && last >= WM_KEYDOWN)
        for (std::size_t i = 0; i < t_keys.size(); ++i) t_keys[i] = g_keys[i].load();
}

DWORD GetTickCount() { return DWORD(ThisThreadQueue().GetClock().Now()); }

void Sleep(DWORD ms) { ThisThreadQueue().SleepFor(ms); }

namespace app {
namespace {

UINT_PTR SetThreadTimer(UINT elapseMs, TIMERPROC timerProc, bool timeOut) {
    const UINT_PTR threadTimer = g_nextThreadTimer++;
    if (timerProc) {
        std::lock_guard hold(g_timerProcMutex);
        g_timerProcs[threadTimer] = timerProc;
    }
    ThisThreadQueue().SetTimer(nullptr, threadTimer, elapseMs, timeOut);
    return threadTimer;
}

}  // namespace

UINT_PTR SetTimeOutTimer(UINT elapseMs, TIMERPROC timerProc) { return SetThreadTimer(elapseMs, timerProc, true); }

}  // namespace app

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC timerProc) {
    if (!hwnd) return SetThreadTimer(elapseMs, timerProc, false);
    if (!IsWindow(hwnd)) return 0;
    return UINT_PTR(RunOnOwner(hwnd, [=] {
        ThisThreadQueue().SetTimer(hwnd, id, elapseMs);
        return LRESULT(id ? id : 1);
    }));
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    if (!hwnd) {
        {
            std::lock_guard hold(g_timerProcMutex);
            g_timerProcs.erase(id);
        }
        return ThisThreadQueue().KillTimer(nullptr, id);
    }
    return BOOL(RunOnOwner(hwnd, [=] { return LRESULT(ThisThreadQueue().KillTimer(hwnd, id)); }));
}

SHORT GetKeyState(int virtualKey) {
    const BYTE state = t_keys[virtualKey & 0xff];
    return SHORT(((state & kHeld) ? 0x8000 : 0) | (state & kToggled));
}

// A key a program makes (Caps Lock switched by the editor) is no person's
// input: it neither wakes the screen nor counts against the sleep time-out.
// The program that made it knows it at once, so that switching Caps Lock
// twice before its messages come round does not switch it back.
void keybd_event(BYTE virtualKey, BYTE, DWORD flags, std::uintptr_t) {
    t_keys[virtualKey] = PostKey(virtualKey, !(flags & KEYEVENTF_KEYUP), false);
}
