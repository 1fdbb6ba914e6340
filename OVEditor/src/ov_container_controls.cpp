/*
 * Hosts the control panels in the area the settings give it, and passes updates and enabling on to
 * the active panel.
 */
#include "oveditor/ov_container_controls.h"

#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_nav_panel.h"

IMPLEMENT_DYNAMIC(OVContainerControls, CEPanelContainer)

OVContainerControls::OVContainerControls(UINT dialogId, CEDialog* parent, int placeholderId)
    : CEPanelContainer(dialogId, parent, placeholderId) {}

OVContainerControls::~OVContainerControls() = default;

BOOL OVContainerControls::OnInitDialog() {
    CEPanel::OnInitDialog();
    BackColor(OrviaSettings()->Theme.MainWndBackColor);
    Bounds(OrviaSettings()->ControlContainerRect, false);
    return TRUE;
}

void OVContainerControls::UpdateControls(bool) {
    // The cast gives null both for no active panel and for one that is not an OVNavPanel; either
    // is skipped.
    if (auto* active = dynamic_cast<OVNavPanel*>(GetActivePanel())) active->UpdateControls(false);
}

void OVContainerControls::Enabled(bool enable) {
    CEPanel::Enabled(enable);
    if (CEPanel* active = GetActivePanel()) active->Enabled(enable);
}
