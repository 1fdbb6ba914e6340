#pragma once
// PanelLauncher: the home page's control panel (dialog 132): a caption, the
// three label types of the home page and More Label Types.
#include "ovcontrols/ov_panel.h"

class PanelLauncher : public OVPanel {
    DECLARE_DYNAMIC(PanelLauncher)
public:
    static constexpr UINT kTemplateId = 132;
    static constexpr int kCaptionId = 1002;
    static constexpr int kMoreLabelTypesId = 1006;

    explicit PanelLauncher(CEDialog* container);
};
