#pragma once
// CDialogArrows: whether a Standard marker has an arrow before and after
// its legend. Where the printer can cut, Next (3) leads on to the cut-out
// page; elsewhere Finish (1) ends the questions. Back (1000) and Next keep
// the choices made; Cancel (2) drops them. The duct-label form also asks
// the arrows' direction (0 left, 1 right, 2 both; not under the Australian
// norm, index 2) and its Next is 1090.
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
    static constexpr int kDuctNextId = 1090;
    static constexpr int kDirectionGroupId = 1060;
    static constexpr int kLeftId = 1018;
    static constexpr int kRightId = 1020;
    static constexpr int kBothId = 1019;

    CDialogArrows(CWnd* parent, int before, int after);
    // The duct-label form.
    CDialogArrows(CWnd* parent, int before, int after, int direction, int normIndex);
    BOOL OnInitDialog() override;
    int Before() const { return before_; }
    int After() const { return after_; }
    int Direction() const { return direction_; }
    static void ButtonHandler(CEThreeStateButton* button, void* page);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    void TakeChoices();

    bool Duct() const { return nextId_ == kDuctNextId; }

    int before_;
    int after_;
    int direction_ = 2;
    int normIndex_ = 0;
    int nextId_ = kNextId;
    OVStaticTitle title_;
    OVGroupBox group_;
    OVCheckBox beforeBox_;
    OVCheckBox afterBox_;
    OVGroupBox directionGroup_;
    OVRadioButton directions_[3];  // left, right, both
    OVBackButton back_;
    OVNextButton next_;
    OVOKButton finish_;
    OVCancelButton cancel_;
};
