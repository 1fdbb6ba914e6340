// The XY cutter's popups and their test prints.
#include "oveditor/popup_xy_cut.h"

#include <filesystem>

#include "app/cdata_exchange.h"
#include "app/module_chain.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/host_core.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_ddx.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/popup_print_speed.h"
#include "oveditor/print_run.h"
#include "platform/device_root.h"
#include "popup_support.h"
#include "print_support.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(PopupXYCutSettings, OVDialog)
IMPLEMENT_DYNAMIC(PopupCutDepth, OVDialog)
IMPLEMENT_DYNAMIC(PopupXYCutAccuracy, OVDialog)

namespace {

constexpr UINT kMarkerPicture = 5193;
constexpr UINT kStepPictures[PopupCutDepth::kSteps] = {5195, 5196, 5197, 5198, 5199, 5200,
                                                       5194, 5207, 5208, 5209, 5210};
const CString kDepthLabel = u"Testcutshape.lbl";
const CString kCalibrationLabel = u"XYCalibration.lbl";

// The test labels ship with the editor's resources and are put into the
// boot folder the first time they are needed there.
CString BootLabel(const CString& name) {
    // The device's own form of the path is what the caller gets for the print data; target below
    // is the same file on the host, which std::filesystem needs.
    const CString path = HostCore::SystemPathName(u"\\Boot\\" + name);
    namespace fs = std::filesystem;
    const fs::path target = platform::ResolveDevicePath(app::ToUtf8(path.Str()));
    const fs::path shipped = app::ResourceRoot() / "OVEditor" / "boot" / fs::path(name.Str());
    std::error_code error;
    // A label already in the boot folder is kept, not refreshed. These calls report through error
    // instead of throwing, so after a failed copy the path is returned all the same.
    if (!fs::exists(target, error) && fs::exists(shipped, error)) {
        fs::create_directories(target.parent_path(), error);
        fs::copy_file(shipped, target, error);
    }
    return path;
}

}  // namespace

// Prints a single label, first and last both 1, and does nothing without a model or main window.
// It returns no result, so the popups carry on the same way after an interrupted test.
void PrintXYCutTestLabel(const CString& name) {
    VInterface* model = GetEditorVInterface();
    OVEditorMainWnd* main = oveditor::print::MainWindow();
    if (!model || !main) return;
    model->InitPrintData();
    model->AddPrintData(BootLabel(name), 1, 1, 1, 1);
    model->m_nPrintFlag = 1;
    {
        // The inner block ends the run, and with it the main window's printing state, before
        // m_nPrintFlag is cleared. kLabelOffsets makes PrintRun leave the model's offsets alone.
        PrintRun job(*model, main, PrintRun::kLabelOffsets);
        const bool interrupted = job.Print();
        // The callers are modal popups that are still open, so the main window is left disabled.
        model->EnableMainWindow(false);
        // Handled inside the block, while the main window is still marked as printing.
        if (interrupted) main->HandlePrintJobInterruption();
    }
    model->m_nPrintFlag = 0;
}

// --- the menu ---

PopupXYCutSettings::PopupXYCutSettings(CWnd* parent) : OVDialog(kTemplateId, parent) {}

void PopupXYCutSettings::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kDepthId, depth_);
    DDX_Control(dx, kDepthNoteId, depthNote_);
    DDX_Control(dx, kAccuracyId, accuracy_);
    DDX_Control(dx, kAccuracyNoteId, accuracyNote_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

BOOL PopupXYCutSettings::OnInitDialog() {
    OVDialog::OnInitDialog();
    popups::SetFaces(depth_, 5256, 5257, 5255);
    popups::SetFaces(accuracy_, 5256, 5257, 5255);
    UpdateControls(false);
    return TRUE;
}

// There is nothing to confirm in this menu: the two popups it opens store their own results, so
// cancel is its one closing button.
bool PopupXYCutSettings::DoControlHandler(CEControl* control, int) {
    if (control == &cancel_) return false;
    if (control == &depth_) {
        PopupCutDepth(this).DoModal();
    } else if (control == &accuracy_) {
        PopupXYCutAccuracy(this).DoModal();
        UpdateControls(false);
    } else {
        UpdateControls(false);
    }
    return true;
}

// --- the cut depth ---

PopupCutDepth::PopupCutDepth(CWnd* parent) : OVDialog(kTemplateId, parent) {}

void PopupCutDepth::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kReduceId, reduce_);
    DDX_Control(dx, kNominalId, nominal_);
    DDX_Control(dx, kIncreaseId, increase_);
    for (int k = 0; k < kSteps; ++k) DDX_Control(dx, kStepIds[k], steps_[k]);
    DDX_Control(dx, kMarkerId, marker_);
    DDX_Control(dx, kAdviceId, advice_);
    DDX_Control(dx, kTestShapeId, testShape_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

BOOL PopupCutDepth::OnInitDialog() {
    OVDialog::OnInitDialog();
    // One picture serves all three looks, as marker_ shows the choice.
    for (int k = 0; k < kSteps; ++k) popups::SetFaces(steps_[k], kStepPictures[k], kStepPictures[k], kStepPictures[k]);
    popups::SetFaces(marker_, kMarkerPicture, kMarkerPicture, kMarkerPicture);
    popups::SetFaces(testShape_, 5007, 5008, 5009);
    CEPrinter* printer = GetCEPrinterObject();
    const int force = printer ? printer->GetPlotknifeHeadForce() : 0;
    // Forces count up from kLowestForce, which is step 0. Without a printer the force is taken as
    // 0; a force outside the steps leaves them all unchecked.
    const int step = force - kLowestForce;
    if (step >= 0 && step < kSteps) steps_[step].Checked(true, false);
    UpdateControls(false);
    return TRUE;
}

void PopupCutDepth::UpdateControls(bool) {
    for (int k = 0; k < kSteps; ++k) {
        if (!steps_[k].Checked()) continue;
        // The reverse of the subtraction in OnInitDialog: step 3 stands for kLowestForce + 3. With
        // no step checked force_ isn't touched.
        force_ = k + kLowestForce;
        MoveIndicatorUnder(marker_, steps_[k]);
    }
}

bool PopupCutDepth::DoControlHandler(CEControl* control, int) {
    if (control == &ok_ || control == &cancel_) return false;
    if (control == &testShape_) {
        // The printer needs the new force before the test, or the shape would be cut at the old
        // one and tell nothing about the step just chosen.
        if (CEPrinter* printer = GetCEPrinterObject()) printer->SetPlotknifeHeadForce(force_);
        PrintXYCutTestLabel(kDepthLabel);
    }
    UpdateControls(false);
    return true;
}

void PopupCutDepth::OnOK() {
    if (CEPrinter* printer = GetCEPrinterObject()) printer->SetPlotknifeHeadForce(force_);
    OVDialog::OnOK();
}

// --- the cut accuracy ---

PopupXYCutAccuracy::PopupXYCutAccuracy(CWnd* parent) : OVDialog(kTemplateId, parent) {}

void PopupXYCutAccuracy::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kTestShapeId, testShape_);
    DDX_Control(dx, kInstructionId, instruction_);
    DDX_Control(dx, kFirstNumberId, firstNumber_);
    DDX_Control(dx, kFirstPictureId, firstPicture_);
    DDX_Control(dx, kFirstLabelId, firstLabel_);
    DDX_Control(dx, kFirstReadingId, firstReading_);
    DDX_Control(dx, kSecondNumberId, secondNumber_);
    DDX_Control(dx, kSecondPictureId, secondPicture_);
    DDX_Control(dx, kSecondLabelId, secondLabel_);
    DDX_Control(dx, kSecondReadingId, secondReading_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);

    const struct {
        int id;
        int& reading;
        int minimum, maximum;
    } readings[] = {{kFirstReadingId, readings_[0], kFirstMinimum, kFirstMaximum},
                    {kSecondReadingId, readings_[1], kSecondMinimum, kSecondMaximum}};
    // Each entry holds a reference to its element of readings_, so the exchange writes the member
    // directly.
    for (const auto& r : readings) {
        // On loading, the fields are just prepared: the zeros in readings_ are not written into
        // them by this code. The range check runs in both directions.
        if (dx->m_bSaveAndValidate)
            OVDDX::OVDDX_Text(dx, r.id, r.reading, r.minimum, r.maximum);
        else
            dx->PrepareEditCtrl(r.id);
        OVDDV::MinMaxInt(dx, r.reading, r.minimum, r.maximum);
    }
}

BOOL PopupXYCutAccuracy::OnInitDialog() {
    OVDialog::OnInitDialog();
    popups::SetFaces(testShape_, 5007, 5008, 5009);
    popups::SetFaces(firstPicture_, 5285, 5285, 5285);
    popups::SetFaces(secondPicture_, 5286, 5286, 5286);
    // Readings can be taken once the calibration label is printed, so the fields and OK stay
    // disabled until DoControlHandler has run the test.
    for (CEControl* control : std::initializer_list<CEControl*>{&firstPicture_, &secondPicture_, &firstReading_,
                                                                &secondReading_, &ok_})
        control->Enabled(false);
    readings_[0] = readings_[1] = 0;
    UpdateData(FALSE);
    UpdateControls(false);
    return TRUE;
}

void PopupXYCutAccuracy::UpdateControls(bool) {
    firstReading_.SetFocus();
    // An empty selection puts the caret at the start.
    firstReading_.SetSel(0, 0);
}

bool PopupXYCutAccuracy::DoControlHandler(CEControl* control, int) {
    if (control == &ok_ || control == &cancel_) return false;
    if (control == &testShape_) {
        PrintXYCutTestLabel(kCalibrationLabel);
        for (CEControl* enabled : std::initializer_list<CEControl*>{&firstReading_, &secondReading_, &ok_})
            enabled->Enabled(true);
    }
    UpdateControls(false);
    return true;
}

void PopupXYCutAccuracy::OnOK() {
    // A refused reading keeps the popup open and the calibration unchanged.
    if (!UpdateData(TRUE)) return;
    if (VInterface* model = GetEditorVInterface()) {
        int pair[2] = {};
        model->GetXYCutCalibration(pair);
        // The readings are corrections on top of the stored pair: 3 and -2 with readings of 1 and
        // 2 become 4 and 0. Entering the same readings a second time therefore shifts the
        // calibration again.
        pair[0] += readings_[0];
        pair[1] += readings_[1];
        model->SetXYCutCalibration(pair);
        model->SaveOrviaSavedPreferences(OrviaSettings()->StoreFolder);
    }
    // The fields have been read above, so the dialog is closed directly.
    EndDialog(IDOK);
}
