/*
 * Runs a label editor as one modal window that lives for the length of InitInstance. The path from
 * the command line goes through the app object into the window, which prepares the model first and
 * opens the label last. From then on the model reports selections through a plain function, which
 * finds the window again through the application's main window pointer. Calls for the move/size
 * tools are passed on to the label panel, and a single preview panel is replaced each time it is
 * asked for.
 */
#include "test_editor/test_editor.h"

#include "app/module_chain.h"
#include "hostlayer/ce_printer.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/ov_callbacks.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/panel_preview.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(TestEditorMainWnd, OVAppMainWnd)

BEGIN_MESSAGE_MAP(TestEditorMainWnd, OVAppMainWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace test_editor {

void AddTestEditorModule() { app::Modules().AddProgram(kModuleName); }

}  // namespace test_editor

namespace {

// A new selection: the screen follows it, the move/size windows too.
int OnObjectSelected(int) {
    // The callback carries no window pointer, so it asks for the main window. The cast gives null
    // when there is none or it is of another class, and the selection is then ignored.
    if (auto* main = dynamic_cast<TestEditorMainWnd*>(AfxGetMainWnd())) {
        main->MoveSizeVisible(true);
        main->UpdateControls(false);
    }
    return 1;
}

// The first parameter that is not a flag.
class LabelFileArgument : public CCommandLineInfo {
public:
    void ParseParam(LPCTSTR param, BOOL flag, BOOL) override {
        // Flags are skipped and the first plain argument wins: after a.lbl and then b.lbl, path is
        // still a.lbl.
        if (!flag && path.IsEmpty()) path = param;
    }
    CString path;
};

}  // namespace

TestEditorMainWnd::TestEditorMainWnd(const CString& labelPath)
    : OVAppMainWnd(kTemplateId), labelPath_(labelPath) {}

BOOL TestEditorMainWnd::OnInitDialog() {
    // The base start-up comes first, because the steps below ask for the render control and its
    // model. Either may be null, and that step is then left out.
    OVAppMainWnd::OnInitDialog();
    RBControl* control = Renderbase();
    if (VInterface* model = control ? control->GetVInterface() : nullptr) model->SetAppType(CString(u"Custom"));
    EnableLButtonPreProcessing(true);
    if (VInterface* model = control ? control->GetVInterface() : nullptr)
        model->Callbacks().onObjectSelected = &OnObjectSelected;
    // Opened only after the app type and the selection callback are set, so both already apply to
    // the label being loaded.
    if (!labelPath_.IsEmpty()) OpenLabel(labelPath_);
    UpdateControls(true);
    return TRUE;
}

// Names OVEditorMainWnd directly, so a version in OVAppMainWnd is passed over.
void TestEditorMainWnd::LoadLanguageDlls(const CString& prefix) { OVEditorMainWnd::LoadLanguageDlls(prefix); }

void TestEditorMainWnd::CreateNewLabel(int, bool) {
    RBControl* control = Renderbase();
    if (VInterface* model = control ? control->GetVInterface() : nullptr) model->CreateLabel(CString(), 0, 0, 0, 0, 1);
    UpdateControls(true);
}

void TestEditorMainWnd::GetAppNameAndVersion(CString& name, CString& version) {
    name = u"Test Editor";
    version = u"1.0";
}

void TestEditorMainWnd::SwitchToPanel(int panelId) {
    OVContainerControls* controls = Controls();
    if (panelId != int(PanelPreview::kTemplateId) || !controls) return;
    // The old panel has to go before preview_ is overwritten, as this pointer is the window's only
    // record of it.
    if (preview_) controls->DeletePanel(preview_);
    preview_ = new PanelPreview(PanelPreview::kTemplateId, controls, 0);
    preview_->Create(PanelPreview::kTemplateId, controls);
    preview_->Visible(true);
    controls->AddPanel(preview_, panelId);
    controls->SetActivePanel(panelId, 1);
}

void TestEditorMainWnd::OnDestroy() {
    // Done before the base handler runs, while the controls container can still be asked to delete
    // the panel.
    if (preview_ && Controls()) Controls()->DeletePanel(preview_);
    preview_ = nullptr;
    OVAppMainWnd::OnDestroy();
}

void TestEditorMainWnd::DoPrimaryPage() {
    // The program has no panel of its own to go back to: the preview
    // panel (deleted when the next preview starts) only hides.
    OVAppMainWnd::DoPrimaryPage();
    OVContainerControls* controls = Controls();
    if (preview_ && controls && controls->GetActivePanel() == preview_ && preview_->m_hWnd)
        preview_->ShowWindow(SW_HIDE);
}

namespace {

// Null while there is no label area or it has no panel. The callers then report false or do
// nothing.
OVPanelLabel* LabelPanelOf(TestEditorMainWnd& main) {
    return main.LabelArea() ? main.LabelArea()->LabelPanel() : nullptr;
}

}  // namespace

bool TestEditorMainWnd::MoveSizeVisible() {
    OVPanelLabel* panel = LabelPanelOf(*this);
    return panel && panel->MoveSizeVisible();
}

void TestEditorMainWnd::MoveSizeVisible(bool visible) {
    if (OVPanelLabel* panel = LabelPanelOf(*this)) panel->MoveSizeVisible(visible);
}

bool TestEditorMainWnd::MoveSizeOn() {
    OVPanelLabel* panel = LabelPanelOf(*this);
    return panel && panel->MoveSizeOn();
}

void TestEditorMainWnd::MoveSizeOn(bool on) {
    if (OVPanelLabel* panel = LabelPanelOf(*this)) panel->MoveSizeOn(on);
}

void TestEditorMainWnd::EnableLButtonPreProcessing(bool enable) {
    OrviaSettings()->m_bLButtonPreProcessing = enable;
}

void TestEditorMainWnd::DoCharMessage(UINT character) { TypeIntoOpenText(character); }

BOOL CTestEditorApp::InitInstance() {
    SetRegistryKey(u"Local AppWizard-Generated Applications");
    test_editor::AddTestEditorModule();
    LabelFileArgument argument;
    ParseCommandLine(argument);
    labelPath_ = argument.path;
    {
        // The inner scope destroys the window before the printer object is released below.
        // m_pMainWnd must point to it during DoModal, since OnObjectSelected looks there.
        TestEditorMainWnd main(labelPath_);
        m_pMainWnd = &main;
        main.DoModal();
        m_pMainWnd = nullptr;
    }
    CEPrinter::Destroy();
    // FALSE ends the program without entering the message loop; DoModal has already done all the
    // work.
    return FALSE;
}
