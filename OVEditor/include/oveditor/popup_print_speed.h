#pragma once
// PopupPrintSpeed: up to five print speeds, as many as the installed media
// allows; OK sends the chosen one to the printer.
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_static.h"

class PopupPrintSpeed : public OVDialog {
    DECLARE_DYNAMIC(PopupPrintSpeed)
public:
    static constexpr UINT kTemplateId = 9545;
    static constexpr int kTitleId = 9291;
    static constexpr int kFirstSpeedId = 9539;  // speed k is kFirstSpeedId + k - 1
    static constexpr int kIndicatorId = 9359;
    static constexpr int kSpeeds = 5;
    // The printer counts speeds in thousands.
    static constexpr int kSpeedUnit = 1000;

    explicit PopupPrintSpeed(CWnd* parent);

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    bool DoControlHandler(CEControl* control, int code) override;

    int Speed() const { return speed_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    OVStaticTitle title_;
    // Element k (1 to 5) is speed k; element 0 stays unbound.
    OVThreeStateRadioButton speeds_[kSpeeds + 1];
    OVThreeStateButton indicator_;
    OVOKButton ok_;
    OVCancelButton cancel_;
    unsigned maxSpeed_ = 0;
    int speed_ = 0;
};

// Moves `indicator` horizontally so that its centre stands under `control`'s.
void MoveIndicatorUnder(CEControl& indicator, const CEControl& control);
