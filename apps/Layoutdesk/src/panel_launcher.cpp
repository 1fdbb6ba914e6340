#include "layoutdesk/panel_launcher.h"

IMPLEMENT_DYNAMIC(PanelLauncher, OVPanel)

PanelLauncher::PanelLauncher(CEDialog* container) : OVPanel(kTemplateId, container, 0) {
    m_nHelpHeaderId = 129;
    m_nHelpBodyId = 130;
}
