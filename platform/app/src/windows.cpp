// Window records: creation and destruction, the tree, geometry, state,
// text, focus, activation, capture and invalidation.
#include <algorithm>
#include <cstdio>

#include "app/cwnd.h"
#include "app/message_queue.h"
#include "window_state.h"

namespace app {
namespace {

void LogStale(const char* call, HWND hwnd) {
    std::fprintf(stderr, "window: %s on stale handle %u\n", call, HandleId(hwnd));
}

// Folds only A to Z, so "Button" and "BUTTON" both give Button. A name that matches none of the
// known ones, an empty one included, gives Generic.
WindowClass ClassOf(std::u16string_view name) {
    auto lower = std::u16string(name);
    for (auto& c : lower)
        if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    if (lower == u"static") return WindowClass::Static;
    if (lower == u"button") return WindowClass::Button;
    if (lower == u"edit") return WindowClass::Edit;
    if (lower == u"listbox") return WindowClass::ListBox;
    if (lower == u"msctls_trackbar32") return WindowClass::Slider;
    if (lower == u"msctls_progress32") return WindowClass::Progress;
    if (lower == u"#32770") return WindowClass::Dialog;
    return WindowClass::Generic;
}

// Rectangles include left and top but not right and bottom. Two that only touch do not overlap:
// spans 0 to 10 and 10 to 20 give left 10 and right 10, so out becomes all zero and the result is
// false.
bool Intersect(RECT& out, const RECT& a, const RECT& b) {
    out = RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
    if (out.left >= out.right || out.top >= out.bottom) {
        out = RECT{};
        return false;
    }
    return true;
}

// The result is the bounding box, gaps included: {0,0,10,10} with {20,20,30,30} gives {0,0,30,30}.
RECT Union(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Sends the message to the window and every descendant, parents first.
void SendToTree(HWND hwnd, UINT message) {
    SendMessage(hwnd, message, 0, 0);
    // The list is read after the window has handled the message, so children its handler added or
    // removed are accounted for. It is a copy because the handlers called below may change the
    // tree during the loop.
    std::vector<HWND> children;
    WithWindow(hwnd, 0, [&](WindowRecord& r) {
        children = r.children;
        return 0;
    });
    for (HWND child : children) SendToTree(child, message);
}

// Post-order walk: A with children B and C, and D inside B, gives D, B, C, A. DestroyWindow relies
// on this to remove no parent before its children. The caller holds the table mutex.
void CollectTree(WindowTable& table, HWND hwnd, std::vector<HWND>& out) {
    WindowRecord* record = table.Find(hwnd);
    if (!record) return;
    for (HWND child : record->children) CollectTree(table, child, out);
    out.push_back(hwnd);
}

}  // namespace

// One state for all threads. The functions here read and write its focus, active and capture
// fields only while holding the window table's mutex.
InputState& Input() {
    static InputState state;
    return state;
}

bool IsOwnerThread(HWND hwnd) { return WindowThread(hwnd) == GetCurrentThreadId(); }

// Runs f on the thread that owns the window, directly when that is the current thread. A stale
// handle has thread 0 and gives 0 without f being run, which callers returning BOOL pass on as
// FALSE.
LRESULT RunOnOwner(HWND hwnd, const std::function<LRESULT()>& f) {
    const DWORD owner = WindowThread(hwnd);
    if (owner == 0) return 0;
    if (owner == GetCurrentThreadId()) return f();
    // The message carries only the address of f. That works because SendMessage comes back with
    // the result after f has run, so the caller's object is still alive when the owner uses it.
    return SendMessage(hwnd, kRunOnOwnerMessage, 0, reinterpret_cast<LPARAM>(&f));
}

DWORD WindowThread(HWND hwnd) { return WithWindow(hwnd, DWORD(0), [](WindowRecord& r) { return r.thread; }); }

// A record's rect is relative to its parent, so the left and top of each ancestor are added on the
// way up. A child at {5,5,15,15} in a top-level window placed at 100,50 gives {105,55,115,65}. The
// caller holds the table mutex.
RECT ScreenRectLocked(WindowTable& table, const WindowRecord& record) {
    RECT rect = record.rect;
    for (const WindowRecord* up = table.Find(record.parent); up; up = table.Find(up->parent)) {
        rect.left += up->rect.left;
        rect.right += up->rect.left;
        rect.top += up->rect.top;
        rect.bottom += up->rect.top;
    }
    return rect;
}

// One hidden ancestor is enough to make a window invisible, even if its own WS_VISIBLE bit is set.
bool VisibleLocked(WindowTable& table, const WindowRecord& record) {
    for (const WindowRecord* r = &record; r; r = table.Find(r->parent))
        if (!(r->style & WS_VISIBLE)) return false;
    return true;
}

// Two separate reasons can disable a window: its own style bit, set by EnableWindow, and the count
// kept by AddModalDisable. Ancestors are not looked at; SetFocus checks those itself.
bool EnabledLocked(const WindowRecord& record) { return !(record.style & WS_DISABLED) && record.modalDisables == 0; }

// Posts an empty message for no window, which gives a waiting message loop a reason to run again
// and notice new paint work. Nothing happens if the thread has no queue.
void WakeOwner(DWORD thread) {
    if (auto queue = QueueOfThread(thread)) queue->Post(MSG{nullptr, WM_NULL});
}

// Marks an area in client coordinates for repainting; a null clientRect means the whole window.
// The caller holds the table mutex. An area outside the window returns early and leaves any
// pending area as it was.
void InvalidateLocked(WindowTable& table, WindowRecord& record, const RECT* clientRect, bool erase) {
    const RECT whole{0, 0, record.rect.right - record.rect.left, record.rect.bottom - record.rect.top};
    RECT area = whole;
    if (clientRect && !Intersect(area, *clientRect, whole)) return;
    // Pending areas merge into one bounding rectangle, and a request to erase sticks once made,
    // until ValidateRect clears both.
    record.invalid = record.invalid ? Union(*record.invalid, area) : area;
    record.erase = record.erase || erase;
    // Children are drawn after their parent, over it: what the parent
    // repaints they repaint too.
    for (HWND child : record.children) {
        WindowRecord* c = table.Find(child);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        // Moves the area into the child's coordinates; the recursive call clips it. Area
        // {0,0,50,50} over a child at {40,40,80,80} becomes {-40,-40,10,10} and is clipped to
        // {0,0,10,10}.
        RECT inChild{area.left - c->rect.left, area.top - c->rect.top, area.right - c->rect.left,
                     area.bottom - c->rect.top};
        InvalidateLocked(table, *c, &inChild, true);
    }
    // The current thread is already running, so only a different owner needs waking. Children
    // owned by other threads are handled by their own recursive call.
    if (record.thread != GetCurrentThreadId()) WakeOwner(record.thread);
}

// Makes everything under a screen rectangle repaint after a window moved, was hidden or went away.
// Each visible top-level window gets the area in its own coordinates and passes it on to its
// children.
void InvalidateScreenArea(const RECT& screen) {
    auto& table = WindowTable::Get();
    std::lock_guard guard(table.Mutex());
    for (HWND top : table.TopLevel()) {
        WindowRecord* r = table.Find(top);
        if (!r || !(r->style & WS_VISIBLE)) continue;
        const RECT at = ScreenRectLocked(table, *r);
        RECT local{screen.left - at.left, screen.top - at.top, screen.right - at.left, screen.bottom - at.top};
        InvalidateLocked(table, *r, &local, true);
    }
    PaintDesktopLocked(table, screen);
}

// Returns one window per call and does not clear its invalid area, so the same window comes back
// until it has been validated. A hidden window hides its whole subtree from the search.
HWND NextWindowToPaint(DWORD thread) {
    auto& table = WindowTable::Get();
    std::lock_guard guard(table.Mutex());
    // Pre-order: a parent before its children, lower siblings first.
    std::function<HWND(HWND)> search = [&](HWND hwnd) -> HWND {
        WindowRecord* r = table.Find(hwnd);
        if (!r || !(r->style & WS_VISIBLE)) return nullptr;
        // A window of another thread is not returned, but the search still goes on into its
        // children, which may belong to this thread.
        if (r->invalid && r->thread == thread) return hwnd;
        for (HWND child : r->children)
            if (HWND found = search(child)) return found;
        return nullptr;
    };
    for (HWND top : table.TopLevel())
        if (HWND found = search(top)) return found;
    return nullptr;
}

HWND CreateWindowRecord(const WindowSpec& spec, CWnd* wnd) {
    auto record = std::make_unique<WindowRecord>();
    record->parent = spec.parent;
    record->rect = spec.rect;
    // The window starts hidden whatever the spec says, so that it is not painted before WM_CREATE
    // and WM_SIZE have been handled. The ShowWindow call at the end then sees a real change and
    // does its full work.
    record->style = spec.style & ~WS_VISIBLE;
    record->exStyle = spec.exStyle;
    record->id = spec.id;
    record->text = spec.text;
    record->thread = GetCurrentThreadId();
    record->wnd = wnd;
    record->cls = ClassOf(spec.className);
    if (record->cls == WindowClass::Edit && (spec.style & ES_PASSWORD)) record->control.passwordChar = u'*';
    if (spec.parent && !IsWindow(spec.parent)) {
        LogStale("CreateWindow parent", spec.parent);
        return nullptr;
    }
    const HWND hwnd = WindowTable::Get().Add(std::move(record));
    // The object must know its handle before WM_CREATE goes out, since the handler may already use
    // it.
    if (wnd) wnd->m_hWnd = hwnd;
    // The structure points into the strings of spec, so it is good only while this call lasts. Its
    // style still holds WS_VISIBLE as the caller asked, unlike the record's.
    CREATESTRUCT cs;
    cs.lpCreateParams = spec.createParams;
    cs.hwndParent = spec.parent;
    cs.x = spec.rect.left;
    cs.y = spec.rect.top;
    cs.cx = spec.rect.right - spec.rect.left;
    cs.cy = spec.rect.bottom - spec.rect.top;
    cs.style = LONG(spec.style);
    cs.lpszName = spec.text.c_str();
    cs.lpszClass = spec.className.c_str();
    cs.dwExStyle = spec.exStyle;
    // A handler that returns -1 refuses the creation: the window is destroyed again and the caller
    // gets null.
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        ::DestroyWindow(hwnd);
        return nullptr;
    }
    // The WM_CREATE handler may have destroyed the window itself without returning -1.
    if (!IsWindow(hwnd)) return nullptr;
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(cs.cx), WORD(cs.cy)));
    // SW_SHOWNA shows the window without activating it, so creation alone does not move the focus.
    if (spec.style & WS_VISIBLE) ::ShowWindow(hwnd, SW_SHOWNA);
    return hwnd;
}

CWnd* AttachedObject(HWND hwnd) { return WithWindow(hwnd, static_cast<CWnd*>(nullptr), [](WindowRecord& r) { return r.wnd; }); }

// Swaps the object and returns the one attached before. Null means either that none was attached
// or that the handle is stale.
CWnd* AttachObject(HWND hwnd, CWnd* wnd) {
    return WithWindow(hwnd, static_cast<CWnd*>(nullptr), [&](WindowRecord& r) { return std::exchange(r.wnd, wnd); });
}

// Counts instead of setting a flag so that modal loops can nest: after two calls with 1 and one
// with -1 the count is 1 and the window stays disabled. The count never drops below zero.
void AddModalDisable(HWND hwnd, int delta) {
    WithWindow(hwnd, 0, [&](WindowRecord& r) {
        r.modalDisables = std::max(0, r.modalDisables + delta);
        return 0;
    });
}

std::optional<RECT> ScreenRect(HWND hwnd) {
    auto& table = WindowTable::Get();
    std::lock_guard guard(table.Mutex());
    const WindowRecord* r = table.Find(hwnd);
    if (!r) return std::nullopt;
    return ScreenRectLocked(table, *r);
}

// Returns a copy, bottom window first, so callers can go through it without the lock while windows
// come and go.
std::vector<HWND> TopLevelWindows() {
    auto& table = WindowTable::Get();
    std::lock_guard guard(table.Mutex());
    return table.TopLevel();
}

// The stored selection end can lie past the text, so it is clamped: 8 in a text of 5 characters
// gives 5. A stale handle or another kind of window gives 0.
int EditCaret(HWND edit) {
    auto& table = WindowTable::Get();
    std::lock_guard guard(table.Mutex());
    const WindowRecord* r = table.Find(edit);
    if (!r || r->cls != WindowClass::Edit) return 0;
    return std::clamp(r->control.selEnd, 0, int(r->text.size()));
}

std::string WindowKind(HWND hwnd) {
    auto& table = WindowTable::Get();
    std::lock_guard guard(table.Mutex());
    const WindowRecord* r = table.Find(hwnd);
    if (!r) return {};
    switch (r->cls) {
    case WindowClass::Generic: return "Generic";
    case WindowClass::Dialog: return "Dialog";
    case WindowClass::Static: return "Static";
    case WindowClass::Button: return "Button";
    case WindowClass::Edit: return "Edit";
    case WindowClass::ListBox: return "ListBox";
    case WindowClass::Slider: return "Slider";
    case WindowClass::Progress: return "Progress";
    }
    return {};
}

// Searches all levels below root, or all windows when root is null; root itself is not tested. A
// root that is stale gives null and does not widen the search to everything.
HWND FindControl(HWND root, int id) {
    auto& table = WindowTable::Get();
    std::lock_guard guard(table.Mutex());
    // The topmost visible window with the id; a hidden one when no visible
    // one has it.
    HWND hidden = nullptr;
    std::function<HWND(const std::vector<HWND>&)> search = [&](const std::vector<HWND>& list) -> HWND {
        // Lists hold the bottom window first, so going backwards meets the topmost first.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            WindowRecord* r = table.Find(*it);
            if (!r) continue;
            // Top-level windows have no parent and are passed over as matches, but their children
            // are still searched. A hidden match is only remembered, and the search goes on for a
            // visible one.
            if (r->parent && r->id == id) {
                if (VisibleLocked(table, *r)) return r->hwnd;
                if (!hidden) hidden = r->hwnd;
            }
            if (HWND found = search(r->children)) return found;
        }
        return nullptr;
    };
    const WindowRecord* start = root ? table.Find(root) : nullptr;
    if (root && !start) return nullptr;
    const HWND found = search(start ? start->children : table.TopLevel());
    return found ? found : hidden;
}

}  // namespace app

using namespace app;

BOOL IsWindow(HWND hwnd) { return WithWindow(hwnd, FALSE, [](WindowRecord&) { return TRUE; }); }

BOOL DestroyWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        LogStale("DestroyWindow", hwnd);
        return FALSE;
    }
    if (!IsOwnerThread(hwnd)) return BOOL(RunOnOwner(hwnd, [hwnd] { return LRESULT(::DestroyWindow(hwnd)); }));
    // Position, visibility and activation have to be read now: the records are gone by the time
    // they are needed further down.
    const auto screen = ScreenRect(hwnd);
    const bool wasVisible = IsWindowVisible(hwnd);
    // An active window that goes gives the activation back to the window
    // it stood over, so the keys go on reaching the program.
    HWND owner = GetParent(hwnd);
    while (HWND up = GetParent(owner)) owner = up;
    const bool wasActive = GetActiveWindow() == hwnd;
    // The window learns first, then its children; records go children first.
    SendToTree(hwnd, WM_DESTROY);
    // Collected only after WM_DESTROY has been handled, so windows that handlers created or
    // destroyed meanwhile are counted correctly.
    std::vector<HWND> doomed;
    {
        auto& table = WindowTable::Get();
        std::lock_guard guard(table.Mutex());
        CollectTree(table, hwnd, doomed);
    }
    for (HWND h : doomed) {
        // PostNcDestroy of an earlier window, or a handler, may already have destroyed this one.
        if (!IsWindow(h)) continue;
        // Released while the window still exists, so that it can still receive WM_CAPTURECHANGED.
        if (GetCapture() == h) ::ReleaseCapture();
        ThisThreadQueue().KillTimers(h);
        CWnd* wnd = nullptr;
        {
            auto& table = WindowTable::Get();
            std::lock_guard guard(table.Mutex());
            auto& input = Input();
            // Focus and activation are dropped without WM_KILLFOCUS or WM_ACTIVATE. They must not
            // go on naming a handle whose record is removed just below.
            if (input.focus == h) input.focus = nullptr;
            if (input.active == h) input.active = nullptr;
            if (WindowRecord* r = table.Find(h)) wnd = r->wnd;
            table.Remove(h);
        }
        if (wnd) {
            // The handle is cleared first because PostNcDestroy is where objects commonly delete
            // themselves; wnd must not be touched after that call.
            wnd->m_hWnd = nullptr;
            wnd->PostNcDestroy();
        }
        CWndForgetTemporary(h);
    }
    if (wasVisible && screen) InvalidateScreenArea(*screen);
    // A handler may have activated another window in the meantime, and that choice stands.
    if (wasActive && !GetActiveWindow()) {
        // The window it stood over: its parent's, else the topmost one left
        // that can take the keys.
        HWND next = IsWindow(owner) ? owner : nullptr;
        // The list runs from the bottom up, so the last match kept by the loop is the topmost one.
        if (!next)
            for (HWND top : TopLevelWindows())
                if (IsOwnerThread(top) && IsWindowVisible(top) && IsWindowEnabled(top)) next = top;
        if (next && IsWindowEnabled(next)) SetActiveWindow(next);
    }
    return TRUE;
}

HWND GetParent(HWND hwnd) { return WithWindow(hwnd, HWND(nullptr), [](WindowRecord& r) { return r.parent; }); }

// Returns the former parent. Null means a failure or a window that was top-level before. The rect
// is kept as it is, so the same numbers now count from the new parent's corner.
HWND SetParent(HWND child, HWND newParent) {
    auto& table = WindowTable::Get();
    std::lock_guard guard(table.Mutex());
    WindowRecord* r = table.Find(child);
    if (!r || (newParent && !table.Find(newParent))) return nullptr;
    const HWND old = r->parent;
    // Has to come before the parent changes, because SiblingsOf picks the list by the record's
    // current parent. The window then joins the end of the new list, which is the top.
    if (auto* siblings = table.SiblingsOf(*r)) std::erase(*siblings, child);
    r->parent = newParent;
    if (auto* siblings = table.SiblingsOf(*r)) siblings->push_back(child);
    InvalidateLocked(table, *r, nullptr, true);
    return old;
}

// Looks at direct children only and from the bottom up, so the lowest of several with the same id
// wins. FindControl goes deeper and starts from the top.
HWND GetDlgItem(HWND dialog, int id) {
    return WithWindow(dialog, HWND(nullptr), [&](WindowRecord& r) -> HWND {
        auto& table = WindowTable::Get();
        for (HWND child : r.children)
            if (WindowRecord* c = table.Find(child); c && c->id == id) return child;
        return nullptr;
    });
}

int GetDlgCtrlID(HWND hwnd) { return WithWindow(hwnd, 0, [](WindowRecord& r) { return r.id; }); }

HWND GetWindow(HWND hwnd, UINT relation) {
    auto& table = WindowTable::Get();
    std::lock_guard guard(table.Mutex());
    WindowRecord* r = table.Find(hwnd);
    if (!r) return nullptr;
    // Lists keep the bottom first; this walk goes from the top down.
    if (relation == GW_CHILD) return r->children.empty() ? nullptr : r->children.back();
    if (relation == GW_OWNER) return r->parent;
    auto* siblings = table.SiblingsOf(*r);
    if (!siblings || siblings->empty()) return nullptr;
    // In a list {A, B, C} C is on top. For B, GW_HWNDNEXT is the one below, A, and GW_HWNDPREV the
    // one above, C. Past either end the result is null.
    const auto at = std::find(siblings->begin(), siblings->end(), hwnd);
    switch (relation) {
    case GW_HWNDFIRST: return siblings->back();
    case GW_HWNDLAST: return siblings->front();
    case GW_HWNDNEXT: return at == siblings->begin() ? nullptr : *(at - 1);
    case GW_HWNDPREV: return at + 1 == siblings->end() ? nullptr : *(at + 1);
    default: return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd, GW_CHILD); }

// Starts at the parent of hwnd, so a window is not its own child, but a descendant at any depth
// counts.
BOOL IsChild(HWND parent, HWND hwnd) {
    for (HWND up = GetParent(hwnd); up; up = GetParent(up))
        if (up == parent) return TRUE;
    return FALSE;
}

BOOL ShowWindow(HWND hwnd, int command) {
    if (!IsWindow(hwnd)) {
        LogStale("ShowWindow", hwnd);
        return FALSE;
    }
    if (!IsOwnerThread(hwnd)) return BOOL(RunOnOwner(hwnd, [=] { return LRESULT(::ShowWindow(hwnd, command)); }));
    const bool show = command != SW_HIDE;
    bool wasVisible = false;
    std::optional<RECT> screen;
    {
        auto& table = WindowTable::Get();
        std::lock_guard guard(table.Mutex());
        WindowRecord* r = table.Find(hwnd);
        wasVisible = r->style & WS_VISIBLE;
        // Without a change nothing further happens: no WM_SHOWWINDOW, no repainting and no
        // activation. The value returned is the window's own style bit, whatever its ancestors'
        // state.
        if (wasVisible == show) return wasVisible;
        screen = ScreenRectLocked(table, *r);
        if (show) {
            r->style |= WS_VISIBLE;
            InvalidateLocked(table, *r, nullptr, true);
        } else {
            r->style &= ~WS_VISIBLE;
        }
    }
    // Sent after the lock is released, so the handler and other threads can get at the table.
    SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
    if (!show) {
        // A hidden window must not go on receiving all the pointer input, nor may a capture held
        // by something inside it.
        if (GetCapture() == hwnd || IsChild(hwnd, GetCapture())) ::ReleaseCapture();
        // What lay beneath the window has to be drawn again.
        if (screen) InvalidateScreenArea(*screen);
    } else if (!GetParent(hwnd) && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE) {
        ::SetActiveWindow(hwnd);
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
    auto& table = WindowTable::Get();
    std::lock_guard guard(table.Mutex());
    WindowRecord* r = table.Find(hwnd);
    return r && VisibleLocked(table, *r);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    if (!IsWindow(hwnd)) {
        LogStale("EnableWindow", hwnd);
        return FALSE;
    }
    if (!IsOwnerThread(hwnd)) return BOOL(RunOnOwner(hwnd, [=] { return LRESULT(::EnableWindow(hwnd, enable)); }));
    bool wasDisabled = false;
    {
        auto& table = WindowTable::Get();
        std::lock_guard guard(table.Mutex());
        WindowRecord* r = table.Find(hwnd);
        wasDisabled = r->style & WS_DISABLED;
        // No change, no message: enabling with TRUE when wasDisabled is false compares false with
        // false and returns. Only the style bit counts here, not the modal count.
        if (wasDisabled == !enable) return wasDisabled;
        if (enable)
            r->style &= ~WS_DISABLED;
        else
            r->style |= WS_DISABLED;
        InvalidateLocked(table, *r, nullptr, true);
    }
    // The focus leaves before WM_ENABLE is sent, also when a descendant of the disabled window
    // holds it.
    if (!enable && (GetFocus() == hwnd || IsChild(hwnd, GetFocus()))) ::SetFocus(nullptr);
    SendMessage(hwnd, WM_ENABLE, enable, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    return WithWindow(hwnd, FALSE, [](WindowRecord& r) { return BOOL(EnabledLocked(r)); });
}

LONG GetWindowLong(HWND hwnd, int index) {
    return WithWindow(hwnd, LONG(0), [&](WindowRecord& r) -> LONG {
        switch (index) {
        case GWL_STYLE: return LONG(r.style);
        case GWL_EXSTYLE: return LONG(r.exStyle);
        case GWL_ID: return r.id;
        default: return 0;
        }
    });
}

// Returns the former value. An unknown index changes nothing and gives 0, as does a stale handle.
// Only a style change causes a repaint.
LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    return WithWindow(hwnd, LONG(0), [&](WindowRecord& r) -> LONG {
        switch (index) {
        case GWL_STYLE: {
            // Visibility changes go through ShowWindow only.
            const auto old = r.style;
            r.style = (DWORD(value) & ~WS_VISIBLE) | (old & WS_VISIBLE);
            InvalidateLocked(WindowTable::Get(), r, nullptr, true);
            return LONG(old);
        }
        case GWL_EXSTYLE: return LONG(std::exchange(r.exStyle, DWORD(value)));
        case GWL_ID: return std::exchange(r.id, int(value));
        default: return 0;
        }
    });
}

// Goes through WM_SETTEXT so that the window's own handler stores the text. Null is turned into an
// empty string first.
BOOL SetWindowText(HWND hwnd, LPCTSTR text) {
    if (!IsWindow(hwnd)) return FALSE;
    return BOOL(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")));
}

int GetWindowText(HWND hwnd, LPTSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Leaves a valid empty string in the buffer if the message is not answered.
    buffer[0] = 0;
    return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) { return int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

// Windows have no frame of their own here: the client area is the whole rect moved to 0,0, so
// {100,50,300,200} gives {0,0,200,150}. That is why ClientToScreen only adds the window's screen
// corner.
BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    if (!rect) return FALSE;
    return WithWindow(hwnd, FALSE, [&](WindowRecord& r) {
        *rect = RECT{0, 0, r.rect.right - r.rect.left, r.rect.bottom - r.rect.top};
        return TRUE;
    });
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    const auto screen = ScreenRect(hwnd);
    if (!screen || !rect) return FALSE;
    *rect = *screen;
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    if (!IsWindow(hwnd)) {
        LogStale("SetWindowPos", hwnd);
        return FALSE;
    }
    if (!IsOwnerThread(hwnd))
        return BOOL(RunOnOwner(hwnd, [=] { return LRESULT(::SetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags)); }));
    // The old place is needed after the move, to repaint what the window uncovers.
    std::optional<RECT> before = ScreenRect(hwnd);
    bool sized = false;
    SIZE size{};
    {
        auto& table = WindowTable::Get();
        std::lock_guard guard(table.Mutex());
        WindowRecord* r = table.Find(hwnd);
        RECT rect = r->rect;
        if (!(flags & SWP_NOMOVE)) {
            // Right and bottom are shifted while left and top still hold the old values. Moving
            // {10,10,30,20} to x 50 adds 40 to right, giving 70, and then sets left to 50: the
            // width stays 20.
            rect.right += x - rect.left;
            rect.bottom += y - rect.top;
            rect.left = x;
            rect.top = y;
        }
        if (!(flags & SWP_NOSIZE)) {
            // Compared before the new size is stored, so WM_SIZE goes out only for a real change.
            sized = cx != rect.right - rect.left || cy != rect.bottom - rect.top;
            rect.right = rect.left + cx;
            rect.bottom = rect.top + cy;
        }
        r->rect = rect;
        size = SIZE{rect.right - rect.left, rect.bottom - rect.top};
        if (!(flags & SWP_NOZORDER)) {
            if (insertAfter == HWND_TOPMOST) r->exStyle |= WS_EX_TOPMOST;
            if (insertAfter == HWND_NOTOPMOST) r->exStyle &= ~WS_EX_TOPMOST;
            if (auto* siblings = table.SiblingsOf(*r)) {
                // The window is taken out before a place is looked up, since erasing would make an
                // iterator found earlier invalid.
                std::erase(*siblings, hwnd);
                const bool topmost = r->exStyle & WS_EX_TOPMOST;
                auto at = siblings->end();
                if (insertAfter == HWND_BOTTOM) {
                    at = siblings->begin();
                } else if (!topmost) {
                    // Ordinary windows stay below the topmost ones: they go in just before the
                    // first topmost sibling. Raising A in {A, B, T}, with T topmost, gives {B, A,
                    // T}. Without such a sibling the place is the end of the list.
                    at = std::find_if(siblings->begin(), siblings->end(), [&](HWND h) {
                        WindowRecord* s = table.Find(h);
                        return s && (s->exStyle & WS_EX_TOPMOST);
                    });
                }
                siblings->insert(at, hwnd);
            }
        }
        if (!(flags & SWP_NOREDRAW)) InvalidateLocked(table, *r, nullptr, true);
    }
    if (before && !(flags & SWP_NOREDRAW) && (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)))
        InvalidateScreenArea(*before);
    if (flags & SWP_SHOWWINDOW) ::ShowWindow(hwnd, SW_SHOWNA);
    if (flags & SWP_HIDEWINDOW) ::ShowWindow(hwnd, SW_HIDE);
    if (sized) SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(size.cx), WORD(size.cy)));
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | (repaint ? 0 : SWP_NOREDRAW));
}

// Raises the window within its group only: it stays below topmost siblings unless it is topmost
// itself, and it is not activated.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    const auto screen = ScreenRect(hwnd);
    if (!screen || !point) return FALSE;
    point->x += screen->left;
    point->y += screen->top;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    const auto screen = ScreenRect(hwnd);
    if (!screen || !point) return FALSE;
    point->x -= screen->left;
    point->y -= screen->top;
    return TRUE;
}

HWND WindowFromPoint(POINT point) {
    auto& table = WindowTable::Get();
    std::lock_guard guard(table.Mutex());
    const auto contains = [&](const WindowRecord& r) {
        const RECT s = ScreenRectLocked(table, r);
        return point.x >= s.left && point.x < s.right && point.y >= s.top && point.y < s.bottom;
    };
    // From the topmost window down. The first visible one that contains the point decides the
    // result, and windows below it are not considered.
    for (auto top = table.TopLevel().rbegin(); top != table.TopLevel().rend(); ++top) {
        WindowRecord* r = table.Find(*top);
        if (!r || !(r->style & WS_VISIBLE) || !contains(*r)) continue;
        // A disabled top-level window (the owner of a modal loop) takes
        // nothing; taps on it are dropped.
        if (!EnabledLocked(*r)) return nullptr;
        for (;;) {
            WindowRecord* deeper = nullptr;
            for (auto child = r->children.rbegin(); child != r->children.rend(); ++child) {
                WindowRecord* c = table.Find(*child);
                // Group boxes only frame their neighbours: taps pass through.
                const bool groupBox = c && c->cls == WindowClass::Button && (c->style & BS_TYPEMASK) == BS_GROUPBOX;
                // A hidden or disabled child is passed over, so the point goes to a sibling
                // beneath it or, failing that, to the parent. Each round goes down one level until
                // no child fits.
                if (c && !groupBox && (c->style & WS_VISIBLE) && EnabledLocked(*c) && contains(*c)) {
                    deeper = c;
                    break;
                }
            }
            if (!deeper) return r->hwnd;
            r = deeper;
        }
    }
    return nullptr;
}

HWND GetFocus() {
    std::lock_guard guard(WindowTable::Get().Mutex());
    return Input().focus;
}

// Returns the window that had the focus before; null can also mean that the focus was refused. A
// null hwnd clears the focus and skips the checks and the activation.
HWND SetFocus(HWND hwnd) {
    if (hwnd && !IsWindow(hwnd)) return nullptr;
    if (hwnd && !IsOwnerThread(hwnd)) return HWND(RunOnOwner(hwnd, [=] { return LRESULT(::SetFocus(hwnd)); }));
    if (hwnd) {
        // A disabled window takes no focus, nor does anything inside a
        // disabled one (the owner of a modal loop).
        HWND top = hwnd;
        // Leaves top at the top-level ancestor of hwnd once every window on the way up has proved
        // enabled.
        for (;; top = GetParent(top)) {
            if (!IsWindowEnabled(top)) return nullptr;
            if (!GetParent(top)) break;
        }
        // Focus brings its top-level window to the front as the active one
        // first: what the activation does with the focus is then overruled.
        if (GetActiveWindow() != top) SetActiveWindow(top);
        // Handlers of the activation may have destroyed the window or activated another one; then
        // it gets no focus.
        if (!IsWindow(hwnd) || GetActiveWindow() != top) return nullptr;
    }
    HWND old;
    {
        std::lock_guard guard(WindowTable::Get().Mutex());
        old = Input().focus;
        if (old == hwnd) return old;
        // Stored before any message is sent, so handlers that call GetFocus already see the new
        // window.
        Input().focus = hwnd;
    }
    if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // Checked again because the WM_KILLFOCUS handler may have destroyed the window.
    if (hwnd && IsWindow(hwnd)) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetActiveWindow() {
    std::lock_guard guard(WindowTable::Get().Mutex());
    return Input().active;
}

// Stores the new window first, then tells the old one and last the new one, each only if it still
// exists. Activating the window that is already active sends nothing.
HWND SetActiveWindow(HWND hwnd) {
    if (hwnd && !IsWindow(hwnd)) return nullptr;
    HWND old;
    {
        std::lock_guard guard(WindowTable::Get().Mutex());
        old = Input().active;
        if (old == hwnd) return old;
        Input().active = hwnd;
    }
    if (old && IsWindow(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
    if (hwnd && IsWindow(hwnd)) SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    return old;
}

BOOL SetForegroundWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) return FALSE;
    SetActiveWindow(hwnd);
    return TRUE;
}

// Input keeps a single active window for all threads, so foreground and active are the same here.
HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND GetCapture() {
    std::lock_guard guard(WindowTable::Get().Mutex());
    return Input().capture;
}

HWND SetCapture(HWND hwnd) {
    if (!IsWindow(hwnd)) return nullptr;
    HWND old;
    {
        std::lock_guard guard(WindowTable::Get().Mutex());
        old = std::exchange(Input().capture, hwnd);
    }
    // Capturing again with the same window sends nothing. The message's lParam names the new
    // holder, where ReleaseCapture passes 0.
    if (old && old != hwnd && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    HWND old;
    {
        std::lock_guard guard(WindowTable::Get().Mutex());
        old = std::exchange(Input().capture, nullptr);
    }
    if (old && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
    auto& table = WindowTable::Get();
    std::lock_guard guard(table.Mutex());
    WindowRecord* r = table.Find(hwnd);
    if (!r) return FALSE;
    InvalidateLocked(table, *r, rect, erase);
    return TRUE;
}

// With {0,0,20,20} invalid, validating {0,0,20,10} changes nothing, while {0,0,30,30} or a null
// rect clears it. The result is TRUE in both cases, and FALSE only for a stale handle.
BOOL ValidateRect(HWND hwnd, LPCRECT rect) {
    return WithWindow(hwnd, FALSE, [&](WindowRecord& r) {
        // Anything short of the whole invalid area leaves it invalid: the
        // area is one rectangle and a partial validation cannot shrink it
        // safely.
        if (!rect || (r.invalid && rect->left <= r.invalid->left && rect->top <= r.invalid->top &&
                      rect->right >= r.invalid->right && rect->bottom >= r.invalid->bottom)) {
            r.invalid.reset();
            r.erase = false;
        }
        return TRUE;
    });
}

// Only reads: the area stays pending. With nothing pending, rect is set to all zero and the result
// is FALSE.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
    return WithWindow(hwnd, FALSE, [&](WindowRecord& r) {
        if (rect) *rect = r.invalid.value_or(RECT{});
        return BOOL(r.invalid.has_value());
    });
}

BOOL UpdateWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) return FALSE;
    // Paints the window and its descendants now, parents first.
    std::vector<HWND> order;
    {
        auto& table = WindowTable::Get();
        std::lock_guard guard(table.Mutex());
        std::function<void(HWND)> walk = [&](HWND h) {
            WindowRecord* r = table.Find(h);
            if (!r || !(r->style & WS_VISIBLE)) return;
            order.push_back(h);
            for (HWND c : r->children) walk(c);
        };
        walk(hwnd);
    }
    for (HWND h : order) {
        // Asked again for each window because painting an earlier one may have validated or
        // destroyed it. A handle that is gone counts as not dirty.
        bool dirty = WithWindow(h, false, [](WindowRecord& r) { return r.invalid.has_value(); });
        if (dirty) {
            MSG paint{h, WM_PAINT};
            DispatchMessage(&paint);
        }
    }
    return TRUE;
}
