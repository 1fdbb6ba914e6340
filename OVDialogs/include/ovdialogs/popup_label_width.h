#pragma once
// PopupLabelWidth: "Set Label Width". The user picks one of four standard
// widths (the media width across the web, or the width at which 2, 3 or 4
// labels stand side by side on it) or types a custom width; a picture shows
// how many labels of that width fit across the media. Widths are in the
// display unit (inches, or millimetres on a metric label).
//
//   PopupLabelWidth popup(this);
//   popup.Width(current);
//   if (popup.DoModal() == IDOK) current = popup.Width();
//
// LabelWidthText names a width as the label options show it: the text of
// the standard width it equals, else the number with three decimals
// (FormatLength).
#include <memory>

#include "app/cstring.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_edit.h"
#include "ovcontrols/ov_static.h"

class OVListBox;

class PopupLabelWidth : public OVDialog {
    DECLARE_DYNAMIC(PopupLabelWidth)
public:
    static constexpr UINT kTemplateId = 7292;
    static constexpr int kTitleId = 7038;
    static constexpr int kListModeId = 7315;
    static constexpr int kCustomModeId = 7308;
    static constexpr int kWidthEditId = 7225;
    static constexpr int kUnitId = 7318;
    static constexpr int kListPlaceId = 7319;
    static constexpr int kPictureId = 7326;
    // Pictures of 1, 2, 3 and 4 labels across the media.
    static constexpr UINT kAcrossPictures[4] = {3308, 3309, 3310, 3311};
    static constexpr int kStandardWidthCount = 4;

    explicit PopupLabelWidth(CWnd* parent);
    ~PopupLabelWidth() override;

    float Width() const { return width_; }
    void Width(float width) { width_ = width; }

    static CString LabelWidthText(float width);
    // A length as the size popups show it: three decimals.
    static CString FormatLength(float value);

    BOOL OnInitDialog() override;
    void OnOK() override;
    bool DoControlHandler(CEControl* control, int code) override;
    void UpdateControls(bool notify) override;

    OVListBox* WidthList() const { return list_.get(); }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnEnChangeWidth();
    DECLARE_MESSAGE_MAP()

private:
    static void WidthListSelectionHandler(OVListBox* list, void* user);
    void UpdateWidthPicture();
    void ReadWidth();

    float width_ = 0;
    std::unique_ptr<OVListBox> list_;
    OVStaticTitle title_;
    OVOKButton ok_;
    OVCancelButton cancel_;
    OVRadioButton listMode_;
    OVRadioButton customMode_;
    OVEdit widthEdit_;
    OVStaticLinearUnit unit_;
    OVStatic picture_;
};
