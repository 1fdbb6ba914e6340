#pragma once
// PopupObjectSizePos: "Exact Size & Position". The selected object's
// distance from the label's left edge and top, its width and its height,
// typed in the display unit (inches, or millimetres on a metric label).
// With "Keep width-height ratio" checked, typing one of width or height
// updates the other. OK writes the geometry into the label model; a text
// object is rescaled by its font size. A barcode shows no width; an object
// that cannot be stretched follows its height through the kept ratio.
//
//   PopupObjectSizePos popup(this);
//   popup.DoModal();
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_edit.h"
#include "ovcontrols/ov_static.h"
#include "renderbase/object_placement.h"

class PopupObjectSizePos : public OVDialog {
    DECLARE_DYNAMIC(PopupObjectSizePos)
public:
    static constexpr UINT kTemplateId = 7217;
    static constexpr int kTitleId = 7038;
    static constexpr int kLeftCaptionId = 7218;
    static constexpr int kTopCaptionId = 7219;
    static constexpr int kLeftUnitId = 7220;
    static constexpr int kLeftId = 7221;
    static constexpr int kTopUnitId = 7222;
    static constexpr int kTopId = 7223;
    static constexpr int kWidthCaptionId = 7224;
    static constexpr int kWidthId = 7225;
    static constexpr int kWidthUnitId = 7226;
    static constexpr int kHeightCaptionId = 7227;
    static constexpr int kHeightId = 7228;
    static constexpr int kHeightUnitId = 7229;
    static constexpr int kKeepRatioId = 7230;
    static constexpr int kPictureId = 7284;
    static constexpr UINT kPicture = 3278;

    explicit PopupObjectSizePos(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Shows, hides and enables the width and ratio controls by the kind of
    // the selected object.
    virtual void SetInitialControlState();

    const ObjectPlacement& Placement() const { return placement_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // True when a partner edit is to follow this text: the ratio is kept,
    // the popup is not writing the partner itself, and the text is more
    // than a start ("", "." or ",").
    bool CheckEditFieldChange(const CString& text);
    bool UpdateDataWithoutValidation();
    void SetTextSize();
    bool DoChanges();
    afx_msg void OnEnChangeEditWidth();
    afx_msg void OnEnChangeEditHeight();
    afx_msg void OnEnKillfocusEditWidth();
    afx_msg void OnEnKillfocusEditHeight();
    DECLARE_MESSAGE_MAP()

private:
    // Puts the values into the edits, none of them following another.
    void LoadEdits();
    // Writes a partner edit's text without it following back.
    void WritePartner(OVEdit& edit, float value);
    // An emptied edit becomes "1"; a value below zero becomes 1.0.
    void RepairOnLeave(OVEdit& edit, float& value);

    bool updating_ = false;
    ObjectPlacement placement_;   // the values the edits hold
    ObjectPlacement opening_;     // as read when the popup opened
    float ratio_ = 1;
    float maxHorizontal_ = 0;
    float maxVertical_ = 0;
    float minimumSize_ = 0;
    bool noValidation_ = false;
    bool widthUnchecked_ = false;

    OVStaticTitle title_;
    OVStatic leftCaption_;
    OVStatic topCaption_;
    OVStaticLinearUnit leftUnit_;
    OVStaticLinearUnit topUnit_;
    OVEdit left_;
    OVEdit top_;
    OVStaticLinearUnit widthUnit_;
    OVStaticLinearUnit heightUnit_;
    OVStatic widthCaption_;
    OVStatic heightCaption_;
    OVEdit width_;
    OVEdit height_;
    OVCheckBox keepRatio_;
    OVStatic picture_;
    OVOKButton ok_;
    OVCancelButton cancel_;
};
