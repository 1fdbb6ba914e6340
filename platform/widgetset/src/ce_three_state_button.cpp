#include "widgetset/ce_three_state_button.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/caption_rect.h"
#include "app/cdc.h"
#include "app/cimage.h"
#include "app/window_api.h"
#include "drawing.h"
#include "hostlayer/ce_resizer.h"
#include "pictures.h"
#include "widgetset/text_fit.h"

namespace {

// Where the control writes its caption (WM_GETCAPTIONRECT).
LRESULT CaptionRectReply(const CEThreeStateButton& control, LPARAM rect) {
    return widgetset::ReplyCaptionRect(control, control.GetCurrentTextRect(), rect);
}

}  // namespace

BEGIN_MESSAGE_MAP(CEThreeStateButton, CButton)
    ON_WM_PAINT()
    ON_MESSAGE(WM_ERASEBKGND, &CEThreeStateButton::OnEraseBackground)
    APP_MSG_ENTRY(WM_GETCAPTIONRECT, return CaptionRectReply(*static_cast<CEThreeStateButton*>(t), l);)
    APP_MSG_ENTRY(WM_GETCAPTIONFONT, return static_cast<CEThreeStateButton*>(t)->CaptionFontReply(w);)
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

// Where a button's picture and caption go, and the caption as it is laid
// out to fit: what drawing and the button's rectangles share.
struct ButtonLayout {
    CRect image;
    CRect background;  // the picture drawn under the look's (a thumbnail)
    CRect text;
    CRect pressedText;                          // where the caption moves while the button is down
    std::shared_ptr<platform::gdi::Font> font;  // the caption's, maybe smaller than the button's
    CString lines;                              // the caption with the line breaks it got
    bool wholeWords = true;                     // no word of it broken over two lines
};

struct LayoutInputs {
    CRect client;
    std::optional<CSize> picture;
    std::optional<CSize> background;
    std::shared_ptr<platform::gdi::Font> font;
    CString text;
    CEControl::Alignment_t textAlignment, imageAlignment;
    int textOffset, imageOffset;
    bool bottomJustified;
    int textShift;  // how far the caption moves right and down while pressed
    int sideMargin = 0;  // a centred caption's least room from the sides
};

constexpr int kTextMargin = 2;  // between a caption and the button's edge
constexpr int kPictureGap = 2;  // between a picture and its caption
// Between a centred caption and the button's sides where the caption can
// afford it: type that runs up to the frame reads as if it went on past it.
constexpr int kClearSideMargin = 4;

// The room a caption keeps from the button's left and right edges: for a
// centred caption its side margin or its alignment's offset, the wider.
int SideMargin(const LayoutInputs& in) {
    return in.textAlignment == CEControl::ALIGN_CENTER ? std::max(in.sideMargin, in.textOffset) : kTextMargin;
}

// The layout of the button at rest.
ButtonLayout LayOutAtRest(const LayoutInputs& in) {
    const CRect& client = in.client;
    ButtonLayout layout;
    const CSize pictureSize = in.picture.value_or(CSize(0, 0));
    const bool sideways = in.textAlignment == CEControl::ALIGN_LEFT || in.textAlignment == CEControl::ALIGN_RIGHT;
    const int margin = SideMargin(in);
    const CRect inner(client.left + margin, client.top + kTextMargin, client.right - margin, client.bottom - kTextMargin);
    const CSize room(inner.Width() - (sideways ? in.textOffset : 0), inner.Height());
    // Across the middle of that room.
    const auto centredX = [&](const CSize& size) { return int(inner.left + (inner.Width() - size.cx) / 2); };
    // A thumbnail over its name: the name at the bottom edge in the
    // button's own type, as every name of a grid, on as many lines as it
    // needs up to half the button's height (a longer one ends in an
    // ellipsis); the picture keeps the rows above it, drawn smaller, its
    // shape kept, where the name needs some of them. Neither is drawn over
    // the other.
    if (in.background && in.bottomJustified && !in.text.IsEmpty()) {
        const CSize thumbnail = *in.background;
        const int lineHeight = std::max(in.font->Metrics().height, 1);
        const int lines = (client.Height() / 2 - kTextMargin) / lineHeight;
        const CString name = widgetset::WrapToLines(*in.font, in.text, room.cx, lines);
        const CSize nameSize = widgetset::MeasureText(*in.font, name);
        const int textTop = std::max(client.top + std::min<int>(thumbnail.cy, client.Height() / 2),
                                     client.bottom - kTextMargin - nameSize.cy);
        layout.text = CRect(CPoint(centredX(nameSize), textTop), nameSize);
        const CRect above(client.left, client.top, client.right, textTop);
        const double scale = std::min({1.0, double(above.Height()) / std::max<int>(thumbnail.cy, 1),
                                       double(above.Width()) / std::max<int>(thumbnail.cx, 1)});
        const CSize drawn(int(std::lround(thumbnail.cx * scale)), int(std::lround(thumbnail.cy * scale)));
        layout.background = widgetset::PlaceBox(above, drawn, in.imageAlignment, in.imageOffset);
        if (in.picture) layout.image = widgetset::PlaceBox(client, pictureSize, in.imageAlignment, in.imageOffset);
        layout.font = in.font;
        layout.lines = name;
        return layout;
    }
    if (in.background) layout.background = widgetset::PlaceBox(client, *in.background, in.imageAlignment, in.imageOffset);
    // A small picture with a caption: the picture above, the caption under
    // it, both inside the button, the pair centred (or the caption at the
    // bottom and the picture centred above it). Where only beside the
    // picture the caption keeps the button's font (a wide, low button), it
    // goes beside it rather than under it in smaller type.
    const bool small = in.picture && 2 * pictureSize.cx * pictureSize.cy <= client.Width() * client.Height();
    if (small && !in.text.IsEmpty() && !sideways && in.imageAlignment == CEControl::ALIGN_CENTER &&
        in.textAlignment == CEControl::ALIGN_CENTER) {
        const CSize below(room.cx, room.cy - pictureSize.cy - kPictureGap);
        const widgetset::FittedText caption = widgetset::FitText(in.font, in.text, below);
        const CSize beside(room.cx - pictureSize.cx - kPictureGap, room.cy);
        const widgetset::FittedText side = widgetset::FitText(in.font, in.text, beside);
        const bool sideKeepsFont = side.fits && side.font == in.font && pictureSize.cy <= client.Height();
        if (caption.fits && (caption.font == in.font || !sideKeepsFont)) {
            const int x = client.left + (client.Width() - pictureSize.cx) / 2;
            const int textX = centredX(caption.size);
            if (in.bottomJustified) {
                const int textTop = client.bottom - kTextMargin - caption.size.cy;
                layout.image = CRect(CPoint(x, client.top + (textTop - client.top - pictureSize.cy) / 2), pictureSize);
                layout.text = CRect(CPoint(textX, textTop), caption.size);
            } else {
                const int group = pictureSize.cy + kPictureGap + caption.size.cy;
                const int top = client.top + (client.Height() - group) / 2;
                layout.image = CRect(CPoint(x, top), pictureSize);
                layout.text = CRect(CPoint(textX, top + pictureSize.cy + kPictureGap), caption.size);
            }
            layout.font = caption.font;
            layout.lines = caption.text;
            layout.wholeWords = caption.wholeWords;
            return layout;
        }
        // Too low for both: the picture left of the caption, the pair
        // centred.
        if (pictureSize.cy <= client.Height() && side.fits) {
            const int row = pictureSize.cx + kPictureGap + side.size.cx;
            const int left = client.left + (client.Width() - row) / 2;
            layout.image = CRect(CPoint(left, client.top + (client.Height() - pictureSize.cy) / 2), pictureSize);
            layout.text = CRect(CPoint(left + pictureSize.cx + kPictureGap, client.top + (client.Height() - side.size.cy) / 2),
                                side.size);
            layout.font = side.font;
            layout.lines = side.text;
            layout.wholeWords = side.wholeWords;
            return layout;
        }
    }
    // Otherwise each by its own alignment, the caption over the picture.
    if (in.picture) layout.image = widgetset::PlaceBox(client, pictureSize, in.imageAlignment, in.imageOffset);
    const widgetset::FittedText caption = widgetset::FitText(in.font, in.text, room);
    layout.font = caption.font;
    layout.lines = caption.text;
    layout.wholeWords = caption.wholeWords;
    const CSize size = caption.size;
    layout.text = in.bottomJustified
                      ? CRect(CPoint(centredX(size), inner.bottom - size.cy), size)
                      : widgetset::PlaceBox(sideways ? client : inner, size, in.textAlignment, in.textOffset);
    // A centred picture that a caption set low by its offset would run
    // into rises into the room above the caption.
    const int above = layout.text.top - kPictureGap;
    if (in.picture && !in.text.IsEmpty() && !sideways && in.imageAlignment == CEControl::ALIGN_CENTER &&
        layout.text.top > layout.image.top && layout.image.bottom > above) {
        const int top = std::max(client.top, client.top + (above - client.top - pictureSize.cy) / 2);
        layout.image = CRect(CPoint(layout.image.left, top), pictureSize);
    }
    return layout;
}

ButtonLayout LayOut(LayoutInputs in) {
    // A centred caption keeps clear of the sides where its type stays
    // within a step of the button's; one that would shrink more keeps the
    // button's narrow margin, and the larger type that gives it. So does
    // one that would break a word that the narrow margin keeps whole.
    in.sideMargin = kClearSideMargin;
    ButtonLayout layout = LayOutAtRest(in);
    const auto em = [](const std::shared_ptr<platform::gdi::Font>& f) { return f ? std::lround(f->EmPixels()) : 0L; };
    if (em(layout.font) < em(in.font) - 1 || !layout.wholeWords) {
        in.sideMargin = kTextMargin;
        const ButtonLayout narrow = LayOutAtRest(in);
        if (layout.wholeWords || narrow.wholeWords) layout = narrow;
    }
    // Pressed, the caption moves right and down by the shift; right only as
    // far as it keeps its margin, so that a caption as wide as its room
    // stays off the button's edge.
    const int roomRight = in.client.right - SideMargin(in) - layout.text.right;
    layout.pressedText = layout.text;
    layout.pressedText.OffsetRect(std::clamp(roomRight, 0, in.textShift), in.textShift);
    return layout;
}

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

void CEThreeStateButton::Text(const CString& text) {
    if (autoSizeMargin_ > 0 && m_hWnd) {
        CRect margin(0, 0, autoSizeMargin_, 0);
        ToScreenPixels(margin);
        CRect pixels = Bounds();
        ToScreenPixels(pixels);
        pixels.right =
            pixels.left + widgetset::MeasureText(*widgetset::FontOf(*this), widgetset::WithoutSoftHyphens(text)).cx +
            margin.Width();
        Bounds(ResizeForResolutionChange() ? CEResizer::ToApp(pixels) : pixels, false);
    }
    CEControl::Text(text);
}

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

namespace {

ButtonLayout LayOutButton(const CEThreeStateButton& button, const CRect& client, const widgetset::ImageSource& image,
                          const CImage* background, int textOffset, int imageOffset) {
    std::optional<CSize> picture;
    if (auto loaded = widgetset::LoadPicture(image)) picture = widgetset::PictureSize(*loaded);
    std::optional<CSize> under;
    if (background && !background->IsNull()) under = CSize(background->GetWidth(), background->GetHeight());
    return LayOut({client, picture, under, widgetset::FontOf(button), button.Text(), button.TextAlignment(),
                   button.ImageAlignment(), textOffset, imageOffset, button.BottomJustified(),
                   button.NumpixelsToShiftTextOnDown()});
}

}  // namespace

CRect CEThreeStateButton::GetCurrentImageRect() const {
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    return LayOutButton(*this, client, ImageOf(ButtonState()), backgroundPicture_, textOffset_, imageOffset_).image;
}

CRect CEThreeStateButton::GetCurrentTextRect() const {
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    const ButtonLayout layout =
        LayOutButton(*this, client, ImageOf(ButtonState()), backgroundPicture_, textOffset_, imageOffset_);
    return ButtonState() == kStateDown ? layout.pressedText : layout.text;
}

LRESULT CEThreeStateButton::CaptionFontReply(WPARAM own) const {
    return own ? widgetset::CaptionFontPixels(*this, widgetset::FontOf(*this)) : GetCurrentTextFontPixels();
}

int CEThreeStateButton::GetCurrentTextFontPixels() const {
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    return int(widgetset::CaptionFontPixels(
        *this, LayOutButton(*this, client, ImageOf(ButtonState()), backgroundPicture_, textOffset_, imageOffset_).font));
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
        const CRect at = LayOutButton(*this, client, ImageOf(state), backgroundPicture_, textOffset_, imageOffset_).background;
        backgroundPicture_->Draw(dc, at);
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
    const ButtonLayout layout = LayOutButton(*this, client, ImageOf(state), backgroundPicture_, textOffset_, imageOffset_);
    const CRect& at = state == kStateDown ? layout.pressedText : layout.text;
    widgetset::WriteText(dc, layout.font, at.left, at.top, layout.lines, text);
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
