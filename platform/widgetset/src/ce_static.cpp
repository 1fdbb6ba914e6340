#include "widgetset/ce_static.h"

#include "app/window_api.h"
#include "drawing.h"

BEGIN_MESSAGE_MAP(CEStatic, CStatic)
    ON_WM_PAINT()
    ON_MESSAGE(WM_ERASEBKGND, &CEStatic::OnEraseBackground)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(CEStatic, CStatic)

CEStatic::CEStatic() = default;
CEStatic::~CEStatic() = default;

BOOL CEStatic::CreateResizable(DWORD style, const CRect& rect, CWnd* parent, UINT id, bool resizable) {
    ResizeForResolutionChange(resizable);
    CRect actual = rect;
    return CWnd::Create(u"Static", u"", style | WS_CHILD, ToScreenPixels(actual), parent, id);
}

void CEStatic::ButtonDownHandler(Handler handler, void* user) {
    handler_ = handler;
    user_ = user;
}

void CEStatic::DrawText(HDC dc, const CRect& area) {
    const DWORD align = GetStyle() & (SS_CENTER | SS_RIGHT);
    const Alignment_t alignment = align == SS_CENTER ? ALIGN_CENTER : align == SS_RIGHT ? ALIGN_RIGHT : ALIGN_LEFT;
    auto font = widgetset::FontOf(*this);
    // A text too wide for the control goes on over several lines, as a
    // static's text does, rather than running out of its box.
    const CString text = widgetset::WrapToWidth(*font, Text(), area.Width());
    const CRect at = widgetset::PlaceBox(area, widgetset::MeasureText(*font, text), alignment, 0);
    widgetset::WriteText(dc, font, at.left, at.top, text, ForeColor());
}

void CEStatic::Draw(HDC dc) {
    if (!m_hWnd || !dc) return;
    CRect client;
    GetClientRect(&client);
    FillBackground(dc, client);
    DrawText(dc, client);
    if (DrawOutline()) widgetset::Frame(dc, client, OutlineColor());
}

void CEStatic::OnTouch(CPoint) {
    if (handler_) handler_(this, user_);
}

void CEStatic::PreSubclassWindow() { CStatic::PreSubclassWindow(); }

void CEStatic::OnPaint() { PaintWindow(); }

LRESULT CEStatic::OnEraseBackground(WPARAM, LPARAM) { return TRUE; }

void CEStatic::OnLButtonDown(UINT, CPoint point) {
    if (IsWindowEnabled() && InShape(point)) OnTouch(point);
}
