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
// The contexts CWnd::GetDC handed out on this thread, until released.
thread_local std::map<CDC*, std::unique_ptr<CDC>> t_windowContexts;
}  // namespace

CDC* CWnd::GetDC() {
    const HDC handle = ::GetDC(m_hWnd);
    if (!handle) return nullptr;
    auto dc = std::make_unique<CDC>();
    dc->Attach(handle);
    CDC* raw = dc.get();
    t_windowContexts.emplace(raw, std::move(dc));
    return raw;
}

int CWnd::ReleaseDC(CDC* dc) {
    const auto it = t_windowContexts.find(dc);
    if (it == t_windowContexts.end()) return 0;
    const HDC handle = it->second->Detach();
    t_windowContexts.erase(it);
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
