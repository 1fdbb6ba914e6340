#pragma once
// PopupPrintAdvanced: the print energy on an eleven-step scale around the
// nominal density, the horizontal and vertical label offsets, and the ways
// to the XY-cut settings and the print speed. OK sends the density to the
// printer and keeps the offsets in the settings; Cancel changes nothing.
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_edit.h"
#include "ovcontrols/ov_static.h"

class PopupPrintAdvanced : public OVDialog {
    DECLARE_DYNAMIC(PopupPrintAdvanced)
public:
    static constexpr UINT kTemplateId = 9240;
    static constexpr int kSteps = 11;
    // The step buttons from lighter to darker.
    static constexpr int kStepIds[kSteps] = {9352, 9353, 9354, 9355, 9356, 9357, 9358, 9360, 9361, 9362, 9363};
    static constexpr int kIndicatorId = 9359;
    static constexpr int kXYCutId = 9535;
    static constexpr int kPrintSpeedId = 9545;
    static constexpr int kHorizontalId = 9400;
    static constexpr int kVerticalId = 9401;
    static constexpr int kDarkerId = 9287;
    static constexpr int kLighterId = 9286;
    static constexpr int kNominalId = 9288;
    static constexpr int kTitleId = 9291;
    static constexpr int kEnergyBoxId = 9351;
    static constexpr int kOffsetBoxId = 9397;
    static constexpr int kHorizontalLabelId = 9398;
    static constexpr int kVerticalLabelId = 9399;
    static constexpr int kHorizontalUnitId = 9402;
    static constexpr int kVerticalUnitId = 9403;

    explicit PopupPrintAdvanced(CWnd* parent);

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    bool DoControlHandler(CEControl* control, int code) override;

    // The step (0 to 10) of a density: each step covers the band of one
    // step's width around its value; none (-1) for a density that is not
    // a number.
    static int StepOfDensity(double density, double range);
    void UpdateIndicator(CEControl& control);
    void InitDensityButton(OVThreeStateRadioButton& button, UINT pictureId);
    double Density() const { return density_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void InitPrinterAdjustmentValues();
    bool SavePrinterAdjustmentValues();

private:
    OVStatic darker_;
    OVStatic lighter_;
    OVStatic nominal_;
    OVOKButton ok_;
    OVCancelButton cancel_;
    OVStaticTitle title_;
    OVGroupBox energyBox_;
    OVThreeStateRadioButton steps_[kSteps];
    OVThreeStateButton indicator_;
    OVThreeStateButton xyCut_;
    OVThreeStateButton printSpeed_;
    double density_ = 1.0;
    OVGroupBox offsetBox_;
    OVStatic horizontalLabel_;
    OVStatic verticalLabel_;
    OVStaticLinearUnit horizontalUnit_;
    OVStaticLinearUnit verticalUnit_;
    OVEdit horizontal_;
    OVEdit vertical_;
    float horizontalOffset_ = 0.0f;
    float verticalOffset_ = 0.0f;
};
