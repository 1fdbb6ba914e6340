#pragma once
// The bases of the editor's control panels, the panels of the controls
// container at the bottom right of the editor screen.
//
// OVNavPanel carries the navigation box at its right: the object button
// ("Add Object", or "Next Object" while the user steps through the open
// places of a template label), More Options, and previous/next arrows with a
// caption. Its buttons are made in code, so a derived panel's template needs
// none of them. A derived panel chooses which show from its OnInitDialog:
//
//   BOOL MyPanel::OnInitDialog() {
//       OVNavPanel::OnInitDialog();
//       NavButtonVisibility(true, true, false);   // object button, More Options
//       return TRUE;
//   }
//
// Navigation steps through the container's own order, or, when the main
// window's UseSwitchToPanelForNextAndPrev says so, through its SwitchToPanel
// with the ids given by SetNavButtonSelections.
//
// OVPanelControls is the base of control panels without navigation.
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_panel.h"
#include "ovcontrols/ov_static.h"

class OVNavPanel : public OVPanel {
    DECLARE_DYNAMIC(OVNavPanel)
public:
    static constexpr int kObjectButtonId = 9041;
    static constexpr int kMoreOptionsButtonId = 9039;
    static constexpr int kPrevButtonId = 9040;
    static constexpr int kNextButtonId = 9042;
    static constexpr int kCaptionId = 9043;
    // A navigation target that sends the user to the program's home screen.
    static constexpr int kHomeTarget = int(0xEFFF0001);
    // Layout modes: without the navigation box, or with it down the right.
    static constexpr int kLayoutNoNavigation = 0;
    static constexpr int kLayoutNavigationBox = 2;

    OVNavPanel(UINT dialogId, CEDialog* parent, int placeholderId);
    ~OVNavPanel() override;

    // Which navigation buttons show; derived panels call it from their
    // OnInitDialog.
    void NavButtonVisibility(bool showObject, bool hasNext, bool hasPrevious);
    void SetNavButtonSelections(int previousId, int nextId);
    int IDPrev() const { return m_nPrevID; }
    int IDNext() const { return m_nNextID; }
    // The panels that the object button opens in its two modes.
    static void SetObjectButtonPanelIDs(int addObjectPanelId, int nextObjectPanelId);
    static int m_IDAddObject;
    static int m_IDNextObject;

    // The button-down handler of the four navigation buttons; `panel` is
    // the navigation panel.
    static void DefaultNavBtnHandler(CEThreeStateButton* button, void* panel);
    // Paints the control-panel body (with the strips right of and below it)
    // shifted by (dx, dy) on the design screen's scale.
    static BOOL DrawControlPanelBackground(CDC* dc, int dx, int dy);

    void UpdateControls(bool notify) override;
    void OnSetActive() override;
    void OnKillActive() override;
    void DrawBackgroundArea(CDC* dc, CRect& area) override;

    int LayoutMode() const { return m_nLayoutMode; }
    int ObjectTarget() const { return m_nObjectTarget; }
    OVThreeStateButton& ObjectButton() { return m_ObjectButton; }
    OVThreeStateButton& MoreOptionsButton() { return m_MoreOptionsButton; }
    OVThreeStateButton& PrevButton() { return m_PrevButton; }
    OVThreeStateButton& NextButton() { return m_NextButton; }
    OVStatic& Caption() { return m_Caption; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // True when it switched to another panel or went home.
    bool DoDefaultNavBtnHandler(CEThreeStateButton* button);
    // The object button, More Options and the previous arrow (not the next
    // arrow, which a derived panel's own handler may treat as its own).
    bool IsNavButton(CEThreeStateButton* button) const;
    // The object button asks for the next open place of a template label.
    static bool NextObjectMode();

    OVThreeStateButton m_ObjectButton;
    OVThreeStateButton m_MoreOptionsButton;
    OVThreeStateButton m_PrevButton;
    OVThreeStateButton m_NextButton;
    OVStatic m_Caption;
    // Set while the panel is not active; derived panels skip their refresh
    // while it is set, and set it around their own refresh so that it does
    // not run again from within.
    bool m_bUpdateGuard = false;
    int m_nLayoutMode = kLayoutNoNavigation;
    int m_nObjectTarget = -1;
    int m_nPrevID = -1;
    int m_nNextID = -1;
};

class OVPanelControls : public OVPanel {
    DECLARE_DYNAMIC(OVPanelControls)
public:
    OVPanelControls(UINT dialogId, CEDialog* parent, int placeholderId);
    ~OVPanelControls() override;

    void DrawBackgroundArea(CDC* dc, CRect& area) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
};
