#pragma once
// The frame and view pair: a frame window (made as a child window with a
// name by its callers) that holds the active view, and a view that draws
// itself in OnDraw whenever it is painted.
#include "app/cwnd.h"

class CView;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    static const CRect rectDefault;

    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style = WS_CHILD | WS_VISIBLE,
                const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCTSTR menuName = nullptr, DWORD exStyle = 0,
                void* context = nullptr);
    CView* GetActiveView() const { return activeView_; }
    void SetActiveView(CView* view) { activeView_ = view; }

private:
    CView* activeView_ = nullptr;
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    // Draws the view; called with a paint context by the view's WM_PAINT.
    virtual void OnDraw(CDC* dc) = 0;
    CFrameWnd* GetParentFrame() const;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
