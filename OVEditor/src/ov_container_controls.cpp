#include "oveditor/ov_container_controls.h"

#include "ovcontrols/ov_settings.h"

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
    if (CEPanel* active = GetActivePanel()) active->UpdateControls(false);
}
