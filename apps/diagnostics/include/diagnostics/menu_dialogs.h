#pragma once
// The diagnostics program: its application object, the menu that every
// function opens from, and the technician's passcode entry.
#include "app/cdialog.h"
#include "app/cwin_app.h"

namespace diagnostics {
// Puts the program's resource module in the search (its folder under the
// program folder's resources).
void AddSelftestModule();
}  // namespace diagnostics

class CSelftestApp : public CWinApp {
public:
    CSelftestApp() : CWinApp(u"Selftest") {}
    BOOL InitInstance() override;
    // The language prefix ("EN_" when none is set).
    static CString GetLanguagePrefix();

    HINSTANCE m_hLangDll = nullptr;
    // How the menu ended (IDCANCEL normally).
    INT_PTR m_menuResult = 0;
};

class CSelftestDlg : public CDialog {
public:
    explicit CSelftestDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

    afx_msg void OnReadSensors();
    afx_msg void OnTechSupportUnlock();
    afx_msg void OnCalibrateSensors();
    afx_msg void OnCalibratePEB();
    afx_msg void OnPrintTests();
    afx_msg void OnKeyboardSetup();
    afx_msg void OnReadErrorLog();
    afx_msg void OnCopyToUSB();
    afx_msg void OnUSBTest();
    afx_msg void OnInfo();
    afx_msg void OnCloseMenu();

protected:
    DECLARE_MESSAGE_MAP()
};

class CPasscodeDlg : public CDialog {
public:
    explicit CPasscodeDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    // Runs after every change of the entry: six characters are checked.
    void CheckPasscode();

    afx_msg void OnDigit(UINT id);
    afx_msg void OnClear();
    afx_msg void OnEntryChange();

    bool unlocked = false;
    CString m_code;

protected:
    DECLARE_MESSAGE_MAP()
};
