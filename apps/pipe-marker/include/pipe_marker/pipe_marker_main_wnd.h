#pragma once
// PipeMarkerMainWnd: what both pipe-marker programs' main windows do
// alike. An editor main window (template 161) with the program's panel in
// its controls area. It receives the wizard's steps (WM_USER + 2, wParam the
// step) and hands them to the application; its file, print, home and sleep
// operations act on the marker, not on a label file. Caps Lock follows the
// input method while it lives and is given back when it ends; so is the
// label model's saved view setting, which is 0 while the program runs.
//
// A program derives from it, names its texts in a PipeMarkerWindowTexts and
// makes its panel:
//
//   CDuctlabelDlg::CDuctlabelDlg() : PipeMarkerMainWnd(kDuctTexts) {}
//   OVNavPanel* MakePanel(OVContainerControls& controls) override;
#include "oveditor/ov_callbacks.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "pipe_marker/startup.h"

class OVContainerControls;
class OVNavPanel;

namespace pipemarker {

// What tells the programs' main windows apart.
struct PipeMarkerWindowTexts {
    const char16_t* languageLibrary;
    UINT programName;
    // The main menu's label button.
    UINT editLabelDataText;
    // The help topics before a marker exists and while one is edited.
    int startingHeader, startingBody;
    int editingHeader, editingBody;
    // A language change loads the program's language library again.
    bool reloadsLanguage;
};

class PipeMarkerMainWnd : public OVEditorMainWnd {
    DECLARE_DYNAMIC(PipeMarkerMainWnd)
public:
    static constexpr UINT kTemplateId = 161;

    ~PipeMarkerMainWnd() override;

    // The running program's main window; null in another program.
    static PipeMarkerMainWnd* Current();
    const PipeMarkerWindowTexts& Texts() const { return texts_; }

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    bool InterceptCharMsg(MSG* msg) override;
    void LoadLanguageDlls(const CString& prefix) override;
    float DoSupplyChange(bool force, bool keepOrientation, float width, int useWidth, float length, int useLength,
                         bool resize) override;
    void DoNewFile(OVDialog* parent) override;
    bool DoOpenFile(const CString& path, OVDialog* parent) override;
    bool DoSaveFile(OVDialog* parent) override;
    bool DoDeleteFile(OVDialog* parent) override;
    bool DoPreferencesSetup(OVDialog* parent) override;
    OVCallbacks* Callbacks() override { return &callbacks_; }
    // One answer for all of them: whether a marker exists.
    bool MarkerExists();
    bool EnablePrintButton() override { return MarkerExists(); }
    bool EnableSaveFile() override { return MarkerExists(); }
    bool LabelIsOpen() override { return MarkerExists(); }
    bool EnableFirstLabelButton() override { return MarkerExists(); }
    void GetAppNameAndVersion(CString& name, CString& version) override;
    void OpenLabel(CString& path) override;
    void DoPrintButton() override;
    // The main menu's label button: edit the marker's data.
    void DoLabelButton(int index, OVDialog* parent) override;
    void DoHomeButton(int force, int immediate) override;
    void DoPreSleep() override;
    // The change makes the controls area anew, so the panel is made again.
    void DoLanguageChange(const CString& language) override;
    void SetupLabelButton(OVThreeStateButton& button, int index) override;
    void GetHelpArrays(CArray<int>& headers, CArray<int>& bodies, CStringArray& headerTexts) override;
    // Home ends the program, so the framework's save question is asked
    // before sleep too.
    bool OnHomePage() override { return false; }
    bool EnableHomeButton() override { return true; }
    void DoDemoLabelAccel(OVDialog*) override {}
    void LabelLayoutHasChanged() override {}
    void CreateNewLabel(int, bool) override {}
    void DoPrintWithCurrentSettings() override { DoPrintButton(); }
    void PostEditorCommand(CProgramCommand&) override {}
    void DeleteSelectedObjects() override {}
    bool ShowMoreOptionsButton() override { return false; }
    bool ShowImportButton() override { return false; }
    bool ShowPrintConfigLabelButton() override { return false; }
    int GetNumLabelButtonsOnMainMenu() override { return 1; }

protected:
    explicit PipeMarkerMainWnd(const PipeMarkerWindowTexts& texts);

    // The program's panel, made (not yet created) in the controls area.
    virtual OVNavPanel* MakePanel(OVContainerControls& controls) = 0;
    virtual UINT PanelTemplateId() const = 0;
    OVNavPanel* Panel() const { return panel_; }

    afx_msg LRESULT OnWizardStepMessage(WPARAM step, LPARAM flag);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void LoadProgramLanguage(const CString& prefix);
    void CreatePanel();
    void DeletePanel();

    const PipeMarkerWindowTexts& texts_;
    OVCallbacks callbacks_;
    bool savedCapsLock_ = false;
    SavedViewSetting savedView_;
    OVNavPanel* panel_ = nullptr;
};

}  // namespace pipemarker
