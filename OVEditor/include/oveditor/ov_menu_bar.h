#pragma once
// OVMenuBar: the strip across the top of the editor screen with the Menu,
// Print and Home buttons. What each does is the main window's to decide.
#include "ovcontrols/ov_button.h"
#include "widgetset/ce_panel.h"

class OVMenuBar : public CEPanel {
    DECLARE_DYNAMIC(OVMenuBar)
public:
    static constexpr UINT kTemplateId = 9009;
    static constexpr int kMenuButtonId = 9005;
    static constexpr int kPrintButtonId = 9006;
    static constexpr int kHomeButtonId = 9007;

    explicit OVMenuBar(CEDialog* parent);
    ~OVMenuBar() override;

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;

    OVThreeStateButton& MenuButton() { return m_MenuButton; }
    OVThreeStateButton& PrintButton() { return m_PrintButton; }
    OVThreeStateButton& HomeButton() { return m_HomeButton; }

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    OVThreeStateButton m_MenuButton;
    OVThreeStateButton m_PrintButton;
    OVThreeStateButton m_HomeButton;
};
