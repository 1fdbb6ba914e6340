#pragma once
// CLayoutdeskDlg: the label editor's main dialog, the printer's home screen.
// Everything that changes the screen as a whole runs as an editor command
// posted to the dialog itself ("OrviaLayoutdeskCommand", wParam the
// command, lParam its argument), so that the click or callback that asked
// for it has returned first; panel switches travel the same way
// ("OrviaLayoutdeskSwitchPanelCommand"), and a burst of them ends on the
// last. Refresh requests are gathered into one refresh 200 ms later.
//
// A posted command that carries a text owns a copy of it until it runs:
// two quick keystrokes post two commands that run once each, in order.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/cstring.h"
#include "app/cwait_cursor.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/program_command.h"

class CEPanel;

class CLayoutdeskDlg : public OVEditorMainWnd {
    DECLARE_DYNAMIC(CLayoutdeskDlg)
public:
    static constexpr UINT kTemplateId = 102;
    static constexpr UINT_PTR kRefreshTimer = 11;
    static constexpr UINT kRefreshDelayMs = 200;
    // Panels.
    static constexpr int kLauncherPanel = 132;
    static constexpr int kTextPanel = 7000;
    static constexpr int kObjectPanel = 7001;
    static constexpr int kNextObjectRequest = 29999;

    CLayoutdeskDlg();
    ~CLayoutdeskDlg() override;

    BOOL OnInitDialog() override;

    // --- editor commands ---
    virtual void PostCommandMessage(int command, LPARAM argument);
    virtual void SendCommandMessage(int command, LPARAM argument);
    // Posts a command whose argument is a text the command owns until it runs.
    void PostTextCommand(int command, const CString& text);
    void ExecuteEditorCommand(int command, LPARAM argument);
    // The number of the registered messages.
    static UINT CommandMessage();
    static UINT SwitchPanelMessage();

    // --- panels ---
    void SwitchToPanel(int id) override;
    void DoPrimaryPage() override;
    // Shows the panel (through its factory) with the request's flags
    // (bit 0: its select tool stays off).
    virtual void ShowPanelById(int id, LPARAM request);
    // Drops every queued switch request.
    void DiscardPendingPanelSwitches();
    CEPanel* CurrentPanel() const { return currentPanel_; }

    // --- deferred refresh ---
    void UpdateControls(bool now) override;
    bool DelayUpdates() override { return updatesDelayed_; }
    void DelayUpdates(bool on) override;
    bool RefreshPending() const { return refreshPending_; }

    // --- the program's operations ---
    void LoadLanguageDlls(const CString& prefix) override;
    OVCallbacks* Callbacks() override { return nullptr; }
    void DoDemoLabelAccel(OVDialog*) override {}
    bool EnableHomeButton() override { return !onHomePage_; }
    bool EnablePrintButton() override { return true; }
    bool EnableSaveFile() override { return !onHomePage_; }
    bool EnableFirstLabelButton() override { return true; }
    bool OnHomePage() override { return onHomePage_; }
    bool LabelIsOpen() override { return !onHomePage_; }
    void LabelLayoutHasChanged() override {}
    void CreateNewLabel(int, bool) override {}
    void DoPrintWithCurrentSettings() override { PostCommandMessage(6, 0); }
    void GetAppNameAndVersion(CString& name, CString& version) override;
    // Keeps a copy of the command for the editor command (13) it posts.
    void PostEditorCommand(CProgramCommand& command) override;
    void DeleteSelectedObjects() override {}
    void OpenLabel(CString&) override {}
    void DoPrintButton() override;
    // Home: posted (0) or at once (1); forced or asking to save first.
    void DoHomeButton(int force, int immediate) override;
    void DoPreSleep() override {}
    void DoLanguageChange(const CString& language) override;
    bool ShowMoreOptionsButton() override { return true; }
    bool ShowImportButton() override { return true; }
    bool ShowPrintConfigLabelButton() override { return true; }
    int GetNumLabelButtonsOnMainMenu() override { return 0; }

    // The frame, size, label, set-up and tool popups and panels.
    void DoObjectFrame() override;
    void DoSizePosDialog() override;
    void DoLabelButton(int which, OVDialog* parent) override;
    bool DoPreferencesSetup(OVDialog* parent) override;
    bool DoMoreOptions(OVDialog* parent) override;
    void DoUserGroupSettings() override;

    // Unit and region of the printer applied to the settings at start.
    void ReadRegionAndUnits();
    int UnitOfMeasure() const { return unit_; }

protected:
    // Runs the refresh the requests asked for.
    virtual void RefreshEditorControls();
    // What the commands run. Commands that need the object dialogs'
    // panels and popups show the under-construction popup until they come.
    virtual void GotoHomePage(bool force, bool ask);
    virtual void StartNewLabel();
    virtual void StartNewText(int command, const CString& text);
    virtual void OpenTemplate(const CString& path);
    virtual void UnderConstruction();
    // Runs a program command by its type.
    virtual void RunProgramCommand(const CProgramCommand& command);
    virtual void StartupContinuation();

    afx_msg LRESULT OnEditorCommandMessage(WPARAM command, LPARAM argument);
    afx_msg LRESULT OnSwitchPanelMessage(WPARAM id, LPARAM request);
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    using PanelFactory = std::function<CEPanel*(CEDialog* container)>;
    void ShowPanel(int id, bool selector);
    PanelFactory FactoryOf(int id) const;

    std::unique_ptr<CWaitCursor> startupWait_;
    HINSTANCE bitmaps_ = nullptr;
    HINSTANCE language_ = nullptr;
    bool onHomePage_ = true;
    CEPanel* currentPanel_ = nullptr;
    bool refreshPending_ = false;
    UINT_PTR refreshTimer_ = 0;
    bool updatesDelayed_ = false;
    int deferredPanel_ = -1;
    int unit_ = 0;
    // The texts of posted commands until they have run, by the argument
    // their message carries.
    std::map<LPARAM, std::unique_ptr<CString>> postedTexts_;
    // The program commands handed over, by the argument of their posted
    // command.
    std::map<LPARAM, std::unique_ptr<CProgramCommand>> postedProgramCommands_;
};
