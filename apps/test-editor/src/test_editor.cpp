#include "test_editor/test_editor.h"

#include "app/module_chain.h"
#include "hostlayer/ce_printer.h"
#include "ovcontrols/rb_control.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(TestEditorMainWnd, OVAppMainWnd)

namespace test_editor {

void AddTestEditorModule() { app::Modules().AddProgram(kModuleName); }

}  // namespace test_editor

namespace {

// The first parameter that is not a flag.
class LabelFileArgument : public CCommandLineInfo {
public:
    void ParseParam(LPCTSTR param, BOOL flag, BOOL) override {
        if (!flag && path.IsEmpty()) path = param;
    }
    CString path;
};

}  // namespace

TestEditorMainWnd::TestEditorMainWnd(const CString& labelPath)
    : OVAppMainWnd(kTemplateId), labelPath_(labelPath) {}

BOOL TestEditorMainWnd::OnInitDialog() {
    OVAppMainWnd::OnInitDialog();
    RBControl* control = Renderbase();
    if (VInterface* model = control ? control->GetVInterface() : nullptr) model->SetAppType(CString(u"Custom"));
    if (!labelPath_.IsEmpty()) OpenLabel(labelPath_);
    UpdateControls(true);
    return TRUE;
}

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

BOOL CTestEditorApp::InitInstance() {
    SetRegistryKey(u"Local AppWizard-Generated Applications");
    test_editor::AddTestEditorModule();
    LabelFileArgument argument;
    ParseCommandLine(argument);
    labelPath_ = argument.path;
    {
        TestEditorMainWnd main(labelPath_);
        m_pMainWnd = &main;
        main.DoModal();
        m_pMainWnd = nullptr;
    }
    CEPrinter::Destroy();
    return FALSE;
}
