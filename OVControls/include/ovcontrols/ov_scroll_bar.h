#pragma once
// OVVerticalScrollbar: the touch scroll bar of the lists, a narrow panel
// with an up button, a down button and a thumb between them that shows
// where the page lies in the list. It moves by pages: both buttons and a
// tap on the track move the value by LargeChange (the page length the list
// sets). Every change is reported to the scroll handler, or without one to
// the parent dialog's control handler.
//
//   bar->Minimum(0); bar->Maximum(count - 1);
//   bar->PageSize(page); bar->LargeChange(page);
//   bar->Value(0, true);
//
// A page size below 1 counts as 1, so a list too small for one item still
// pages without dividing by zero.
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_panel.h"

class OVVerticalScrollbar : public OVPanel {
    DECLARE_DYNAMIC(OVVerticalScrollbar)
public:
    using Handler = void (*)(OVVerticalScrollbar* bar, void* user);

    static constexpr UINT kTemplateId = 6096;
    static constexpr int kUpButtonId = 6013;
    static constexpr int kDownButtonId = 6014;
    static constexpr int kThumbId = 6015;
    static constexpr UINT kThumbImage = 5021;

    OVVerticalScrollbar(UINT dialogId, CEDialog* parent, int placeholderId);
    ~OVVerticalScrollbar() override;

    int Minimum() const { return minimum_; }
    void Minimum(int value) { minimum_ = value; }
    int Maximum() const { return maximum_; }
    void Maximum(int value) { maximum_ = value; }
    int LargeChange() const { return largeChange_; }
    void LargeChange(int value) { largeChange_ = value; }
    // Kept for callers; the bar itself moves by LargeChange only.
    int SmallChange() const { return smallChange_; }
    void SmallChange(int value) { smallChange_ = value; }
    int PageSize() const { return pageSize_; }
    void PageSize(int value) { pageSize_ = value; }

    int Value() const { return value_; }
    // Stores the value within the range, updates the buttons and the thumb
    // and, with `notify`, reports the change unless a report is under way.
    void Value(int value, bool notify);
    // Maximum when max(value, Minimum) >= Maximum, else max(value, Minimum).
    int AdjustToRange(int value) const;
    // The first index of the page that holds `index`.
    int TopOfPageIndex(int index) const;
    void ScrollToPageWithIndex(int index);

    bool AutoRepeat() const { return autoRepeat_; }
    void AutoRepeat(bool repeat);
    // The thumb shows the page among the pages rather than the value in
    // the range.
    bool IndicateThumbByPages() const { return thumbByPages_; }
    void IndicateThumbByPages(bool byPages) { thumbByPages_ = byPages; }

    virtual void ScrollHandler(Handler handler, void* user);

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;

    OVUpButton& UpButton() { return up_; }
    OVDownButton& DownButton() { return down_; }
    OVThreeStateButton& Thumb() { return thumb_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void MoveDownButtonToFitSize();
    void UpdateThumbPosition();
    void DoScrollUp();
    void DoScrollDown();
    void DoScrollHandler();
    static void BtnHandler(CEThreeStateButton* button, void* user);
    static void BtnUpHandler(CEThreeStateButton* button, void* user);
    static void MouseMoveHandler(CEThreeStateButton* button, void* user);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // The page size taken as at least 1.
    int Page() const { return pageSize_ < 1 ? 1 : pageSize_; }
    // A child's rectangle in this panel's client pixels.
    CRect ChildRect(const CWnd& child) const;

    OVUpButton up_;
    OVDownButton down_;
    OVThreeStateButton thumb_;
    Handler handler_ = nullptr;
    void* handlerUser_ = nullptr;
    int minimum_ = 0;
    int maximum_ = 0;
    int value_ = 0;
    int largeChange_ = 1;
    int smallChange_ = 1;
    int pageSize_ = 1;
    bool autoRepeat_ = false;
    bool thumbByPages_ = false;
    bool inHandler_ = false;
    bool thumbPressed_ = false;
};
