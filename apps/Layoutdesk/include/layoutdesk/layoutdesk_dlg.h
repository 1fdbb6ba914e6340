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

#include "app/crect.h"
#include "app/cstring.h"
#include "app/cwait_cursor.h"
#include "layoutdesk/rb_callbacks.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/program_command.h"

class CEPanel;
class CModelessQuickLabelReturnButton;
class VDrawObj;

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
    static constexpr int kGraphicPanel = 7081;
    static constexpr int kBarcodePanel = 7135;
    static constexpr int kNextObjectPanel = 7214;
    static constexpr int kAlignmentPanel = 7218;
    static constexpr int kHotShapePanel = 7291;
    static constexpr int kNextObjectRequest = 29999;
    // The home page's prompt in its placeholder text.
    static constexpr UINT kHomePlaceholderText = 134;
    // The names of the label model's clipboard formats.
    static constexpr UINT kClipboardObjectsName = 133;
    static constexpr UINT kClipboardLabelName = 136;
    // "%s Editor", with the printer's id.
    static constexpr UINT kEditorNameFormat = 135;
    static constexpr UINT kIconId = 128;

    CLayoutdeskDlg();
    ~CLayoutdeskDlg() override;

    BOOL OnInitDialog() override;

    // --- editor commands ---
    // The editor commands (EditorCommand_t) and this program's own one after
    // them: the start-up work left for once the first screen shows.
    static constexpr int kStartupContinuation = OPEN_TEMPLATE + 1;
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
    CEPanel* CurrentPanel() const { return runner_.currentPanel; }
    // Previous and next of the current navigation panel: the neighbours of
    // the active panel in the ring of panels for the selection.
    void UpdateNavButtons();
    // One panel stands in the container at a time, so previous, next and
    // More Options go through SwitchToPanel with the ring's neighbours.
    bool UseSwitchToPanelForNextAndPrev() override { return true; }
    // The object panel is the active control panel (the next-object panel
    // while the user steps through a template's empty objects).
    bool ObjectPanelIsActive();
    // The object panel, or the next-object panel while stepping through a
    // template: at once, or through a switch request.
    void ShowDefaultPanel(bool direct);
    // The panel the next deferred refresh switches to.
    void SetPanelForNextRefresh(int id) { deferredPanel_ = id; }
    void SetToDefaultScreen() override;
    // The home page's label types changed: its buttons and the stored slots
    // follow.
    void UpdateCommandsList() override;
    void UpdateOnObjectSelected(int type) override;
    void DoNextObject() override;
    void DoTemplateDone() override;
    void PreClearLabel() override;
    void ClearCurrentLabel() override;

    // --- the label model's callbacks and the selected object's fit ---
    OVCallbacks* Callbacks() override { return &callbacks_; }
    void EnableLButtonPreProcessing(bool on) override;
    CPoint LastTouchPoint() const { return callbacks_.LastTouchPoint(); }
    // Keeps the selected object inside the printable part of the label and
    // in sight; the frame of a label of free length follows the objects.
    void FitSelectedObject();
    // The selected text, as typed, kept in the free room where it starts:
    // past it, it shrinks as at the label's edge. It grows over no object.
    void FitTypedText();
    virtual void ZoomToSelectedObjectIfHidden();
    void FollowObjectsWithLabelFrame();
    void LabelHasBeenLoadedForPrinting() override;

    // --- keys ---
    // Typed characters, and the text an input method composed, go to the
    // label; Tab steps through the objects.
    bool InterceptCharMsg(MSG* msg) override;
    BOOL InterceptIMEMessage(MSG* msg) override;
    void DoCharMessage(UINT ch) override;

    // --- deferred refresh ---
    void UpdateControls(bool now) override;
    bool DelayUpdates() override { return updatesDelayed_; }
    void DelayUpdates(bool on) override;
    bool RefreshPending() const { return refreshPending_; }
    bool QuickLabelReturnShown() const { return quickLabelReturn_; }
    CModelessQuickLabelReturnButton* QuickLabelReturn() const { return quickLabelReturnWindow_.get(); }

    // --- the program's operations ---
    void LoadLanguageDlls(const CString& prefix) override;
    void DoDemoLabelAccel(OVDialog* parent) override;
    void DoCopyAccel() override;
    void DoCutAccel() override;
    void DoPasteAccel() override;
    void DoUndoAccel() override;
    void DoSaveAccel() override;
    void DoOpenAccel() override;
    bool EnableHomeButton() override { return !runner_.onHomePage && !DoingPrintPreview(); }
    // A label with something to print (or to cut, where the printer cuts),
    // away from the home page and the print preview.
    bool EnablePrintButton() override;
    bool EnableSaveFile() override { return !runner_.onHomePage; }
    bool EnableFirstLabelButton() override { return true; }
    bool OnHomePage() override { return runner_.onHomePage; }
    bool LabelIsOpen() override { return !runner_.onHomePage; }
    // A supply change altered the label: the home page is made again, a
    // label takes the supply.
    void LabelLayoutHasChanged() override;
    // The base's supply change; where new labels keep a fixed length or the
    // supply's own size, the supply's values are kept for the next new label.
    float DoSupplyChange(bool force, bool keepOrientation, float width, int useWidth, float length, int useLength,
                         bool warnSameColour) override;
    // An empty label fitted to the installed supply; `mode` is the label
    // model's kind of label.
    void CreateNewLabel(int mode, bool showObjectPanel) override;
    void DoPrintWithCurrentSettings() override { PostCommandMessage(PRINT_WITH_CURRENT_SETTINGS, 0); }
    void GetAppNameAndVersion(CString& name, CString& version) override;
    // Writes every installed language's help texts to the memory card's
    // language dump, then shows the editor in English.
    void DoSecretLanguageStringCallback() override;
    // Keeps a copy of the command for the editor command (13) it posts.
    void PostEditorCommand(CProgramCommand& command) override;
    void DeleteSelectedObjects() override;
    void OpenLabel(CString& path) override { OpenLabelFile(path); }
    bool DoOpenFile(const CString& path, OVDialog* parent) override;
    bool DoOpenExportedFile(const CString& path, OVDialog* parent) override;
    void DoNewFile(OVDialog*) override { PostCommandMessage(START_NEW_LABEL, 0); }
    bool DoSaveFile(OVDialog* parent) override;
    bool DoDeleteFile(OVDialog* parent) override;
    // Opens the label file; false when the label model could not.
    bool OpenLabelFile(const CString& path);
    void DoPrintButton() override;
    // Home: posted (0) or at once (1); forced or asking to save first.
    void DoHomeButton(int force, int immediate) override;
    // Before the printer sleeps the editor goes home at once.
    void DoPreSleep() override { DoHomeButton(true, true); }
    void DoLanguageChange(const CString& language) override;
    // Disabled and enabled with the quick-label return window, which floats
    // above this window's fader and so dims with its own.
    using OVEditorMainWnd::Enabled;
    void Enabled(bool enable) override;
    // The language change rebuilds the home page in the new language.
    bool LanguageChangeKeepsLabel() override { return false; }
    bool ShowMoreOptionsButton() override { return true; }
    bool ShowImportButton() override { return true; }
    bool ShowPrintConfigLabelButton() override { return true; }
    // Label size, label frame and templates.
    int GetNumLabelButtonsOnMainMenu() override { return 3; }
    // The framework's help topics, then the editor's, then those of the XY
    // cutter where the printer has one.
    void GetHelpArrays(CArray<int>& headers, CArray<int>& bodies, CStringArray& headerTexts) override;
    // The handles round the selection are offered for every object: the
    // tool panel's Size and the alignment panel's size/rotate box stay
    // enabled while one object is selected.
    bool EnableMoveSizeButtonIfPossible() override { return true; }
    // The tool panel's Delete and Undo are the editor's way (and its help's)
    // to take a selected object away and to bring it back: offered whenever
    // the panel's own conditions hold.
    bool EnableDeleteButtonIfPossible() override { return true; }
    bool EnableUndoButtonIfPossible() override { return true; }
    bool MoveSizeVisible() override;
    void MoveSizeVisible(bool visible) override;
    bool MoveSizeOn() override;
    void MoveSizeOn(bool on) override;

    // The frame, size, label, set-up and tool popups and panels.
    void DoObjectFrame() override;
    void DoSizePosDialog() override;
    void DoLabelButton(int which, OVDialog* parent) override;
    bool DoPreferencesSetup(OVDialog* parent) override;
    bool DoMoreOptions(OVDialog* parent) override;
    void DoUserGroupSettings() override;

    // Unit and region of the printer applied to the settings at start.
    void ReadRegionAndUnits();
    // A waiting store upgrade: the region its base names is taken, then the
    // store is copied from the USB drive or the memory card. True only when
    // everything was copied, so that the printer restarts into it.
    bool DoStoreUpgrade();
    int UnitOfMeasure() const { return unit_; }

protected:
    // Runs the refresh the requests asked for.
    virtual void RefreshEditorControls();
    // What the commands run. Commands that need the object dialogs'
    // panels and popups show the under-construction popup until they come.
    virtual void GotoHomePage(bool force, bool ask);
    virtual void StartNewLabel();
    virtual void StartNewText(int command, const CString& text);
    void LeaveHomePage();
    // The object panel, or a placeholder where the user last touched when
    // it shows already.
    void ShowObjectPanel();
    // Typing on the home page starts a label with the text; elsewhere the
    // text goes into a new or the open text object.
    void StartNewTextLabel(const CString& text);
    void StartNewTextObject(const CString& text, bool typing);
    // The text panel for the text just made.
    void ShowNewText();
    // The print popup, then printing when it ends with OK.
    virtual void PrintLabelCommand();
    // The quick-label keypad for the label type that asked for it.
    virtual void RunQuickLabel();
    // The quick labels' thumbnails.
    virtual void BrowseQuickLabel();
    // The templates of a category that suit the supply; "Invalid Supply"
    // when none does.
    virtual void RunTemplateSelector(const CString& category);
    // The empty label takes the size and orientation of the supply.
    void ResetLabelToSupply();
    // Prints the print list at the settings' offsets.
    virtual void RunCurrentSettingsPrint();
    void RemovePlaceholder();
    // Typed text: on the home page it starts a label, elsewhere it goes
    // into the text being edited or a new text object.
    bool HandleTypedText(const CString& text);
    // Tab: the next object the user may select, round the label.
    void SelectNextObject();
    virtual void OpenTemplate(const CString& path);
    // The barcode data popup for the one selected barcode while it has no
    // data and the barcode panel shows.
    virtual void OpenBarcodePopupIfEmpty();
    virtual void OpenGraphicsSelectorIfEmpty();
    // More Label Types: the popup hands the chosen label type back.
    virtual void RunMoreLabelsSelector();
    virtual void UnderConstruction();
    // Runs a program command by its type.
    virtual void RunProgramCommand(const CProgramCommand& command);
    virtual void StartupContinuation();
    // Opens the label that the start-up file names, when it exists.
    void OpenStartupLabel();

    afx_msg LRESULT OnEditorCommandMessage(WPARAM command, LPARAM argument);
    afx_msg LRESULT OnSwitchPanelMessage(WPARAM id, LPARAM request);
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    using PanelFactory = std::function<CEPanel*(CEDialog* container)>;
    void ShowPanel(int id, bool selector);
    // Deletes the panel shown last, whose container has gone.
    void DeleteCurrentPanel();
    // Turns the home page's label as the next new label lies: as set for
    // new labels, else along the printer's default text direction, as the
    // supply change turns an empty label.
    void TurnHomeLabelAsTheNextLabel();
    PanelFactory FactoryOf(int id) const;
    // The language libraries of the dialog library and of the program (the
    // program's, held by its application object).
    static void LoadOwnLanguageDlls(const CString& prefix);

    std::unique_ptr<CWaitCursor> startupWait_;
    HINSTANCE bitmaps_ = nullptr;
    // What the editor commands run on: the panel the control container
    // shows, whether the home page is up, and the home page's placeholder
    // text.
    struct EditorCommandRunner {
        CEPanel* currentPanel = nullptr;
        bool onHomePage = true;
        VDrawObj* homePlaceholder = nullptr;
    };
    EditorCommandRunner runner_;
    bool refreshPending_ = false;
    UINT_PTR refreshTimer_ = 0;
    bool updatesDelayed_ = false;
    int deferredPanel_ = -1;
    RBCallbacks callbacks_;
    // Off while the program selects an object itself, so that selecting an
    // empty template object does not open its popup.
    bool autoPopup_ = true;
    bool fitting_ = false;
    bool layoutChanging_ = false;
    // The program command whose internal command runs, null otherwise.
    const CProgramCommand* runningProgramCommand_ = nullptr;
    // A quick label is open: its return window shows.
    bool quickLabelReturn_ = false;
    std::unique_ptr<CModelessQuickLabelReturnButton> quickLabelReturnWindow_;
    CRect lastObjectBounds_;
    int unit_ = 0;
    // The texts of posted commands until they have run, by the argument
    // their message carries.
    std::map<LPARAM, std::unique_ptr<CString>> postedTexts_;
    // The program commands handed over, by the argument of their posted
    // command.
    std::map<LPARAM, std::unique_ptr<CProgramCommand>> postedProgramCommands_;
};
