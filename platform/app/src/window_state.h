#pragma once
// Private helpers shared by the window layer's source files.
#include <functional>

#include "app/caption_rect.h"
#include "app/window_api.h"
#include "window_table.h"

namespace app {

// Focus, activation and capture of the process; guarded by the table lock.
struct InputState {
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
};
InputState& Input();

// A private message that runs a function on the window's own thread.
constexpr UINT kRunOnOwnerMessage = 0x03F0;
static_assert(kRunOnOwnerMessage != WM_GETCAPTIONRECT);
// Runs `f` on the window's thread (at once when this is it); 0 when the
// window is stale or goes away first.
LRESULT RunOnOwner(HWND hwnd, const std::function<LRESULT()>& f);
bool IsOwnerThread(HWND hwnd);

// Client-area rectangle on the screen, under the table lock.
RECT ScreenRectLocked(WindowTable& table, const WindowRecord& record);
// Visible: the window and every ancestor have WS_VISIBLE.
bool VisibleLocked(WindowTable& table, const WindowRecord& record);
bool EnabledLocked(const WindowRecord& record);

// Marks (part of) a window and its visible descendants for painting, and
// wakes its thread. Under the table lock.
void InvalidateLocked(WindowTable& table, WindowRecord& record, const RECT* clientRect, bool erase);
// Invalidates what lies under a window's screen rectangle in the windows
// below it (after it was hidden, moved or destroyed), and shows the desktop
// again where no window is left.
void InvalidateScreenArea(const RECT& screen);
// Paints the desktop (black) on the part of the screen area that no visible
// top-level window covers. Under the table lock.
void PaintDesktopLocked(WindowTable& table, const RECT& screen);
// Wakes a window's thread so that it looks for paint messages.
void WakeOwner(DWORD thread);

// The window to paint next on this thread (parents before children,
// bottom windows before those above), or null.
HWND NextWindowToPaint(DWORD thread);

}  // namespace app

class CWnd;
// Drops the wrapper CWnd::FromHandle made for a window without an object.
void CWndForgetTemporary(HWND hwnd);

namespace app {
// The message this thread is handling, for CWnd::Default.
const MSG* CurrentMessage();
}  // namespace app
