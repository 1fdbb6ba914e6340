// The advanced print settings popup.
#include "oveditor/popup_print_advanced.h"

#include <cmath>
#include <utility>

#include "app/cdata_exchange.h"
#include "hostlayer/ce_printer.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_ddx.h"
#include "oveditor/popup_print_speed.h"
#include "oveditor/popup_xy_cut.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(PopupPrintAdvanced, OVDialog)

namespace {

// The middle step, where the density is 1.0. StepOfDensity has the same centre built into its 4.5,
// so the two must change together.
constexpr int kNominalStep = 5;
constexpr UINT kIndicatorPicture = 5193;
// The ids are not in sequence: step 6 has 5194, between 5200 and 5207, so a picture can't be
// worked out from its step number.
constexpr UINT kStepPictures[PopupPrintAdvanced::kSteps] = {5195, 5196, 5197, 5198, 5199, 5200,
                                                            5194, 5207, 5208, 5209, 5210};
constexpr UINT kButtonPictures[] = {5256, 5257, 5255};  // normal, down, disabled
constexpr float kMillimetresPerInch = 25.4f;
constexpr float kMetricLimit = 8.4f;
constexpr float kInchLimit = 0.33f;
constexpr int kPrecision = 1;

// Without a model the offsets are taken as inches. Loading, range check and saving each ask again,
// so the answer has to stay the same while the popup is open, or millimetres would be stored as
// inches.
bool Metric() {
    VInterface* model = GetEditorVInterface();
    return model && model->IsMetricScale();
}

}  // namespace

PopupPrintAdvanced::PopupPrintAdvanced(CWnd* parent) : OVDialog(kTemplateId, parent) {}

// Picks the step with the nearest density: each limit lies half a step above that step's own
// value. With a range of 0.5 a step is 0.05, and 1.03 is above step 5's limit of 1.025 but within
// step 6's 1.075, so the result is 6. Densities beyond either end fall to the first or last step.
int PopupPrintAdvanced::StepOfDensity(double density, double range) {
    // An ordered comparison with NaN is false, so the loop would run through and report the last
    // step. The -1 makes OnInitDialog check no step.
    if (std::isnan(density)) return -1;
    const double step = range / 10;
    for (int k = 0; k < kSteps - 1; ++k)
        if (density <= 1 - 4.5 * step + k * step) return k;
    return kSteps - 1;
}

void PopupPrintAdvanced::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kDarkerId, darker_);
    DDX_Control(dx, kLighterId, lighter_);
    DDX_Control(dx, kNominalId, nominal_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kEnergyBoxId, energyBox_);
    for (int k = 0; k < kSteps; ++k) DDX_Control(dx, kStepIds[k], steps_[k]);
    DDX_Control(dx, kIndicatorId, indicator_);
    DDX_Control(dx, kXYCutId, xyCut_);
    DDX_Control(dx, kPrintSpeedId, printSpeed_);
    DDX_Control(dx, kOffsetBoxId, offsetBox_);
    DDX_Control(dx, kHorizontalLabelId, horizontalLabel_);
    DDX_Control(dx, kVerticalLabelId, verticalLabel_);
    DDX_Control(dx, kHorizontalUnitId, horizontalUnit_);
    DDX_Control(dx, kVerticalUnitId, verticalUnit_);
    DDX_Control(dx, kHorizontalId, horizontal_);
    DDX_Control(dx, kVerticalId, vertical_);

    // horizontalOffset_ and verticalOffset_ hold the unit on display, so the limit follows it; 8.4
    // mm is about 0.33 inch.
    const float limit = Metric() ? kMetricLimit : kInchLimit;
    // The exchange only reads the number; the range is checked apart.
    const std::pair<int, float*> offsets[] = {{kHorizontalId, &horizontalOffset_}, {kVerticalId, &verticalOffset_}};
    for (const auto& [id, offset] : offsets) {
        OVDDX::OVDDX_Text(dx, id, *offset, -limit, limit, kPrecision);
        OVDDV::MinMaxFloat(dx, *offset, -limit, limit, 0.0f, kPrecision);
    }
}

void PopupPrintAdvanced::InitDensityButton(OVThreeStateRadioButton& button, UINT pictureId) {
    button.ImageNormal(pictureId);
    button.ImageDown(pictureId);
    button.ImageDisabled(pictureId);
}

void PopupPrintAdvanced::UpdateIndicator(CEControl& control) { MoveIndicatorUnder(indicator_, control); }

BOOL PopupPrintAdvanced::OnInitDialog() {
    OVDialog::OnInitDialog();
    for (int k = 0; k < kSteps; ++k) InitDensityButton(steps_[k], kStepPictures[k]);
    indicator_.ImageNormal(kIndicatorPicture);
    indicator_.ImageDown(kIndicatorPicture);
    indicator_.ImageDisabled(kIndicatorPicture);
    for (OVThreeStateButton* button : {&xyCut_, &printSpeed_}) {
        button->ImageNormal(kButtonPictures[0]);
        button->ImageDown(kButtonPictures[1]);
        button->ImageDisabled(kButtonPictures[2]);
    }

    CEPrinter* printer = GetCEPrinterObject();
    density_ = printer ? printer->PrinterDensity() : 1.0;
    // A step has to be checked before UpdateControls runs, because that method looks for the
    // checked button to settle the density and place the indicator.
    const int step = StepOfDensity(density_, OrviaSettings()->m_dDensityRange);
    if (step >= 0) steps_[step].Checked(true, false);
    InitPrinterAdjustmentValues();
    UpdateControls(false);
    return TRUE;
}

// The settings keep the offsets in inches: 0.1 becomes 2.54 in the metric member, and
// SavePrinterAdjustmentValues divides it back.
void PopupPrintAdvanced::InitPrinterAdjustmentValues() {
    OVSettings* settings = OrviaSettings();
    const float scale = Metric() ? kMillimetresPerInch : 1.0f;
    horizontalOffset_ = settings->m_fHorzLabelOffset * scale;
    verticalOffset_ = settings->m_fVertLabelOffset * scale;
    UpdateData(FALSE);
}

bool PopupPrintAdvanced::SavePrinterAdjustmentValues() {
    // A failed exchange or range check leaves the settings as they were.
    if (!UpdateData(TRUE)) return false;
    OVSettings* settings = OrviaSettings();
    const float scale = Metric() ? kMillimetresPerInch : 1.0f;
    settings->m_fHorzLabelOffset = horizontalOffset_ / scale;
    settings->m_fVertLabelOffset = verticalOffset_ / scale;
    return true;
}

void PopupPrintAdvanced::UpdateControls(bool) {
    VInterface* model = GetEditorVInterface();
    xyCut_.Visible(model && model->IsCutterPresent());
    xyCut_.Enabled(model && model->GetCutCapability() != 0);
    CEPrinter* printer = GetCEPrinterObject();
    printSpeed_.Visible(printer && printer->PrinterHasUserAdjustablePrintSpeed());
    const double step = OrviaSettings()->m_dDensityRange / 10;
    double value = 1 - kNominalStep * step;
    // The value advances in the loop header, so the continue doesn't hold it back. density_ is
    // replaced by the checked step's exact value: with a range of 0.5, 1.03 from the printer
    // becomes 1.05 at step 6. With no step checked it keeps what it had.
    for (int k = 0; k < kSteps; ++k, value += step) {
        if (!steps_[k].Checked()) continue;
        density_ = value;
        UpdateIndicator(steps_[k]);
    }
    horizontal_.SetFocus();
}

bool PopupPrintAdvanced::DoControlHandler(CEControl* control, int) {
    if (control == &ok_ || control == &cancel_) return false;
    if (control == &xyCut_) {
        PopupXYCutSettings(this).DoModal();
    } else if (control == &printSpeed_) {
        PopupPrintSpeed(this).DoModal();
    }
    UpdateControls(false);
    return true;
}

// The offsets go first because they can be refused; the popup then stays open and the printer's
// density is untouched.
void PopupPrintAdvanced::OnOK() {
    if (!SavePrinterAdjustmentValues()) return;
    if (CEPrinter* printer = GetCEPrinterObject()) printer->PrinterDensity(density_);
    OVDialog::OnOK();
}
