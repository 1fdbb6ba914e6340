#pragma once
// PanelLauncher: the home page's control panel (dialog 132): a caption, the
// three label types of the home page and More Label Types. A press hands
// the button's program command to the main window, which runs it once the
// press has returned.
#include "oveditor/ov_command_button.h"
#include "oveditor/ov_nav_panel.h"
#include "ovcontrols/ov_static.h"

class PanelLauncher : public OVPanelControls {
    DECLARE_DYNAMIC(PanelLauncher)
public:
    static constexpr UINT kTemplateId = 132;
    static constexpr int kCaptionId = 1002;
    static constexpr int kFirstLauncherId = 1003;  // three buttons
    static constexpr int kLauncherButtons = 3;
    static constexpr int kMoreLabelTypesId = 1006;

    explicit PanelLauncher(CEDialog* container);

    BOOL OnInitDialog() override;
    // Dresses the three buttons as the home page's label types; a button
    // without one hides.
    void SetupLauncherButtons();

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    static void BtnHandler(CEThreeStateButton* button, void* panel);

    OVStatic caption_;
    OVCommandButton launchers_[kLauncherButtons];
    OVCommandButton moreLabelTypes_;
};
