#pragma once
// OVPanel: the base of every screen panel, with the theme's panel colours
// and the help it shows in the main window when it becomes active.
// OVValidatingPanel: a panel whose entries must be valid before the user
// may leave it; OVValidatingPanelContainer refuses to switch away from one
// whose Validate says no.
#include <vector>

#include "widgetset/ce_panel.h"

class OVPanel : public CEPanel {
    DECLARE_DYNAMIC(OVPanel)
public:
    OVPanel(UINT dialogId, CEDialog* parent, int placeholderId);
    ~OVPanel() override;

    BOOL OnInitDialog() override;
    void OnSetActive() override;
    // Shows the panel's help in the main window when it has any.
    void UpdateHelpPanel();

    // The label view's select tool is switched on when the panel opens.
    bool SetSelectorOnActivate() const { return selectToolOnActivate_; }
    void SetSelectorOnActivate(bool select) { selectToolOnActivate_ = select; }

    // The panel's help texts (string ids), shown while it is active.
    int HelpHeader() const { return helpHeader_; }
    void HelpHeader(int stringId) { helpHeader_ = stringId; }
    int HelpBody() const { return helpBody_; }
    void HelpBody(int stringId) { helpBody_ = stringId; }

private:
    int helpHeader_ = 0;
    int helpBody_ = 0;
    bool selectToolOnActivate_ = false;
};

class OVValidatingPanel : public OVPanel {
    DECLARE_DYNAMIC(OVValidatingPanel)
public:
    OVValidatingPanel(UINT dialogId, CEDialog* parent, int placeholderId);
    // True when the user may leave the panel.
    virtual bool Validate();
};

class OVValidatingPanelContainer : public CEPanelContainer {
    DECLARE_DYNAMIC(OVValidatingPanelContainer)
public:
    OVValidatingPanelContainer(UINT dialogId, CEDialog* parent, int placeholderId);
    ~OVValidatingPanelContainer() override;

    virtual bool AddValidatingPanel(OVValidatingPanel* panel, int id);
    // The active panel's Validate when it is one of the validating panels.
    virtual bool OKToClose();
    virtual void PreCancel();

    // Refused (false) while the active validating panel does not validate.
    bool SetActivePanel(int id, int direction) override;
    bool SetActivePanel(CEPanel* panel, int direction) override;

private:
    // The active panel when it is one of the validating panels, else null.
    OVValidatingPanel* ActiveValidatingPanel() const;
    // True unless the active panel is a validating one that does not validate.
    bool ActivePanelValidates();

    std::vector<OVValidatingPanel*> validatingPanels_;
};
