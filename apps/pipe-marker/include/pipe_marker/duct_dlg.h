#pragma once
// CDuctlabelDlg: the duct-label program's main window, an editor main
// window (template 161) with the edit panel (162) in its controls area. It
// receives the wizard's steps (WM_USER + 2, wParam the step) and hands them
// to the application; its file, print, home and sleep operations act on
// the marker, not on a label file. Its status bar shows "Label %d of %d".
// Caps Lock follows the input method while it lives and is given back when
// it ends.
#include "oveditor/ov_callbacks.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "pipe_marker/startup.h"
#include "oveditor/ov_nav_panel.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_static.h"

namespace ductlabel {

// The edit panel: "Create New File" and "Open Saved File" before a marker
// exists, "Edit Pipe Marker Data" once one does.
class PanelEditDuctlabelData : public OVNavPanel {
    DECLARE_DYNAMIC(PanelEditDuctlabelData)
public:
    static constexpr UINT kTemplateId = 162;
    static constexpr int kTitleId = 1067;
    static constexpr int kEditId = 1043;
    static constexpr int kNewFileId = 1044;
    static constexpr int kOpenId = 1045;

    explicit PanelEditDuctlabelData(CEDialog* container);
    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    static void BtnHandler(CEThreeStateButton* button, void* panel);

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    OVStaticTitle title_;
    OVThreeStateButton edit_;
    OVThreeStateButton newFile_;
    OVThreeStateButton open_;
};

}  // namespace ductlabel

class CDuctlabelDlg : public OVEditorMainWnd {
    DECLARE_DYNAMIC(CDuctlabelDlg)
public:
    static constexpr UINT kTemplateId = 161;
    static constexpr UINT kWizardStepMessage = WM_USER + 2;
    static constexpr UINT kProgramName = 117;
    static constexpr UINT kEditLabelDataText = 120;
    static constexpr int kStartingHeader = 118, kStartingBody = 119;
    static constexpr int kEditingHeader = 121, kEditingBody = 122;

    CDuctlabelDlg();
    ~CDuctlabelDlg() override;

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
    void DoLabelButton(int index, OVDialog* parent) override;
    void DoHomeButton(int force, int immediate) override;
    void DoPreSleep() override;
    // The editor base's change; the panel is made again in the new language.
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

    ductlabel::PanelEditDuctlabelData* EditPanel() const { return panel_; }

protected:
    afx_msg LRESULT OnWizardStepMessage(WPARAM step, LPARAM flag);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void CreateEditPanel();
    void DeleteEditPanel();

    OVCallbacks callbacks_;
    bool savedCapsLock_ = false;
    pipemarker::SavedViewSetting savedView_;
    ductlabel::PanelEditDuctlabelData* panel_ = nullptr;
};
