#pragma once
// The next-object panel, shown while the user fills in a label made from a
// template: it steps to the next empty object and, until the label has been
// changed, offers to choose another template.
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_static.h"
#include "oveditor/ov_nav_panel.h"

class PanelNextObject : public OVNavPanel {
    DECLARE_DYNAMIC(PanelNextObject)
public:
    static constexpr UINT kTemplateId = 7214;
    static constexpr int kNextObjectId = 7183;
    static constexpr int kHeaderId = 7038;
    static constexpr int kInstructionId = 7184;
    static constexpr int kChangeTemplateId = 7186;

    PanelNextObject(UINT dialogId, CEDialog* parent, int placeholderId);

    BOOL OnInitDialog() override;
    void OnSetActive() override;
    void UpdateControls(bool unused) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    static void BtnHandler(CEThreeStateButton* button, void* panel);

    OVThreeStateButton nextObject_;
    OVStaticHeader header_;
    OVStatic instruction_;
    OVThreeStateButton changeTemplate_;
};
