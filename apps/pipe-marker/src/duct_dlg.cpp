// The duct-label program's main window and its edit panel.
#include "pipe_marker/duct_dlg.h"

#include "app/cdata_exchange.h"
#include "app/messages.h"
#include "hostlayer/host_core.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/file_popups.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/rb_support.h"
#include "pipe_marker/duct_app.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(CDuctlabelDlg, OVEditorMainWnd)
IMPLEMENT_DYNAMIC(ductlabel::PanelEditDuctlabelData, OVNavPanel)

BEGIN_MESSAGE_MAP(CDuctlabelDlg, OVEditorMainWnd)
    ON_MESSAGE(CDuctlabelDlg::kWizardStepMessage, &CDuctlabelDlg::OnWizardStepMessage)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr const char16_t* kLanguageLibrary = u"ductlabel.dll";
constexpr int kButtonTextOffset = 62;
constexpr UINT kNewFileImages[] = {5081, 5082, 5083};
constexpr UINT kOpenImages[] = {5084, 5085, 5086};
// The language library that language changes load again.
HINSTANCE g_language = nullptr;

CDuctlabelApp* App() { return CDuctlabelApp::Current(); }
CDuctlabelDlg* MainWindow() { return dynamic_cast<CDuctlabelDlg*>(AfxGetMainWnd()); }

}  // namespace

namespace ductlabel {

PanelEditDuctlabelData::PanelEditDuctlabelData(CEDialog* container) : OVNavPanel(kTemplateId, container, 0) {}

void PanelEditDuctlabelData::DoDataExchange(CDataExchange* dx) {
    OVNavPanel::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kEditId, edit_);
    DDX_Control(dx, kOpenId, open_);
    DDX_Control(dx, kNewFileId, newFile_);
}

BOOL PanelEditDuctlabelData::OnInitDialog() {
    OVNavPanel::OnInitDialog();
    NavButtonVisibility(false, false, false);
    if (CDuctlabelDlg* main = MainWindow()) {
        edit_.ImageNormal(main->GetAppFilePath(u"button_normal.jpg"));
        edit_.ImageDown(main->GetAppFilePath(u"button_down.jpg"));
        edit_.ImageDisabled(main->GetAppFilePath(u"button_disabled.jpg"));
    }
    newFile_.ImageNormal(kNewFileImages[0]);
    newFile_.ImageDown(kNewFileImages[1]);
    newFile_.ImageDisabled(kNewFileImages[2]);
    open_.ImageNormal(kOpenImages[0]);
    open_.ImageDown(kOpenImages[1]);
    open_.ImageDisabled(kOpenImages[2]);
    for (OVThreeStateButton* button : {&edit_, &newFile_, &open_}) {
        button->ButtonDownHandler(&BtnHandler, this);
        button->TextAlignment(CEControl::ALIGN_BOTTOM, kButtonTextOffset);
    }
    UpdateControls(false);
    RBSupport::ZoomAll();
    return TRUE;
}

void PanelEditDuctlabelData::UpdateControls(bool) {
    OVNavPanel::UpdateControls(false);
    if (!GetSafeHwnd()) return;
    const CDuctlabelApp* app = CDuctlabelApp::Current();
    const bool marker = app && app->MarkerExists();
    m_nHelpHeaderId = marker ? CDuctlabelDlg::kEditingHeader : CDuctlabelDlg::kStartingHeader;
    UpdateHelpPanel();
    m_nHelpBodyId = marker ? CDuctlabelDlg::kEditingBody : CDuctlabelDlg::kStartingBody;
    UpdateHelpPanel();
    edit_.Visible(marker);
    newFile_.Visible(!marker);
    open_.Visible(!marker);
}

void PanelEditDuctlabelData::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* panel = static_cast<PanelEditDuctlabelData*>(user);
    CDuctlabelDlg* main = MainWindow();
    if (!panel || !main) return;
    if (button == &panel->edit_)
        main->PostMessage(WM_COMMAND, CDuctlabelApp::kEditMarkerDataCommand, 0);
    else if (button == &panel->newFile_)
        main->DoNewFile(nullptr);
    else if (button == &panel->open_)
        main->DoOpenFile(CString(), nullptr);
}

}  // namespace ductlabel

CDuctlabelDlg::CDuctlabelDlg() : OVEditorMainWnd(kTemplateId) {}

CDuctlabelDlg::~CDuctlabelDlg() = default;

BOOL CDuctlabelDlg::OnInitDialog() {
    OVEditorMainWnd::OnInitDialog();
    savedCapsLock_ = HostCore::SetCapsLock(!HostCore::IMEIsSupported());
    CDuctlabelApp* app = App();
    if (app) app->SetupApplication(*this);
    savedView_.Take(GetEditorVInterface());
    callbacks_.SetupCallbacks(GetEditorVInterface());
    if (app) {
        OrviaSettings()->DocumentExtension = app->Document().extension;
        OrviaSettings()->DocumentFilePattern = CString(u"*.") + app->Document().extension;
    }
    CreateEditPanel();
    UpdateControls(false);
    return TRUE;
}

void CDuctlabelDlg::CreateEditPanel() {
    OVContainerControls* controls = Controls();
    if (!controls) return;
    using ductlabel::PanelEditDuctlabelData;
    panel_ = new PanelEditDuctlabelData(controls);
    panel_->Create(PanelEditDuctlabelData::kTemplateId, controls);
    panel_->Visible(true);
    controls->AddPanel(panel_, PanelEditDuctlabelData::kTemplateId);
    controls->SetActivePanel(PanelEditDuctlabelData::kTemplateId, 1);
}

void CDuctlabelDlg::DeleteEditPanel() {
    if (panel_ && Controls()) Controls()->DeletePanel(panel_);
    panel_ = nullptr;
}

void CDuctlabelDlg::OnDestroy() {
    HostCore::SetCapsLock(savedCapsLock_);
    savedView_.GiveBack(GetEditorVInterface());
    DeleteEditPanel();
    OVEditorMainWnd::OnDestroy();
}

void CDuctlabelDlg::DoLanguageChange(const CString& language) {
    // The change makes the controls area anew, so the panel is made again.
    DeleteEditPanel();
    OVEditorMainWnd::DoLanguageChange(language);
    CreateEditPanel();
    UpdateControls(false);
}

LRESULT CDuctlabelDlg::OnWizardStepMessage(WPARAM step, LPARAM flag) {
    if (CDuctlabelApp* app = App()) app->OnWizardStep(int(step), int(flag));
    return 0;
}

void CDuctlabelDlg::UpdateControls(bool) {
    OVEditorMainWnd::UpdateControls(false);
    // The status bar shows which label of the marker is on the screen, not
    // the label's size.
    if (CDuctlabelApp* app = App()) app->ShowLabelStatus();
    if (panel_) panel_->UpdateControls(false);
    if (Enabled()) ZoomScrollVisible(true);
}

bool CDuctlabelDlg::InterceptCharMsg(MSG*) {
    if (Enabled()) UpdateControls(false);
    return false;
}

void CDuctlabelDlg::LoadLanguageDlls(const CString& prefix) {
    OVEditorMainWnd::LoadLanguageDlls(prefix);
    HostCore::LoadLanguageDll(prefix, kLanguageLibrary, g_language);
}

float CDuctlabelDlg::DoSupplyChange(bool force, bool keepOrientation, float width, int useWidth, float length,
                                    int useLength, bool warnSameColour) {
    if (!MarkerExists())
        return OVEditorMainWnd::DoSupplyChange(force, keepOrientation, width, useWidth, length, useLength,
                                               warnSameColour);
    UpdatePrinterDataFromFirmwareToRegistry(true, true);
    if (VInterface* model = GetEditorVInterface()) model->UpdatePrinterStatus(1);
    UpdateSupplyIndicators();
    return 1.0f;
}

void CDuctlabelDlg::DoNewFile(OVDialog*) { PostMessage(WM_COMMAND, CDuctlabelApp::kFileNewCommand, 0); }

bool CDuctlabelDlg::DoOpenFile(const CString&, OVDialog* parent) {
    CDuctlabelApp* app = App();
    if (app && app->AskToSaveChanges(parent)) {
        PopupOpenFile popup(false, this);
        popup.DoModal();
    }
    if (app) app->PostWizardStep(0, 0);
    return false;
}

bool CDuctlabelDlg::DoSaveFile(OVDialog* parent) {
    if (CDuctlabelApp* app = App()) app->SaveIfMarkerExists(parent);
    return false;
}

bool CDuctlabelDlg::DoDeleteFile(OVDialog*) {
    if (CDuctlabelApp* app = App()) app->DeleteMarkerFiles();
    return false;
}

bool CDuctlabelDlg::DoPreferencesSetup(OVDialog*) {
    if (CDuctlabelApp* app = App()) {
        app->ShowPreferences();
        app->PostWizardStep(0, 0);
    }
    return false;
}

bool CDuctlabelDlg::MarkerExists() {
    const CDuctlabelApp* app = App();
    return app && app->MarkerExists();
}

void CDuctlabelDlg::GetAppNameAndVersion(CString& name, CString& version) {
    name.LoadString(kProgramName);
    version = MakeVersionString();
}

void CDuctlabelDlg::OpenLabel(CString& path) {
    if (CDuctlabelApp* app = App()) app->OpenLabel(path);
}

void CDuctlabelDlg::DoPrintButton() { PostMessage(WM_COMMAND, CDuctlabelApp::kPrintCommand, 0); }

void CDuctlabelDlg::DoLabelButton(int, OVDialog*) {
    PostMessage(WM_COMMAND, CDuctlabelApp::kEditMarkerDataCommand, 0);
}

void CDuctlabelDlg::DoHomeButton(int, int) {
    savedView_.GiveBack(GetEditorVInterface());
    CDuctlabelApp* app = App();
    if (!app || app->AskToSaveChanges(nullptr)) PostQuitMessage(0);
}

void CDuctlabelDlg::DoPreSleep() {
    if (CDuctlabelApp* app = App(); app && app->Session()) {
        app->Session()->NewMarker();
        app->ShowLabelStatus();
    }
    UpdateControls(true);
}

void CDuctlabelDlg::SetupLabelButton(OVThreeStateButton& button, int index) {
    if (index != 0) return;
    button.ImageNormal(GetAppFilePath(u"ductlabels_med.jpg"));
    button.ImageDown(GetAppFilePath(u"ductlabels_med_f2.jpg"));
    button.ImageDisabled(GetAppFilePath(u"ductlabels_med_f3.jpg"));
    button.BottomJustified(true);
    button.Text(kEditLabelDataText);
}

void CDuctlabelDlg::GetHelpArrays(CArray<int>& headers, CArray<int>& bodies, CStringArray& headerTexts) {
    OVEditorMainWnd::GetHelpArrays(headers, bodies, headerTexts);
    static constexpr int kHeaders[] = {kStartingHeader, kEditingHeader};
    static constexpr int kBodies[] = {kStartingBody, kEditingBody};
    AddHelpToArrays(kHeaders, kBodies, 2, headers, headerTexts, bodies);
}
