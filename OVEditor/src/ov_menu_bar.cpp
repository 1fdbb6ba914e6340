/*
 * The menu bar panel: it ties its three button members to the dialog's controls during data
 * exchange and takes its place from the settings once the base panel is initialised.
 */
#include "oveditor/ov_menu_bar.h"

#include "app/cdata_exchange.h"
#include "ovcontrols/ov_settings.h"

IMPLEMENT_DYNAMIC(OVMenuBar, CEPanel)

OVMenuBar::OVMenuBar(CEDialog* parent) : CEPanel(kTemplateId, parent, 0) {}

OVMenuBar::~OVMenuBar() = default;

void OVMenuBar::DoDataExchange(CDataExchange* dx) {
    CEPanel::DoDataExchange(dx);
    DDX_Control(dx, kMenuButtonId, m_MenuButton);
    DDX_Control(dx, kPrintButtonId, m_PrintButton);
    DDX_Control(dx, kHomeButtonId, m_HomeButton);
}

BOOL OVMenuBar::OnInitDialog() {
    CEPanel::OnInitDialog();
    Bounds(OrviaSettings()->MenuBarRect, false);
    return TRUE;
}

void OVMenuBar::UpdateControls(bool) {}
