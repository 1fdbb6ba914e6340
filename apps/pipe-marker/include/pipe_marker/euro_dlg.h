#pragma once
// CEuroDuctlabelDlg: the European pipe-marker program's main window, an
// editor main window (template 161) with the start panel (163) in its
// controls area. It receives the wizard's steps (WM_USER + 2, wParam the
// step) and hands them to the application; its file, print, home and
// sleep operations act on the marker, not on a label file. Caps Lock
// follows the input method while it lives and is given back when it ends.
#include "oveditor/ov_callbacks.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "pipe_marker/startup.h"

class PanelEditDuctlabelData;

class CEuroDuctlabelDlg : public OVEditorMainWnd {
    DECLARE_DYNAMIC(CEuroDuctlabelDlg)
public:
    static constexpr UINT kTemplateId = 161;
    static constexpr UINT kWizardStepMessage = WM_USER + 2;
    // The program's name and help topics.
    static constexpr UINT kProgramName = 202;
    static constexpr UINT kEditLabelDataText = 118;
    static constexpr int kStartingHeader = 110, kStartingBody = 111;
    static constexpr int kEditingHeader = 112, kEditingBody = 117;
    // The translators' dump: the strings, in this order.
    static constexpr UINT kDumpedStrings[] = {200, 111, 117, 201, 109};

    CEuroDuctlabelDlg();
    ~CEuroDuctlabelDlg() override;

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

    // Writes the program's translatable texts of every language into
    // "\storage card\langstrings.txt" (UTF-16 little-endian); false when
    // the file cannot be made.
    bool DumpLanguageStrings();
    PanelEditDuctlabelData* StartPanel() const { return startPanel_; }

protected:
    void DoSecretLanguageStringCallback() override { DumpLanguageStrings(); }
    afx_msg LRESULT OnWizardStepMessage(WPARAM step, LPARAM flag);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void LoadProgramLanguage();
    void CreateStartPanel();
    void DeleteStartPanel();

    OVCallbacks callbacks_;
    bool savedCapsLock_ = false;
    pipemarker::SavedViewSetting savedView_;
    PanelEditDuctlabelData* startPanel_ = nullptr;
};
