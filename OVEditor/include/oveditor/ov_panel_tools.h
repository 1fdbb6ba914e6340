#pragma once
// OVPanelTools: the tool panel at the lower left of the editor screen.
#include "ovcontrols/ov_panel.h"

class OVPanelTools : public OVPanel {
    DECLARE_DYNAMIC(OVPanelTools)
public:
    static constexpr UINT kTemplateId = 9013;

    OVPanelTools(UINT dialogId, CEDialog* parent, int placeholderId);
    ~OVPanelTools() override;

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
};
