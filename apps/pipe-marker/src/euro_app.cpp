// The European pipe-marker program: its norms, its wizard and the label
// model's questions only it answers.
#include "pipe_marker/euro_app.h"

#include <algorithm>
#include <iterator>

#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/rb_support.h"
#include "pipe_marker/color_norms.h"
#include "pipe_marker/euro_dlg.h"
#include "pipe_marker/euro_pages.h"
#include "renderbase/vinterface.h"

using namespace pipemarker;

namespace {

// Gives the shared application class what is particular to the European program: its settings,
// main window, norms, wizard and model callbacks. ReadNorms puts the norm into the session, and
// StartWizard builds the engine on that session and the pages. Steps are ignored until the engine
// exists, whereas EditMarkerData needs only the session and posts its steps. The picture text
// callback is static and reaches the running program through Current.
constexpr PipeMarkerProgram kEuroProgram{
    .name = u"EuroDuctlabel",
    .moduleName = "EuroDuctlabel",
    .languageLibrary = u"EuroDuctlabel.dll",
    .variant = Variant::kEuro,
    .saveChangesTitle = 204,
    .capsLockAtStart = true,
    .setsApplicationFolder = true,
};

}  // namespace

CEuroDuctlabelApp::CEuroDuctlabelApp() : PipeMarkerApp(kEuroProgram) {}

CEuroDuctlabelApp::~CEuroDuctlabelApp() = default;

// Gives null when the running application is of another class, so callers test the result.
CEuroDuctlabelApp* CEuroDuctlabelApp::Current() { return dynamic_cast<CEuroDuctlabelApp*>(AfxGetApp()); }

std::unique_ptr<OVEditorMainWnd> CEuroDuctlabelApp::MakeMainWindow() {
    return std::make_unique<CEuroDuctlabelDlg>();
}

void CEuroDuctlabelApp::ReadNorms(VInterface& model) {
    // Settings that hold no norm of the list keep DIN 2403.
    DuctlabelSettings* norms = model.GetDuctlabelSettings();
    if (std::find(std::begin(kNormTable), std::end(kNormTable), norms->GetEuroColorNormInt()) == std::end(kNormTable))
        norms->SetEuroColorNormInt(kNormDin2403);
    session_->normValue = norms->GetEuroColorNormInt();
    // The name goes into the settings first and is read back from there, so the session and the
    // settings hold the same text.
    norms->SetEuroColorNormStr(GetColorNormName(session_->normValue, norms->GetEuroColorNormStr()));
    session_->normName = norms->GetEuroColorNormStr();
    session_->savedNormValue = session_->normValue;
    session_->savedNormName = session_->normName;
}

void CEuroDuctlabelApp::StartWizard(VInterface& model, WizardHooks hooks) {
    // The pages are built once and kept for later calls, while the engine is made anew each time.
    if (!pages_) pages_ = std::make_unique<EuroWizardPages>(model, *res_, Document().clpMode);
    hooks.supplyChange = [this] {
        // The window is looked up when the hook runs, not when it is installed, so a call without
        // a main window does nothing.
        if (OVEditorMainWnd* main = MainWindow()) main->DoSupplyChange(true, false, 0.0f, 0, 0.0f, 0, true);
    };
    wizard_ = std::make_unique<WizardEngine>(*session_, *pages_, std::move(hooks));
}

void CEuroDuctlabelApp::InstallCallbacks() {
    // The base class goes first, so the two assignments below stand even if it sets the same
    // callbacks.
    PipeMarkerApp::InstallCallbacks();
    session_->model.m_pPictureTextCallback = &PictureTextCallback;
    session_->model.m_pYesNoCallback = &YesNoCallback;
}

void CEuroDuctlabelApp::OnWizardStep(int step, int) {
    if (!wizard_) return;
    wizard_->OnWizardStep(step);
    // The start panel follows whether a marker exists.
    OVEditorMainWnd* main = MainWindow();
    // The window object can exist before or after its actual window, hence the handle test.
    if (main && main->GetSafeHwnd()) main->UpdateControls(false);
}

int CEuroDuctlabelApp::PictureTextCallback(const CString& section, const CString& key, CString* result) {
    CEuroDuctlabelApp* self = Current();
    // Without a program, a session or a place for the result the answer is 0 and nothing is
    // written; 1 means the text was filled in.
    if (!self || !self->session_ || !result) return 0;
    *result = GetPictureText(self->session_->model, self->session_->pictureFolder, OrviaSettings()->ProgramFolder,
                             section, key);
    return 1;
}

void CEuroDuctlabelApp::EditMarkerData() {
    if (!session_) return;
    MarkerSession& s = *session_;
    s.replaceCurrentEntry = true;
    s.model.CreateLabel(CString(), 0, 0, 0, 0, 1);
    RBSupport::ZoomAll();
    if (s.markers.empty()) {
        CString text;
        text.LoadString(kNoMarkerText);
        ShowMessage(nullptr, CString(), text, OVErrorMsgDlg::kOK);
        PostWizardStep(kStepNone, 0);
        return;
    }
    // The records are cleared before the shown entry is taken, so nothing from an earlier wizard
    // run mixes with it.
    s.ResetRecords();
    s.TakeShownEntryForEditing();
    s.model.SetModifiedFlag(1);
    PostWizardStep(s.style == kStyleSymbolArrow ? kStepSymbolType : kStepLegend, 0);
}

void CEuroDuctlabelApp::ShowPreferences() {
    if (wizard_) wizard_->ShowPreferences();
}
