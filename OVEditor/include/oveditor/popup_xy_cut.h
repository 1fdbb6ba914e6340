#pragma once
// The XY cutter's popups: PopupXYCutSettings, a menu of the two below;
// PopupCutDepth, the force of the cutter head on eleven steps with a test
// shape; PopupXYCutAccuracy, a calibration label and the two readings taken
// from it, added to the label model's calibration pair on OK.
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_edit.h"
#include "ovcontrols/ov_static.h"

class PopupXYCutSettings : public OVDialog {
    DECLARE_DYNAMIC(PopupXYCutSettings)
public:
    static constexpr UINT kTemplateId = 9544;
    static constexpr int kDepthId = 9554;
    static constexpr int kAccuracyId = 9555;
    static constexpr int kTitleId = 9291;
    static constexpr int kDepthNoteId = 9556;
    static constexpr int kAccuracyNoteId = 9557;

    explicit PopupXYCutSettings(CWnd* parent);

    BOOL OnInitDialog() override;
    bool DoControlHandler(CEControl* control, int code) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    OVStaticTitle title_;
    OVThreeStateButton depth_;
    OVStatic depthNote_;
    OVThreeStateButton accuracy_;
    OVStatic accuracyNote_;
    OVCancelButton cancel_;
};

class PopupCutDepth : public OVDialog {
    DECLARE_DYNAMIC(PopupCutDepth)
public:
    static constexpr UINT kTemplateId = 9543;
    static constexpr int kSteps = 11;
    static constexpr int kLowestForce = -5;
    // The step buttons from -5 to +5; 9544 is 0.
    static constexpr int kStepIds[kSteps] = {9535, 9539, 9541, 9542, 9543, 9544, 9545, 9546, 9547, 9548, 9549};
    static constexpr int kMarkerId = 9359;
    static constexpr int kTestShapeId = 9553;
    static constexpr int kTitleId = 9291;
    static constexpr int kReduceId = 9536;
    static constexpr int kNominalId = 9537;
    static constexpr int kIncreaseId = 9538;
    static constexpr int kAdviceId = 9560;

    explicit PopupCutDepth(CWnd* parent);

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    bool DoControlHandler(CEControl* control, int code) override;
    int Force() const { return force_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    OVStaticTitle title_;
    OVStatic reduce_, nominal_, increase_;
    OVThreeStateRadioButton steps_[kSteps];
    OVThreeStateButton marker_;
    OVStatic advice_;
    OVThreeStateButton testShape_;
    OVOKButton ok_;
    OVCancelButton cancel_;
    int force_ = 0;
};

class PopupXYCutAccuracy : public OVDialog {
    DECLARE_DYNAMIC(PopupXYCutAccuracy)
public:
    static constexpr UINT kTemplateId = 9004;
    static constexpr int kTestShapeId = 9561;
    static constexpr int kFirstReadingId = 9020;
    static constexpr int kSecondReadingId = 9022;
    static constexpr int kFirstPictureId = 9564;
    static constexpr int kSecondPictureId = 9565;
    static constexpr int kTitleId = 9291;
    static constexpr int kInstructionId = 9563;
    static constexpr int kFirstNumberId = 9550;
    static constexpr int kFirstLabelId = 9558;
    static constexpr int kSecondNumberId = 9551;
    static constexpr int kSecondLabelId = 9559;
    // The readings' bounds.
    static constexpr int kFirstMinimum = -400, kFirstMaximum = 1700;
    static constexpr int kSecondMinimum = -10, kSecondMaximum = 10;

    explicit PopupXYCutAccuracy(CWnd* parent);

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    bool DoControlHandler(CEControl* control, int code) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    OVStaticTitle title_;
    OVThreeStateButton testShape_;
    OVStatic instruction_;
    OVStatic firstNumber_, secondNumber_;
    OVThreeStateButton firstPicture_, secondPicture_;
    OVStatic firstLabel_, secondLabel_;
    OVEdit firstReading_, secondReading_;
    OVOKButton ok_;
    OVCancelButton cancel_;
    int readings_[2] = {0, 0};
};

// Prints one of the cutter's test labels of the boot folder ("\Boot\" +
// `name`) as a label print does; an interrupted job goes to the main
// window's interruption handling.
void PrintXYCutTestLabel(const CString& name);
