/*
 * Runs a vertical scroll bar made of an up button, a down button and a thumb that shows the
 * position but cannot be dragged. Button presses and clicks beside the thumb end in Value, which
 * clamps the number, refreshes the buttons and thumb, and then tells the owner. The owner hears
 * through the registered handler or, without one, through the control handler. The layout is
 * worked out from the children's actual window rectangles, so they must be attached first.
 */
#include "ovcontrols/ov_scroll_bar.h"

#include <algorithm>

#include "app/cdata_exchange.h"
#include "ov_look.h"

BEGIN_MESSAGE_MAP(OVVerticalScrollbar, OVPanel)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(OVVerticalScrollbar, OVPanel)

OVVerticalScrollbar::OVVerticalScrollbar(UINT dialogId, CEDialog* parent, int placeholderId)
    : OVPanel(dialogId, parent, placeholderId) {}

OVVerticalScrollbar::~OVVerticalScrollbar() = default;

void OVVerticalScrollbar::DoDataExchange(CDataExchange* dx) {
    OVPanel::DoDataExchange(dx);
    DDX_Control(dx, kUpButtonId, up_);
    DDX_Control(dx, kDownButtonId, down_);
    DDX_Control(dx, kThumbId, thumb_);
}

BOOL OVVerticalScrollbar::OnInitDialog() {
    OVPanel::OnInitDialog();
    Width(ovcontrols::look::SmallArrowButtonSize().cx);
    BackColor(ovcontrols::look::Theme().ScrollbarThumbAreaColor);
    for (CEThreeStateButton* button : {static_cast<CEThreeStateButton*>(&up_), static_cast<CEThreeStateButton*>(&down_),
                                       static_cast<CEThreeStateButton*>(&thumb_)})
        button->ButtonDownHandler(&OVVerticalScrollbar::BtnHandler, this);
    thumb_.ButtonUpHandler(&OVVerticalScrollbar::BtnUpHandler, this);
    thumb_.MouseMoveHandler(&OVVerticalScrollbar::MouseMoveHandler, this);
    // AutoRepeat may have been called before the buttons had windows, when it could only store the
    // flag; this applies it to them.
    AutoRepeat(autoRepeat_);
    thumb_.ImageNormal(kThumbImage);
    thumb_.ImageDown(kThumbImage);
    // The down button must reach its final place before UpdateControls, which measures the thumb's
    // travel from it.
    MoveDownButtonToFitSize();
    DrawOutline(false);
    UpdateControls(false);
    return TRUE;
}

void OVVerticalScrollbar::AutoRepeat(bool repeat) {
    autoRepeat_ = repeat;
    if (up_.m_hWnd) up_.AutoRepeat(repeat);
    if (down_.m_hWnd) down_.AutoRepeat(repeat);
}

void OVVerticalScrollbar::ScrollHandler(Handler handler, void* user) {
    handler_ = handler;
    handlerUser_ = user;
}

// With a range of 0 to 100, -5 gives 0 and 130 gives 100. The maximum is tested last, so it wins
// if it lies below the minimum.
int OVVerticalScrollbar::AdjustToRange(int value) const {
    const int atLeastMinimum = std::max(value, minimum_);
    return atLeastMinimum >= maximum_ ? maximum_ : atLeastMinimum;
}

// Integer division drops the part page: with minimum 0 and page 10, index 27 gives 20. Page() must
// not be zero.
int OVVerticalScrollbar::TopOfPageIndex(int index) const { return Page() * ((index - minimum_) / Page()); }

void OVVerticalScrollbar::ScrollToPageWithIndex(int index) { Value(TopOfPageIndex(index), true); }

void OVVerticalScrollbar::Value(int value, bool notify) {
    value_ = AdjustToRange(value);
    UpdateControls(false);
    // A handler may set Value itself; the flag lets that change take effect without calling the
    // handler again and recursing.
    if (notify && !inHandler_) {
        inHandler_ = true;
        DoScrollHandler();
        inHandler_ = false;
    }
}

void OVVerticalScrollbar::DoScrollHandler() {
    if (handler_)
        handler_(this, handlerUser_);
    else
        InvokeControlHandler(0);
}

void OVVerticalScrollbar::UpdateControls(bool) {
    if (!m_hWnd) return;
    const int page = Page();
    // With a range of 0 to 25 and page 10, up is enabled from value 10 and down below value 20,
    // the start of the last page.
    const bool upEnabled = value_ >= page;
    const bool downEnabled = value_ < page * ((maximum_ - minimum_) / page);
    up_.Enabled(upEnabled);
    down_.Enabled(downEnabled);
    thumb_.Visible(upEnabled || downEnabled);
    if (upEnabled || downEnabled) UpdateThumbPosition();
}

CRect OVVerticalScrollbar::ChildRect(const CWnd& child) const {
    CRect r;
    child.GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
}

// Places the thumb at a fraction of the free space between the buttons. By pages, range 0 to 25,
// page 10 and value 10 give page 1 of 2, so 0.5. With up.bottom 20, down.top 120 and a thumb 19
// high, travel is 80 and the top lands at 21 + 40 = 61. At fraction 1 the thumb's bottom meets the
// down button's top. An empty range leaves the fraction at 0.
void OVVerticalScrollbar::UpdateThumbPosition() {
    const int page = Page();
    double fraction = 0;
    if (thumbByPages_) {
        const int pages = (maximum_ - minimum_) / page;
        if (pages != 0) fraction = double((value_ - minimum_) / page) / pages;
    } else if (maximum_ != minimum_) {
        fraction = double(value_ - minimum_) / (maximum_ - minimum_);
    }
    const CRect up = ChildRect(up_);
    const CRect thumb = ChildRect(thumb_);
    const CRect down = ChildRect(down_);
    const int travel = (down.top - 1 - thumb.Height()) - up.bottom;
    const int top = up.bottom + 1 + int(travel * fraction);
    thumb_.MoveWindow(thumb.left, top, thumb.Width(), thumb.Height());
}

void OVVerticalScrollbar::MoveDownButtonToFitSize() {
    if (!down_.m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    const CRect down = ChildRect(down_);
    down_.MoveWindow(down.left, client.Height() - down.Height(), down.Width(), down.Height());
}

void OVVerticalScrollbar::OnSize(UINT type, int cx, int cy) {
    OVPanel::OnSize(type, cx, cy);
    // A size message can arrive before the down button is attached; the callee's handle test
    // covers that.
    MoveDownButtonToFitSize();
}

void OVVerticalScrollbar::DoScrollDown() { Value(value_ + largeChange_, true); }

void OVVerticalScrollbar::DoScrollUp() {
    // Tells the picture selector that the last move went up.
    ovcontrols::look::SetScrollUp(true);
    Value(value_ - largeChange_, true);
}

// The buttons take a plain function, so the bar itself travels in the user pointer given at
// registration.
void OVVerticalScrollbar::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* bar = static_cast<OVVerticalScrollbar*>(user);
    if (button == &bar->down_)
        bar->DoScrollDown();
    else if (button == &bar->up_)
        bar->DoScrollUp();
    else if (button == &bar->thumb_)
        bar->thumbPressed_ = true;
}

// Dragging the thumb does not scroll.
void OVVerticalScrollbar::BtnUpHandler(CEThreeStateButton*, void*) {}
void OVVerticalScrollbar::MouseMoveHandler(CEThreeStateButton*, void*) {}

void OVVerticalScrollbar::OnLButtonDown(UINT flags, CPoint point) {
    OVPanel::OnLButtonDown(flags, point);
    const CRect thumb = ChildRect(thumb_);
    // ChildRect gives client coordinates, the same as the click point. The enabled tests keep a
    // click from scrolling where the matching button could not.
    if (point.y >= thumb.bottom && down_.IsWindowEnabled())
        Value(value_ + largeChange_, true);
    else if (point.y < thumb.top && up_.IsWindowEnabled())
        DoScrollUp();
    CEControl::PostResetFocusToTopmostDialog();
}
