// The European pipe-marker program's main window.
#include "pipe_marker/euro_dlg.h"

#include <string>

#include "app/cfile.h"
#include "app/cwait_cursor.h"
#include "app/messages.h"
#include "hostlayer/host_core.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/file_popups.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "pipe_marker/euro_app.h"
#include "pipe_marker/panel_edit_ductlabel_data.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(CEuroDuctlabelDlg, OVEditorMainWnd)

BEGIN_MESSAGE_MAP(CEuroDuctlabelDlg, OVEditorMainWnd)
    ON_MESSAGE(CEuroDuctlabelDlg::kWizardStepMessage, &CEuroDuctlabelDlg::OnWizardStepMessage)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr const char16_t* kLanguageLibrary = u"EuroDuctlabel.dll";
constexpr const char16_t* kLanguageDumpFile = u"\\storage card\\langstrings.txt";
// The language library that language changes load again.
HINSTANCE g_language = nullptr;

CEuroDuctlabelApp* App() { return CEuroDuctlabelApp::Current(); }

void WriteUtf16(CFile& file, std::u16string_view text) {
    std::string bytes;
    for (char16_t c : text) {
        bytes.push_back(char(c & 0xFF));
        bytes.push_back(char(c >> 8));
    }
    file.Write(bytes.data(), UINT(bytes.size()));
}

}  // namespace

CEuroDuctlabelDlg::CEuroDuctlabelDlg() : OVEditorMainWnd(kTemplateId) {}

CEuroDuctlabelDlg::~CEuroDuctlabelDlg() = default;

BOOL CEuroDuctlabelDlg::OnInitDialog() {
    OVEditorMainWnd::OnInitDialog();
    savedCapsLock_ = HostCore::SetCapsLock(!HostCore::IMEIsSupported());
    CEuroDuctlabelApp* app = App();
    if (app) app->SetupApplication(*this);
    savedView_.Take(GetEditorVInterface());
    callbacks_.SetupCallbacks(GetEditorVInterface());
    if (app) {
        OrviaSettings()->DocumentExtension = app->DocumentExtension();
        OrviaSettings()->DocumentFilePattern = CString(u"*.") + app->DocumentExtension();
    }
    CreateStartPanel();
    UpdateControls(false);
    return TRUE;
}

void CEuroDuctlabelDlg::CreateStartPanel() {
    OVContainerControls* controls = Controls();
    if (!controls) return;
    startPanel_ = new PanelEditDuctlabelData(controls);
    startPanel_->Create(PanelEditDuctlabelData::kTemplateId, controls);
    startPanel_->Visible(true);
    controls->AddPanel(startPanel_, PanelEditDuctlabelData::kTemplateId);
    controls->SetActivePanel(PanelEditDuctlabelData::kTemplateId, 1);
}

void CEuroDuctlabelDlg::DeleteStartPanel() {
    if (startPanel_ && Controls()) Controls()->DeletePanel(startPanel_);
    startPanel_ = nullptr;
}

void CEuroDuctlabelDlg::OnDestroy() {
    HostCore::SetCapsLock(savedCapsLock_);
    savedView_.GiveBack(GetEditorVInterface());
    DeleteStartPanel();
    OVEditorMainWnd::OnDestroy();
}

LRESULT CEuroDuctlabelDlg::OnWizardStepMessage(WPARAM step, LPARAM flag) {
    if (CEuroDuctlabelApp* app = App()) app->OnWizardStep(int(step), int(flag));
    return 0;
}

void CEuroDuctlabelDlg::UpdateControls(bool) {
    OVEditorMainWnd::UpdateControls(false);
    if (startPanel_) startPanel_->UpdateControls(false);
    if (Enabled()) ZoomScrollVisible(true);
}

bool CEuroDuctlabelDlg::InterceptCharMsg(MSG*) {
    if (Enabled()) UpdateControls(false);
    return false;
}

void CEuroDuctlabelDlg::LoadProgramLanguage() {
    HostCore::LoadLanguageDll(OrviaSettings()->LanguagePrefix(), kLanguageLibrary, g_language);
}

void CEuroDuctlabelDlg::LoadLanguageDlls(const CString& prefix) {
    OVEditorMainWnd::LoadLanguageDlls(prefix);
    LoadProgramLanguage();
}

float CEuroDuctlabelDlg::DoSupplyChange(bool force, bool keepOrientation, float width, int useWidth, float length,
                                        int useLength, bool warnSameColour) {
    if (!MarkerExists())
        return OVEditorMainWnd::DoSupplyChange(force, keepOrientation, width, useWidth, length, useLength,
                                               warnSameColour);
    UpdatePrinterDataFromFirmwareToRegistry(true, true);
    if (VInterface* model = GetEditorVInterface()) model->UpdatePrinterStatus(1);
    UpdateSupplyIndicators();
    return 1.0f;
}

void CEuroDuctlabelDlg::DoNewFile(OVDialog*) { PostMessage(WM_COMMAND, CEuroDuctlabelApp::kFileNewCommand, 0); }

bool CEuroDuctlabelDlg::DoOpenFile(const CString&, OVDialog* parent) {
    CEuroDuctlabelApp* app = App();
    if (app && app->AskToSaveChanges(parent)) {
        PopupOpenFile popup(false, this);
        popup.DoModal();
    }
    if (app) app->PostWizardStep(0, 0);
    return false;
}

bool CEuroDuctlabelDlg::DoSaveFile(OVDialog* parent) {
    if (CEuroDuctlabelApp* app = App()) app->SaveIfMarkerExists(parent);
    return false;
}

bool CEuroDuctlabelDlg::DoDeleteFile(OVDialog*) {
    if (CEuroDuctlabelApp* app = App()) app->DeleteMarkerFiles();
    return false;
}

bool CEuroDuctlabelDlg::DoPreferencesSetup(OVDialog*) {
    if (CEuroDuctlabelApp* app = App()) {
        app->ShowPreferences();
        app->PostWizardStep(0, 0);
    }
    return false;
}

bool CEuroDuctlabelDlg::MarkerExists() {
    const CEuroDuctlabelApp* app = App();
    return app && app->MarkerExists();
}

void CEuroDuctlabelDlg::GetAppNameAndVersion(CString& name, CString& version) {
    name.LoadString(kProgramName);
    version = MakeVersionString();
}

void CEuroDuctlabelDlg::OpenLabel(CString& path) {
    if (CEuroDuctlabelApp* app = App()) app->OpenLabel(path);
}

void CEuroDuctlabelDlg::DoPrintButton() { PostMessage(WM_COMMAND, CEuroDuctlabelApp::kPrintCommand, 0); }

void CEuroDuctlabelDlg::DoLabelButton(int, OVDialog*) {
    PostMessage(WM_COMMAND, CEuroDuctlabelApp::kEditMarkerDataCommand, 0);
}

void CEuroDuctlabelDlg::DoHomeButton(int, int) {
    savedView_.GiveBack(GetEditorVInterface());
    CEuroDuctlabelApp* app = App();
    if (!app || app->AskToSaveChanges(nullptr)) PostQuitMessage(0);
}

void CEuroDuctlabelDlg::DoPreSleep() {
    if (CEuroDuctlabelApp* app = App(); app && app->Session()) app->Session()->NewMarker();
    UpdateControls(true);
}

void CEuroDuctlabelDlg::DoLanguageChange(const CString& language) {
    CWaitCursor wait;
    // The change makes the controls area anew, so the panel is made again in
    // the new language.
    DeleteStartPanel();
    OVEditorMainWnd::DoLanguageChange(language);
    LoadProgramLanguage();
    CreateStartPanel();
    UpdateControls(false);
}

void CEuroDuctlabelDlg::SetupLabelButton(OVThreeStateButton& button, int index) {
    if (index != 0) return;
    button.ImageNormal(GetAppFilePath(u"ductlabels_med.jpg"));
    button.ImageDown(GetAppFilePath(u"ductlabels_med_f2.jpg"));
    button.ImageDisabled(GetAppFilePath(u"ductlabels_med_f3.jpg"));
    button.BottomJustified(true);
    button.Text(kEditLabelDataText);
}

void CEuroDuctlabelDlg::GetHelpArrays(CArray<int>& headers, CArray<int>& bodies, CStringArray& headerTexts) {
    OVEditorMainWnd::GetHelpArrays(headers, bodies, headerTexts);
    static constexpr int kHeaders[] = {kStartingHeader, kEditingHeader};
    static constexpr int kBodies[] = {kStartingBody, kEditingBody};
    AddHelpToArrays(kHeaders, kBodies, 2, headers, headerTexts, bodies);
}

bool CEuroDuctlabelDlg::DumpLanguageStrings() {
    CFile file;
    if (!file.Open(kLanguageDumpFile, CFile::modeCreate | CFile::modeWrite)) return false;
    WriteUtf16(file, u"\xFEFF");
    CStringArray names, prefixes;
    GetlanguageInfo()->GetUnTranslatedLanguages(names);
    GetlanguageInfo()->GetPrefixNames(prefixes);
    for (INT_PTR i = 0; i < names.GetSize() && i < prefixes.GetSize(); ++i) {
        WriteUtf16(file, u"\n" + names[i].Str() + u"\n");
        OrviaSettings()->SetLanguage(prefixes[i]);
        DoLanguageChange(names[i]);
        WriteUtf16(file, u"\nEuroDuctlabel\n");
        for (UINT id : kDumpedStrings) {
            CString text;
            text.LoadString(id);
            text.Replace(u"\r\n", u"\\r\\n");
            WriteUtf16(file, text.Str() + u"\n");
        }
        WriteUtf16(file, u"\n" + std::u16string(43, u'-') + u"\n");
    }
    OrviaSettings()->SetLanguage(u"EN_");
    DoLanguageChange(u"English");
    file.Close();
    return true;
}
