// What both pipe-marker programs' main windows do alike.
#include "pipe_marker/pipe_marker_main_wnd.h"

#include "app/messages.h"
#include "hostlayer/host_core.h"
#include "ovcontrols/ov_settings.h"
#include "ovappres/ov_app_res_module.h"
#include "oveditor/file_popups.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_nav_panel.h"
#include "pipe_marker/pipe_marker_app.h"
#include "renderbase/vinterface.h"

namespace pipemarker {

// Ties the editor's main window to the running pipe-marker application. Editor commands are either
// posted as WM_COMMAND messages or handed to PipeMarkerApp, and wizard steps arrive here as
// messages and go the same way. OnInitDialog changes Caps Lock and the editor's saved view
// setting, and OnDestroy puts both back. The side panel is made, shown and dropped as one unit, so
// that a language change can rebuild it once the new texts are loaded. UpdateControls is the
// common refresh after such changes.
IMPLEMENT_DYNAMIC(PipeMarkerMainWnd, OVEditorMainWnd)

BEGIN_MESSAGE_MAP(PipeMarkerMainWnd, OVEditorMainWnd)
    ON_MESSAGE(PipeMarkerApp::kWizardStepMessage, &PipeMarkerMainWnd::OnWizardStepMessage)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The language library that language changes load again.
HINSTANCE g_language = nullptr;

// Each use in this window tests the result for null, so the window also gets through its handlers
// while no application is current.
PipeMarkerApp* App() { return PipeMarkerApp::Current(); }

}  // namespace

PipeMarkerMainWnd::PipeMarkerMainWnd(const PipeMarkerWindowTexts& texts)
    : OVEditorMainWnd(kTemplateId), texts_(texts) {}

PipeMarkerMainWnd::~PipeMarkerMainWnd() = default;

// Gives null when the main window is of another kind or there is none, so callers must test the
// result.
PipeMarkerMainWnd* PipeMarkerMainWnd::Current() { return dynamic_cast<PipeMarkerMainWnd*>(AfxGetMainWnd()); }

BOOL PipeMarkerMainWnd::OnInitDialog() {
    OVEditorMainWnd::OnInitDialog();
    // Caps Lock goes on where no input method is supported and off where one is. The call's result
    // is kept for OnDestroy to hand back.
    savedCapsLock_ = HostCore::SetCapsLock(!HostCore::IMEIsSupported());
    PipeMarkerApp* app = App();
    if (app) app->SetupApplication(*this);
    // Sets the editor's saved view setting to 0 while this window is in use. DoHomeButton and
    // OnDestroy give the old value back.
    savedView_.Take(GetEditorVInterface());
    callbacks_.SetupCallbacks(GetEditorVInterface());
    if (app) {
        OrviaSettings()->DocumentExtension = app->Document().extension;
        // An extension of "hpm" gives the pattern "*.hpm".
        OrviaSettings()->DocumentFilePattern = CString(u"*.") + app->Document().extension;
    }
    // The panel has to exist before the refresh, because UpdateControls passes over a null panel_.
    CreatePanel();
    UpdateControls(false);
    return TRUE;
}

// Without container controls nothing is made and panel_ keeps its value. The template id also
// names the panel to the container, so AddPanel must come before SetActivePanel. An earlier panel
// has to go through DeletePanel first, since panel_ is overwritten here.
void PipeMarkerMainWnd::CreatePanel() {
    OVContainerControls* controls = Controls();
    if (!controls) return;
    panel_ = MakePanel(*controls);
    panel_->Create(PanelTemplateId(), controls);
    panel_->Visible(true);
    controls->AddPanel(panel_, PanelTemplateId());
    controls->SetActivePanel(PanelTemplateId(), 1);
}

// The pointer is cleared even when there are no controls left to take the panel from, so a second
// call does nothing and UpdateControls skips the panel in between.
void PipeMarkerMainWnd::DeletePanel() {
    if (panel_ && Controls()) Controls()->DeletePanel(panel_);
    panel_ = nullptr;
}

// The window's own cleanup comes before the base class handles the message, while the editor and
// the container controls can still be asked for.
void PipeMarkerMainWnd::OnDestroy() {
    HostCore::SetCapsLock(savedCapsLock_);
    savedView_.GiveBack(GetEditorVInterface());
    DeletePanel();
    OVEditorMainWnd::OnDestroy();
}

// The panel goes first and comes back last: its pages take their texts when they are created, so
// they must be created after the language libraries have changed.
void PipeMarkerMainWnd::DoLanguageChange(const CString& language) {
    DeletePanel();
    OVEditorMainWnd::DoLanguageChange(language);
    // The pages' choosers and the step titles are the resource library's:
    // they change language with the rest of the screen.
    OVAppResLoadLanguageDLL(OrviaSettings()->LanguagePrefix());
    // Only programs that set reloadsLanguage load their own library again here. LoadLanguageDlls
    // loads it without asking that flag.
    if (texts_.reloadsLanguage) LoadProgramLanguage(OrviaSettings()->LanguagePrefix());
    CreatePanel();
    UpdateControls(false);
}

// WPARAM carries the step and LPARAM the flag, both narrowed to int. Without an application the
// step is dropped, and the result is 0 either way.
LRESULT PipeMarkerMainWnd::OnWizardStepMessage(WPARAM step, LPARAM flag) {
    if (PipeMarkerApp* app = App()) app->OnWizardStep(int(step), int(flag));
    return 0;
}

// The argument is not read: the base class and the panel get false whatever the caller passes. The
// base class runs first, since ShowLabelStatus may replace what it wrote.
void PipeMarkerMainWnd::UpdateControls(bool) {
    OVEditorMainWnd::UpdateControls(false);
    // A program whose status bar shows which label of the marker is on the
    // screen shows that, not the label's size.
    if (PipeMarkerApp* app = App()) app->ShowLabelStatus();
    if (panel_) panel_->UpdateControls(false);
    if (Enabled()) ZoomScrollVisible(true);
}

// Refreshes the controls for a typed character but returns false, so it never claims the message
// for itself.
bool PipeMarkerMainWnd::InterceptCharMsg(MSG*) {
    if (Enabled()) UpdateControls(false);
    return false;
}

// The handle lives at file scope so that the next load is given the one from the load before.
void PipeMarkerMainWnd::LoadProgramLanguage(const CString& prefix) {
    HostCore::LoadLanguageDll(prefix, texts_.languageLibrary, g_language);
}

void PipeMarkerMainWnd::LoadLanguageDlls(const CString& prefix) {
    OVEditorMainWnd::LoadLanguageDlls(prefix);
    LoadProgramLanguage(prefix);
}

// The arguments count only while no marker exists, when the base class makes the change. With a
// marker on screen the printer data, the model's printer status and the indicators are refreshed
// in that order, the marker is left alone and the result is a fixed 1.0.
float PipeMarkerMainWnd::DoSupplyChange(bool force, bool keepOrientation, float width, int useWidth, float length,
                                        int useLength, bool warnSameColour) {
    if (!MarkerExists())
        return OVEditorMainWnd::DoSupplyChange(force, keepOrientation, width, useWidth, length, useLength,
                                               warnSameColour);
    UpdatePrinterDataFromFirmwareToRegistry(true, true);
    if (VInterface* model = GetEditorVInterface()) model->UpdatePrinterStatus(1);
    UpdateSupplyIndicators();
    return 1.0f;
}

// Posted, not called, so the command runs only after the current handler has returned to the
// message loop.
void PipeMarkerMainWnd::DoNewFile(OVDialog*) { PostMessage(WM_COMMAND, PipeMarkerApp::kFileNewCommand, 0); }

// The path is not used: the popup lets the user choose. It appears only if AskToSaveChanges
// agrees, but step 0 is posted in either case, and the result is false even after a file was
// opened.
bool PipeMarkerMainWnd::DoOpenFile(const CString&, OVDialog* parent) {
    PipeMarkerApp* app = App();
    if (app && app->AskToSaveChanges(parent)) {
        PopupOpenFile popup(false, this);
        popup.DoModal();
    }
    if (app) app->PostWizardStep(0, 0);
    return false;
}

// False comes back whether or not anything was saved, so the result tells a caller nothing about
// success.
bool PipeMarkerMainWnd::DoSaveFile(OVDialog* parent) {
    if (PipeMarkerApp* app = App()) app->SaveIfMarkerExists(parent);
    return false;
}

bool PipeMarkerMainWnd::DoDeleteFile(OVDialog*) {
    if (PipeMarkerApp* app = App()) app->DeleteMarkerFiles();
    return false;
}

bool PipeMarkerMainWnd::DoPreferencesSetup(OVDialog*) {
    if (PipeMarkerApp* app = App()) {
        app->ShowPreferences();
        app->PostWizardStep(0, 0);
    }
    return false;
}

// No application counts as no marker, which sends DoSupplyChange to the base class.
bool PipeMarkerMainWnd::MarkerExists() {
    const PipeMarkerApp* app = App();
    return app && app->MarkerExists();
}

void PipeMarkerMainWnd::GetAppNameAndVersion(CString& name, CString& version) {
    name.LoadString(texts_.programName);
    version = MakeVersionString();
}

void PipeMarkerMainWnd::OpenLabel(CString& path) {
    if (PipeMarkerApp* app = App()) app->OpenLabel(path);
}

void PipeMarkerMainWnd::DoPrintButton() { PostMessage(WM_COMMAND, PipeMarkerApp::kPrintCommand, 0); }

void PipeMarkerMainWnd::DoLabelButton(int, OVDialog*) {
    PostMessage(WM_COMMAND, PipeMarkerApp::kEditMarkerDataCommand, 0);
}

// The view setting goes back before the question about unsaved changes. OnDestroy may give it back
// again, which only writes the same value twice. The program quits if there is no application to
// ask or if the answer allows it.
void PipeMarkerMainWnd::DoHomeButton(int, int) {
    savedView_.GiveBack(GetEditorVInterface());
    PipeMarkerApp* app = App();
    if (!app || app->AskToSaveChanges(nullptr)) PostQuitMessage(0);
}

// The session starts an empty marker before the status and the controls are refreshed, so that
// both show the new state.
void PipeMarkerMainWnd::DoPreSleep() {
    if (PipeMarkerApp* app = App(); app && app->Session()) {
        app->Session()->NewMarker();
        app->ShowLabelStatus();
    }
    UpdateControls(true);
}

// Only button 0 is dressed here; a button with another index is left as it is.
void PipeMarkerMainWnd::SetupLabelButton(OVThreeStateButton& button, int index) {
    if (index != 0) return;
    button.ImageNormal(GetAppFilePath(u"ductlabels_med.jpg"));
    button.ImageDown(GetAppFilePath(u"ductlabels_med_f2.jpg"));
    button.ImageDisabled(GetAppFilePath(u"ductlabels_med_f3.jpg"));
    button.BottomJustified(true);
    button.Text(texts_.editLabelDataText);
}

// The base class's entries come first and the program's two follow. Headers and bodies pair up by
// position, and the count of 2 must match the length of both arrays.
void PipeMarkerMainWnd::GetHelpArrays(CArray<int>& headers, CArray<int>& bodies, CStringArray& headerTexts) {
    OVEditorMainWnd::GetHelpArrays(headers, bodies, headerTexts);
    const int helpHeaders[] = {texts_.startingHeader, texts_.editingHeader};
    const int helpBodies[] = {texts_.startingBody, texts_.editingBody};
    AddHelpToArrays(helpHeaders, helpBodies, 2, headers, headerTexts, bodies);
}

}  // namespace pipemarker
