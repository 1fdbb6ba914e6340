#pragma once
// The window calls on handles: tree, geometry, state, text, focus, capture,
// painting and the default procedure. A stale handle makes each call fail
// (FALSE, null, 0) and is logged; nothing crashes. Only a window's own
// thread touches it: the calls that change a window (text, show, enable,
// list items through messages) reach the owner as a send when made on
// another thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/messages.h"
#include "app/window_styles.h"

class CWnd;

namespace platform::gdi {
class Bitmap;
}

BOOL IsWindow(HWND hwnd);
BOOL DestroyWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
HWND SetParent(HWND child, HWND newParent);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetTopWindow(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);

BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);

BOOL SetWindowText(HWND hwnd, LPCTSTR text);
int GetWindowText(HWND hwnd, LPTSTR buffer, int size);
int GetWindowTextLength(HWND hwnd);

BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL BringWindowToTop(HWND hwnd);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
// The deepest visible, enabled window under a screen point (topmost windows
// first); a disabled or hidden window is passed over to the window below.
HWND WindowFromPoint(POINT point);

HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
HWND SetCapture(HWND hwnd);
HWND GetCapture();
BOOL ReleaseCapture();

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, LPCRECT rect);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// A context on the window's client area of the screen, clipped to its
// visible part; release it with ReleaseDC.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);

// The built-in behaviour of the window's class (generic windows, dialogs,
// statics, buttons, edits, list boxes, sliders, progress bars).
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

namespace app {

// What a new window is. `rect` is in the parent's client coordinates (the
// screen's for a window without a parent).
struct WindowSpec {
    std::u16string className;  // "Static", "Button", "Edit", "ListBox", "msctls_trackbar32", ... or empty
    std::u16string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect{};
    HWND parent = nullptr;
    int id = 0;
    void* createParams = nullptr;
};

// Makes the window, attaches `wnd` (may be null), sends WM_CREATE and shows
// it when WS_VISIBLE. Null when WM_CREATE answers -1.
HWND CreateWindowRecord(const WindowSpec& spec, CWnd* wnd);
// The C++ object attached to the window, if any.
CWnd* AttachedObject(HWND hwnd);
// Attaches another object (subclassing); returns the one before.
CWnd* AttachObject(HWND hwnd, CWnd* wnd);
// Calls the window's procedure on this thread (object's message map, then
// the default procedure). 0 for a stale handle.
LRESULT CallWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Modal loops disable the owner by counting, so that nested loops on one
// owner give it back only when the last one ends.
void AddModalDisable(HWND hwnd, int delta);
// The owning thread of a window; 0 for a stale handle.
DWORD WindowThread(HWND hwnd);

// --- input from a screen, on the user-interface thread ---
// While the screen is dark (the printer sleeps) none of these reach a
// window: a press, key or typed text lights the screen, and the release,
// moves or key release of that press are dropped too.
// A finger (left button) press, move or release at a screen point: hit-tested
// (capture overrides) and queued as input in client coordinates.
void InjectPointer(UINT message, POINT screen);
// A key press or release for the focus window (the active window without
// one). `hasText`: the key's character arrives separately through
// InjectText, so translating the press makes no WM_CHAR.
void InjectKey(UINT virtualKey, bool down, bool hasText = false);
// Typed characters for the focus window.
void InjectText(std::u16string_view text);
// When the last input of the three above came, on this thread's clock (0
// before any).
std::int64_t LastInputTime();
// A key press that types a character rather than commanding (Delete,
// Ctrl+Z, the arrows): the keys that become characters, and those whose
// character comes as text of its own, without Ctrl.
bool TypesACharacter(const MSG& keyDown);
// A thread timer (as SetTimer without a window, killed with KillTimer)
// that counts how long the screen is left alone, such as the sleep
// time-out: a headless screen that settles does not run into it.
UINT_PTR SetTimeOutTimer(UINT elapseMs, TIMERPROC timerProc);

// Screen rectangle of a window (its client area).
std::optional<RECT> ScreenRect(HWND hwnd);
// Window of a given control id anywhere below `root` (or among every window
// when null), the topmost visible one first.
HWND FindControl(HWND root, int id);
// The top-level windows, bottom first.
std::vector<HWND> TopLevelWindows();
// Told of each window this thread begins to paint (a walker notes what
// showed while a tap's work ran, even what was gone before the screen
// settled); an empty function stops it.
void WatchPaints(std::function<void(HWND)> watcher);
// The window and the windows in it as they look, whatever stands over them
// on the screen: painted into a picture of the screen's size, each where
// the screen has it (the rest of the picture black), `leftOut` and what
// lies in it not painted. Windows of this thread only; what waits to be
// painted on the screen still waits after it. Null when out of memory, or
// asked while such a painting runs.
std::shared_ptr<platform::gdi::Bitmap> PaintOffScreen(HWND root, HWND leftOut = nullptr);
// An edit's caret: the active end of its selection, where EM_SETSEL's
// second position put it (a selection made from its end back to its start
// has it at the start) or typing left it; 0 for a window that is no edit.
int EditCaret(HWND edit);
// A window's built-in kind: "Generic", "Dialog", "Static", "Button",
// "Edit", "ListBox", "Slider" or "Progress"; empty for a stale handle.
std::string WindowKind(HWND hwnd);

}  // namespace app
