#include "widgetset/ce_three_state_button.h"

#include "app/cdc.h"
#include "app/cimage.h"
#include "app/window_api.h"
#include "drawing.h"
#include "pictures.h"

BEGIN_MESSAGE_MAP(CEThreeStateButton, CButton)
    ON_WM_PAINT()
    ON_MESSAGE(WM_ERASEBKGND, &CEThreeStateButton::OnEraseBackground)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(CEThreeStateButton, CButton)
IMPLEMENT_DYNAMIC(CEThreeStateCheckboxButton, CEThreeStateButton)
IMPLEMENT_DYNAMIC(CEThreeStateRadioButton, CEThreeStateCheckboxButton)

namespace {

// The looks without pictures: a light face, a dark pressed face with light
// text, and a greyed face with grey text.
constexpr COLORREF kFaceNormal = RGB(224, 224, 224);
constexpr COLORREF kFaceDown = RGB(64, 64, 64);
constexpr COLORREF kFaceDisabled = RGB(200, 200, 200);
constexpr COLORREF kTextDown = RGB(255, 255, 255);
constexpr COLORREF kTextDisabled = RGB(128, 128, 128);
constexpr COLORREF kTransparent = RGB(0, 255, 0);

// Mouse messages, dropped after a release when asked.
constexpr UINT kFirstMouseMessage = 0x200;
constexpr UINT kLastMouseMessage = 0x20D;

}  // namespace

CEThreeStateButton::CEThreeStateButton()
    : faces_{kFaceNormal, kFaceDown, kFaceDisabled},
      downTextColor_(kTextDown),
      disabledTextColor_(kTextDisabled),
      transparentColor_(kTransparent) {
    DrawOutline(true);
}

CEThreeStateButton::~CEThreeStateButton() = default;

BOOL CEThreeStateButton::CreateResizable(const CRect& rect, CWnd* parent, UINT id, bool resizable) {
    ResizeForResolutionChange(resizable);
    CRect actual = rect;
    return CWnd::Create(nullptr, u"", WS_CHILD | WS_VISIBLE, ToScreenPixels(actual), parent, id);
}

void CEThreeStateButton::TransparentColor(COLORREF colour) { Change(transparentColor_, colour); }

void CEThreeStateButton::BottomJustified(bool bottom) { Change(bottomJustified_, bottom); }

void CEThreeStateButton::TextAlignment(Alignment_t alignment, int offset) {
    textAlignment_ = alignment;
    textOffset_ = offset;
    Repaint();
}

void CEThreeStateButton::ImageAlignment(Alignment_t alignment, int offset) {
    imageAlignment_ = alignment;
    imageOffset_ = offset;
    Repaint();
}

void CEThreeStateButton::NumpixelsToShiftTextOnDown(int pixels) { Change(textShiftOnDown_, pixels); }

void CEThreeStateButton::DownTextColor(COLORREF colour) { Change(downTextColor_, colour); }

void CEThreeStateButton::DisabledTextColor(COLORREF colour) { Change(disabledTextColor_, colour); }

void CEThreeStateButton::ButtonDownHandler(Handler handler, void* user) {
    downHandler_ = handler;
    downUser_ = user;
}

void CEThreeStateButton::ButtonUpHandler(Handler handler, void* user) {
    upHandler_ = handler;
    upUser_ = user;
}

void CEThreeStateButton::MouseMoveHandler(Handler handler, void* user) {
    moveHandler_ = handler;
    moveUser_ = user;
}

void CEThreeStateButton::SetImage(int state, widgetset::ImageSource image) {
    images_[state] = std::move(image);
    Repaint();
}

void CEThreeStateButton::SetFace(int state, COLORREF colour) {
    faces_[state] = colour;
    Repaint();
}

const widgetset::ImageSource& CEThreeStateButton::ImageOf(int state) const {
    const CString* path = std::get_if<CString>(&images_[state]);
    const bool none = std::holds_alternative<std::monostate>(images_[state]) || (path && path->IsEmpty());
    if (!none) return images_[state];
    return images_[kStateNormal];
}

int CEThreeStateButton::ButtonState() const {
    if (m_hWnd && !IsWindowEnabled()) return kStateDisabled;
    return ShowsDown() ? kStateDown : kStateNormal;
}

CRect CEThreeStateButton::GetCurrentImageRect() const {
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    auto picture = widgetset::LoadPicture(ImageOf(ButtonState()));
    if (!picture) return CRect();
    return widgetset::PlaceBox(client, widgetset::PictureSize(*picture), imageAlignment_, imageOffset_);
}

CRect CEThreeStateButton::GetCurrentTextRect() const {
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    const CSize size = widgetset::MeasureText(*widgetset::FontOf(*this), Text());
    CRect place = bottomJustified_ ? CRect(CPoint(client.left + (client.Width() - size.cx) / 2, client.bottom - size.cy), size)
                                   : widgetset::PlaceBox(client, size, textAlignment_, textOffset_);
    if (ButtonState() == kStateDown) place.OffsetRect(textShiftOnDown_, textShiftOnDown_);
    return place;
}

void CEThreeStateButton::BackgroundImagePtr(CImage* image) { Change(backgroundPicture_, image); }

void CEThreeStateButton::DrawCurrentImage(CDC* cdc) {
    if (!cdc) return;
    HDC dc = cdc->GetSafeHdc();
    const int state = ButtonState();
    CRect client;
    GetClientRect(&client);
    if (DrawsBackground() && FillsBackground()) widgetset::FillSolid(dc, client, faces_[state]);
    if (backgroundPicture_ && !backgroundPicture_->IsNull()) {
        const CSize size(backgroundPicture_->GetWidth(), backgroundPicture_->GetHeight());
        const CRect at = widgetset::PlaceBox(client, size, imageAlignment_, imageOffset_);
        backgroundPicture_->Draw(dc, at.left, at.top);
    }
    if (auto picture = widgetset::LoadPicture(ImageOf(state))) {
        const CRect at = GetCurrentImageRect();
        widgetset::DrawPicture(dc, *picture, at.left, at.top, client,
                               TransparentImages() ? std::optional<COLORREF>(transparentColor_) : std::nullopt);
    }
}

void CEThreeStateButton::Draw(HDC dc) {
    if (!m_hWnd || !dc) return;
    CRect client;
    GetClientRect(&client);
    DrawCurrentImage(CDC::FromHandle(dc));
    const int state = ButtonState();
    const COLORREF text = state == kStateDown ? downTextColor_ : state == kStateDisabled ? disabledTextColor_ : ForeColor();
    const CRect at = GetCurrentTextRect();
    widgetset::WriteText(dc, widgetset::FontOf(*this), at.left, at.top, Text(), text);
    if (DrawOutline()) widgetset::Frame(dc, client, OutlineColor());
}

void CEThreeStateButton::PreSubclassWindow() { CButton::PreSubclassWindow(); }

void CEThreeStateButton::OnPaint() { PaintWindow(); }

LRESULT CEThreeStateButton::OnEraseBackground(WPARAM, LPARAM) { return TRUE; }

void CEThreeStateButton::RunDownHandler() {
    if (downHandler_)
        downHandler_(this, downUser_);
    else
        InvokeControlHandler(BN_CLICKED);
}

void CEThreeStateButton::OnLButtonDown(UINT, CPoint point) {
    if (!IsWindowEnabled() || !InShape(point)) return;
    const HWND self = m_hWnd;
    pressed_ = true;
    SetCapture();
    Invalidate(FALSE);
    if (autoRepeat_) SetTimer(kRepeatTimer, kRepeatDelayMs);
    if (OnTouch()) RunDownHandler();
    // The handler may have closed the dialog and with it this button.
    if (IsWindow(self)) UpdateWindow();
}

void CEThreeStateButton::OnLButtonUp(UINT, CPoint point) {
    if (pressed_) DoButtonUp(point);
}

void CEThreeStateButton::DoButtonUp(CPoint&) {
    const bool wasPressed = pressed_;
    EndPress();
    if (flushOnUp_) FlushWindowsMessages(kFirstMouseMessage, kLastMouseMessage, 0);
    if (wasPressed && upHandler_) upHandler_(this, upUser_);
}

void CEThreeStateButton::EndPress() {
    pressed_ = false;
    if (!m_hWnd) return;
    KillTimer(kRepeatTimer);
    if (GetCapture() == this) ReleaseCapture();
    Invalidate(FALSE);
}

void CEThreeStateButton::OnMouseMove(UINT, CPoint) {
    if (pressed_ && moveHandler_) moveHandler_(this, moveUser_);
}

void CEThreeStateButton::OnTimer(UINT_PTR id) {
    if (id != kRepeatTimer) return;
    if (!pressed_ || !IsWindowEnabled()) {
        EndPress();
        return;
    }
    SetTimer(kRepeatTimer, kRepeatPeriodMs);
    RunDownHandler();
}

void CEThreeStateButton::OnCancelMode() {
    if (pressed_) EndPress();
}

void CEThreeStateButton::OnCaptureChanged(CWnd* other) {
    if (other != this && pressed_) {
        // Another window took the finger: the press ends without a release.
        pressed_ = false;
        KillTimer(kRepeatTimer);
        Invalidate(FALSE);
    }
}

// --- check box ---

BEGIN_MESSAGE_MAP(CEThreeStateCheckboxButton, CEThreeStateButton)
    ON_MESSAGE(BM_GETCHECK, &CEThreeStateCheckboxButton::OnGetCheck)
END_MESSAGE_MAP()

void CEThreeStateCheckboxButton::SetCheckedState(bool state) { Change(checked_, state); }

LRESULT CEThreeStateCheckboxButton::OnGetCheck(WPARAM, LPARAM) { return checked_ ? BST_CHECKED : BST_UNCHECKED; }

void CEThreeStateCheckboxButton::Checked(bool state, bool notify) {
    SetCheckedState(state);
    if (notify) RunDownHandler();
}

bool CEThreeStateCheckboxButton::OnTouch() {
    SetCheckedState(!checked_);
    return true;
}

// --- radio button ---

std::vector<CEThreeStateRadioButton*> CEThreeStateRadioButton::Group() const {
    std::vector<CEThreeStateRadioButton*> group;
    CWnd* parent = m_hWnd ? GetParent() : nullptr;
    if (!parent) {
        group.push_back(const_cast<CEThreeStateRadioButton*>(this));
        return group;
    }
    for (HWND child = ::GetWindow(parent->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        auto* radio = dynamic_cast<CEThreeStateRadioButton*>(CWnd::FromHandlePermanent(child));
        if (radio && radio->groupId_ == groupId_) group.push_back(radio);
    }
    return group;
}

void CEThreeStateRadioButton::SetCheckedState(bool state) {
    if (state) {
        for (CEThreeStateRadioButton* other : Group())
            if (other != this && other->checked_) other->CEThreeStateCheckboxButton::SetCheckedState(false);
    }
    CEThreeStateCheckboxButton::SetCheckedState(state);
}

bool CEThreeStateRadioButton::OnTouch() {
    if (!checked_) {
        SetCheckedState(true);
        return true;
    }
    if (allowDeselect_) {
        SetCheckedState(false);
        return true;
    }
    return alwaysHandleOnClick_;
}

int CEThreeStateRadioButton::CheckedUserValue() const {
    for (CEThreeStateRadioButton* radio : Group())
        if (radio->checked_) return radio->UserValue();
    return -1;
}

bool CEThreeStateRadioButton::CheckUserValue(int value, bool notify) {
    for (CEThreeStateRadioButton* radio : Group()) {
        if (radio->UserValue() == value) {
            radio->Checked(true, notify);
            return true;
        }
    }
    return false;
}
