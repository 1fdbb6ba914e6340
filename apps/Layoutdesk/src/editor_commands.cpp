// The editor commands: the two registered messages, posting and sending,
// and the dispatcher.
#include <algorithm>
#include <cmath>

#include "app/messages.h"
#include "hostlayer/ce_printer.h"
#include "layoutdesk/layoutdesk_dlg.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/popup_under_construction.h"
#include "ovdialogs/label_types.h"
#include "ovdialogs/new_label_settings.h"
#include "ovdialogs/panel_barcode.h"
#include "ovdialogs/panel_graphic.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/popup_quick_label.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/popup_print.h"
#include "oveditor/print_run.h"
#include "oveditor/rb_support.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/view_transform.h"
#include "renderbase/vinterface.h"

namespace {

// Commands whose argument is a CString (the others with a text take its
// characters).
bool TakesStringObject(int command) {
    return command == OVEditorCommands::START_NEW_TEXT_LABEL || command == OVEditorCommands::START_NEW_TEXT_OBJECT ||
           command == OVEditorCommands::EDIT_SELECTED_TEXT_OBJECT;
}

CString TextOf(int command, LPARAM argument) {
    if (!argument) return {};
    if (TakesStringObject(command)) return *reinterpret_cast<const CString*>(argument);
    return CString(reinterpret_cast<LPCTSTR>(argument));
}

// The home page's prompt is written in type at least this many pixels high
// (its em, some 13 pixels a line), as the screen's small captions are,
// where the label has the room.
constexpr double kReadablePromptEmPixels = 11;
// A prompt made larger keeps this share of its box's width spare: the
// screen's small type, after the caret, runs wider than the label measures
// it, and sizes are whole points.
constexpr double kPromptSpare = 1.2;

constexpr double kPointsPerInch = 72;
constexpr double kUnitsPerPoint = double(renderbase::kUnitsPerInch) / kPointsPerInch;

// The screen pixels a unit of the label takes as the view shows it now,
// measured along an inch: the view gives whole pixels.
double PixelsPerUnit(const VInterface& model) {
    POINT ends[2] = {{0, 0}, {renderbase::kUnitsPerInch, 0}};
    model.LogToDevice(ends, 2);
    return std::hypot(ends[1].x - ends[0].x, ends[1].y - ends[0].y) / renderbase::kUnitsPerInch;
}

// The prompt's box grown by `grow` for readable type, with the spare, on
// the label's top-left corner, and no larger than the printable area.
CRect ReadablePromptBox(const CRect& box, double grow) {
    const CRect area = RBSupport::GetPrintableLabelArea(false);
    const CSize larger(std::min(int(box.Width() * grow * kPromptSpare), area.Width()),
                       std::min(int(box.Height() * grow), area.Height()));
    return CRect(area.TopLeft(), larger);
}

// The home page's prompt, made as a new text is, in a box on the label's
// top-left corner. On a label the home page shows small, a new text's box
// would write it too small to read: it then takes a box as much larger as
// readable type needs, as far as the printable area reaches.
VDrawRichText* CreateHomePrompt(VInterface& model, const CString& prompt) {
    VDrawRichText* text = PanelText::CreateNewTextObject(prompt, CRect(), false, PanelText::Placing::kAsMade);
    if (!text) return nullptr;
    VInterfaceTextProperties& texts = *model.GetVInterfaceTextProperties();
    const double em = texts.GetTextFontSize(0, text) * kUnitsPerPoint * PixelsPerUnit(model);
    if (em <= 0 || em >= kReadablePromptEmPixels) return text;
    const CRect box = ReadablePromptBox(model.GetObjectBoundingRectWithPen(text, 1), kReadablePromptEmPixels / em);
    model.DeleteAllLabelObjects();
    text = PanelText::CreateNewTextObject(prompt, box, false, PanelText::Placing::kAsMade);
    if (!text) return nullptr;
    // Filling its box, it gives up the spare.
    const int spared = int(texts.GetTextFontSize(0, text) / kPromptSpare);
    if (spared > 0) texts.SetTextFontSize(0, text, spared, 0, 0, false);
    return text;
}

}  // namespace

void CLayoutdeskDlg::PostCommandMessage(int command, LPARAM argument) {
    PostMessage(CommandMessage(), WPARAM(command), argument);
}

void CLayoutdeskDlg::SendCommandMessage(int command, LPARAM argument) {
    SendMessage(CommandMessage(), WPARAM(command), argument);
}

void CLayoutdeskDlg::PostTextCommand(int command, const CString& text) {
    auto copy = std::make_unique<CString>(text);
    const LPARAM argument = TakesStringObject(command) ? reinterpret_cast<LPARAM>(copy.get())
                                                       : reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(*copy));
    postedTexts_[argument] = std::move(copy);
    PostCommandMessage(command, argument);
}

void CLayoutdeskDlg::PostEditorCommand(CProgramCommand& command) {
    auto copy = std::make_unique<CProgramCommand>(command);
    const LPARAM argument = reinterpret_cast<LPARAM>(copy.get());
    postedProgramCommands_[argument] = std::move(copy);
    PostCommandMessage(RUN_PROGRAM_COMMAND, argument);
}

namespace {

// Takes what a posted command owns out of its store; null when the
// argument is not one of them.
template <typename T>
std::unique_ptr<T> TakeOwned(std::map<LPARAM, std::unique_ptr<T>>& store, LPARAM argument) {
    auto it = argument ? store.find(argument) : store.end();
    if (it == store.end()) return nullptr;
    std::unique_ptr<T> owned = std::move(it->second);
    store.erase(it);
    return owned;
}

}  // namespace

LRESULT CLayoutdeskDlg::OnEditorCommandMessage(WPARAM command, LPARAM argument) {
    // A command is posted in answer to the person's action and is part of it.
    const auto mark = CarryOnLastAction();
    // A posted text or program command stays alive while its command runs
    // and goes with it.
    if (int(command) == RUN_PROGRAM_COMMAND) {
        if (std::unique_ptr<CProgramCommand> owned = TakeOwned(postedProgramCommands_, argument))
            RunProgramCommand(*owned);
        return 0;
    }
    std::unique_ptr<CString> owned = TakeOwned(postedTexts_, argument);
    ExecuteEditorCommand(int(command), argument);
    return 0;
}

void CLayoutdeskDlg::RunProgramCommand(const CProgramCommand& command) {
    switch (command.Command()) {
        case CProgramCommand::NO_COMMAND:
        case CProgramCommand::RUN_PROGRAM_NO_WAIT: break;
        case CProgramCommand::RUN_PROGRAM_WAIT:
            LaunchApp(command.CommandString(), command.DocTypeFileName(), true);
            break;
        case CProgramCommand::RUN_PROGRAM_CHAIN: ChainApp(command.CommandString(), command.DocTypeFileName()); break;
        case CProgramCommand::RUN_APPLICATION_COMMAND: {
            // The command string is the internal command's text, handed
            // over in the form that command takes.
            const CString text = command.CommandString();
            const int internal = command.InternalCommand();
            runningProgramCommand_ = &command;
            ExecuteEditorCommand(internal, TakesStringObject(internal)
                                               ? reinterpret_cast<LPARAM>(&text)
                                               : reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
            runningProgramCommand_ = nullptr;
            break;
        }
        case CProgramCommand::RUN_MORE_LABELS_SELECTOR: RunMoreLabelsSelector(); break;
        case CProgramCommand::RUN_TEMPLATE_SELECTOR: RunTemplateSelector(command.CommandString()); break;
        case CProgramCommand::PRINT_CONFIGURATION_LABEL: DoConfigurationPrint(true); break;
        default: UnderConstruction(); break;
    }
}

void CLayoutdeskDlg::ExecuteEditorCommand(int command, LPARAM argument) {
    switch (command) {
        case GOTO_HOME_PAGE: GotoHomePage(argument != 0, true); break;
        case GOTO_HOME_PAGE_IMMEDIATE: GotoHomePage(argument != 0, false); break;
        case OPEN_LABEL: DoOpenFile(TextOf(command, argument), nullptr); break;
        case OPEN_EXPORTED_LABEL: DoOpenExportedFile(TextOf(command, argument), nullptr); break;
        case SAVE_LABEL: DoSaveFile(nullptr); break;
        case PRINT_LABEL: PrintLabelCommand(); break;
        case PRINT_WITH_CURRENT_SETTINGS: RunCurrentSettingsPrint(); break;
        case START_NEW_LABEL: StartNewLabel(); break;
        case START_NEW_TEXT_LABEL:
        case START_NEW_TEXT_OBJECT:
        case START_NEW_TEXTSTRING_OBJECT:
        case EDIT_SELECTED_TEXT_OBJECT: StartNewText(command, TextOf(command, argument)); break;
        case OPEN_TEMPLATE: OpenTemplate(TextOf(command, argument)); break;
        case kStartupContinuation: StartupContinuation(); break;
        case RUN_QUICK_LABEL: RunQuickLabel(); break;
        case OPEN_BARCODE_POPUP_IF_EMPTY_BARCODE: OpenBarcodePopupIfEmpty(); break;
        case BROWSE_QUICK_LABEL: BrowseQuickLabel(); break;
        case OPEN_GRAPHICS_SELECTOR_IF_EMPTY_GRAPHICS: OpenGraphicsSelectorIfEmpty(); break;
        // SWITCH_TO_PANEL (panel switches travel as their own message),
        // OPEN_MORE_LABELS_SELECTOR and anything else: nothing.
        default: break;
    }
}

void CLayoutdeskDlg::OpenBarcodePopupIfEmpty() {
    // An empty barcode of a template asks for its data once selected.
    VInterface* model = GetEditorVInterface();
    auto* panel = Controls() ? dynamic_cast<PanelBarcode*>(Controls()->GetActivePanel()) : nullptr;
    if (!panel || !model || model->GetSelectionCount() != 1 ||
        model->GetSelectedObjectType() != CBarcodeData::kBarcodeObjectType || !model->IsSelectedBarcodeEmpty())
        return;
    panel->DoBarcodePopup();
}

void CLayoutdeskDlg::OpenGraphicsSelectorIfEmpty() {
    // An empty picture of a template asks for its picture once selected.
    VInterface* model = GetEditorVInterface();
    auto* panel = Controls() ? dynamic_cast<PanelGraphic*>(Controls()->GetActivePanel()) : nullptr;
    if (!panel || !model || model->GetSelectionCount() != 1 ||
        model->GetSelectedObjectType() != PanelGraphic::kPictureType || !model->IsSelectedGraphicEmpty())
        return;
    panel->DoGraphicsReplacement();
}

void CLayoutdeskDlg::RunMoreLabelsSelector() {
    PopupLabelTypes popup(this);
    popup.DoModal();
}

void CLayoutdeskDlg::UnderConstruction() {
    PopupUnderConstruction popup(nullptr);
    popup.DoModal();
}

void CLayoutdeskDlg::TurnHomeLabelAsTheNextLabel() {
    // The home page's label is the next one: turned as Size & Orientation
    // set new labels, or without a setting as the first supply reading
    // turns the empty label at start, along the printer's default text
    // direction. The label Home leaves behind lies as it was typed. Turned
    // alike at start and after Home, the home page shows one label and the
    // template categories offered for it stay the same.
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    const bool portrait = ovdialogs::NextLabelPortrait(*model);
    if ((model->IsLabelPrinterPortrait(0, nullptr) != FALSE) == portrait) return;
    model->SetPrinterOrient(portrait);
    model->SetLabelOrientation(portrait, 0, nullptr);
    model->OnPrinterChange(2, 1);
    model->RefreshView(0, 0);
    model->AdjustScrollSizes();
}

void CLayoutdeskDlg::GotoHomePage(bool force, bool ask) {
    bool go = force;
    if (!runner_.onHomePage && ask && AskToSaveChanges(nullptr, true)) go = true;
    if (!go) return;
    // The quick label's Back goes with the label, not with a question the
    // person answered Cancel.
    quickLabelReturn_ = false;
    VInterface* model = GetEditorVInterface();
    ResetLabelToSupply();
    TurnHomeLabelAsTheNextLabel();
    ZoomScrollVisible(false);
    MoveSizeOn(false);
    MoveSizeVisible(false);
    RBSupport::ZoomAll();
    const bool switching = EnableControlPanelSwitchingOnSelection(false);
    runner_.onHomePage = true;
    ShowPanel(kLauncherPanel, true);
    if (model) {
        PreClearLabel();
        model->DeleteAllLabelObjects();
        LoadSavedPreferences();
        // The placeholder text with its caret: what the user types goes in.
        CString prompt;
        prompt.LoadString(kHomePlaceholderText);
        prompt.Replace(u"\r\n", u"\n");  // the label's texts break lines at line feeds
        int size = 0, capsLock = 0;
        RBSupport::GetDefaultTextSettings(size, capsLock);
        if (capsLock) prompt.MakeUpper();
        const int id = model->GetNextFreeObjectId();
        runner_.homePlaceholder = CreateHomePrompt(*model, prompt);
        model->SetLabelTextFontNameFromObjectID(0, id, model->GetDefaultFontName(), nullptr);
        VInterfaceTextProperties* text = model->GetVInterfaceTextProperties();
        if (runner_.homePlaceholder) {
            text->SetTextAlignmentHorizontal(0, runner_.homePlaceholder, 0);
            // Not label content: drawn so that it, its outline and its caret
            // stay on the label at every size the home page shows it.
            text->SetTextPrompt(0, runner_.homePlaceholder, 1);
        }
        // Every label starts in the printer's colour, not in the one last
        // picked; on a spot-colour printer so do the objects added next.
        COLORREF ribbon = 0, printer = 0;
        model->GetRibbonAndPrinterColors(ribbon, printer);
        model->SetLabelRibbonColorForAllObjects(0, nullptr, printer, 1);
        if (model->IsPrinterSpotColor(nullptr)) CurrentObjectColor(printer);
        FitSelectedObject();
        UpdateControls(true);
        RBSupport::DeselectAllNoPanelSwitch();
        if (runner_.homePlaceholder) {
            // Before the placeholder's first letter, where it hides none.
            text->SetCaretPos(0, runner_.homePlaceholder, 0);
            text->ShowCaret(0, runner_.homePlaceholder, 1);
        }
    }
    EnableControlPanelSwitchingOnSelection(switching);
}

void CLayoutdeskDlg::LeaveHomePage() {
    ClearCurrentLabel();
    // Until the label is cleared for us, the home page's prompt goes here.
    if (runner_.homePlaceholder) {
        PreClearLabel();
        if (VInterface* model = GetEditorVInterface()) model->DeleteAllLabelObjects();
    }
    runner_.onHomePage = false;
    ZoomScrollVisible(true);
}

void CLayoutdeskDlg::ShowObjectPanel() {
    if (auto* panel = dynamic_cast<PanelObject*>(runner_.currentPanel); panel && Controls() &&
                                                                  Controls()->GetActivePanelID() == kObjectPanel)
        panel->TogglePlaceholderOnObjectScreen(LastTouchPoint());
    else
        ShowPanel(kObjectPanel, true);
}

void CLayoutdeskDlg::StartNewLabel() {
    if (!AskToSaveChanges(nullptr, true)) return;
    LeaveHomePage();
    ShowObjectPanel();
    if (VInterface* model = GetEditorVInterface()) model->SetModifiedFlag(0);
}

void CLayoutdeskDlg::StartNewTextLabel(const CString& text) {
    if (!runner_.onHomePage) {
        StartNewTextObject(text, true);
        return;
    }
    LeaveHomePage();
    // The label starts empty: the text typed is its first step.
    if (VInterface* model = GetEditorVInterface()) model->UndoReset();
    PanelText::CreateNewTextObject(text, CRect(), true);
    ShowNewText();
}

void CLayoutdeskDlg::StartNewText(int command, const CString& text) {
    switch (command) {
        case START_NEW_TEXT_LABEL: StartNewTextLabel(text); break;
        case START_NEW_TEXT_OBJECT:
        case START_NEW_TEXTSTRING_OBJECT: StartNewTextObject(text, command == START_NEW_TEXT_OBJECT); break;
        case EDIT_SELECTED_TEXT_OBJECT:
            PanelText::AppendToSelectedTextObject(text);
            DiscardPendingPanelSwitches();
            ShowPanel(kTextPanel, true);
            break;
        default: break;
    }
}

void CLayoutdeskDlg::StartNewTextObject(const CString& text, bool typing) {
    VInterface* model = GetEditorVInterface();
    if (typing && model && RBSupport::TextIsOpenForEditing()) {
        VDrawObj* object = model->GetSelectedObjects();
        for (char16_t c : text.Str()) model->SendChar(object, c);
        return;
    }
    if (PanelText::CreateNewTextObject(text, PanelObject::GetNextObjectRectStatic(), true)) ShowNewText();
}

void CLayoutdeskDlg::ShowNewText() {
    DiscardPendingPanelSwitches();
    VInterface* model = GetEditorVInterface();
    if (model && model->IsPrinterSpotColor(nullptr)) model->SetCurrentDrawingColor(CurrentObjectColor(), 0, 0);
    PutPlaceholderOnObjectScreen(false);
    ShowPanel(kTextPanel, true);
}

void CLayoutdeskDlg::RunQuickLabel() {
    if (!AskToSaveChanges(nullptr, true)) return;
    // The launcher entry that started the quick labels names them; the
    // return button's command names nothing and the keypad keeps the last.
    const CProgramCommand none;
    const CProgramCommand& command = runningProgramCommand_ ? *runningProgramCommand_ : none;
    PopupQuickLabel popup(command.AppDir(), command.DocTypeFileName(), this);
    if (popup.DoModal() == IDOK) quickLabelReturn_ = true;
}

void CLayoutdeskDlg::PrintLabelCommand() {
    VInterface* model = GetEditorVInterface();
    if (!model || model->GetLabelObjectCount() == 0) return;
    PopupPrint popup(this);
    if (popup.DoModal() == IDOK) RunCurrentSettingsPrint();
}

void CLayoutdeskDlg::RemovePlaceholder() {
    PutPlaceholderOnObjectScreen(false);
    if (auto* panel = dynamic_cast<PanelObject*>(runner_.currentPanel)) panel->DeleteCurrentPlaceholder(true);
    RBSupport::DeselectAllNoPanelSwitch();
}

void CLayoutdeskDlg::RunCurrentSettingsPrint() {
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    model->DeselectAll();
    RemovePlaceholder();
    const bool switching = EnableControlPanelSwitchingOnSelection(false);
    {
        PrintRun job(*model, this, PrintRun::kSettingsOffsets);
        const bool interrupted = job.Print();
        CEPrinter* printer = GetCEPrinterObject();
        if (interrupted && !(printer && printer->PrinterHasPrintQueue())) HandlePrintJobInterruption();
    }
    EnableControlPanelSwitchingOnSelection(switching);
    // The print took the selection away: the panels follow it, as they do
    // when the person deselects, unless they did not follow before.
    if (switching) SetToDefaultScreen();
    RemovePlaceholder();
    UpdateSupplyIndicators();
}
