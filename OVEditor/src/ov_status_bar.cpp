/*
 * Places the status bar panel at the rectangle the settings hold for it when its dialog starts,
 * with nothing to refresh afterwards.
 */
#include "oveditor/ov_status_bar.h"

#include "ovcontrols/ov_settings.h"

IMPLEMENT_DYNAMIC(OVStatusBar, CEPanel)

OVStatusBar::OVStatusBar(CEDialog* parent) : CEPanel(kTemplateId, parent, 0) {}

OVStatusBar::~OVStatusBar() = default;

BOOL OVStatusBar::OnInitDialog() {
    CEPanel::OnInitDialog();
    Bounds(OrviaSettings()->StatusBarRect, false);
    return TRUE;
}

void OVStatusBar::UpdateControls(bool) {}
