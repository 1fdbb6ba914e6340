#pragma once
// Contexts on a window: CPaintDC paints what needs painting (BeginPaint in
// its constructor, EndPaint in its destructor); CClientDC and CWindowDC draw
// on the window's client area at any time. Each draws only on what shows of
// the window.
#include "app/cdc.h"
#include "app/window_styles.h"

class CWnd;

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd = nullptr;
};

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};

// The window has no frame of its own here, so its whole is its client area.
class CWindowDC : public CClientDC {
public:
    explicit CWindowDC(CWnd* wnd) : CClientDC(wnd) {}
};
