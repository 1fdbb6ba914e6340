#include "layoutdesk/layoutdesk_dlg.h"

#include "app/locale.h"
#include "app/messages.h"
#include "app/module_chain.h"
#include "widgetset/ce_panel.h"
#include "hostlayer/host_core.h"
#include "layoutdesk/region.h"
#include "layoutdesk/startup_files.h"
#include "hostlayer/ce_printer.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/label_types.h"
#include "ovdialogs/ov_dialogs_module.h"
#include "oveditor/get_editor_vinterface.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(CLayoutdeskDlg, OVEditorMainWnd)

namespace {
// Registered while the program's globals are made, before the application
// starts; the message map reads them.
UINT g_commandMessage = RegisterWindowMessage(u"OrviaLayoutdeskCommand");
UINT g_switchPanelMessage = RegisterWindowMessage(u"OrviaLayoutdeskSwitchPanelCommand");
}  // namespace

UINT CLayoutdeskDlg::CommandMessage() { return g_commandMessage; }
UINT CLayoutdeskDlg::SwitchPanelMessage() { return g_switchPanelMessage; }

BEGIN_MESSAGE_MAP(CLayoutdeskDlg, OVEditorMainWnd)
ON_REGISTERED_MESSAGE(g_commandMessage, &CLayoutdeskDlg::OnEditorCommandMessage)
ON_REGISTERED_MESSAGE(g_switchPanelMessage, &CLayoutdeskDlg::OnSwitchPanelMessage)
ON_WM_TIMER()
END_MESSAGE_MAP()

CLayoutdeskDlg::CLayoutdeskDlg()
    : OVEditorMainWnd(kTemplateId),
      startupWait_(std::make_unique<CWaitCursor>()),
      bitmaps_(LoadLibrary(u"DKBitmaps.dll")) {}

CLayoutdeskDlg::~CLayoutdeskDlg() {
    // The container went with the window; the panel it showed is ours.
    if (currentPanel_) {
        if (currentPanel_->GetSafeHwnd()) currentPanel_->DestroyWindow();
        delete currentPanel_;
    }
    if (bitmaps_) FreeLibrary(bitmaps_);
    if (language_) FreeLibrary(language_);
}

BOOL CLayoutdeskDlg::OnInitDialog() {
    OVEditorMainWnd::OnInitDialog();
    OrviaSettings()->m_bLButtonPreProcessing = true;
    ReadRegionAndUnits();
    PopupLabelTypes::LoadCommands();
    VInterface* model = GetEditorVInterface();
    callbacks_.SetupCallbacks(model);
    EnableLButtonPreProcessing(true);
    if (model) {
        if (OrviaSettings()->CustomApplication) model->SetAppType(u"Custom");
        model->RegisterClipboardFormats(kClipboardObjectsName, kClipboardLabelName);
    }
    DoHomeButton(false, false);
    InitializeImportedFonts(true);
    PostCommandMessage(20, 0);
    return TRUE;
}

void CLayoutdeskDlg::LoadLanguageDlls(const CString& prefix) {
    OVEditorMainWnd::LoadLanguageDlls(prefix);
    OVDialogsLoadLanguageDLL(prefix);
    HostCore::LoadLanguageDll(prefix, u"Layoutdesk.dll", language_);
}

void CLayoutdeskDlg::DoLanguageChange(const CString& language) {
    GotoHomePage(true, false);
    CWaitCursor wait;
    OVEditorMainWnd::DoLanguageChange(language);
    currentPanel_ = nullptr;  // the language change made the panels anew
    const CString prefix = OrviaSettings()->LanguagePrefix();
    OVDialogsLoadLanguageDLL(prefix);
    HostCore::LoadLanguageDll(prefix, u"Layoutdesk.dll", language_);
    PopupLabelTypes::LoadCommands();
    DoHomeButton(true, false);
}

void CLayoutdeskDlg::ReadRegionAndUnits() {
    const layoutdesk::RegionUnits region =
        layoutdesk::ReadRegionUnits(HostCore::GetProgramDir() + u"\\version.ini", GetUserDefaultLCID());
    unit_ = region.unit;
    if (region.asiaPacific) OrviaSettings()->APAC = false;
}

void CLayoutdeskDlg::GetAppNameAndVersion(CString& name, CString& version) {
    name.LoadString(135);
    name.Format(static_cast<LPCTSTR>(CString(name)), CString(u"Layoutdesk"));
    version = u"1.0";
}

void CLayoutdeskDlg::DoPrintButton() { PostCommandMessage(2, 0); }

void CLayoutdeskDlg::DoHomeButton(int force, int immediate) {
    quickLabelReturn_ = false;
    if (immediate)
        SendCommandMessage(1, force);
    else
        PostCommandMessage(0, force);
}

void CLayoutdeskDlg::StartupContinuation() {
    // A store upgrade needs the folder copy popup and a reboot; the region
    // its base names is taken now and read again.
    if (layoutdesk::MoveBaseToRegion(OrviaSettings()->VersionFile)) ReadRegionAndUnits();
    CEPrinter* printer = GetCEPrinterObject();
    if (printer) printer->LayoutdeskIsUp(true);
    // The home page is built once, whatever else the start did.
    if (!currentPanel_) GotoHomePage(true, false);
    const CString label = layoutdesk::StartupLabel(OrviaSettings()->StartUpFile);
    if (!label.IsEmpty()) PostTextCommand(4, label);
    startupWait_.reset();
}
