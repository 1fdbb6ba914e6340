// What the editor framework asks of the program: the screen after a
// selection or a print, stepping through objects, opening label files, the
// label model's callbacks, and the keys typed on the home page and while
// editing.
#include <cwctype>
#include <iterator>

#include "app/cstring.h"
#include "app/input_context.h"
#include "app/messages.h"
#include "hostlayer/ce_file.h"
#include "hostlayer/ce_printer.h"
#include "layoutdesk/layoutdesk_dlg.h"
#include "layoutdesk/panel_launcher.h"
#include "ovdialogs/label_types.h"
#include "ovcontrols/doc_type_file.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/panel_text.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/file_popups.h"
#include "oveditor/ov_callbacks.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/ov_status_bar.h"
#include "oveditor/rb_support.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/vinterface.h"
#include "widgetset/ce_control.h"

namespace {


constexpr int kPictureType = 115;
constexpr int kTextType = 117;
constexpr int kBarcodeType = 118;
constexpr int kExportedType = 135;


bool Printable(UINT ch) { return std::iswprint(wint_t(ch)) || std::iswspace(wint_t(ch)); }

}  // namespace

// --- panels after a selection ---

bool CLayoutdeskDlg::ObjectPanelIsActive() {
    const int active = Controls() ? Controls()->GetActivePanelID() : -1;
    return active == kObjectPanel || (active == kNextObjectPanel && DoingNextObject());
}

void CLayoutdeskDlg::ShowDefaultPanel(bool direct) {
    DiscardPendingPanelSwitches();
    const int panel = DoingNextObject() ? kNextObjectPanel : kObjectPanel;
    if (direct)
        ShowPanelById(panel, 0);
    else
        SwitchToPanel(panel);
    UpdateControls(true);
}

void CLayoutdeskDlg::SetToDefaultScreen() {
    if (!EnableControlPanelSwitchingOnSelection(true)) return;
    VInterface* model = GetEditorVInterface();
    const bool placeholderWanted = !model || model->GetLabelObjectCount() == 0;
    const bool objectPanelShown =
        !DoingNextObject() && Controls() && Controls()->GetActivePanelID() == kObjectPanel;
    ShowDefaultPanel(false);
    // The object panel already shown takes a switch to itself as a touch on
    // bare label and puts a placeholder at the last touch, over whatever lies
    // there (after a print, the label's own text): it stays as it is.
    if (objectPanelShown && !placeholderWanted) DiscardPendingPanelSwitches();
    PutPlaceholderOnObjectScreen(placeholderWanted);
}

void CLayoutdeskDlg::UpdateCommandsList() {
    if (auto* launcher = dynamic_cast<PanelLauncher*>(runner_.currentPanel);
        launcher && Controls() && Controls()->GetActivePanelID() == kLauncherPanel)
        launcher->SetupLauncherButtons();
    PopupLabelTypes::SaveCommands();
}

void CLayoutdeskDlg::UpdateOnObjectSelected(int type) {
    if (type == -1 && LabelArea()) LabelArea()->MoveSizeVisible(false);
    if (!ControlPanelSwitchingOnSelection()) return;
    if (runner_.onHomePage) {
        // A touch on the home page starts a label.
        const bool switching = EnableControlPanelSwitchingOnSelection(false);
        PostCommandMessage(START_NEW_LABEL, 0);
        EnableControlPanelSwitchingOnSelection(switching);
        return;
    }
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    model->DeleteEmptyTextObjects(1);
    // An empty object of a template opens its popup once selected.
    const auto openIfEmpty = [&](int command) {
        VDrawObj* object = model->GetSelectedObjects();
        if (!object || !autoPopup_ || !CurLabelIsFromTemplate() || !model->ObjIsUndefined(object)) return;
        updatesDelayed_ = false;
        UpdateControls(true);
        PostCommandMessage(command, 0);
    };
    switch (type) {
        case kTextType: SetPanelForNextRefresh(kTextPanel); break;
        case kPictureType:
            SetPanelForNextRefresh(kGraphicPanel);
            openIfEmpty(OPEN_GRAPHICS_SELECTOR_IF_EMPTY_GRAPHICS);
            break;
        case kBarcodeType:
            SetPanelForNextRefresh(kBarcodePanel);
            openIfEmpty(OPEN_BARCODE_POPUP_IF_EMPTY_BARCODE);
            break;
        case kExportedType: SetPanelForNextRefresh(kAlignmentPanel); break;
        default:
            if (CurLabelIsFromTemplate() && !DoingNextObject() && !TemplateIsDone())
                DoTemplateDone();
            else if (RBSupport::ObjectIsHotShape())
                SetPanelForNextRefresh(kHotShapePanel);
            else
                ShowDefaultPanel(false);
            break;
    }
}

void CLayoutdeskDlg::DoNextObject() {
    RBSupport::DeselectAllNoPanelSwitch();
    if (VDrawObj* object = RBSupport::ZoomToNextUndefinedObject()) {
        ZoomScrollVisible(true);
        const bool popup = autoPopup_;
        autoPopup_ = false;
        if (VInterface* model = GetEditorVInterface()) model->Select(object, 1, 0, 1);
        autoPopup_ = popup;
    }
    UpdateControls(true);
    CEControl::PostResetFocusToTopmostDialog();
}

void CLayoutdeskDlg::DoTemplateDone() {
    TemplateIsDone(true);
    ZoomScrollVisible(true);
    MoveSizeVisible(false);
    if (VInterface* model = GetEditorVInterface()) model->DeselectAll();
    RBSupport::ZoomAll();
    UpdateControls(false);
    ShowDefaultPanel(false);
}

void CLayoutdeskDlg::PreClearLabel() {
    if (runner_.homePlaceholder)
        if (VInterface* model = GetEditorVInterface())
            model->GetVInterfaceTextProperties()->ShowCaret(0, runner_.homePlaceholder, 0);
    runner_.homePlaceholder = nullptr;
}

void CLayoutdeskDlg::ClearCurrentLabel() {
    OVEditorMainWnd::ClearCurrentLabel();
    if (!runner_.onHomePage) quickLabelReturn_ = false;
}

void CLayoutdeskDlg::LabelHasBeenLoadedForPrinting() {
    if (!RBSupport::SupplyIsDieCut()) FollowObjectsWithLabelFrame();
}

void CLayoutdeskDlg::EnableLButtonPreProcessing(bool on) {
    RBCallbacks::EnableLButtonPreProcessing(GetEditorVInterface(), on);
}

// --- label files ---

bool CLayoutdeskDlg::OpenLabelFile(const CString& path) {
    VInterface* model = GetEditorVInterface();
    if (!model) return false;
    ClearCurrentLabel();
    runner_.onHomePage = false;
    ZoomScrollVisible(true);
    bool opened = false;
    {
        const bool switching = EnableControlPanelSwitchingOnSelection(false);
        CWaitCursor busy;
        const CString docType = CDocTypeFile::GetDocTypeFileFromLabelOrDir(path);
        if (!docType.IsEmpty()) model->SetDocTypePath(docType);
        opened = model->CreateLabel(path, 1, 0, 0, 0, 1) != FALSE;
        model->SetGridVisible(0);
        DoSupplyChange(true, false, 0.0f, 0, 0.0f, 0, true);
        model->UpdateLabelToPrinter();
        // Fitted to the installed supply, the label is still the one its
        // file holds: leaving it asks nothing until the person changes it.
        if (opened) model->SetModifiedFlag(0);
        EnableControlPanelSwitchingOnSelection(switching);
    }
    DiscardPendingPanelSwitches();
    PutPlaceholderOnObjectScreen(false);
    ShowObjectPanel();
    RemovePlaceholder();
    RBSupport::ZoomAll();
    UpdateControls(true);
    // The label model says why the file would not open.
    if (!opened) OVErrorMsgDlg::ShowFileError(this, app::FromUtf8(model->GetLastFileError().message));
    return opened;
}

namespace {

// Runs a file popup over the popup that asked, or over the main window;
// true when it ended with OK.
template <typename Popup, typename... Args>
bool RunFilePopup(CWnd& main, OVDialog* parent, Args... args) {
    Popup popup(args..., parent ? static_cast<CWnd*>(parent) : &main);
    return popup.DoModal() == IDOK;
}

}  // namespace

bool CLayoutdeskDlg::DoOpenFile(const CString& path, OVDialog* parent) {
    if (!AskToSaveChanges(parent, false)) return false;
    // Without a path the open-file popup chooses.
    const bool opened = path.IsEmpty() ? RunFilePopup<PopupOpenFile>(*this, parent, true) : OpenLabelFile(path);
    RemovePlaceholder();
    UpdateControls(false);
    return opened;
}

bool CLayoutdeskDlg::DoSaveFile(OVDialog* parent) {
    const bool saved = PopupSaveFile::SaveCurrentLabel(parent ? static_cast<CWnd*>(parent) : this);
    RemovePlaceholder();
    UpdateControls(false);
    return saved;
}

bool CLayoutdeskDlg::DoDeleteFile(OVDialog* parent) {
    const bool deleted = RunFilePopup<PopupDeleteFile>(*this, parent);
    RemovePlaceholder();
    UpdateControls(false);
    return deleted;
}

void CLayoutdeskDlg::DoDemoLabelAccel(OVDialog* parent) {
    if (!AskToSaveChanges(parent, false)) return;
    RunFilePopup<PopupOpenDemoFile>(*this, nullptr);
    UpdateControls(false);
}

// --- the label area and the supply ---

bool CLayoutdeskDlg::EnablePrintButton() {
    VInterface* model = GetEditorVInterface();
    if (!model || runner_.onHomePage || DoingPrintPreview() || model->GetLabelObjectCount() == 0) return false;
    return (model->AreCutObjectsAllowed() && model->DoesLabelHaveCutObjects(0, nullptr)) ||
           model->DoesLabelHavePrintObjects(0, nullptr);
}

void CLayoutdeskDlg::LabelLayoutHasChanged() {
    if (layoutChanging_) return;
    layoutChanging_ = true;
    if (runner_.onHomePage) {
        DoHomeButton(true, false);
    } else {
        DoSupplyChange(true, false, 0.0f, 0, 0.0f, 0, true);
        RBSupport::ZoomAll();
    }
    UpdateControls(true);
    layoutChanging_ = false;
}

void CLayoutdeskDlg::DeleteSelectedObjects() {
    // The object panel's own deletion takes its placeholder too.
    auto* objectPanel = ObjectPanelIsActive() ? dynamic_cast<PanelObject*>(runner_.currentPanel) : nullptr;
    if (objectPanel)
        objectPanel->DeleteSelectedObjects();
    else
        RBSupport::DeleteSelectedObjects(!CurLabelIsFromTemplate());
}

bool CLayoutdeskDlg::MoveSizeVisible() { return LabelArea() && LabelArea()->MoveSizeVisible(); }

void CLayoutdeskDlg::MoveSizeVisible(bool visible) {
    if (LabelArea()) LabelArea()->MoveSizeVisible(visible);
    if (ToolPanel()) ToolPanel()->UpdateControls(false);
}

bool CLayoutdeskDlg::MoveSizeOn() { return LabelArea() && LabelArea()->MoveSizeOn(); }

void CLayoutdeskDlg::MoveSizeOn(bool on) {
    if (LabelArea()) LabelArea()->MoveSizeOn(on);
    if (ToolPanel()) ToolPanel()->UpdateControls(false);
}

// --- help ---

void CLayoutdeskDlg::GetHelpArrays(CArray<int>& headers, CArray<int>& bodies, CStringArray& headerTexts) {
    OVEditorMainWnd::GetHelpArrays(headers, bodies, headerTexts);
    // Headers 129 and 130 are the program's, 9222 to 9227 the framework's,
    // the others the object dialogs'.
    static constexpr int kHeaders[] = {129,  7049, 7053, 7029, 7019, 7059, 9222, 9224, 9226, 7061, 7063,
                                       7065, 7067, 7069, 7075, 7077, 7079, 7071, 7081, 7083, 7047, 7085};
    static constexpr int kBodies[] = {130,  7050, 7054, 7030, 7020, 7060, 9223, 9225, 9227, 7062, 7064,
                                      7066, 7068, 7070, 7076, 7078, 7080, 7072, 7082, 7084, 7046, 7086};
    AddHelpToArrays(kHeaders, kBodies, int(std::size(kHeaders)), headers, headerTexts, bodies);
    static constexpr int kCutterHeaders[] = {7299, 7023};
    static constexpr int kCutterBodies[] = {7300, 7022};
    if (CEPrinter* printer = GetCEPrinterObject(); printer && printer->PrinterHasPlotknife())
        AddHelpToArrays(kCutterHeaders, kCutterBodies, int(std::size(kCutterHeaders)), headers, headerTexts, bodies);
}

// --- editing keys ---

void CLayoutdeskDlg::DoCopyAccel() {
    VInterface* model = GetEditorVInterface();
    if (model && !OnHomePage() && model->GetSelectionCount() > 0) model->EditCopy();
}

void CLayoutdeskDlg::DoCutAccel() {
    VInterface* model = GetEditorVInterface();
    if (model && !OnHomePage() && model->GetSelectionCount() > 0) model->EditCut();
}

void CLayoutdeskDlg::DoPasteAccel() {
    VInterface* model = GetEditorVInterface();
    if (model && !OnHomePage()) model->EditPaste();
}

void CLayoutdeskDlg::DoUndoAccel() {
    VInterface* model = GetEditorVInterface();
    if (!model || OnHomePage()) return;
    VDrawObj* selected = model->GetSelectionCount() == 1 ? model->GetSelectedObjects() : nullptr;
    if (selected && !selected->IsExcludedFromLayout()) {
        // The selected object stays selected on its panel, which shows what
        // the undo left: its size, its arrows and its handles; an open text
        // opens again.
        const int id = selected->GetId();
        const bool switching = EnableControlPanelSwitchingOnSelection(false);
        model->EditUndo();
        VDrawObj* object = model->GetObjectFromId(id);
        if (object) model->SetSelectByObject(object, 0);
        EnableControlPanelSwitchingOnSelection(switching);
        if (object) {
            UpdateControls(false);
            if (LabelArea()) LabelArea()->UpdateMoveSizeHandles();
            return;
        }
    } else {
        RemovePlaceholder();
        const bool switching = EnableControlPanelSwitchingOnSelection(false);
        model->EditUndo();
        EnableControlPanelSwitchingOnSelection(switching);
    }
    model->DeleteEmptyTextObjects(1);
    ShowDefaultPanel(true);
    RemovePlaceholder();
    // Undone to an empty label, it is the new label again, with the place
    // kept free for its first object as it started.
    if (model->GetLabelObjectCount() > 0) return;
    PutPlaceholderOnObjectScreen(true);
    if (auto* panel = dynamic_cast<PanelObject*>(runner_.currentPanel)) panel->CreatePlaceholderIfNeeded();
}

void CLayoutdeskDlg::DoSaveAccel() {
    if (!OnHomePage()) PostCommandMessage(SAVE_LABEL, 0);
}

void CLayoutdeskDlg::DoOpenAccel() { PostCommandMessage(OPEN_LABEL, 0); }

bool CLayoutdeskDlg::DoOpenExportedFile(const CString& path, OVDialog* parent) {
    const bool opened = DoOpenFile(path, parent);
    // A label that did not open stays where it is, and so does the start-up
    // file naming it.
    if (opened && !path.IsEmpty()) {
        if (VInterface* model = GetEditorVInterface()) model->SetModifiedFlag(1);
        CEFile::Remove(path);
        CEFile::Remove(OrviaSettings()->StartUpFile);
    }
    return opened;
}

// --- keys ---

BOOL CLayoutdeskDlg::InterceptIMEMessage(MSG* msg) {
    // The input method's popup takes no keys while a popup of ours is up.
    return IsWindowEnabled() ? OVEditorMainWnd::InterceptIMEMessage(msg) : FALSE;
}

namespace {

// What the input method composed for the window.
CString CompositionResult(HWND hwnd) {
    HIMC context = ImmGetContext(hwnd);
    const LONG bytes = ImmGetCompositionString(context, GCS_RESULTSTR, nullptr, 0);
    std::u16string text(bytes > 0 ? std::size_t(bytes) / sizeof(char16_t) : 0, u'\0');
    if (!text.empty()) ImmGetCompositionString(context, GCS_RESULTSTR, text.data(), DWORD(bytes));
    ImmReleaseContext(hwnd, context);
    return CString(text);
}

}  // namespace

bool CLayoutdeskDlg::InterceptCharMsg(MSG* msg) {
    if (msg->message == WM_IME_COMPOSITION && (DWORD(msg->lParam) & GCS_RESULTSTR)) {
        const CString text = CompositionResult(msg->hwnd);
        if (!text.IsEmpty()) return HandleTypedText(text);
    }
    // The Enter key's carriage return breaks the line as the label's texts
    // do, at a line feed, whoever takes the character.
    if (msg->message == WM_CHAR && msg->wParam == u'\r') msg->wParam = u'\n';
    if (msg->message == WM_CHAR && Printable(UINT(msg->wParam)) && IsWindowEnabled()) {
        if (msg->wParam == VK_TAB) {
            if (runner_.onHomePage) return true;
            if (DoingNextObject())
                SwitchToPanel(kNextObjectRequest);
            else
                SelectNextObject();
            return true;
        }
        return HandleTypedText(CString(char16_t(msg->wParam)));
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_CAPITAL && StatusBar()) StatusBar()->UpdateControls(false);
    return OVEditorMainWnd::InterceptCharMsg(msg);
}

bool CLayoutdeskDlg::HandleTypedText(const CString& text) {
    if (runner_.onHomePage) {
        PostTextCommand(START_NEW_TEXT_LABEL, text);
        return true;
    }
    VInterface* model = GetEditorVInterface();
    VDrawObj* selected = model && model->GetSelectionCount() == 1 ? model->GetSelectedObjects() : nullptr;
    const bool editingText = selected && selected->GetType() == kTextType && selected->IsOpenForEditing();
    // An open text on its own panel takes the key in the label view.
    if (!ObjectPanelIsActive() && editingText) return false;
    const bool editable = selected && selected->GetType() == kTextType && PanelText::ObjectIsEditable();
    PostTextCommand(editable || PanelObject::EmptyTextObjectExists(true) ? EDIT_SELECTED_TEXT_OBJECT : START_NEW_TEXT_OBJECT, text);
    return true;
}

void CLayoutdeskDlg::SelectNextObject() {
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    // The label's objects in the model's order, round from the last to the
    // first.
    const auto after = [model](VDrawObj* object) {
        VDrawObj* next = model->GetNextObject(object, 1);
        return next ? next : model->GetHeadObject();
    };
    VDrawObj* selected = RBSupport::GetSelectedObject();
    VDrawObj* object = model->GetHeadObject();
    if (selected) {
        if (model->GetLabelObjectCount() == 1) return;
        RBSupport::CloseObject(1, 1);
        const bool switching = EnableControlPanelSwitchingOnSelection(false);
        model->DeselectAll();
        EnableControlPanelSwitchingOnSelection(switching);
        object = after(selected);
    }
    int left = model->GetLabelObjectCount();
    while (object && model->GetObjectSelectOption(0, object) == 2 && --left > 0) object = after(object);
    if (!object || model->GetObjectSelectOption(0, object) == 2) return;
    const bool popup = autoPopup_;
    autoPopup_ = false;
    model->Select(object, 1, 0, 1);
    autoPopup_ = popup;
    RBSupport::ZoomToObject(object);
    UpdateControls(false);
}

void CLayoutdeskDlg::DoCharMessage(UINT ch) {
    if (TypeIntoOpenText(ch)) return;
    if ((Printable(ch) || IMEActive()) && IsWindowEnabled()) {
        const CString text{char16_t(ch)};
        SendCommandMessage(START_NEW_TEXT_LABEL, reinterpret_cast<LPARAM>(&text));
    }
}
