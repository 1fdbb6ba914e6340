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

// Bit 7: held down; bit 0: toggled.
std::array<std::atomic<BYTE>, 256> g_keys{};

// Set on a key press whose character arrives as its own text input.
constexpr LPARAM kKeyHasText = LPARAM(1) << 25;

// The person's actions on this thread (see UserActionSerial), and whether
// the last one is a run of typing that a further character continues.
thread_local std::uint64_t t_actions = 0;
thread_local bool t_typing = false;

// A key press that types a character rather than commanding: the keys
// TranslateMessage turns into characters, and those whose character comes
// as text of its own, without Ctrl.
bool TypingKey(const MSG& msg) {
    if (::GetKeyState(VK_CONTROL) < 0) return false;
    if (msg.lParam & kKeyHasText) return true;
    const UINT vk = UINT(msg.wParam);
    return vk == VK_BACK || vk == VK_RETURN || vk == VK_SPACE || (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z');
}

// Counts a message taken from the queue as the person's action.
void NoteTaken(const MSG& msg) {
    switch (msg.message) {
        case WM_LBUTTONDOWN:
            ++t_actions;
            t_typing = false;
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_SHIFT || msg.wParam == VK_CAPITAL) break;  // they only change what is typed
            if (!TypingKey(msg) || !t_typing) ++t_actions;
            t_typing = TypingKey(msg);
            break;
        case WM_CHAR:
            if (!t_typing) ++t_actions;
            t_typing = true;
            break;
        default: break;
    }
}

}  // namespace

std::uint64_t UserActionSerial() { return t_actions; }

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
    auto& key = g_keys[virtualKey & 0xff];
    BYTE state = key.load();
    if (down) {
        if (!(state & 0x80) && virtualKey == VK_CAPITAL) state ^= 0x01;
        state |= 0x80;
    } else {
        state &= BYTE(~0x80);
    }
    key.store(state);
    ThisThreadQueue().PostInput(MSG{nullptr, down ? WM_KEYDOWN : WM_KEYUP, virtualKey, 1 | (hasText ? kKeyHasText : 0)});
}

void InjectText(std::u16string_view text) {
    for (char16_t c : text) ThisThreadQueue().PostInput(MSG{nullptr, WM_CHAR, WPARAM(c), 1});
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
    } while (more && !RouteInput(local));
    NoteTaken(local);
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
    }
    if (remove & PM_REMOVE) NoteTaken(local);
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

void FlushWindowsMessages(UINT first, UINT last) { ThisThreadQueue().Flush(first, last); }

DWORD GetTickCount() { return DWORD(ThisThreadQueue().GetClock().Now()); }

void Sleep(DWORD ms) { ThisThreadQueue().SleepFor(ms); }

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, void*) {
    if (!hwnd) {
        const UINT_PTR threadTimer = g_nextThreadTimer++;
        ThisThreadQueue().SetTimer(nullptr, threadTimer, elapseMs);
        return threadTimer;
    }
    if (!IsWindow(hwnd)) return 0;
    return UINT_PTR(RunOnOwner(hwnd, [=] {
        ThisThreadQueue().SetTimer(hwnd, id, elapseMs);
        return LRESULT(id ? id : 1);
    }));
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    if (!hwnd) return ThisThreadQueue().KillTimer(nullptr, id);
    return BOOL(RunOnOwner(hwnd, [=] { return LRESULT(ThisThreadQueue().KillTimer(hwnd, id)); }));
}

SHORT GetKeyState(int virtualKey) {
    const BYTE state = g_keys[virtualKey & 0xff].load();
    return SHORT(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

void keybd_event(BYTE virtualKey, BYTE, DWORD flags, std::uintptr_t) {
    InjectKey(virtualKey, !(flags & KEYEVENTF_KEYUP));
}
