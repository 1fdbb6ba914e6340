// Window contexts, and the CWnd members that hand out contexts and fonts.
#include "app/cpaint_dc.h"

#include <map>
#include <memory>

#include "app/cframe_wnd.h"
#include "app/cgdi_object.h"
#include "app/cwnd.h"

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC() {
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

namespace {
// The contexts CWnd::GetDC handed out on this thread, until released. One
// still out as the thread ends belongs to the window contexts' own table,
// which deletes it: here it is only let go, or it would be freed twice.
struct WindowContexts {
    std::map<CDC*, std::unique_ptr<CDC>> out;
    ~WindowContexts() {
        for (auto& entry : out) entry.second->Detach();
    }
};
thread_local WindowContexts t_windowContexts;
}  // namespace

CDC* CWnd::GetDC() {
    const HDC handle = ::GetDC(m_hWnd);
    if (!handle) return nullptr;
    auto dc = std::make_unique<CDC>();
    dc->Attach(handle);
    CDC* raw = dc.get();
    t_windowContexts.out.emplace(raw, std::move(dc));
    return raw;
}

int CWnd::ReleaseDC(CDC* dc) {
    const auto it = t_windowContexts.out.find(dc);
    if (it == t_windowContexts.out.end()) return 0;
    const HDC handle = it->second->Detach();
    t_windowContexts.out.erase(it);
    return ::ReleaseDC(m_hWnd, handle);
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const {
    const auto handle = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return handle ? CFont::FromHandle(handle) : nullptr;
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnDraw(&dc);
}
