/*
 * Gives panels the theme's colours, outline and help text, and adds a container that holds the
 * user on a panel until its entries pass. Activating a panel refreshes the help and copies the
 * container's enabled state. The container keeps its own list of validating panels beside the base
 * class's, and asks the active one to validate before a switch or a close.
 */
#include "ovcontrols/ov_panel.h"

#include <algorithm>

#include "ov_look.h"

IMPLEMENT_DYNAMIC(OVPanel, CEPanel)
IMPLEMENT_DYNAMIC(OVValidatingPanel, OVPanel)
IMPLEMENT_DYNAMIC(OVValidatingPanelContainer, CEPanelContainer)

OVPanel::OVPanel(UINT dialogId, CEDialog* parent, int placeholderId) : CEPanel(dialogId, parent, placeholderId) {}

OVPanel::~OVPanel() = default;

BOOL OVPanel::OnInitDialog() {
    CEPanel::OnInitDialog();
    BackColor(ovcontrols::look::Theme().PanelBackColor);
    OutlineColor(ovcontrols::look::Theme().PanelBorderColor);
    DrawOutline(true);
    return TRUE;
}

void OVPanel::OnSetActive() {
    UpdateHelpPanel();
    CEPanel::OnSetActive();
    if (selectToolOnActivate_) ovcontrols::look::SelectToolOnLabelModel();
    // The parent may be something other than a panel container, and then the panel keeps its own
    // enabled state.
    if (auto* container = dynamic_cast<CEPanelContainer*>(GetParent())) Enabled(container->Enabled());
}

void OVPanel::UpdateHelpPanel() {
    if (HelpHeader() != 0 || HelpBody() != 0) ovcontrols::look::SetMainWindowHelp({HelpHeader(), HelpBody()});
}

OVValidatingPanel::OVValidatingPanel(UINT dialogId, CEDialog* parent, int placeholderId)
    : OVPanel(dialogId, parent, placeholderId) {}

bool OVValidatingPanel::Validate() { return true; }

OVValidatingPanelContainer::OVValidatingPanelContainer(UINT dialogId, CEDialog* parent, int placeholderId)
    : CEPanelContainer(dialogId, parent, placeholderId) {}

OVValidatingPanelContainer::~OVValidatingPanelContainer() = default;

bool OVValidatingPanelContainer::AddValidatingPanel(OVValidatingPanel* panel, int id) {
    validatingPanels_.push_back(panel);
    return CEPanelContainer::AddPanel(panel, id);
}

// A panel added by some other route than AddValidatingPanel is not in the list, so it yields null,
// just as having no active panel does.
OVValidatingPanel* OVValidatingPanelContainer::ActiveValidatingPanel() const {
    CEPanel* active = GetActivePanel();
    const auto found = std::find(validatingPanels_.begin(), validatingPanels_.end(), active);
    return found == validatingPanels_.end() ? nullptr : *found;
}

// No active validating panel counts as a pass; otherwise the first panel could not be activated.
bool OVValidatingPanelContainer::ActivePanelValidates() {
    OVValidatingPanel* active = ActiveValidatingPanel();
    return !active || active->Validate();
}

bool OVValidatingPanelContainer::OKToClose() { return ActivePanelValidates(); }

void OVValidatingPanelContainer::PreCancel() {}

bool OVValidatingPanelContainer::SetActivePanel(int id, int direction) {
    // The check is on the panel being left, so it must run before the base class changes the
    // active one.
    if (!ActivePanelValidates()) return false;
    return CEPanelContainer::SetActivePanel(id, direction);
}

bool OVValidatingPanelContainer::SetActivePanel(CEPanel* panel, int direction) {
    if (!ActivePanelValidates()) return false;
    return CEPanelContainer::SetActivePanel(panel, direction);
}
