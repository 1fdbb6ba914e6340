// CWnd: attaching objects to windows, creation, the window procedure and
// message-map dispatch, the default handlers and the modal loop.
#include "app/cwnd.h"

#include <map>
#include <mutex>

#include "app/controls.h"
#include "app/cwin_app.h"
#include "app/message_queue.h"
#include "window_state.h"

namespace app {
// The application's command map (cwin_app.cpp).
CCmdTarget* ApplicationTarget();
}  // namespace app

namespace {

// Wrappers CWnd::FromHandle made for windows without an object of their
// own; each goes with its window.
struct Temporaries {
    // Guards the map; the wrappers themselves are used outside the lock.
    std::mutex mutex;
    std::map<HWND, std::unique_ptr<CWnd>> wrappers;
    ~Temporaries() {
        // With the handle cleared, ~CWnd stops at its first test and does not look windows up
        // while the program shuts down.
        for (auto& [hwnd, wnd] : wrappers) wnd->m_hWnd = nullptr;
    }
};
Temporaries& TemporaryWrappers() {
    static Temporaries temporaries;
    return temporaries;
}

// A wrapper of the control class the window is, so that callers may treat
// GetDlgItem's answer as the control it is ((CEdit*)GetDlgItem(id)).
std::unique_ptr<CWnd> MakeWrapper(HWND hwnd) {
    using app::WindowClass;
    const auto cls = app::WithWindow(hwnd, WindowClass::Generic, [](app::WindowRecord& r) { return r.cls; });
    switch (cls) {
    case WindowClass::Static: return std::make_unique<CStatic>();
    case WindowClass::Button: return std::make_unique<CButton>();
    case WindowClass::Edit: return std::make_unique<CEdit>();
    case WindowClass::ListBox: return std::make_unique<CListBox>();
    case WindowClass::Slider: return std::make_unique<CSliderCtrl>();
    case WindowClass::Progress: return std::make_unique<CProgressCtrl>();
    default: return std::make_unique<CWnd>();
    }
}

}  // namespace

// The wrapper is taken out under the lock but destroyed after it is released, so its destructor
// does not run with the mutex held. Pointers to it that came from FromHandle are invalid from then
// on.
void CWndForgetTemporary(HWND hwnd) {
    std::unique_ptr<CWnd> wrapper;
    {
        auto& t = TemporaryWrappers();
        std::lock_guard guard(t.mutex);
        const auto it = t.wrappers.find(hwnd);
        if (it == t.wrappers.end()) return;
        wrapper = std::move(it->second);
        t.wrappers.erase(it);
    }
    // Without a handle the destructor leaves the window alone.
    wrapper->m_hWnd = nullptr;
}

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // The entry with a null pfn ends the search in FindEntry; every map needs one. The null base
    // getter in the map below ends the chain of classes.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Searches the most derived class's map first and then its bases, so a derived handler hides a
// base one for the same message. Within a map the first match wins.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(UINT message, UINT code, UINT id) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            // Registered messages get their number at run time, so the entry holds a pointer that
            // is read at each search. While that number is still 0 the entry is passed over.
            const UINT number = e->pRegistered ? *e->pRegistered : e->nMessage;
            if (number != message || number == 0) continue;
            // Commands must also match the notification code and lie in the id range, both ends
            // included: an entry for 100 to 110 takes 105. For other messages code and id are
            // ignored.
            if (message == WM_COMMAND && (e->nCode != code || id < e->nID || id > e->nLastID)) continue;
            return e;
        }
    }
    return nullptr;
}

// Gives FALSE when no map entry fits, so that the caller can try another target. The handler gets
// the id and code packed again, and a zero lParam in place of the control's handle.
BOOL CCmdTarget::OnCmdMsg(UINT id, int code) {
    const AFX_MSGMAP_ENTRY* e = FindEntry(WM_COMMAND, UINT(code), id);
    if (!e) return FALSE;
    e->pfn(this, MAKEWPARAM(WORD(id), WORD(code)), 0);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::~CWnd() {
    // Only the object attached to the window destroys it; a temporary wrapper does not. The
    // derived part of the object is already gone here, so virtual calls made during the
    // destruction reach CWnd's own versions.
    if (m_hWnd && app::AttachedObject(m_hWnd) == this) ::DestroyWindow(m_hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) { return app::AttachedObject(hwnd); }

// Prefers the attached object and otherwise makes a wrapper, kept so that later calls give the
// same pointer. The wrapper belongs to the map: callers must not delete it, nor keep it beyond the
// window's life.
CWnd* CWnd::FromHandle(HWND hwnd) {
    if (!::IsWindow(hwnd)) return nullptr;
    if (CWnd* wnd = app::AttachedObject(hwnd)) return wnd;
    auto& t = TemporaryWrappers();
    std::lock_guard guard(t.mutex);
    auto& wrapper = t.wrappers[hwnd];
    if (!wrapper) {
        wrapper = MakeWrapper(hwnd);
        wrapper->m_hWnd = hwnd;
    }
    return wrapper.get();
}

BOOL CWnd::Attach(HWND hwnd) {
    // An object holds one window at a time; Detach it before attaching it to another.
    if (!::IsWindow(hwnd) || m_hWnd) return FALSE;
    app::AttachObject(hwnd, this);
    m_hWnd = hwnd;
    return TRUE;
}

// Gives the window up without destroying it. The link from the window is cut only if it still
// leads to this object, so another object attached since then stays in place.
HWND CWnd::Detach() {
    const HWND hwnd = m_hWnd;
    if (hwnd && app::AttachedObject(hwnd) == this) app::AttachObject(hwnd, nullptr);
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    if (!::IsWindow(hwnd) || m_hWnd) return FALSE;
    if (!Attach(hwnd)) return FALSE;
    // Runs after attaching, so an override can already use m_hWnd.
    PreSubclassWindow();
    return TRUE;
}

// A missing parent gives FALSE, and so does a missing control, whose null handle SubclassWindow
// turns down.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    return parent ? SubclassWindow(::GetDlgItem(parent->m_hWnd, int(id))) : FALSE;
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void* context) {
    // WS_CHILD is always added; use CreateEx for a window without it.
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

// Fills a CREATESTRUCT, lets PreCreateWindow change or refuse it, and builds the window from what
// comes back. Fails if the object already has a window.
BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, void* param) {
    if (m_hWnd) return FALSE;
    CREATESTRUCT cs;
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = LONG(style);
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = parent ? parent->m_hWnd : nullptr;
    cs.lpCreateParams = param;
    if (!PreCreateWindow(cs)) return FALSE;
    app::WindowSpec spec;
    spec.className = cs.lpszClass ? cs.lpszClass : u"";
    spec.text = cs.lpszName ? cs.lpszName : u"";
    spec.style = DWORD(cs.style);
    spec.exStyle = cs.dwExStyle;
    // Turns position and size back into edges, after any change by the hook: (10, 20, 110, 70)
    // went in as size 100 by 50 and comes out the same if untouched.
    spec.rect = RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    // A parent given for a window without WS_CHILD is not passed on.
    spec.parent = (spec.style & WS_CHILD) ? cs.hwndParent : nullptr;
    spec.id = int(id);
    spec.createParams = cs.lpCreateParams;
    return app::CreateWindowRecord(spec, this) != nullptr;
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

// As with the other calls that go through FromHandle, the answer may be a temporary wrapper, and
// it is null when there is no such window.
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* newParent) { return FromHandle(::SetParent(m_hWnd, newParent ? newParent->m_hWnd : nullptr)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
CWnd* CWnd::GetWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetNextWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }

// Climbs until a window has no parent; a window that has none is its own answer.
CWnd* CWnd::GetTopLevelParent() const {
    HWND top = m_hWnd;
    while (HWND up = ::GetParent(top)) top = up;
    return FromHandle(top);
}

void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) { ::MoveWindow(m_hWnd, x, y, width, height, repaint); }
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    if (rect) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    // The special positions (top, topmost, ...) come as pseudo-objects whose
    // address is the pseudo-handle.
    const HWND after = reinterpret_cast<HWND>(const_cast<CWnd*>(insertAfter));
    // HWND_TOP is the null handle, so a null insertAfter counts as pseudo too. Only a real object
    // may have its m_hWnd read below.
    const bool pseudo = after == HWND_TOP || after == HWND_BOTTOM || after == HWND_TOPMOST || after == HWND_NOTOPMOST;
    return ::SetWindowPos(m_hWnd, pseudo ? after : insertAfter->m_hWnd, x, y, cx, cy, flags);
}
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }

// Centres on the given owner, else on the parent, else on an area of 800 by 480. In that area a
// window of 200 by 100 goes to (300, 190).
void CWnd::CenterWindow(CWnd* alternateOwner) {
    CRect area(0, 0, 0, 0);
    CWnd* owner = alternateOwner ? alternateOwner : GetParent();
    if (owner)
        owner->GetWindowRect(&area);
    else
        area = CRect(0, 0, 800, 480);
    CRect mine;
    GetWindowRect(&mine);
    CPoint at(area.left + (area.Width() - mine.Width()) / 2, area.top + (area.Height() - mine.Height()) / 2);
    // The position was worked out in screen coordinates, while a child is placed in its parent's
    // client coordinates.
    if (HWND parent = ::GetParent(m_hWnd)) ::ScreenToClient(parent, &at);
    ::SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
// Converts the two corners one after the other, reading left with top, and right with bottom, as a
// POINT. That needs RECT to keep each pair side by side in that order.
void CWnd::ClientToScreen(LPRECT rect) const {
    if (!rect) return;
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}
void CWnd::ScreenToClient(LPRECT rect) const {
    if (!rect) return;
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
DWORD CWnd::GetStyle() const { return DWORD(::GetWindowLong(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return DWORD(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }
// Bits are removed before others are added, so a bit named in both ends up set. The last parameter
// is ignored, so no SetWindowPos follows here for its flags.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
    if (!::IsWindow(m_hWnd)) return FALSE;
    ::SetWindowLong(m_hWnd, GWL_STYLE, LONG((GetStyle() & ~remove) | add));
    return TRUE;
}
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
    if (!::IsWindow(m_hWnd)) return FALSE;
    ::SetWindowLong(m_hWnd, GWL_EXSTYLE, LONG((GetExStyle() & ~remove) | add));
    return TRUE;
}

void CWnd::SetWindowText(LPCTSTR text) { ::SetWindowText(m_hWnd, text); }
int CWnd::GetWindowText(LPTSTR buffer, int size) const { return ::GetWindowText(m_hWnd, buffer, size); }
void CWnd::GetWindowText(CString& text) const {
    // One unit more than the text, for the closing zero; the buffer is then cut to the length
    // really copied.
    std::u16string buffer(std::size_t(GetWindowTextLength()) + 1, u'\0');
    const int length = ::GetWindowText(m_hWnd, buffer.data(), int(buffer.size()));
    buffer.resize(std::size_t(length));
    text = CString(std::move(buffer));
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }

void CWnd::SetDlgItemText(int id, LPCTSTR text) { ::SetWindowText(::GetDlgItem(m_hWnd, id), text); }
int CWnd::GetDlgItemText(int id, CString& text) const {
    CWnd* item = GetDlgItem(id);
    // A missing control gives an empty text, so the caller does not keep an old value.
    if (!item) {
        text.Empty();
        return 0;
    }
    item->GetWindowText(text);
    return text.GetLength();
}
// The same 32 bits are read either way: 0xFFFFFFFF shows as -1 when signed and as 4294967295 when
// not.
void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    const std::string digits = isSigned ? std::to_string(int(value)) : std::to_string(value);
    SetDlgItemText(id, CString(digits.c_str()));
}
// Accepts blanks around the number, but a minus sign only when isSigned is set. A negative result
// comes back wrapped, -5 as 4294967291, and the caller casts it to int. Pass translated to tell a
// real 0 from a failure.
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    CString text;
    GetDlgItemText(id, text);
    const std::u16string trimmed(text.Trim().View());
    std::size_t at = 0;
    bool negative = false;
    if (isSigned && at < trimmed.size() && trimmed[at] == u'-') {
        negative = true;
        ++at;
    }
    long long value = 0;
    const std::size_t digitsStart = at;
    while (at < trimmed.size() && trimmed[at] >= u'0' && trimmed[at] <= u'9') value = value * 10 + (trimmed[at++] - u'0');
    // The digits must reach the end of the text and there must be at least one: "12a", "-" and ""
    // all fail.
    const bool ok = at == trimmed.size() && at > digitsStart;
    if (translated) *translated = ok;
    if (!ok) return 0;
    return UINT(negative ? -value : value);
}
void CWnd::CheckDlgButton(int id, UINT check) { SendDlgItemMessage(id, BM_SETCHECK, check, 0); }
UINT CWnd::IsDlgButtonChecked(int id) const { return UINT(SendDlgItemMessage(id, BM_GETCHECK, 0, 0)); }
// Covers every id from firstId to lastId, both included. A checkId outside that range clears the
// whole group.
void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id) CheckDlgButton(id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}
HICON CWnd::SetIcon(HICON icon, BOOL big) {
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, WPARAM(big), reinterpret_cast<LPARAM>(icon)));
}

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC timerProc) { return ::SetTimer(m_hWnd, id, elapseMs, timerProc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const { return ::SendMessage(m_hWnd, message, wParam, lParam); }
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const { return ::PostMessage(m_hWnd, message, wParam, lParam); }
LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessage(::GetDlgItem(m_hWnd, id), message, wParam, lParam);
}

// Runs a nested message loop on the calling thread until EndModalLoop clears the flag. The flag is
// set and the result put to -1 before the first message, so nothing is left over from an earlier
// run.
int CWnd::RunModalLoop(DWORD) {
    inModalLoop_ = true;
    modalResult_ = -1;
    MSG msg;
    while (ContinueModal()) {
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            // Every loop around this one ends too.
            ::PostQuitMessage(int(msg.wParam));
            // A quit counts as cancelling, so the caller does not act on a half-finished dialog.
            modalResult_ = IDCANCEL;
            break;
        }
        app::ProcessMessage(msg);
    }
    inModalLoop_ = false;
    return modalResult_;
}

BOOL CWnd::ContinueModal() { return inModalLoop_; }

// Only records the result and clears the flag. The loop sees it once the current message has been
// handled, so code after this call still runs.
void CWnd::EndModalLoop(int result) {
    modalResult_ = result;
    inModalLoop_ = false;
}

// The message map comes first; DefWindowProc runs only when no handler took the message.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Commands are matched by id and code and may go on to the application, so they take their own
    // path. A handled command answers 0.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *result = 0;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* e = FindEntry(message, 0, 0);
    if (!e) return FALSE;
    *result = e->pfn(this, wParam, lParam);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
    // The low word holds the id and the high word the code: 0x00010064 is code 1 from id 100.
    const UINT id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (OnCmdMsg(id, code)) return TRUE;
    // Menu-like commands (no control behind them) go on to the application.
    CCmdTarget* application = app::ApplicationTarget();
    // The comparison keeps an application that is itself this target from being asked twice.
    return application && application != this && application->OnCmdMsg(id, code);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Repeats the current message with its original parameters, so a handler that changes its own
// arguments does not change what the default sees. With no current message the answer is 0.
LRESULT CWnd::Default() {
    const MSG* msg = app::CurrentMessage();
    return msg ? DefWindowProc(msg->message, msg->wParam, msg->lParam) : 0;
}

// FALSE means not taken, so the search goes on to the parent and the message is then dispatched as
// usual.
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
// Returning FALSE from an override makes CreateEx fail before any window exists.
BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }
void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}
void CWnd::DoDataExchange(CDataExchange*) {}

// This and the handlers below ignore their arguments and pass the current message to Default. An
// override that calls its base version thus gets the default handling.
int CWnd::OnCreate(LPCREATESTRUCT) { return int(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return BOOL(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
BOOL CWnd::OnDeviceChange(UINT, std::uintptr_t) { return BOOL(Default()); }
