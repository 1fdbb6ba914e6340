#pragma once
// PopupMoreOptions: "More Tools". Three tools, each run at once from its
// button, after which the popup closes: the firmware upgrade from a USB
// drive or from a PC (ends with 1, as OK does) and the printer diagnostics
// program, which the popup starts and waits for (ends with 2, as Cancel
// does).
//
//   PopupMoreOptions popup(this);
//   bool tookATool = popup.DoModal() == IDOK;
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_static.h"

class PopupMoreOptions : public OVDialog {
    DECLARE_DYNAMIC(PopupMoreOptions)
public:
    static constexpr UINT kTemplateId = 7219;
    static constexpr int kTitleId = 7038;
    static constexpr int kUsbUpgradeId = 7241;
    static constexpr int kUsbUpgradeTextId = 7242;
    static constexpr int kPcUpgradeId = 7243;
    static constexpr int kPcUpgradeTextId = 7244;
    static constexpr int kDiagnosticsId = 7245;
    static constexpr int kDiagnosticsTextId = 7246;

    explicit PopupMoreOptions(CWnd* parent);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    static void BtnHandler(CEThreeStateButton* button, void* user);

    OVStaticTitle title_;
    OVThreeStateButton usbUpgrade_;
    OVStatic usbUpgradeText_;
    OVThreeStateButton pcUpgrade_;
    OVStatic pcUpgradeText_;
    OVThreeStateButton diagnostics_;
    OVStatic diagnosticsText_;
    OVOKButton ok_;
    OVCancelButton cancel_;
};
