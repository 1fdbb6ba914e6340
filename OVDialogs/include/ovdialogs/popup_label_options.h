#pragma once
// PopupLabelOptions: "Label Size & Orientation". Whether the current label
// sizes itself to its data or has a fixed length, that length, the label
// width (through the label width popup) and the orientation. OK applies
// them to the label, keeps them as the settings of new labels and runs the
// main window's supply change; a label that no longer holds its objects is
// first confirmed ("Adjust") or left as it was ("Cancel"), and so is one
// with a barcode Adjust cannot bring onto it.
//
//   PopupLabelOptions popup(this);
//   popup.DoModal();
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_edit.h"
#include "ovcontrols/ov_static.h"

class PopupLabelOptions : public OVDialog {
    DECLARE_DYNAMIC(PopupLabelOptions)
public:
    static constexpr UINT kTemplateId = 7125;
    static constexpr int kTitleId = 7038;
    static constexpr int kLengthBoxId = 7316;
    static constexpr int kOrientationBoxId = 7317;
    static constexpr int kWidthBoxId = 7324;
    static constexpr int kAutosizeId = 7130;
    static constexpr int kFixedId = 7131;
    static constexpr int kLengthEditId = 7127;
    static constexpr int kLengthUnitId = 7268;
    static constexpr int kLengthPictureId = 7327;
    static constexpr int kPortraitId = 7011;
    static constexpr int kLandscapeId = 7012;
    static constexpr int kSetWidthId = 7315;
    static constexpr int kWidthPictureId = 7328;
    static constexpr int kWidthCaptionId = 7330;
    static constexpr int kWidthTextId = 7329;
    // Along which screen axis the length and the width run: landscape
    // (horizontal strip) and portrait (vertical strip).
    static constexpr UINT kLandscapeLengthPicture = 3304;
    static constexpr UINT kLandscapeWidthPicture = 3305;
    static constexpr UINT kPortraitLengthPicture = 3306;
    static constexpr UINT kPortraitWidthPicture = 3307;

    explicit PopupLabelOptions(CWnd* parent);
    ~PopupLabelOptions() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    bool DoControlHandler(CEControl* control, int code) override;
    void UpdateControls(bool notify) override;

    // The values being edited, in the display unit.
    float EditedLength() const { return editedLength_; }
    float EditedWidth() const { return editedWidth_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void GetInitialValues();
    bool ApplyChanges();
    void DoPopupLabelWidth();

private:
    // Whether the label's objects fit a label of `size` (logical units);
    // when not, the person's answer: adjust them or go back.
    enum class Fit { Fits, Adjust, Cancel };
    Fit AskToFit(const CSize& size);

    float editedWidth_ = 0;
    float labelLength_ = 0;
    float labelWidth_ = 0;
    float editedLength_ = 0;
    int fixedOnOpening_ = 0;
    int portraitOnOpening_ = 0;
    unsigned long labelDataWord_ = 0;

    OVStaticTitle title_;
    OVOKButton ok_;
    OVCancelButton cancel_;
    OVGroupBox lengthBox_;
    OVGroupBox orientationBox_;
    OVGroupBox widthBox_;
    OVRadioButton autosize_;
    OVRadioButton fixed_;
    OVEdit lengthEdit_;
    OVStaticLinearUnit lengthUnit_;
    OVStatic lengthPicture_;
    OVThreeStateRadioButton portrait_;
    OVThreeStateRadioButton landscape_;
    OVThreeStateButton setWidth_;
    OVStatic widthPicture_;
    OVStatic widthCaption_;
    OVStatic widthText_;
};
