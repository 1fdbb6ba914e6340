// The printing set-up popup.
#include "oveditor/popup_printing_setup.h"

#include "app/cdata_exchange.h"
#include "hostlayer/ce_printer.h"
#include "oveditor/get_editor_vinterface.h"
#include "ovcontrols/ov_settings.h"
#include "popup_support.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(PopupSetupPrinting, OVDialog)

namespace {

constexpr int kCutGroup = 0;
constexpr int kBoundaryGroup = 1;
constexpr int kCutModeOption = 2;  // the third print option
constexpr UINT kForcedCutPicture = 5304;
constexpr UINT kOtherCutPicture = 5027;
constexpr UINT kLineFeed = 9386;
constexpr UINT kMonochromeOnly = 9419;
constexpr UINT kRibbonMonochrome = 9456;
constexpr UINT kRibbonPaneled = 9457;
constexpr UINT kRibbonNone = 9458;

// No model counts as a mono ribbon, which leads UpdateControls to the branch where the cut mode is
// free to choose.
bool MonoRibbon() {
    VInterface* model = GetEditorVInterface();
    return !model || model->IsMonoRibbonInstalled();
}

// No printer counts as monochrome, so the ribbon and supply saver controls are hidden then.
bool MonochromePrinter() {
    CEPrinter* printer = GetCEPrinterObject();
    return !printer || printer->PrinterIsMonochrome();
}

int MiddleOf(const CEControl& box) {
    const CRect bounds = box.Bounds();
    return bounds.top + bounds.Height() / 2;
}

// Shifts the whole rectangle, so the height is kept: a control at 40 to 70 sent to 100 ends at
// 130.
void MoveTopTo(CEControl& control, int top) {
    CRect bounds = control.Bounds();
    bounds.OffsetRect(0, top - bounds.top);
    control.Bounds(bounds);
}

void MoveBottomTo(CEControl& control, int bottom) { MoveTopTo(control, bottom - control.Bounds().Height()); }

// `middle` centred on the box, `below` and `above` a gap away from it.
void StackAround(const CEControl& box, CEControl& middle, CEControl& below, CEControl& above, int gap) {
    // The middle control goes first because the other two are placed from its new bounds. With the
    // box centre at 200, a height of 40 and a gap of 10, it covers 180 to 220, `below` starts at
    // 230 and `above` ends at 170.
    MoveTopTo(middle, MiddleOf(box) - middle.Bounds().Height() / 2);
    MoveTopTo(below, middle.Bounds().bottom + gap);
    MoveBottomTo(above, middle.Bounds().top - gap);
}

}  // namespace

PopupSetupPrinting::PopupSetupPrinting(CWnd* parent) : OVDialog(kTemplateId, parent) {}

void PopupSetupPrinting::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kCutBoxId, cutBox_);
    DDX_Control(dx, kCutBetweenId, cutBetween_);
    DDX_Control(dx, kCutAtEndId, cutAtEnd_);
    DDX_Control(dx, kDoNotCutId, doNotCut_);
    DDX_Control(dx, kOverprintBoxId, overprintBox_);
    DDX_Control(dx, kOverprintId, overprint_);
    DDX_Control(dx, kSaverBoxId, saverBox_);
    DDX_Control(dx, kSaverId, saver_);
    DDX_Control(dx, kRibbonLabelId, ribbonLabel_);
    DDX_Control(dx, kRibbonId, ribbon_);
    DDX_Control(dx, kBoundaryBoxId, boundaryBox_);
    DDX_Control(dx, kNoBoundaryId, noBoundary_);
    DDX_Control(dx, kPrintBoundaryId, printBoundary_);
    DDX_Control(dx, kCutBoundaryId, cutBoundary_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

BOOL PopupSetupPrinting::OnInitDialog() {
    OVDialog::OnInitDialog();
    saver_.ButtonDownHandler(BtnHandler, this);
    const struct {
        OVRadioButton* button;
        int group;
        int value;
    } radios[] = {{&cutBetween_, kCutGroup, 0},     {&cutAtEnd_, kCutGroup, 1},      {&doNotCut_, kCutGroup, 2},
                  {&noBoundary_, kBoundaryGroup, 0}, {&printBoundary_, kBoundaryGroup, 1}, {&cutBoundary_, kBoundaryGroup, 2}};
    // In the cut group the user value is what gets stored: 0, 1 or 2 goes into the print options
    // as the cut mode, so the numbers must stay with their buttons.
    for (const auto& r : radios) {
        r.button->GroupID(r.group);
        r.button->UserValue(r.value);
    }

    VInterface* model = GetEditorVInterface();
    const bool spotColour = model && model->IsPrinterSpotColor();
    // Overprint and do-not-cut are alternatives: a spot colour printer shows the first, others the
    // second.
    overprintBox_.Visible(spotColour);
    overprint_.Visible(spotColour);
    doNotCut_.Visible(!spotColour);
    if (spotColour) overprint_.Checked(model->GetOverprint() != 0, false);
    PlaceCutButtons(spotColour);

    UINT ribbonText = kRibbonPaneled;
    // The saver's stored state is read for a paneled ribbon alone; with a mono one UpdateControls
    // unchecks it anyway.
    if (!MonoRibbon()) {
        saver_.Checked(model && model->GetSupplySaver() != 0, false);
    } else {
        if (!MonochromePrinter())
            cutAtEnd_.Text(popups::LoadedString(kLineFeed) + cutAtEnd_.Text() + popups::LoadedString(kMonochromeOnly));
        CEPrinter* printer = GetCEPrinterObject();
        ribbonText = printer && printer->IsRibbonMediachipDetected() ? kRibbonMonochrome : kRibbonNone;
    }
    ribbon_.Text(popups::LoadedString(ribbonText));

    const bool cutter = model && model->IsCutterPresent();
    printLabelBoundary_ = model ? model->GetPrintLabelBoundary() : 0;
    // Without a cutter a cut boundary stored in the model is ignored, so noBoundarySet_ then
    // depends on the print boundary alone.
    cutLabelBoundary_ = cutter && model ? model->GetCutLabelBoundary() : 0;
    cutBoundary_.Visible(cutter);
    PlaceBoundaryButtons(cutter);
    noBoundarySet_ = printLabelBoundary_ == 0 && cutLabelBoundary_ == 0;
    if (noBoundarySet_) noBoundary_.Checked(true, false);
    if (printLabelBoundary_) printBoundary_.Checked(true, false);
    if (cutLabelBoundary_) cutBoundary_.Checked(true, false);

    UpdateControls(true);
    return TRUE;
}

void PopupSetupPrinting::PlaceCutButtons(bool spotColour) {
    // Do-not-cut is visible here, so three buttons are stacked. With spot colour it is hidden, and
    // the two left sit one gap above and below the middle, twice kButtonGap apart.
    if (!spotColour) {
        StackAround(cutBox_, cutBetween_, cutAtEnd_, doNotCut_, kButtonGap);
        return;
    }
    const int middle = MiddleOf(cutBox_);
    MoveBottomTo(cutBetween_, middle - kButtonGap);
    MoveTopTo(cutAtEnd_, middle + kButtonGap);
}

void PopupSetupPrinting::PlaceBoundaryButtons(bool cutter) {
    if (cutter) {
        StackAround(boundaryBox_, printBoundary_, cutBoundary_, noBoundary_, kButtonGap);
        return;
    }
    // cutBoundary_ is hidden without a cutter, so the remaining pair is set around the middle.
    const int middle = MiddleOf(boundaryBox_);
    MoveBottomTo(noBoundary_, middle - kButtonGap);
    MoveTopTo(printBoundary_, middle + kButtonGap);
}

void PopupSetupPrinting::UpdateControls(bool notify) {
    OVDialog::UpdateControls(notify);
    OVRadioButton* cutButtons[] = {&cutBetween_, &cutAtEnd_, &doNotCut_};
    if (!MonoRibbon()) {
        // A paneled ribbon: the supply saver decides the cut mode.
        saver_.Enabled(true);
        cutBox_.Enabled(false);
        for (OVRadioButton* button : cutButtons) button->Enabled(false);
        // Saver on means cut at the end, off means cut between labels. Both buttons are disabled,
        // so their disabled pictures have to show which one applies.
        OVRadioButton& forced = saver_.Checked() ? cutAtEnd_ : cutBetween_;
        OVRadioButton& other = saver_.Checked() ? cutBetween_ : cutAtEnd_;
        forced.Checked(true, false);
        forced.ImageDisabled(kForcedCutPicture);
        other.ImageDisabled(kOtherCutPicture);
    } else {
        // Unchecked so that DoChanges below stores the saver as off.
        saver_.Checked(false, false);
        saver_.Enabled(false);
        cutBox_.Enabled(true);
        for (OVRadioButton* button : cutButtons) button->Enabled(true);
        int options[6] = {};
        if (VInterface* model = GetEditorVInterface()) model->GetPrintOptions(options);
        // Called on one button but meant for its group: an option of 1 checks cutAtEnd_. With no
        // model the zeros select cutBetween_.
        cutBetween_.CheckUserValue(options[kCutModeOption]);
    }
    const bool monochrome = MonochromePrinter();
    for (CEControl* control : std::initializer_list<CEControl*>{&saverBox_, &saver_, &ribbonLabel_, &ribbon_})
        control->Visible(!monochrome);
    // Has to come last, since it reads the buttons set above. The cut mode and supply saver thus
    // reach the model at every refresh, including the one in OnInitDialog, and not just on OK.
    DoChanges();
}

void PopupSetupPrinting::DoChanges() {
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    int options[6] = {};
    // All six options are read first and written back with one replaced, so the rest survive. A
    // negative user value leaves the stored cut mode alone.
    model->GetPrintOptions(options);
    const int cutMode = cutBetween_.CheckedUserValue();
    if (cutMode >= 0) options[kCutModeOption] = cutMode;
    model->SetPrintOptions(options);
    model->SetSupplySaver(saver_.Checked());
}

void PopupSetupPrinting::OnOK() {
    if (VInterface* model = GetEditorVInterface()) {
        model->SetOverprint(overprint_.Checked());
        model->SetPrintLabelBoundary(printBoundary_.Checked());
        model->SetCutLabelBoundary(cutBoundary_.Checked());
    }
    DoChanges();
    // Saved after the setters, or the stored preferences would miss the choices made in this
    // popup.
    if (VInterface* model = GetEditorVInterface()) model->SaveOrviaSavedPreferences(OrviaSettings()->StoreFolder);
    OVDialog::OnOK();
}

void PopupSetupPrinting::BtnHandler(CEThreeStateButton*, void* user) {
    if (auto* popup = static_cast<PopupSetupPrinting*>(user)) popup->UpdateControls(true);
}
