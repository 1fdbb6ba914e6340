/*
 * Gives a control class its shared text, geometry, colours, background and painting, by acting on
 * the window that the same object also is. Window() finds that window, and the methods that need
 * it do nothing, or return an empty or false result, while there is no handle. Repaint() only
 * marks the window for painting; PaintWindow() later runs the virtual Draw() between BeginPaint
 * and EndPaint. Positions are read and written through Bounds(), in the parent's client
 * coordinates, and converted by CEResizer when resizeForResolution_ is set.
 */
#include "widgetset/ce_control.h"

#include "app/cdc.h"
#include "app/cwnd.h"
#include "app/window_api.h"
#include "drawing.h"
#include "hostlayer/ce_resizer.h"
#include "pictures.h"

// Shares ownership of the picture, so its pixels stay available to InShape() for as long as the
// mask is set.
struct CEControl::ShapeMask {
    std::shared_ptr<widgetset::Picture> picture;
    COLORREF transparent;
};

namespace {

// The face of a control that has been given no colours: dark text on the
// light grey of the dialogs.
constexpr COLORREF kDefaultFore = RGB(0, 0, 0);
constexpr COLORREF kDefaultBack = RGB(236, 236, 236);
constexpr COLORREF kDefaultOutline = RGB(0, 0, 0);

}  // namespace

CEControl::CEControl() : foreColor_(kDefaultFore), backColor_(kDefaultBack), outlineColor_(kDefaultOutline) {}

// Stands after ShapeMask's definition because destroying a std::unique_ptr to it needs the
// complete type.
CEControl::~CEControl() = default;

// A cross-cast: CEControl does not derive from CWnd but is a base beside it, as in CEStatic. The
// result is null when the object is no CWnd, and also while CEControl's own constructor or
// destructor runs.
CWnd* CEControl::Window() const { return const_cast<CWnd*>(dynamic_cast<const CWnd*>(this)); }

CString CEControl::Text() const {
    CString text;
    if (CWnd* wnd = Window(); wnd && wnd->m_hWnd) wnd->GetWindowText(text);
    return text;
}

void CEControl::Text(const CString& text) {
    CWnd* wnd = Window();
    if (!wnd || !wnd->m_hWnd) return;
    wnd->SetWindowText(text.GetString());
    Repaint();
}

// Goes through the other Text(), so an override such as the auto-sizing button's also handles
// resource strings.
void CEControl::Text(UINT stringId) {
    CString text;
    text.LoadString(stringId);
    Text(text);
}

bool CEControl::Visible() const {
    CWnd* wnd = Window();
    // Tests the control's own style bit, so a shown control on a hidden parent still counts as
    // visible.
    return wnd && wnd->m_hWnd && (wnd->GetStyle() & WS_VISIBLE);
}

void CEControl::Visible(bool show) {
    if (CWnd* wnd = Window(); wnd && wnd->m_hWnd) wnd->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

bool CEControl::Enabled() const {
    CWnd* wnd = Window();
    return wnd && wnd->m_hWnd && wnd->IsWindowEnabled();
}

void CEControl::Enabled(bool enable) {
    CWnd* wnd = Window();
    if (!wnd || !wnd->m_hWnd) return;
    wnd->EnableWindow(enable ? TRUE : FALSE);
    Repaint();
}

CRect CEControl::Bounds() const {
    CWnd* wnd = Window();
    CRect rect;
    if (!wnd || !wnd->m_hWnd) return rect;
    wnd->GetWindowRect(&rect);
    // With the parent's client origin at screen (100, 200), a window at (110, 220) gets left 10
    // and top 20.
    if (CWnd* parent = wnd->GetParent()) parent->ScreenToClient(&rect);
    return resizeForResolution_ ? CEResizer::ToApp(rect) : rect;
}

void CEControl::Bounds(const CRect& rect, bool repaint) {
    CWnd* wnd = Window();
    if (!wnd || !wnd->m_hWnd) return;
    // ToScreenPixels() takes a modifiable reference, so the caller's rectangle is copied first.
    CRect actual = rect;
    wnd->MoveWindow(&ToScreenPixels(actual), repaint ? TRUE : FALSE);
}

CRect& CEControl::ToScreenPixels(CRect& rect) const { return resizeForResolution_ ? CEResizer::ToActual(rect) : rect; }

void CEControl::Size(int width, int height) {
    const CRect now = Bounds();
    Bounds(CRect(now.left, now.top, now.left + width, now.top + height));
}

int CEControl::LeftPos() const { return Bounds().left; }

void CEControl::LeftPos(int left) {
    CRect now = Bounds();
    // Shifts both edges to keep the width: moving 10..60 to left 30 adds 20 and gives 30..80.
    now.OffsetRect(left - now.left, 0);
    Bounds(now);
}

int CEControl::Width() const { return Bounds().Width(); }

void CEControl::Width(int width) { Size(width, Height()); }

int CEControl::Height() const { return Bounds().Height(); }

CPoint CEControl::CenterPt() const { return Bounds().CenterPoint(); }

void CEControl::CenterPt(CPoint centre) {
    CRect now = Bounds();
    now.OffsetRect(centre - now.CenterPoint());
    Bounds(now);
}

void CEControl::ForeColor(COLORREF colour) { Change(foreColor_, colour); }

void CEControl::BackColor(COLORREF colour) { Change(backColor_, colour); }

void CEControl::OutlineColor(COLORREF colour) { Change(outlineColor_, colour); }

void CEControl::DrawOutline(bool draw) { Change(drawOutline_, draw); }

void CEControl::Font(CFont* font) { Change(font_, font); }

void CEControl::BackgroundImage(UINT imageId) { Change(backgroundImage_, imageId); }

// Shares backgroundImage_ with the id overload, so whichever was called last decides the picture.
void CEControl::BackgroundImage(LPCTSTR path) { Change(backgroundImage_, CString(path ? path : u"")); }

void CEControl::UseTransparency(bool transparentImages, bool fillBackground) {
    transparentImages_ = transparentImages;
    fillBackground_ = fillBackground;
    Repaint();
}

void CEControl::DontDrawBackground(bool dont) { Change(dontDrawBackground_, dont); }

void CEControl::DrawBackgroundArea(CDC* dc, CRect& area) {
    if (!dc) return;
    widgetset::FillSolid(dc->GetSafeHdc(), area, backColor_);
    // The picture is anchored at the client origin, not at the area's corner, so a partial redraw
    // lines up with the rest.
    DrawImageAtLoc(dc, 0, 0, area, backgroundImage_);
}

void CEControl::DrawImageAtLoc(CDC* dc, int x, int y, const CRect& clip, const widgetset::ImageSource& image) {
    if (!dc) return;
    if (auto picture = widgetset::LoadPicture(image)) widgetset::DrawPicture(dc->GetSafeHdc(), *picture, x, y, clip);
}

void CEControl::Draw(HDC dc) {
    CWnd* wnd = Window();
    if (!wnd || !wnd->m_hWnd) return;
    CRect client;
    wnd->GetClientRect(&client);
    FillBackground(dc, client);
    // Comes last so that the background cannot cover it.
    if (drawOutline_) widgetset::Frame(dc, client, outlineColor_);
}

void CEControl::FillBackground(HDC dc, const CRect& client) {
    if (dontDrawBackground_ || !fillBackground_) return;
    CRect area = client;
    DrawBackgroundArea(CDC::FromHandle(dc), area);
}

bool CEControl::InvokeControlHandler(int code) {
    CWnd* wnd = Window();
    if (!wnd || !wnd->m_hWnd) return false;
    CWnd* parent = wnd->GetParent();
    if (!parent) return false;
    // SendMessage waits for the parent's answer. The LPARAM carries a CEControl pointer, whose
    // address can differ from the CWnd part's, so the receiver must cast it back to CEControl.
    return parent->SendMessage(widgetset::kMsgControlHandler, WPARAM(code), reinterpret_cast<LPARAM>(this)) != 0;
}

void CEControl::SetWindowShapeMask(UINT imageId, COLORREF transparent) {
    Change(shape_, std::make_unique<ShapeMask>(ShapeMask{widgetset::LoadPicture(imageId), transparent}));
}

bool CEControl::InShape(CPoint client) const {
    // Without a mask, or when its picture did not load, the whole control counts as inside.
    if (!shape_ || !shape_->picture) return true;
    const CSize size = widgetset::PictureSize(*shape_->picture);
    // The mask is not scaled: with a picture 40 pixels wide, x = 39 is the last column tested and
    // x = 40 is outside.
    if (client.x < 0 || client.y < 0 || client.x >= size.cx || client.y >= size.cy) return false;
    return widgetset::PicturePixel(*shape_->picture, client.x, client.y) != shape_->transparent;
}

void CEControl::FlushWindowsMessages(UINT first, UINT last, UINT ms) {
    (void)ms;
    ::FlushWindowsMessages(first, last);
}

void CEControl::PostResetFocusToTopmostDialog() {
    if (HWND active = ::GetActiveWindow()) ::PostMessage(active, widgetset::kMsgResetFocus, 0, 0);
}

void CEControl::PaintWindow() {
    CWnd* wnd = Window();
    if (!wnd || !wnd->m_hWnd) return;
    PAINTSTRUCT paint;
    // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
    HDC dc = BeginPaint(wnd->m_hWnd, &paint);
    Draw(dc);
    EndPaint(wnd->m_hWnd, &paint);
}

void CEControl::Repaint() const {
    if (CWnd* wnd = Window(); wnd && wnd->m_hWnd) wnd->Invalidate(FALSE);
}
