#pragma once
// OVContainerControls: the area of the editor screen that shows one control
// panel at a time.
#include "widgetset/ce_panel.h"

class OVContainerControls : public CEPanelContainer {
    DECLARE_DYNAMIC(OVContainerControls)
public:
    static constexpr UINT kTemplateId = 9008;

    OVContainerControls(UINT dialogId, CEDialog* parent, int placeholderId);
    ~OVContainerControls() override;

    BOOL OnInitDialog() override;
    // Brings the active panel up to date when it is a navigation panel.
    void UpdateControls(bool notify) override;
    // The container and its active panel.
    using CEPanelContainer::Enabled;
    void Enabled(bool enable) override;
};
