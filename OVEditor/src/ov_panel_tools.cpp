/*
 * The tools panel, which takes its position from the settings once the base panel has been
 * initialised.
 */
#include "oveditor/ov_panel_tools.h"

#include "ovcontrols/ov_settings.h"

IMPLEMENT_DYNAMIC(OVPanelTools, OVPanel)

OVPanelTools::OVPanelTools(UINT dialogId, CEDialog* parent, int placeholderId)
    : OVPanel(dialogId, parent, placeholderId) {}

OVPanelTools::~OVPanelTools() = default;

BOOL OVPanelTools::OnInitDialog() {
    OVPanel::OnInitDialog();
    Bounds(OrviaSettings()->ToolPanelRect, false);
    return TRUE;
}

void OVPanelTools::UpdateControls(bool) {}
