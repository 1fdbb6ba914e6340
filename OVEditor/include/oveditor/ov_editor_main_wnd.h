#pragma once
// OVEditorMainWnd: the main dialog of every editor program. Each program
// derives its own main window from it. It owns the five screen parts
// (controls container, tool panel, menu bar, status bar, label container),
// builds them and the printer's and label model's settings at start-up, keeps
// the editor-wide flags that the panels and popups read through its
// accessors, and declares the operations through which the libraries ask
// the running program to act. The libraries reach it as the application's
// main window:
//
//   auto* main = static_cast<OVEditorMainWnd*>(AfxGetApp()->m_pMainWnd);
//   if (RBControl* view = main->Renderbase()) view->GetVInterface()->...;
//
// Its behaviour is spread over several source files by subject
// (ov_editor_main_wnd_<subject>.cpp): start-up and the screen parts here,
// printer events, accelerators, supply checks, upgrades, input method and
// fonts, label housekeeping, the configuration label and the popups.
#include <memory>
#include <vector>

#include "app/carray.h"
#include "app/clist.h"
#include "app/cstring.h"
#include "app/cwait_cursor.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/clanguage_ini.h"
#include "ovcontrols/ov_main_wnd.h"
#include "oveditor/program_command.h"
#include "renderbase/document.h"

class CEThreeStateButton;
class HostJobPoster;
class OnLineDlg;
class OVCallbacks;
class VDrawObj;
class OVContainerControls;
class OVContainerLabel;
class OVDialog;
class OVMenuBar;
class OVPanelTools;
class OVStatusBar;
class OVThreeStateButton;
class PopupChineseIME;
namespace app {
class ActionWatcher;
}

// The editor commands (EditorCommand_t, EditorCommand) are the main window's.
class OVEditorMainWnd : public OVMainWnd, public OVEditorCommands {
    DECLARE_DYNAMIC(OVEditorMainWnd)
public:
    // `dialogId`: the program's own main-dialog template.
    explicit OVEditorMainWnd(UINT dialogId);
    // The screen parts are gone by now (OnDestroy deleted them).
    ~OVEditorMainWnd() override;

    BOOL OnInitDialog() override;

    // --- screen parts (null until made) ---
    OVContainerControls* Controls() const { return m_pControls; }
    OVContainerLabel* LabelArea() const { return m_pLabelArea; }
    OVStatusBar* StatusBar() const { return m_pStatusBar; }
    OVMenuBar* MenuBar() const { return m_pMenuBar; }
    OVPanelTools* ToolPanel() const { return m_pToolPanel; }
    // Delete the part (if any) and make a new one.
    void CreateMenuBar();
    void CreatePanelTools();
    void CreateContainerControls();
    // The menu bar's menu, print and home buttons; `user` is the main window.
    static void MenuBtnHandler(CEThreeStateButton* button, void* user);
    // The entry a translators' tool calls: the program's main window writes
    // its language-string dump (DoSecretLanguageStringCallback).
    static void SecretLanguageStringCallback();

    // --- editor-wide flags ---
    CLanguageIni* GetlanguageInfo() { return &m_LanguageInfo; }
    bool IMEActive() const { return m_bIMEActive; }
    bool IMEEnabled() const { return m_bIMEEnabled; }
    DWORD CurrentObjectColor() const { return m_CurrentObjectColor; }
    bool DisbaleControlUpdating() const { return m_bDisableControlUpdating; }
    void DisbaleControlUpdating(bool disable) { m_bDisableControlUpdating = disable; }
    bool CurLabelIsFromTemplate() const { return m_bCurLabelIsFromTemplate; }
    void CurLabelIsFromTemplate(bool fromTemplate) { m_bCurLabelIsFromTemplate = fromTemplate; }
    bool ZoomScrollButtonIsCurrentlyPressed() const { return m_bZoomScrollButtonPressed; }
    void ZoomScrollButtonIsCurrentlyPressed(bool pressed) { m_bZoomScrollButtonPressed = pressed; }
    bool TemplateIsDone() const { return m_bTemplateIsDone; }
    void TemplateIsDone(bool done) { m_bTemplateIsDone = done; }
    bool PutPlaceholderOnObjectScreen() const { return m_bPutPlaceholderOnObjectScreen; }
    void PutPlaceholderOnObjectScreen(bool put) { m_bPutPlaceholderOnObjectScreen = put; }
    bool DoingPrintPreview() const { return m_bDoingPrintPreview; }
    // Stores the flag and brings the screen parts up to date.
    void DoingPrintPreview(bool doing);
    // Stores the flag; returns the one it replaces, for the caller to restore.
    bool EnableControlPanelSwitchingOnSelection(bool enable);
    bool ControlPanelSwitchingOnSelection() const { return m_bEnableControlPanelSwitching; }
    // True while a printer error dialog or the interruption handling that a
    // printer event started is open.
    bool PrinterMessageOpen() const { return m_bPrinterMessageOpen; }
    void PrinterMessageOpen(bool open) { m_bPrinterMessageOpen = open; }
    // The file that the print server reads in the host-data connection kind.
    const CString& HostDataFile() const { return m_sHostDataFile; }
    OnLineDlg* HostJobDialog() const { return m_pOnLineDlg; }
    void HostJobDialog(OnLineDlg* dialog) { m_pOnLineDlg = dialog; }
    PopupChineseIME* ChineseIME() const { return m_pChineseIME; }
    CStringArray& ImportedFontFiles() { return m_asImportedFontFiles; }

    // An action on the label of the main window for as long as it lives:
    // what it changes undoes as one step, and as it ends Undo is offered or
    // not by the steps it leaves. Nothing without a label model.
    class LabelAction {
    public:
        LabelAction(OVEditorMainWnd& main, renderbase::Document::Action kind);
        ~LabelAction();
        LabelAction(const LabelAction&) = delete;
        LabelAction& operator=(const LabelAction&) = delete;

    private:
        OVEditorMainWnd& main_;
        renderbase::Document* document_;
    };
    // What the program does later in answer to the person's last action (a
    // command it posted): while the mark lives, what it changes on the
    // label belongs to that action's undo step.
    [[nodiscard]] LabelAction CarryOnLastAction();

    // Repaints the label panel while the print preview shows.
    void UpdatePreview();
    // The user is stepping through the undefined objects of a template.
    bool DoingNextObject();
    // Posts "OVEditorMainWndThreadMsg" with `code` to this window.
    void PostThreadMessageW(UINT code);
    static UINT SendCharMessage();
    static UINT IMEVisiblityChangeMessage();
    // Appends `count` help topics: ids, the header ids' texts, body ids.
    void AddHelpToArrays(const int* headerIds, const int* bodyIds, int count, CArray<int>& headers,
                         CStringArray& headerTexts, CArray<int>& bodies);
    void KillPrintJob() {}
    void RestoreLostRegistrySettingsSetting() {}
    // The system's default locale follows the current language's "Locale"
    // of "languages.ini"; the printer is told the language.
    static void SetSystemLocale();
    // The English strings of the boot-time upgrade in the current language.
    void CreateUpdateProgramStringsFile();
    // The free space of a folder's volume, "<KB> KB", or "Not Available"
    // when the folder does not exist.
    static CString GetAvailDiskSpace(const CString& folder);
    // Raises the first maintenance reminder that is due (cutter, printhead
    // cleaning, wiper) as a printer event to this window.
    void DoLifetimeChecks();
    // The label model's saved preferences and the text defaults again.
    void LoadSavedPreferences();
    // The fonts imported into the store join (and leave) the system's fonts;
    // with `process`, each one's size table is made instead.
    void InitializeImportedFonts(bool process);
    void ReleaseImportedFonts();
    // One folder's fonts ("<folder>\*.ttf"), as InitializeImportedFonts does.
    void AddExternalFonts(const CString& pattern, bool process);

    // --- pinyin input (Ctrl+Space) ---
    // Switches the input on or off; the label's text font follows.
    void ToggleIME();
    // Makes the pinyin popup when there is none yet; it lives as long as
    // this window.
    void InitIMEDialog();
    // The label model's text font for the input state: a font for Latin
    // text while it is off, one with the Chinese characters while it is on.
    void SetFontsBasedOnIMESetting();

    // --- operations of the control library's main window ---
    // Unless disabled, each screen part in turn.
    void UpdateControls(bool notify) override;
    BOOL InterceptIMEMessage(MSG* msg) override;
    // The label-view control of the label panel; null without a label container.
    RBControl* Renderbase() override;
    // This library's language library, then the control library's; the
    // programs add their own after calling this.
    void LoadLanguageDlls(const CString& prefix) override = 0;
    // The translation of a fixed category name; any other text unchanged.
    CString TranslateStringNotInFile(const CString& text) override;
    int HelpHeader() override { return m_nHelpHeader; }
    void HelpHeader(int stringId) override { m_nHelpHeader = stringId; }
    int HelpBody() override { return m_nHelpBody; }
    void HelpBody(int stringId) override { m_nHelpBody = stringId; }
    void DoHelp(OVDialog* dialog) override;
    void DoSameColorWarning() override;
    bool VerifyLabelMismatch(UINT flags, CWnd* parent, CString* text) override;
    UINT CompareLabelToSupply(UINT checks, int labelIndex, POSITION label) override;
    bool UpdateLabelAfterSupplyChange() override;
    void UpdateSupplyIndicators() override;
    void UpdatePrinterDataFromFirmwareToRegistry(bool updateOrientation, bool statusFlag) override;
    void StartPrintServer() override;
    float HandleSupplyChange(bool resize, float width, int useWidth, float length, int useLength) override;
    bool ProcessPrinterMessage(COrviaPrinter::AppMessage_t event) override;
    void HandlePrintJobInterruption() override;
    void HandlePeripheralCancel() override;
    // False on the home page whatever the label holds.
    bool LabelHasData() override;
    void ReloadAccelerators() override;
    void CurrentObjectColor(DWORD colour) override { m_CurrentObjectColor = colour; }

    // --- operations of the editor; defaults here, programs override ---
    virtual void DoCharMessage(UINT) {}
    virtual CString IMELanguage(bool active);
    virtual void DoMenuButton();
    virtual void DoConfigurationPrint(bool showProgress);
    // Fills the configuration text and its line count; returns the text.
    virtual CString GenerateConfigLabelText();
    // One section each of the configuration label.
    void AddPrinterInfo();
    void AddSensorValuesInfo();
    void AddPEBValuesInfo();
    void AddConnectivityInfo();
    const CString& ConfigLabelText() const { return m_sConfigLabelText; }
    int ConfigLabelLines() const { return m_nConfigLabelLines; }
    virtual void ZoomScrollVisible(bool visible);
    virtual void DoObjectFrame() {}
    virtual void DoSizePosDialog() {}
    virtual void DoTemplateDone() {}
    virtual void DoExternalUpgrade(OVDialog* parent);
    virtual void DoPeripheralUpgrade(OVDialog* parent);
    virtual void DoPrintPreview();
    virtual void UpdateCommandsList() {}
    virtual void DoPrimaryPage() {}
    virtual void SwitchToPanel(int) {}
    virtual bool UseSwitchToPanelForNextAndPrev() { return false; }
    virtual void SetToDefaultScreen() {}
    virtual void UpdateOnObjectSelected(int) {}
    virtual void DoNextObject() {}
    virtual bool MoveSizeVisible() { return false; }
    virtual void MoveSizeVisible(bool) {}
    virtual void MoveSizeOn(bool) {}
    virtual bool MoveSizeOn() { return false; }
    virtual void PreClearLabel() {}
    virtual bool EnableUndoButtonIfPossible() { return false; }
    virtual bool EnableMoveSizeButtonIfPossible() { return false; }
    virtual bool EnableDeleteButtonIfPossible() { return false; }
    virtual void LabelHasBeenLoadedForPrinting() {}
    virtual bool StatusBarCaptionIsAButton() { return false; }
    virtual void DoNewFile(OVDialog*) {}
    virtual bool DoOpenExportedFile(const CString&, OVDialog*) { return false; }
    virtual bool DoOpenFile(const CString&, OVDialog*) { return false; }
    virtual bool DoSaveFile(OVDialog*) { return false; }
    virtual bool DoDeleteFile(OVDialog*) { return false; }
    virtual void DoLabelButton(int, OVDialog*) {}
    virtual bool DoExportLabel(CWnd* parent);
    virtual void DoSystemInfo(OVDialog* parent);
    virtual bool DoPreferencesSetup(OVDialog*) { return false; }
    virtual bool DoMoreOptions(OVDialog*) { return false; }
    virtual bool ShowPreferencesSetup() { return true; }
    virtual void DoCopyAccel() {}
    virtual void DoCutAccel() {}
    virtual void DoPasteAccel() {}
    virtual void DoUndoAccel() {}
    virtual void DoSaveAccel();
    virtual void DoOpenAccel();
    virtual void DoUserGroupSettings() {}
    virtual bool VerifyQuickLabelMismatch(CWnd* parent, CString* text);
    virtual void EnableLButtonPreProcessing(bool) {}
    virtual bool AskToSaveChanges(OVDialog* parent, bool clearAfterwards);
    // The program's label-model callbacks object.
    virtual OVCallbacks* Callbacks() = 0;
    virtual void DoDemoLabelAccel(OVDialog* parent) = 0;
    virtual bool EnableHomeButton() = 0;
    virtual bool EnablePrintButton() = 0;
    virtual bool EnableSaveFile() = 0;
    virtual bool EnableFirstLabelButton() = 0;
    virtual bool OnHomePage() = 0;
    virtual bool LabelIsOpen() = 0;
    // A supply change altered the label.
    virtual void LabelLayoutHasChanged() = 0;
    virtual void CreateNewLabel(int labelKind, bool followUp) = 0;
    virtual void DoPrintWithCurrentSettings() = 0;
    virtual void GetAppNameAndVersion(CString& name, CString& version) = 0;
    virtual void PostEditorCommand(CProgramCommand& command) = 0;
    virtual void DeleteSelectedObjects() = 0;
    virtual void OpenLabel(CString& path) = 0;
    // Both have an empty body that overriding programs may call.
    virtual void DoPrintButton() = 0;
    virtual void DoHomeButton(int, int) = 0;
    virtual void DoGotoScreenAfterSupplyChangeSave() { DoHomeButton(0, 0); }
    // The printer is about to sleep.
    virtual void DoPreSleep() = 0;
    // The language change in its fixed order; programs call this body first.
    virtual void DoLanguageChange(const CString& language) = 0;
    // Whether the open label stays open over a language change.
    virtual bool LanguageChangeKeepsLabel() { return true; }
    virtual bool ShowMoreOptionsButton() = 0;
    virtual bool ShowImportButton() = 0;
    virtual bool ShowPrintConfigLabelButton() = 0;
    // 0 to 3.
    virtual int GetNumLabelButtonsOnMainMenu() = 0;
    virtual void SetupLabelButton(OVThreeStateButton&, int) {}
    virtual void ProcessImportedFont(const CString& path, OVDialog* parent);
    // Appends the library's twelve help topics.
    virtual void GetHelpArrays(CArray<int>& headers, CArray<int>& bodies, CStringArray& headerTexts);
    virtual void ClearCurrentLabel();

    // The accelerators' functions: each hands its key to the running
    // program's main window (nothing without one).
    static void PrintAccelCallback();
    static void NewFileAccelCallback();
    static void CopyAccelCallback();
    static void CutAccelCallback();
    static void PasteAccelCallback();
    static void SaveAccelCallback();
    static void OpenAccelCallback();
    static void UndoAccelCallback();
    static void HelpAccelCallback();
    static void DemoLabelCallback();
    static void ToggleIMECallback();

protected:
    // 0 inches, 1 millimetres: the label model's and so the panels' unit.
    void SetUnitOfMeasure(int unit);

    // Ctrl+P, N, C, X, V, S, O and the layout's undo key, F1, Ctrl+F12, and
    // Ctrl+Space where the system has the input method.
    virtual void InitAccelerators();

    // --- configuration label ---
    // Each appends a line: at the left edge, or indented as a detail.
    void AddConfigLabelHeader(const CString& text);
    void AddConfigLabelText(const CString& text);
    void AddConfigLabelDetail(const CString& text);
    // Puts the text into the label as one text object sized to fit its
    // lines into the printable square.
    void CreateConfigLabelTextObject();

    // --- upgrades from removable media ---
    // "<software>  /  <firmware>" now and on the media; false (offered
    // untouched) without a complete "version.ini" there.
    bool GetUpgradeVersions(CString& current, CString& offered);
    // Whether a boot-upgrade folder exists; its path into `folder` when given.
    bool ExternalUpgradeIsPresent(CString* folder);
    // The first safe-mode folder that exists; empty when none.
    CString GetSafeUpgradeDirectory();
    // Each copies or runs what it finds; false when a copy failed or the
    // installer could not be run, so the upgrade stops before the restart.
    bool DoSafeUpgrade();
    bool DoAppInstall();
    // Arms the boot-time upgrade: the marker takes its new name. False
    // when that failed.
    bool ArmBootUpgrade();
    virtual void DoSecretLanguageStringCallback() {}
    // Whether the reminder kept under `key` in "SystemSettings.ini" is due at
    // `counter`; a due reminder moves on to the next multiple of `interval`.
    bool NeedToDoReminder(DWORD counter, const CString& key, DWORD interval);

    afx_msg LRESULT OnThreadMsg(WPARAM code, LPARAM addOn);
    afx_msg LRESULT OnSendCharMessage(WPARAM character, LPARAM);
    afx_msg LRESULT OnIMEVisiblityChange(WPARAM visible, LPARAM);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    DECLARE_MESSAGE_MAP()

    // Switched on by InitAccelerators where the system has the input method.
    bool m_bIMEActive = false;
    bool m_bIMEEnabled = false;
    CString m_sFontNameWithoutIME;
    CString m_sFontNameWithIME;
    PopupChineseIME* m_pChineseIME = nullptr;
    CString m_sConfigLabelText;
    int m_nConfigLabelLines = 0;

private:
    // Made in the constructor, ended by OnInitDialog.
    std::unique_ptr<CWaitCursor> m_pWaitCursor;
    // Marks each piece of the person's input and each timer as an action on
    // the label model, from OnInitDialog on.
    std::unique_ptr<app::ActionWatcher> m_pActionMarks;
    bool m_bEnableControlPanelSwitching = true;
    bool m_bDisableControlUpdating = false;
    int m_nHelpHeader = 0;
    int m_nHelpBody = 0;
    bool m_bCurLabelIsFromTemplate = false;
    bool m_bZoomScrollButtonPressed = false;
    DWORD m_CurrentObjectColor = 0;
    CStringArray m_asImportedFontFiles;
    OnLineDlg* m_pOnLineDlg = nullptr;
    // A printer that takes host data itself runs no print server; its host
    // jobs still show, through this.
    std::unique_ptr<HostJobPoster> m_pHostJobPoster;
    bool m_bTemplateIsDone = false;
    bool m_bPutPlaceholderOnObjectScreen = true;
    bool m_bDoingPrintPreview = false;
    OVContainerControls* m_pControls = nullptr;
    OVPanelTools* m_pToolPanel = nullptr;
    OVMenuBar* m_pMenuBar = nullptr;
    OVStatusBar* m_pStatusBar = nullptr;
    OVContainerLabel* m_pLabelArea = nullptr;
    bool m_bPrinterMessageOpen = false;
    CLanguageIni m_LanguageInfo;
    CString m_sHostDataFile;
};
