#pragma once
// The three-state buttons: a push button, a check box and a radio button
// that each show one of three looks (normal, down, disabled): a picture per
// look when given, else the face colour of the look, with the text over it.
// A button acts when the finger goes down: its button-down handler runs (or,
// without one, the parent dialog's control handler gets the button). Held
// with auto-repeat on, the handler runs again on the clock until the finger
// is lifted.
//
//   button.ImageNormal(5001); button.ImageDown(5002); button.ImageDisabled(5003);
//   button.ButtonDownHandler(&OnZoomIn, this);
//   button.AutoRepeat(true);
//
// Check boxes and radio buttons keep a checked state, shown with the down
// look. Radio buttons with the same GroupID under the same parent exclude
// each other.
#include "app/controls.h"
#include "widgetset/ce_control.h"

class CImage;

class CEThreeStateButton : public CButton, public CEControl {
    DECLARE_DYNAMIC(CEThreeStateButton)
public:
    using Handler = void (*)(CEThreeStateButton* button, void* user);

    // What ButtonState answers.
    static constexpr int kStateNormal = 0;
    static constexpr int kStateDown = 1;
    static constexpr int kStateDisabled = 2;
    // The auto-repeat timer: the first repeat after kRepeatDelayMs held, then
    // one every kRepeatPeriodMs.
    static constexpr UINT_PTR kRepeatTimer = 0xCE01;
    static constexpr UINT kRepeatDelayMs = 500;
    static constexpr UINT kRepeatPeriodMs = 100;

    CEThreeStateButton();
    ~CEThreeStateButton() override;

    // A shown child button of `parent` with this id. `resizable`: `rect` is
    // on the design screen and the button follows resolution changes.
    BOOL CreateResizable(const CRect& rect, CWnd* parent, UINT id, bool resizable);

    // --- pictures ---
    void ImageNormal(UINT imageId) { SetImage(kStateNormal, imageId); }
    void ImageNormal(LPCTSTR path) { SetImage(kStateNormal, CString(path)); }
    void ImageDown(UINT imageId) { SetImage(kStateDown, imageId); }
    void ImageDown(LPCTSTR path) { SetImage(kStateDown, CString(path)); }
    void ImageDisabled(UINT imageId) { SetImage(kStateDisabled, imageId); }
    void ImageDisabled(LPCTSTR path) { SetImage(kStateDisabled, CString(path)); }
    // The picture set for a look (kStateNormal, ...), and the one the
    // current look shows (the normal picture when its own is not set).
    const widgetset::ImageSource& Image(int state) const { return images_[state]; }
    const widgetset::ImageSource& CurrentImage() const { return ImageOf(ButtonState()); }
    // A picture drawn over the face under the look's picture and the text
    // (a thumbnail); the caller keeps it alive. Null takes it away. With a
    // bottom-justified text the picture keeps its rows at the top and the
    // text is fitted into the rows under it (a file name under its
    // thumbnail).
    void BackgroundImagePtr(CImage* image);
    COLORREF TransparentColor() const { return transparentColor_; }
    void TransparentColor(COLORREF colour);

    // --- layout ---
    // The text sits at the bottom edge, centred, whatever its alignment.
    void BottomJustified(bool bottom);
    bool BottomJustified() const { return bottomJustified_; }
    void TextAlignment(Alignment_t alignment, int offset);
    Alignment_t TextAlignment() const { return textAlignment_; }
    void ImageAlignment(Alignment_t alignment, int offset);
    Alignment_t ImageAlignment() const { return imageAlignment_; }
    void NumpixelsToShiftTextOnDown(int pixels);
    int NumpixelsToShiftTextOnDown() const { return textShiftOnDown_; }
    // Each text given afterwards sets the button's width to the text's width
    // in the button's font plus `margin` (design-screen pixels), the left
    // edge staying where it is; 0 keeps the width as made.
    void AutoSizeHorizontal(int margin) { autoSizeMargin_ = margin; }
    int AutoSizeHorizontal() const { return autoSizeMargin_; }
    using CEControl::Text;
    void Text(const CString& text) override;

    // --- colours of the looks ---
    void DownTextColor(COLORREF colour);
    COLORREF DownTextColor() const { return downTextColor_; }
    void DisabledTextColor(COLORREF colour);
    COLORREF DisabledTextColor() const { return disabledTextColor_; }
    // The face colour of a look (kStateNormal, ...).
    COLORREF BackColorOf(int state) const { return faces_[state]; }
    void BackColorNormal(COLORREF colour) { SetFace(kStateNormal, colour); }
    void BackColorDown(COLORREF colour) { SetFace(kStateDown, colour); }
    void BackColorDisabled(COLORREF colour) { SetFace(kStateDisabled, colour); }

    // --- behaviour ---
    void ButtonDownHandler(Handler handler, void* user);
    void ButtonUpHandler(Handler handler, void* user);
    void MouseMoveHandler(Handler handler, void* user);
    // A touch on a radio button that is already checked still runs the
    // handler.
    void AlwaysHandleOnClick(bool always) { alwaysHandleOnClick_ = always; }
    void AutoRepeat(bool repeat) { autoRepeat_ = repeat; }
    bool AutoRepeat() const { return autoRepeat_; }
    // Mouse messages queued while the button was held are dropped when it
    // is released (on by default).
    void FlushMouseMessagesOnButtonUp(bool flush) { flushOnUp_ = flush; }
    // The release of a press: back to the up look, the button-up handler.
    virtual void DoButtonUp(CPoint& point);

    // --- state and drawing ---
    // kStateNormal, kStateDown (pressed, or checked) or kStateDisabled.
    int ButtonState() const;
    bool IsPressed() const { return pressed_; }
    // Where the current look's picture lies in the client area (empty
    // without a picture).
    CRect GetCurrentImageRect() const;
    // Where the text lies in the client area for the current look.
    CRect GetCurrentTextRect() const;
    // The em in pixels of the font the text is written in: smaller than the
    // button's own where the text was made smaller to fit; 0 without text.
    int GetCurrentTextFontPixels() const;
    // The answer to WM_GETCAPTIONFONT (app/caption_rect.h).
    LRESULT CaptionFontReply(WPARAM own) const;
    virtual void DrawCurrentImage(CDC* dc);
    void Draw(HDC dc) override;

protected:
    // What a touch does before the handler runs; false: the handler does not
    // run. Check boxes and radio buttons change their state here.
    virtual bool OnTouch() { return true; }
    // The down look shows: while pressed, and for check boxes while checked.
    virtual bool ShowsDown() const { return pressed_; }
    // Runs the button-down handler, or hands the press to the parent.
    void RunDownHandler();

    void PreSubclassWindow() override;
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBackground(WPARAM, LPARAM);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnCancelMode();
    afx_msg void OnCaptureChanged(CWnd* other);
    DECLARE_MESSAGE_MAP()

private:
    void SetImage(int state, widgetset::ImageSource image);
    void SetFace(int state, COLORREF colour);
    // The picture source of a look, falling back to the normal one.
    const widgetset::ImageSource& ImageOf(int state) const;
    void EndPress();

    widgetset::ImageSource images_[3];
    CImage* backgroundPicture_ = nullptr;
    COLORREF faces_[3];
    COLORREF downTextColor_;
    COLORREF disabledTextColor_;
    COLORREF transparentColor_;
    Alignment_t textAlignment_ = ALIGN_CENTER;
    int textOffset_ = 0;
    Alignment_t imageAlignment_ = ALIGN_CENTER;
    int imageOffset_ = 0;
    bool bottomJustified_ = false;
    int textShiftOnDown_ = 0;
    int autoSizeMargin_ = 0;
    Handler downHandler_ = nullptr;
    void* downUser_ = nullptr;
    Handler upHandler_ = nullptr;
    void* upUser_ = nullptr;
    Handler moveHandler_ = nullptr;
    void* moveUser_ = nullptr;
    bool alwaysHandleOnClick_ = false;
    bool autoRepeat_ = false;
    bool flushOnUp_ = true;
    bool pressed_ = false;

    friend class CEThreeStateCheckboxButton;
    friend class CEThreeStateRadioButton;
};

// A check box: each touch turns it on or off, then the handler runs.
class CEThreeStateCheckboxButton : public CEThreeStateButton {
    DECLARE_DYNAMIC(CEThreeStateCheckboxButton)
public:
    bool Checked() const { return checked_; }
    // Sets the state and repaints; `notify` runs the handler as a touch would.
    virtual void Checked(bool state, bool notify);
    int GroupID() const { return groupId_; }
    void GroupID(int group) { groupId_ = group; }

protected:
    bool OnTouch() override;
    bool ShowsDown() const override { return pressed_ || checked_; }
    // The state only, without notifying.
    virtual void SetCheckedState(bool state);
    // BM_GETCHECK answers the state, as a plain check box does.
    afx_msg LRESULT OnGetCheck(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    bool checked_ = false;
    int groupId_ = 0;
};

// A radio button: a touch checks it and unchecks the others of its group
// under the same parent. A checked one stays checked when touched again
// unless it may be deselected.
class CEThreeStateRadioButton : public CEThreeStateCheckboxButton {
    DECLARE_DYNAMIC(CEThreeStateRadioButton)
public:
    void AllowDeselect(bool allow) { allowDeselect_ = allow; }
    // The user value of the checked button of this button's group; -1 when
    // none is checked.
    int CheckedUserValue() const;
    // Checks the button of the group whose user value is `value`; false when
    // the group has none.
    bool CheckUserValue(int value, bool notify = false);

protected:
    bool OnTouch() override;
    void SetCheckedState(bool state) override;

private:
    // The radio buttons of this one's group under its parent, itself included.
    std::vector<CEThreeStateRadioButton*> Group() const;

    bool allowDeselect_ = false;
};
