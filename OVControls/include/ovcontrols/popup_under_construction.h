#pragma once
// The placeholder popup of functions that have no screen yet: a title and
// an OK button.
//
//   PopupUnderConstruction(this).DoModal();
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_static.h"

class PopupUnderConstruction : public OVDialog {
    DECLARE_DYNAMIC(PopupUnderConstruction)
public:
    static constexpr UINT kTemplateId = 6094;
    static constexpr int kTitleId = 6091;

    explicit PopupUnderConstruction(CWnd* parent);
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    OVStaticTitle title_;
    OVOKButton ok_;
};
