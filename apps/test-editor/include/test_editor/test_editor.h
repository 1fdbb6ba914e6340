#pragma once
// The test editor: the smallest editor program, a main window over
// OVAppMainWnd with the editor's screen. It opens the label file named on
// its command line (a device path) as a "Custom" label, and its print
// button prints it through the print popup. It runs on the screen that
// PRINTER_DISPLAY picks, headless from a script too, and against the
// printer that "\printer.ini" names (the live link to the whole printer by
// default).
//
//   test-editor "\Store\SavedFiles\serial.lbl"
#include "app/cwin_app.h"
#include "oveditor/ov_app_main_wnd.h"

class PanelPreview;

namespace test_editor {

// The program's resources lie under resources/TestEditor.
inline constexpr const char* kModuleName = "TestEditor";
// Joins the resource search as the program's own module.
void AddTestEditorModule();

}  // namespace test_editor

class TestEditorMainWnd : public OVAppMainWnd {
    DECLARE_DYNAMIC(TestEditorMainWnd)
public:
    static constexpr UINT kTemplateId = 100;

    // The label file to open at start; none: an empty label.
    explicit TestEditorMainWnd(const CString& labelPath = CString());

    // The editor's start-up, then the label.
    BOOL OnInitDialog() override;
    void LoadLanguageDlls(const CString& prefix) override;
    bool EnableFirstLabelButton() override { return false; }
    // An empty label.
    void CreateNewLabel(int kind, bool followUp) override;
    void GetAppNameAndVersion(CString& name, CString& version) override;
    // The print preview panel (9368) in the controls container, made anew
    // each time; leaving it hides it.
    void SwitchToPanel(int panelId) override;
    void DoPrimaryPage() override;
    // The move/size tool windows of the label panel.
    bool MoveSizeVisible() override;
    void MoveSizeVisible(bool visible) override;
    bool MoveSizeOn() override;
    void MoveSizeOn(bool on) override;
    bool EnableMoveSizeButtonIfPossible() override { return true; }
    bool EnableDeleteButtonIfPossible() override { return true; }
    bool EnableUndoButtonIfPossible() override { return true; }
    void EnableLButtonPreProcessing(bool enable) override;
    // A character of the keyboard popups or the pinyin input: typed into
    // the text open for editing; with none open it is dropped, since the
    // program makes no texts of its own.
    void DoCharMessage(UINT character) override;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CString labelPath_;
    // The print preview panel in the controls container; null without one.
    PanelPreview* preview_ = nullptr;
};

class CTestEditorApp : public CWinApp {
public:
    CTestEditorApp() : CWinApp(u"TestEditor") {}
    BOOL InitInstance() override;
    // The label file of the command line (empty without one).
    const CString& LabelPath() const { return labelPath_; }

private:
    CString labelPath_;
};
