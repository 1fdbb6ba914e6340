// Frames and views.
#include "app/cframe_wnd.h"

// Creates frame windows with a default area and lets a view find the frame that holds it.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CView, CWnd)

// A zero-size rectangle: the frame takes its parent's whole client area.
const CRect CFrameWnd::rectDefault(0, 0, 0, 0);

BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, LPCTSTR,
                       DWORD exStyle, void* context) {
    CRect area(rect);
    // Any rectangle without area counts as the default, not just rectDefault. A frame with no
    // parent then gets 800 by 480.
    if (area.IsRectEmpty()) {
        if (parent)
            parent->GetClientRect(&area);
        else
            area = CRect(0, 0, 800, 480);
    }
    return CreateEx(exStyle, className, windowName, style, area, parent, 0, context);
}

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CFrameWnd* CView::GetParentFrame() const {
    // The search starts at the parent and climbs to the nearest frame, or returns null when there
    // is none.
    for (CWnd* up = GetParent(); up; up = up->GetParent())
        if (up->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(up);
    return nullptr;
}
