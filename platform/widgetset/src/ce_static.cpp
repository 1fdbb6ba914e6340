#include "widgetset/ce_static.h"

#include "app/caption_rect.h"
#include "app/window_api.h"
#include "drawing.h"
#include "widgetset/text_fit.h"

namespace {

// Where the control writes its caption (WM_GETCAPTIONRECT).
LRESULT CaptionRectReply(const CEStatic& control, LPARAM rect) {
    return widgetset::ReplyCaptionRect(control, widgetset::StaticTextRect(control), rect);
}

LRESULT CaptionFontReply(const CEStatic& control, WPARAM own);

}  // namespace

BEGIN_MESSAGE_MAP(CEStatic, CStatic)
    ON_WM_PAINT()
    ON_MESSAGE(WM_ERASEBKGND, &CEStatic::OnEraseBackground)
    APP_MSG_ENTRY(WM_GETCAPTIONRECT, return CaptionRectReply(*static_cast<CEStatic*>(t), l);)
    APP_MSG_ENTRY(WM_GETCAPTIONFONT, return CaptionFontReply(*static_cast<CEStatic*>(t), w);)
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

void CEStatic::TopJustified(bool top) {
    if (top == topJustified_) return;
    topJustified_ = top;
    if (m_hWnd) Invalidate(TRUE);
}

namespace {

// A text too wide for the control goes on over several lines, as a static's
// text does, and in a smaller font when the lines are too many, rather than
// running out of its box.
CEControl::Alignment_t AlignmentOf(const CEStatic& control) {
    const DWORD align = control.GetStyle() & (SS_CENTER | SS_RIGHT);
    return align == SS_CENTER ? CEControl::ALIGN_CENTER : align == SS_RIGHT ? CEControl::ALIGN_RIGHT : CEControl::ALIGN_LEFT;
}

widgetset::FittedText FitIn(const CEStatic& control, const CRect& area, CRect& at) {
    const auto alignment = AlignmentOf(control);
    widgetset::FittedText fitted = widgetset::FitText(widgetset::FontOf(control), control.Text(), area.Size());
    at = widgetset::PlaceBox(area, fitted.size, alignment, 0);
    if (control.TopJustified()) at.MoveToY(area.top);
    return fitted;
}

}  // namespace

void CEStatic::DrawText(HDC dc, const CRect& area) {
    CRect at;
    const widgetset::FittedText fitted = FitIn(*this, area, at);
    // Its lines keep to the side the text is aligned to.
    widgetset::WriteText(dc, fitted.font, at.left, at.top, fitted.text, ForeColor(), AlignmentOf(*this));
}

namespace {

// The size of the type the static's text is written in (WM_GETCAPTIONFONT).
LRESULT CaptionFontReply(const CEStatic& control, WPARAM own) {
    if (own) return widgetset::CaptionFontPixels(control, widgetset::FontOf(control));
    CRect client;
    control.GetClientRect(&client);
    CRect at;
    return widgetset::CaptionFontPixels(control, FitIn(control, client, at).font);
}

}  // namespace

CRect widgetset::StaticTextRect(const CEStatic& control) {
    CRect client;
    if (control.m_hWnd) control.GetClientRect(&client);
    CRect at;
    FitIn(control, client, at);
    return at;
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
