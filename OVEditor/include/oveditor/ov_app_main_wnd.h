#pragma once
// OVAppMainWnd: a ready-made main window for a simple editor program over
// OVEditorMainWnd: printing through the print popup, opening, saving and
// deleting label files, the home button that ends the program, and its own
// label-model callbacks. The program still gives LoadLanguageDlls,
// EnableFirstLabelButton, CreateNewLabel and GetAppNameAndVersion.
#include "oveditor/ov_callbacks.h"
#include "oveditor/ov_editor_main_wnd.h"

class OVAppMainWnd : public OVEditorMainWnd {
    DECLARE_DYNAMIC(OVAppMainWnd)
public:
    explicit OVAppMainWnd(UINT dialogId);
    ~OVAppMainWnd() override;

    // The editor's start-up, then the callbacks go into the label model.
    BOOL OnInitDialog() override;
    OVCallbacks* Callbacks() override { return &m_Callbacks; }
    // The label holds at least one object.
    virtual bool LabelIsDefined();

    bool EnablePrintButton() override { return LabelIsDefined(); }
    bool EnableSaveFile() override { return LabelIsDefined(); }
    bool LabelIsOpen() override { return LabelIsDefined(); }
    bool EnableHomeButton() override { return true; }
    bool OnHomePage() override { return false; }
    bool ShowMoreOptionsButton() override { return false; }
    bool ShowImportButton() override { return false; }
    bool ShowPrintConfigLabelButton() override { return false; }
    int GetNumLabelButtonsOnMainMenu() override { return 0; }
    void DoDemoLabelAccel(OVDialog*) override {}
    void LabelLayoutHasChanged() override {}
    void PostEditorCommand(CProgramCommand&) override {}
    void DeleteSelectedObjects() override {}
    void DoLanguageChange(const CString&) override {}
    void DoLabelButton(int, OVDialog*) override {}
    void SetupLabelButton(OVThreeStateButton&, int) override {}
    // Brings the controls up to date while the window is enabled; never
    // takes the message.
    bool InterceptCharMsg(MSG* msg) override;
    void DoPrimaryPage() override;
    void SetToDefaultScreen() override { DoPrimaryPage(); }
    // The print popup, and printing when it ends with IDOK; only when the
    // label has objects or the printer can cancel its current job.
    void DoPrintButton() override;
    // Prints the print list the print popup set up, at the settings'
    // offsets; offers the interrupted-job question when the job was
    // interrupted.
    void DoPrintWithCurrentSettings() override;
    // Ends the program once the save question allows it.
    void DoHomeButton(int, int) override;
    void DoPreSleep() override;
    void DoNewFile(OVDialog* parent) override;
    void OpenLabel(CString& path) override;
    bool DoOpenFile(const CString& path, OVDialog* parent) override;
    bool DoSaveFile(OVDialog* parent) override;
    bool DoDeleteFile(OVDialog* parent) override;
    // A label with objects keeps its size: the supply is only read again
    // (1.0); an empty one follows the supply.
    float DoSupplyChange(bool force, bool keepOrientation, float width, int useWidth, float length,
                         int useLength, bool warnSameColour) override;

private:
    OVCallbacks m_Callbacks;
};
