// The duct-label pipe-marker program: its norms, its wizard and the status
// of the shown label.
#include "pipe_marker/duct_app.h"

#include "oveditor/ov_status_bar.h"
#include "pipe_marker/duct_dlg.h"
#include "pipe_marker/duct_norms.h"
#include "pipe_marker/duct_pages.h"
#include "renderbase/vinterface.h"

using namespace pipemarker;

namespace {

// Describes the duct-label program to PipeMarkerApp and connects the session, the pages and the
// wizard. StartWizard builds the wizard; until then steps, data editing and preferences do
// nothing.
constexpr PipeMarkerProgram kDuctProgram{
    .name = u"Ductlabel",
    .moduleName = "Ductlabel",
    .languageLibrary = u"ductlabel.dll",
    .variant = Variant::kDuct,
    .saveChangesTitle = 181,
    .capsLockAtStart = false,
    .setsApplicationFolder = false,
};

}  // namespace

CDuctlabelApp::CDuctlabelApp() : PipeMarkerApp(kDuctProgram) {}

CDuctlabelApp::~CDuctlabelApp() = default;

// Null when the running application is of another class.
CDuctlabelApp* CDuctlabelApp::Current() { return dynamic_cast<CDuctlabelApp*>(AfxGetApp()); }

std::unique_ptr<OVEditorMainWnd> CDuctlabelApp::MakeMainWindow() { return std::make_unique<CDuctlabelDlg>(); }

// Needs an existing session. The current and the saved norm start out equal, and an empty stored
// name becomes kFirstNormName.
void CDuctlabelApp::ReadNorms(VInterface& model) {
    const DuctlabelSettings* norms = model.GetDuctlabelSettings();
    session_->normValue = session_->savedNormValue = norms->GetColorNormInt();
    session_->normName = session_->savedNormName =
        norms->GetColorNormStr().IsEmpty() ? CString(duct::kFirstNormName) : norms->GetColorNormStr();
}

void CDuctlabelApp::StartWizard(VInterface& model, WizardHooks hooks) {
    // The pages are made once and kept, so a later call's `model` does not reach them. The wizard
    // is replaced on each call and takes over the new hooks.
    if (!pages_) pages_ = std::make_unique<DuctPagesOnScreen>(model, *res_);
    wizard_ = std::make_unique<DuctWizard>(*session_, *pages_, std::move(hooks));
}

void CDuctlabelApp::OnWizardStep(int step, int) {
    if (wizard_) wizard_->OnWizardStep(step);
}

void CDuctlabelApp::ShowLabelStatus() {
    OVEditorMainWnd* main = MainWindow();
    // The status bar may not exist yet, so it is tested along with the window and the session.
    if (main && session_ && main->StatusBar()) main->StatusBar()->Text(LabelStatusText(*session_));
}

void CDuctlabelApp::EditMarkerData() {
    if (wizard_) wizard_->EditMarkerData();
}

void CDuctlabelApp::ShowPreferences() {
    if (wizard_) wizard_->Preferences();
}
