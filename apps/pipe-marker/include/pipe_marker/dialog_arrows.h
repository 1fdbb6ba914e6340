#pragma once
// CDialogArrows: whether a Standard marker has an arrow before and after
// its legend. Where the printer can cut, Next (3) leads on to the cut-out
// page; elsewhere Finish (1) ends the questions. Back (1000) and Next keep
// the choices made; Cancel (2) drops them.
#include "ovappres/vdialog.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_static.h"

class CDialogArrows : public VDialog {
    DECLARE_DYNAMIC(CDialogArrows)
public:
    static constexpr UINT kTemplateId = 137;
    static constexpr int kTitleId = 1170;
    static constexpr int kGroupId = 1076;
    static constexpr int kBeforeId = 1025;
    static constexpr int kAfterId = 1017;
    static constexpr int kBackId = 1000;
    static constexpr int kNextId = 3;

    CDialogArrows(CWnd* parent, int before, int after);
    BOOL OnInitDialog() override;
    int Before() const { return before_; }
    int After() const { return after_; }
    static void ButtonHandler(CEThreeStateButton* button, void* page);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    void TakeChoices();

    int before_;
    int after_;
    OVStaticTitle title_;
    OVGroupBox group_;
    OVCheckBox beforeBox_;
    OVCheckBox afterBox_;
    OVBackButton back_;
    OVNextButton next_;
    OVOKButton finish_;
    OVCancelButton cancel_;
};
