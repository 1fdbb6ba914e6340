/*
 * Carries out the main window's commands, such as print, open, save, delete, new and home, on the
 * label model that ModelOf finds through the base window's control. That model is null while no
 * control exists. New, open and home ask about unsaved changes before they go on, and open, save
 * and delete refresh the controls once done.
 */
#include "oveditor/ov_app_main_wnd.h"

#include "oveditor/print_run.h"

#include <cmath>

#include "app/cwait_cursor.h"
#include "app/messages.h"
#include "hostlayer/ce_printer.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/file_popups.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/popup_print.h"
#include "oveditor/print_run.h"
#include "oveditor/rb_support.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(OVAppMainWnd, OVEditorMainWnd)

namespace {

constexpr int kSlideForward = 1;

VInterface* ModelOf(OVAppMainWnd& main) {
    RBControl* control = main.Renderbase();
    return control ? control->GetVInterface() : nullptr;
}

}  // namespace

OVAppMainWnd::OVAppMainWnd(UINT dialogId) : OVEditorMainWnd(dialogId) {}

OVAppMainWnd::~OVAppMainWnd() = default;

BOOL OVAppMainWnd::OnInitDialog() {
    OVEditorMainWnd::OnInitDialog();
    // Needs the base call above: it creates the label area through which ModelOf finds the model.
    m_Callbacks.SetupCallbacks(ModelOf(*this));
    return TRUE;
}

bool OVAppMainWnd::LabelIsDefined() {
    VInterface* model = ModelOf(*this);
    return model && model->GetLabelObjectCount() != 0;
}

bool OVAppMainWnd::InterceptCharMsg(MSG*) {
    // A modal popup disables its owner, so typing into one causes no refresh here.
    if (IsWindowEnabled()) UpdateControls(false);
    return false;
}

void OVAppMainWnd::DoPrimaryPage() {
    if (Controls()) Controls()->SetPanelIndex(0, kSlideForward);
}

void OVAppMainWnd::DoPrintButton() {
    CEPrinter* printer = GetCEPrinterObject();
    // With no label the popup still opens if the printer has a job that can be cancelled.
    if (!LabelIsDefined() && !(printer && printer->EnableCancelCurrentPrintJob())) return;
    PopupPrint popup(this);
    if (popup.DoModal() == IDOK) DoPrintWithCurrentSettings();
}

void OVAppMainWnd::DoPrintWithCurrentSettings() {
    VInterface* model = ModelOf(*this);
    if (!model) return;
    model->DeselectAll();
    {
        // The block ends the PrintRun before the screen and the supply display are reset.
        PrintRun job(*model, this, PrintRun::kSettingsOffsets);
        if (job.Print()) HandlePrintJobInterruption();
    }
    SetToDefaultScreen();
    UpdateSupplyIndicators();
}

void OVAppMainWnd::DoHomeButton(int, int) {
    if (AskToSaveChanges(nullptr, true)) PostQuitMessage(0);
}

void OVAppMainWnd::DoPreSleep() {
    ClearCurrentLabel();
    UpdateControls(true);
}

void OVAppMainWnd::DoNewFile(OVDialog* parent) {
    if (AskToSaveChanges(parent, true)) CreateNewLabel(1, false);
}

void OVAppMainWnd::OpenLabel(CString& path) {
    VInterface* model = ModelOf(*this);
    if (!model) return;
    bool opened = false;
    {
        // The wait cursor lives only in this block, so it is gone before an error dialog opens.
        // The steps after CreateLabel run whether or not the file opened.
        CWaitCursor busy;
        opened = model->CreateLabel(path, 1, 0, 0, 0, 1) != FALSE;
        model->SetGridVisible(0);
        DoSupplyChange(true, false, 0.0f, 0, 0.0f, 0, true);
        model->UpdateLabelToPrinter();
        RBSupport::ZoomAll();
        UpdateControls(true);
    }
    // The person at the screen learns why the file would not open.
    if (!opened) OVErrorMsgDlg::ShowFileError(this, app::FromUtf8(model->GetLastFileError().message));
}

namespace {

// Runs a file popup over the main window (or the popup that asked); true
// when it ended with OK.
template <typename Popup, typename... Args>
bool RunFilePopup(OVAppMainWnd& main, OVDialog* parent, Args... args) {
    // The parent goes last, after the popup's own arguments; the cast gives both branches of the
    // choice one pointer type.
    Popup popup(args..., parent ? static_cast<CWnd*>(parent) : &main);
    return popup.DoModal() == IDOK;
}

}  // namespace

bool OVAppMainWnd::DoOpenFile(const CString& path, OVDialog* parent) {
    if (!AskToSaveChanges(parent, false)) return false;
    bool opened = true;
    // An empty path lets the person pick a file in the popup; a given one is opened directly, from
    // a copy since OpenLabel takes a non-const reference.
    if (path.IsEmpty()) {
        opened = RunFilePopup<PopupOpenFile>(*this, parent, true);
    } else {
        CString file = path;
        OpenLabel(file);
        const VInterface* model = ModelOf(*this);
        opened = model && model->GetLastFileError();
    }
    UpdateControls(false);
    return opened;
}

bool OVAppMainWnd::DoSaveFile(OVDialog* parent) {
    const bool saved = PopupSaveFile::SaveCurrentLabel(parent ? static_cast<CWnd*>(parent) : this);
    UpdateControls(false);
    return saved;
}

bool OVAppMainWnd::DoDeleteFile(OVDialog* parent) {
    const bool deleted = RunFilePopup<PopupDeleteFile>(*this, parent);
    UpdateControls(false);
    return deleted;
}

// With objects on the label the requested sizes are ignored: the printer data and status are
// refreshed and 1.0 is returned. A label without objects leaves the change to the base class.
float OVAppMainWnd::DoSupplyChange(bool force, bool keepOrientation, float width, int useWidth, float length,
                                   int useLength, bool warnSameColour) {
    if (!LabelIsDefined())
        return OVMainWnd::DoSupplyChange(force, keepOrientation, width, useWidth, length, useLength, warnSameColour);
    UpdatePrinterDataFromFirmwareToRegistry(true, true);
    if (VInterface* model = ModelOf(*this)) model->UpdatePrinterStatus(1);
    UpdateSupplyIndicators();
    return 1.0f;
}
