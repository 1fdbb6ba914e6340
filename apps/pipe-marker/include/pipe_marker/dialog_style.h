#pragma once
// CDialogStyle: the wizard's first page. A press on Standard, Rollform or
// Symbol or Arrow Tape ends the page at once with that style (1001 to
// 1003); Back ends it with 1000, Cancel with 2.
#include "ovappres/vdialog.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_static.h"

class CDialogStyle : public VDialog {
    DECLARE_DYNAMIC(CDialogStyle)
public:
    static constexpr UINT kTemplateId = 130;
    static constexpr int kTitleId = 1170;
    static constexpr int kBackId = 1000;

    explicit CDialogStyle(CWnd* parent);
    BOOL OnInitDialog() override;
    static void ButtonHandler(CEThreeStateButton* button, void* page);

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    OVStaticTitle title_;
    OVThreeStateRadioButton styles_[3];
    OVBackButton back_;
    OVCancelButton cancel_;
};
