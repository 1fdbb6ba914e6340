#pragma once
// OVMainMenu: the popup of the menu bar's Menu button. Its three columns
// (File, Label, System) gather what the editor offers besides editing the
// label; each button asks the main window, whose program decides what
// happens. After any action the menu closes.
//
//   OVMainMenu menu(this);
//   menu.DoModal();
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_static.h"

class OVMainMenu : public OVDialog {
    DECLARE_DYNAMIC(OVMainMenu)
public:
    static constexpr UINT kTemplateId = 9025;
    enum ControlId : int {
        kFileTitle = 9109,
        kLabelTitle = 9111,
        kSystemTitle = 9110,
        kNewFile = 9010,
        kOpenFile = 9011,
        kSaveFile = 9012,
        kDeleteFile = 9013,
        kLabelButton0 = 9016,
        kLabelButton1 = 9018,
        kLabelButton2 = 9019,
        kSetup = 9014,
        kMoreTools = 9015,
        kInfo = 9017,
        kImport = 9021,
        kHome = 9119,
        kHelp = 9103,
    };
    // The dividers, on the design screen: between the columns, and above
    // the row of Home, Cancel and Help.
    static constexpr int kColumnDividerX[2] = {154, 308};
    static constexpr int kRowDividerY = 356;

    explicit OVMainMenu(CWnd* parent);
    ~OVMainMenu() override;

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    void Draw(HDC dc) override;

    OVThreeStateButton& LabelButton(int index) { return m_LabelButtons[index]; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    static void ButtonDownHandler(CEThreeStateButton* button, void* menu);
    // Runs the button's action; the menu then ends.
    void DoButton(CEThreeStateButton* button);

private:
    OVStaticTitle m_FileTitle;
    OVStaticTitle m_LabelTitle;
    OVStaticTitle m_SystemTitle;
    OVThreeStateButton m_NewFile;
    OVThreeStateButton m_OpenFile;
    OVThreeStateButton m_SaveFile;
    OVThreeStateButton m_DeleteFile;
    OVThreeStateButton m_LabelButtons[3];
    OVThreeStateButton m_Setup;
    OVThreeStateButton m_MoreTools;
    OVThreeStateButton m_Info;
    OVThreeStateButton m_Import;
    OVThreeStateButton m_Home;
    OVCancelButton m_Cancel;
    OVHelpButton m_Help;
};
