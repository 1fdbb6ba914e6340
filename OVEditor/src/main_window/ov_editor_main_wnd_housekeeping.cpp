// The current label's housekeeping (the save question, clearing, export for
// the label editor) and the maintenance reminders.
#include "hostlayer/ce_file.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/cini_file.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "ovcontrols/system_settings.h"
#include "oveditor/label_files.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/rb_support.h"
#include "renderbase/vinterface.h"

namespace {

// Guards the current label against being lost, empties it, exports it as a numbered copy and posts
// maintenance reminders. AskToSaveChanges is the gate other actions pass before they replace or
// leave the label, and it hands the emptying to ClearCurrentLabel. The export leaves the label's
// modified state as it found it, and ends the program unless the user cancels. The reminder check
// compares the printer's lifetime counters with thresholds kept in the system settings, so its
// state outlives a single call.
constexpr UINT kSaveChangesTitle = 9190, kSaveChangesText = 9191;
constexpr UINT kSaveCaption = 9392, kNoCaption = 9396, kCancelCaption = 9399;
constexpr UINT kExportedTitle = 9463, kExportedText = 9464;
constexpr UINT kExportFailedTitle = 9465, kExportFailedText = 9466;

// Printer events that show the maintenance reminders.
constexpr WPARAM kCleanPrintheadEvent = 1024, kCutterEvent = 1025, kReplaceWiperEvent = 1027;
constexpr int kDrawSelectTool = 100;

CString StringOf(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// Null while there is no render base, so callers test the result before use.
VInterface* LabelModel(OVEditorMainWnd& main) {
    return main.Renderbase() ? main.Renderbase()->GetVInterface() : nullptr;
}

// Holds the main window's panel switching off while the label changes.
class PanelSwitchingOff {
public:
    // Keeps the value the call returned and hands it back in the destructor, so holders can nest.
    // When AskToSaveChanges holds one and calls ClearCurrentLabel, the inner holder restores "off"
    // and only the outer one restores the first setting.
    explicit PanelSwitchingOff(OVEditorMainWnd& main)
        : main_(main), previous_(main.EnableControlPanelSwitchingOnSelection(false)) {}
    ~PanelSwitchingOff() { main_.EnableControlPanelSwitchingOnSelection(previous_); }
    PanelSwitchingOff(const PanelSwitchingOff&) = delete;
    PanelSwitchingOff& operator=(const PanelSwitchingOff&) = delete;

private:
    OVEditorMainWnd& main_;
    bool previous_;
};

}  // namespace

// True means the caller may go on. The home page and a label without data pass at once, and
// nothing is cleared even if clear is set. Yes passes on the result of DoSaveFile, so a save that
// fails or is cancelled keeps the label; closing the box in any way other than Yes or No counts as
// Cancel.
bool OVEditorMainWnd::AskToSaveChanges(OVDialog* parent, bool clear) {
    if (OnHomePage() || !LabelHasData()) return true;
    VInterface* model = LabelModel(*this);
    if (!model || !model->IsDocumentModified()) {
        if (clear) ClearCurrentLabel();
        return true;
    }
    OVErrorMsgDlg ask(parent ? static_cast<CWnd*>(parent) : this, StringOf(kSaveChangesTitle), StringOf(kSaveChangesText),
                      kSaveCaption, kNoCaption, kCancelCaption, OVErrorMsgDlg::kYesNoCancel,
                      OVErrorMsgDlg::eIconWarning);
    bool result = false;
    switch (ask.DoModal()) {
    case IDYES: result = DoSaveFile(parent); break;
    case IDNO: result = true; break;
    default: result = false; break;
    }
    if (result && clear) {
        PanelSwitchingOff off(*this);
        ClearCurrentLabel();
        CreateNewLabel(0, false);
    }
    return result;
}

// Without a model only the model's steps are skipped; the template mark is still dropped and a new
// label still made.
void OVEditorMainWnd::ClearCurrentLabel() {
    PanelSwitchingOff off(*this);
    PreClearLabel();
    CurLabelIsFromTemplate(false);
    if (VInterface* model = LabelModel(*this)) {
        RBSupport::SetDefaultOrviaPreferences();
        model->StartDrawObject(kDrawSelectTool);
        model->DeselectAll();
        model->DeleteAllLabelObjects();
        // Reset after the deletion, so that removing the objects does not itself count as a change
        // to save.
        model->SetModifiedFlag(0);
    }
    CreateNewLabel(0, false);
}

void OVEditorMainWnd::LoadSavedPreferences() {
    if (VInterface* model = LabelModel(*this)) model->InitializePreference();
    RBSupport::InitializeDefaultTextSettings();
}

bool OVEditorMainWnd::DoExportLabel(CWnd* parent) {
    const OVSettings& settings = *OrviaSettings();
    LabelFiles::CreateLabelDirsIfNeeded(CString());
    CString path;
    // Takes the first free name: with CG0000 and CG0001 present, the copy becomes CG0002. Four
    // digits are a minimum width, so CG9999 is followed by CG10000.
    for (int n = 0;; ++n) {
        CString name;
        name.Format(u"CG%04d", n);
        path = LabelFiles::LabelPath(settings.MyLabelsFolder, name);
        if (!FileExists(path)) break;
    }
    VInterface* model = LabelModel(*this);
    // The export is a copy: the label on screen stays as saved or unsaved as it was.
    const BOOL modified = model ? model->IsDocumentModified() : FALSE;
    // A missing model counts as a failed export, and the test keeps it from being dereferenced.
    const bool exported = model && LabelFiles::SaveCurrentLabel(*model, path);
    if (model) model->SetModifiedFlag(modified);
    if (!exported) {
        // The same popup as a successful export's, with the failure's texts.
        OVErrorMsgDlg failed(parent, kExportFailedTitle, kExportFailedText, OVErrorMsgDlg::kOKCancel,
                             OVErrorMsgDlg::eIconInfo);
        failed.DoModal();
        return false;
    }
    CIniFile startUp(settings.StartUpFile);
    // Written before the user is asked, which is why Cancel below has to remove both the start-up
    // file and the exported label.
    startUp.SetStringValue(u"openfile", path);
    startUp.SaveFile(settings.StartUpFile);
    OVErrorMsgDlg done(parent, kExportedTitle, kExportedText, OVErrorMsgDlg::kOKCancel, OVErrorMsgDlg::eIconInfo);
    if (done.DoModal() == IDCANCEL) {
        CEFile::DeleteFileW(settings.StartUpFile);
        LabelFiles::DeleteLabel(path);
        return false;
    }
    // This only queues the quit message; the function still returns true and the message loop ends
    // later.
    PostQuitMessage(0);
    return true;
}

// --- maintenance reminders ---

void OVEditorMainWnd::DoLifetimeChecks() {
    CEPrinter* printer = GetCEPrinterObject();
    VInterface* model = LabelModel(*this);
    if (!printer || !model) return;
    unsigned long cuts = 0, dots = 0;
    printer->GetLifetimeInfo(cuts, dots);
    const DWORD dpi = model->GetPrinterDPI();
    // A zero counter gives nothing to compare, and a zero resolution would divide by zero below.
    if (cuts == 0 || dots == 0 || dpi == 0) return;
    const DWORD inches = dots / dpi;

    // At most one reminder is posted per call. The tests stop at the first one due, so the
    // thresholds of those after it stay unmoved and can come up at a later call.
    WPARAM event = 0;
    if (NeedToDoReminder(cuts, u"CutterReminderCycles", CEPrinter::GetCutterCycleReminderInterval())) {
        // A due cutter reminder ends the check even on a printer without a cutter.
        if (printer->PrinterHasCutter()) event = kCutterEvent;
    } else if (NeedToDoReminder(inches, u"CleanPrintheadReminderInches", CEPrinter::GetPrintheadCleaningInterval())) {
        event = kCleanPrintheadEvent;
    } else if (NeedToDoReminder(inches, u"ReplaceWiperReminderInches", CEPrinter::GetWiperReplacementInterval())) {
        event = kReplaceWiperEvent;
    }
    if (event) PostMessage(WM_PRINTER_EVENT, event, 0);
}

// Asking has a side effect: a true answer moves the stored threshold past the counter, so the same
// question asked again at once gives false.
bool OVEditorMainWnd::NeedToDoReminder(DWORD counter, const CString& key, DWORD interval) {
    SystemSettings* system = OVSettings::GetSystemSettings();
    if (counter == 0 || interval == 0 || !system) return false;
    DWORD next = DWORD(system->GetReminder(key));
    if (system->GetReminder(key) == SystemSettings::UndefinedReminder) {
        // First use, with an interval of 1000: a counter of 250 sets the threshold to 1000, while
        // 1500 sets it to 1501, so a printer already past its interval is reminded at the next
        // count and not in this call.
        next = interval < counter ? counter + 1 : interval;
        system->SetReminder(key, int(next));
    }
    if (counter < next) return false;
    // Rounds up to the next multiple above the counter: 2500 with an interval of 1000 gives 3000.
    // Multiples passed in between bring no reminders of their own.
    system->SetReminder(key, int((counter / interval + 1) * interval));
    return true;
}
