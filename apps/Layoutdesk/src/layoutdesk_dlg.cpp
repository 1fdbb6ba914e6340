#include "layoutdesk/layoutdesk_dlg.h"

#include "app/locale.h"
#include "app/messages.h"
#include "app/cwin_app.h"
#include "app/module_chain.h"
#include "widgetset/ce_panel.h"
#include "hostlayer/host_core.h"
#include "layoutdesk/language_dump.h"
#include "layoutdesk/layoutdesk_app.h"
#include "layoutdesk/quick_label_return.h"
#include "layoutdesk/region.h"
#include "layoutdesk/startup_files.h"
#include "hostlayer/ce_printer.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/label_types.h"
#include "ovdialogs/new_label_settings.h"
#include "ovdialogs/ov_dialogs_module.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_nav_panel.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/popup_copy_files.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(CLayoutdeskDlg, OVEditorMainWnd)

namespace {
constexpr UINT kWarningTitle = 9380;
constexpr UINT kStoreUpgradeIncompleteText = 137;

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
      bitmaps_(LoadLibrary(u"DKBitmaps.dll")) {
    // The navigation panels' object button: Add Object opens the object
    // panel, Next Object asks for the next open place of a template.
    OVNavPanel::SetObjectButtonPanelIDs(kObjectPanel, kNextObjectRequest);
}

CLayoutdeskDlg::~CLayoutdeskDlg() {
    DeleteCurrentPanel();  // the container went with the window
    if (quickLabelReturnWindow_ && quickLabelReturnWindow_->GetSafeHwnd()) quickLabelReturnWindow_->DestroyWindow();
    if (bitmaps_) FreeLibrary(bitmaps_);
}

BOOL CLayoutdeskDlg::OnInitDialog() {
    OVEditorMainWnd::OnInitDialog();
    OrviaSettings()->m_bLButtonPreProcessing = true;
    NewLabelSettings().Load();
    ReadRegionAndUnits();
    if (HICON icon = AfxGetApp() ? AfxGetApp()->LoadIcon(kIconId) : nullptr) {
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    PopupLabelTypes::LoadCommands();
    if (CEPrinter* printer = GetCEPrinterObject()) printer->SetUISoftwareVersion(MakeVersionString());
    VInterface* model = GetEditorVInterface();
    callbacks_.SetupCallbacks(model);
    EnableLButtonPreProcessing(true);
    if (model) {
        if (OrviaSettings()->CustomApplication) model->SetAppType(u"Custom");
        model->RegisterClipboardFormats(kClipboardObjectsName, kClipboardLabelName);
    }
    quickLabelReturnWindow_ = std::make_unique<CModelessQuickLabelReturnButton>(this);
    quickLabelReturnWindow_->Create(CModelessQuickLabelReturnButton::kTemplateId, this);
    DoHomeButton(false, false);
    InitializeImportedFonts(true);
    PostCommandMessage(kStartupContinuation, 0);
    return TRUE;
}

void CLayoutdeskDlg::DeleteCurrentPanel() {
    // The container only shows the panel; the panel is ours.
    if (!runner_.currentPanel) return;
    if (runner_.currentPanel->GetSafeHwnd()) runner_.currentPanel->DestroyWindow();
    delete runner_.currentPanel;
    runner_.currentPanel = nullptr;
}

void CLayoutdeskDlg::LoadLanguageDlls(const CString& prefix) {
    OVEditorMainWnd::LoadLanguageDlls(prefix);
    LoadOwnLanguageDlls(prefix);
}

void CLayoutdeskDlg::LoadOwnLanguageDlls(const CString& prefix) {
    OVDialogsLoadLanguageDLL(prefix);
    if (CLayoutdeskApp* program = CLayoutdeskApp::Running()) program->LoadLanguageLibrary(prefix);
}

void CLayoutdeskDlg::DoLanguageChange(const CString& language) {
    GotoHomePage(true, false);
    CWaitCursor wait;
    OVEditorMainWnd::DoLanguageChange(language);
    DeleteCurrentPanel();  // the language change made the container anew
    LoadOwnLanguageDlls(OrviaSettings()->LanguagePrefix());
    PopupLabelTypes::LoadCommands();
    if (VInterface* model = GetEditorVInterface()) model->SetModifiedFlag(0);
    DoHomeButton(true, false);
}

void CLayoutdeskDlg::ReadRegionAndUnits() {
    const layoutdesk::RegionUnits region =
        layoutdesk::ReadRegionUnits(HostCore::GetProgramDir() + u"\\version.ini", GetUserDefaultLCID());
    unit_ = region.unit;
    if (region.asiaPacific) OrviaSettings()->APAC = false;
    // A unit the person chose, kept with the label model's preferences,
    // stands over the region's.
    VInterface* model = GetEditorVInterface();
    if (!model || !model->GetDocumentSettings()->HasOwnUnit()) SetUnitOfMeasure(unit_);
}

void CLayoutdeskDlg::GetAppNameAndVersion(CString& name, CString& version) {
    CEPrinter* printer = GetCEPrinterObject();
    name.LoadString(kEditorNameFormat);
    name.Format(static_cast<LPCTSTR>(CString(name)), printer ? printer->GetPrinterID().GetString() : u"");
    version = MakeVersionString();
}

void CLayoutdeskDlg::DoSecretLanguageStringCallback() {
    // Every language change goes home: the open label is the person's to
    // save or give up first.
    if (!AskToSaveChanges(nullptr, false)) return;
    CStringArray names, prefixes;
    GetlanguageInfo()->GetUnTranslatedLanguages(names);
    GetlanguageInfo()->GetPrefixNames(prefixes);
    const auto useLanguage = [this](const CString& prefix, const CString& name) {
        OrviaSettings()->SetLanguage(prefix);
        DoLanguageChange(name);
    };
    // The editor ends in English, whichever language was shown before.
    if (layoutdesk::WriteLanguageDump(layoutdesk::kLanguageDumpFile, names, prefixes, useLanguage))
        useLanguage(u"EN_", u"English");
}

void CLayoutdeskDlg::DoPrintButton() {
    // On the home page the print button only cancels a job that prints.
    CEPrinter* printer = GetCEPrinterObject();
    if (OnHomePage() && !(printer && printer->EnableCancelCurrentPrintJob())) return;
    PostCommandMessage(PRINT_LABEL, 0);
}

void CLayoutdeskDlg::DoHomeButton(int force, int immediate) {
    if (immediate)
        SendCommandMessage(GOTO_HOME_PAGE_IMMEDIATE, force);
    else
        PostCommandMessage(GOTO_HOME_PAGE, force);
}

bool CLayoutdeskDlg::DoStoreUpgrade() {
    OVSettings& settings = *OrviaSettings();
    if (!layoutdesk::MoveBaseToRegion(settings.VersionFile)) return false;
    bool copied = false;
    if (const auto upgrade = layoutdesk::FindStoreUpgrade(settings.ExternalDrive)) {
        PopupCopyFiles::SourceDir(upgrade->folder);
        PopupCopyFiles::DestDir(settings.StoreFolder);
        PopupCopyFiles copy(this);
        copy.TitleString(int(upgrade->titleId));
        // Restarting into a half-copied store would lose the printer's
        // files: only a complete copy restarts it.
        copied = copy.DoModal() == IDOK;
        if (!copied)
            OVErrorMsgDlg(this, kWarningTitle, kStoreUpgradeIncompleteText, OVErrorMsgDlg::kOK,
                          OVErrorMsgDlg::eIconWarning)
                .DoModal();
    }
    ReadRegionAndUnits();
    return copied;
}

void CLayoutdeskDlg::StartupContinuation() {
    CEPrinter* printer = GetCEPrinterObject();
    if (DoStoreUpgrade() && printer) printer->RebootPrinter();
    if (printer) printer->LayoutdeskIsUp(true);
    // A ribbon of the label's colour is named at start, whatever the link
    // reported before.
    DoSupplyChange(true, false, 0.0f, 0, 0.0f, 0, true);
    // The home page is built once, whatever else the start did.
    if (!runner_.currentPanel) GotoHomePage(true, false);
    OpenStartupLabel();
    startupWait_.reset();
}

void CLayoutdeskDlg::OpenStartupLabel() {
    const CString label = layoutdesk::StartupLabel(OrviaSettings()->StartUpFile);
    if (!label.IsEmpty()) PostTextCommand(OPEN_EXPORTED_LABEL, label);
}
