/*
 * Runs the diagnostics program from start to end: InitInstance sets up the modules and language,
 * shows the menu and destroys the printer object afterwards. The menu creates that printer object
 * and opens each function as a modal dialog, so one function runs at a time. Some of its buttons
 * are hidden until CPasscodeDlg reports a matching passcode through `unlocked`. In that dialog the
 * keys only change the entry's text, and the change notification does the checking.
 */
#include "diagnostics/menu_dialogs.h"

#include "app/message_box.h"
#include "app/module_chain.h"
#include "app/registry.h"
#include "diagnostics/info_dialogs.h"
#include "diagnostics/language_prefix.h"
#include "diagnostics/peb_dialogs.h"
#include "diagnostics/print_dialogs.h"
#include "diagnostics/passcode_store.h"
#include "diagnostics/selftest_dialogs.h"
#include "diagnostics/selftest_ids.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/host_core.h"

namespace diagnostics {

void AddSelftestModule() { app::Modules().AddProgram("Selftest"); }

CString LoadText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// Meant for keypad ids only: 1010 is '0', while 1000 to 1008 count up from '1', so 1002 gives '3'.
TCHAR KeypadDigit(UINT id) { return id == UINT(IDC_KEY_0) ? u'0' : TCHAR(u'1' + (id - IDC_KEY_1)); }

namespace {

// The buttons only a technician sees.
constexpr int kTechnicianButtons[] = {IDC_CALIBRATE_SENSORS, IDC_CALIBRATE_PEB, IDC_PRINT_TESTS, IDC_KEYBOARD_SETUP,
                                      IDC_COPY_TO_USB};

template <class Dialog>
void RunModal(CWnd* parent) {
    // Lives on the stack, so each opening starts with fresh state, and its destructor has run
    // before the menu takes the next click.
    Dialog dialog(parent);
    dialog.DoModal();
}

}  // namespace

}  // namespace diagnostics

using namespace diagnostics;

// Does the program's whole run inside initialisation. DoModal dispatches its own messages, and the
// FALSE returned at the end tells the framework not to start the main message loop.
BOOL CSelftestApp::InitInstance() {
    SetRegistryKey(u"Local AppWizard-Generated Applications");
    AddSelftestModule();
    m_hLangDll = nullptr;
    HostCore::LoadLanguageDll(GetLanguagePrefix(), CString(u"Selftest.dll"), m_hLangDll);
    {
        // The inner block ends the menu's life before CEPrinter::Destroy, so the dialog that
        // created the printer object is gone when the object goes.
        CSelftestDlg menu;
        m_pMainWnd = &menu;
        m_menuResult = menu.DoModal();
        // Cleared while `menu` still exists, so the application does not keep a pointer to a
        // destroyed window.
        m_pMainWnd = nullptr;
    }
    CEPrinter::Destroy();
    return FALSE;
}

CString CSelftestApp::GetLanguagePrefix() { return ReadLanguagePrefix(); }

BEGIN_MESSAGE_MAP(CSelftestDlg, CDialog)
    ON_BN_CLICKED(IDC_READ_SENSORS, &CSelftestDlg::OnReadSensors)
    ON_BN_CLICKED(IDC_UNLOCK, &CSelftestDlg::OnTechSupportUnlock)
    ON_BN_CLICKED(IDC_CALIBRATE_SENSORS, &CSelftestDlg::OnCalibrateSensors)
    ON_BN_CLICKED(IDC_CALIBRATE_PEB, &CSelftestDlg::OnCalibratePEB)
    ON_BN_CLICKED(IDC_PRINT_TESTS, &CSelftestDlg::OnPrintTests)
    ON_BN_CLICKED(IDC_KEYBOARD_SETUP, &CSelftestDlg::OnKeyboardSetup)
    ON_BN_CLICKED(IDC_READ_ERROR_LOG, &CSelftestDlg::OnReadErrorLog)
    ON_BN_CLICKED(IDC_COPY_TO_USB, &CSelftestDlg::OnCopyToUSB)
    ON_BN_CLICKED(IDC_USB_TEST, &CSelftestDlg::OnUSBTest)
    ON_BN_CLICKED(IDC_INFO, &CSelftestDlg::OnInfo)
    ON_BN_CLICKED(IDC_CLOSE, &CSelftestDlg::OnCloseMenu)
END_MESSAGE_MAP()

CSelftestDlg::CSelftestDlg(CWnd* parent) : CDialog(IDD_MENU, parent) {}

BOOL CSelftestDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Keeps a printer object that exists already. Dialogs opened from the menu fetch it with
    // GetCEPrinterObject, so it has to be there before the first button is pressed.
    if (!GetCEPrinterObject()) CEPrinter::Create();
    for (const int id : {IDC_CALIBRATE_SENSORS, IDC_CALIBRATE_PEB, IDC_PRINT_TESTS, IDC_COPY_TO_USB}) {
        if (CWnd* button = GetDlgItem(id)) button->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CSelftestDlg::OnTechSupportUnlock() {
    CPasscodeDlg passcode(this);
    passcode.DoModal();
    // Leaving the keypad without a match keeps the buttons as they were. After a match they stay
    // shown until the menu closes, as nothing here hides them again.
    if (!passcode.unlocked) return;
    for (const int id : kTechnicianButtons) {
        if (CWnd* button = GetDlgItem(id)) button->ShowWindow(SW_SHOW);
    }
}

void CSelftestDlg::OnReadSensors() { RunModal<CQUORSensorReadDlg>(this); }
void CSelftestDlg::OnCalibrateSensors() { RunModal<CQUORSensorCalibrateDlg>(this); }
void CSelftestDlg::OnCalibratePEB() { RunModal<CQUORPEBCalibrateDlg>(this); }
void CSelftestDlg::OnPrintTests() { RunModal<CPrintDlg>(this); }
void CSelftestDlg::OnKeyboardSetup() { RunModal<CKeyboardLayoutDlg>(this); }
void CSelftestDlg::OnReadErrorLog() { RunModal<CErrorLogDlg>(this); }
void CSelftestDlg::OnCopyToUSB() { RunModal<CopyToUSBDlg>(this); }
void CSelftestDlg::OnUSBTest() { RunModal<CUSBDlg>(this); }
void CSelftestDlg::OnInfo() { RunModal<CInfoDlg>(this); }

// Flushes both registry roots before the menu ends, so that changed settings are written out even
// if power goes soon after. The IDCANCEL passed on becomes m_menuResult in InitInstance.
void CSelftestDlg::OnCloseMenu() {
    RegFlushKey(HKEY_CURRENT_USER);
    RegFlushKey(HKEY_LOCAL_MACHINE);
    EndDialog(IDCANCEL);
}

BEGIN_MESSAGE_MAP(CPasscodeDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_KEY_1, IDC_KEY_9, &CPasscodeDlg::OnDigit)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_KEY_0, IDC_KEY_0, &CPasscodeDlg::OnDigit)
    ON_BN_CLICKED(IDC_KEY_CLEAR, &CPasscodeDlg::OnClear)
    ON_BN_CLICKED(IDC_KEY_CANCEL, &CPasscodeDlg::OnCancel)
    ON_EN_CHANGE(IDC_PASSCODE_ENTRY, &CPasscodeDlg::OnEntryChange)
END_MESSAGE_MAP()

CPasscodeDlg::CPasscodeDlg(CWnd* parent) : CDialog(IDD_PASSCODE, parent) {}

BOOL CPasscodeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_code.Empty();
    unlocked = false;
    if (CWnd* entry = GetDlgItem(IDC_PASSCODE_ENTRY)) entry->SetFocus();
    return FALSE;  // the focus is set
}

// Setting the entry's text notifies a change, which runs the check.
void CPasscodeDlg::OnDigit(UINT id) {
    m_code += KeypadDigit(id);
    SetDlgItemText(IDC_PASSCODE_ENTRY, m_code);
}

// Setting the empty text notifies a change as well; CheckPasscode then leaves at its length test.
void CPasscodeDlg::OnClear() {
    m_code.Empty();
    SetDlgItemText(IDC_PASSCODE_ENTRY, m_code);
}

void CPasscodeDlg::OnEntryChange() { CheckPasscode(); }

// Runs on each change of the entry, so the last digit submits the code without a confirming key.
// It reads the control rather than m_code, which also covers text typed straight into the entry.
// Any other length returns silently, as the code is still being typed.
void CPasscodeDlg::CheckPasscode() {
    CString typed;
    GetDlgItemText(IDC_PASSCODE_ENTRY, typed);
    if (typed.GetLength() != kPasscodeLength) return;
    if (PasscodeMatches(typed)) {
        unlocked = true;
        EndDialog(IDOK);
        return;
    }
    AfxMessageBox(LoadText(IDS_CODE_ERROR), MB_ICONERROR);
    // The collected digits and the entry are emptied together, or the next key would add to the
    // rejected code. The text change calls this method again from inside itself, and that inner
    // call returns at once because the text is empty.
    m_code.Empty();
    SetDlgItemText(IDC_PASSCODE_ENTRY, m_code);
}
