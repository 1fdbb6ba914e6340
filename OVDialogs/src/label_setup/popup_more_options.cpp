/*
 * Offers two kinds of upgrade and a diagnostics program as three buttons that share one handler.
 * The handler finds out which button was pressed, starts its task and closes the popup, with
 * IDCANCEL after diagnostics and IDOK after an upgrade. The upgrades are run by the editor's main
 * window, with this popup passed along.
 */
#include "ovdialogs/popup_more_options.h"

#include "app/cdata_exchange.h"
#include "app/cwin_app.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "ovcontrols/ov_settings.h"

namespace {

constexpr UINT kToolImageNormal = 5252;
constexpr UINT kToolImageDown = 5253;
constexpr UINT kToolImageDisabled = 5254;

// The cast gives null when the main window is missing or of another type, so callers test the
// result before using it.
OVEditorMainWnd* EditorMainWnd() { return dynamic_cast<OVEditorMainWnd*>(AfxGetMainWnd()); }

}  // namespace

IMPLEMENT_DYNAMIC(PopupMoreOptions, OVDialog)

PopupMoreOptions::PopupMoreOptions(CWnd* parent) : OVDialog(kTemplateId, parent) {}

void PopupMoreOptions::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kUsbUpgradeTextId, usbUpgradeText_);
    DDX_Control(dx, kPcUpgradeTextId, pcUpgradeText_);
    DDX_Control(dx, kUsbUpgradeId, usbUpgrade_);
    DDX_Control(dx, kPcUpgradeId, pcUpgrade_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kDiagnosticsId, diagnostics_);
    DDX_Control(dx, kDiagnosticsTextId, diagnosticsText_);
}

BOOL PopupMoreOptions::OnInitDialog() {
    OVDialog::OnInitDialog();
    for (OVThreeStateButton* tool : {&usbUpgrade_, &pcUpgrade_, &diagnostics_}) {
        tool->ImageNormal(kToolImageNormal);
        tool->ImageDown(kToolImageDown);
        tool->ImageDisabled(kToolImageDisabled);
        tool->ButtonDownHandler(&BtnHandler, this);
    }
    UpdateControls(false);
    return TRUE;
}

// A button that is neither diagnostics_ nor usbUpgrade_ is taken to be pcUpgrade_, so a further
// button registered here needs a test of its own.
void PopupMoreOptions::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* popup = static_cast<PopupMoreOptions*>(user);
    if (!popup) return;
    OVEditorMainWnd* main = EditorMainWnd();
    if (button == &popup->diagnostics_) {
        OVMainWnd::LaunchApp(OrviaSettings()->DiagnosticsProgram, CString(), true);
        popup->EndThisDialog(IDCANCEL);
        return;
    }
    if (button == &popup->usbUpgrade_) {
        if (main) main->DoExternalUpgrade(popup);
    } else if (main) {
        main->DoPeripheralUpgrade(popup);
    }
    // The upgrade may have ended the program's windows meanwhile.
    if (::IsWindow(popup->m_hWnd)) popup->EndThisDialog(IDOK);
}
