// The print speed popup.
#include "oveditor/popup_print_speed.h"

#include "app/cdata_exchange.h"
#include "hostlayer/ce_printer.h"

IMPLEMENT_DYNAMIC(PopupPrintSpeed, OVDialog)

namespace {

constexpr UINT kIndicatorPicture = 5193;
// Speed k's pictures at [k - 1]: one for the normal and the down look (the
// indicator shows the chosen speed), one for the disabled.
constexpr UINT kSpeedPictures[PopupPrintSpeed::kSpeeds] = {5294, 5295, 5296, 5297, 5298};
constexpr UINT kDisabledSpeedPictures[PopupPrintSpeed::kSpeeds] = {5299, 5300, 5301, 5302, 5303};

}  // namespace

// Just the horizontal centre moves: an indicator centred at (40, 90) and a control at (120, 60)
// put the indicator at (120, 90). The density and cut depth popups use it too.
void MoveIndicatorUnder(CEControl& indicator, const CEControl& control) {
    CPoint centre = indicator.CenterPt();
    centre.x = control.CenterPt().x;
    indicator.CenterPt(centre);
}

PopupPrintSpeed::PopupPrintSpeed(CWnd* parent) : OVDialog(kTemplateId, parent) {}

void PopupPrintSpeed::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    // speeds_ is indexed by the speed itself, so element 0 stays unbound, while the ids and the
    // picture arrays begin with speed 1.
    for (int k = 1; k <= kSpeeds; ++k) DDX_Control(dx, kFirstSpeedId + k - 1, speeds_[k]);
    DDX_Control(dx, kIndicatorId, indicator_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

BOOL PopupPrintSpeed::OnInitDialog() {
    OVDialog::OnInitDialog();
    indicator_.ImageNormal(kIndicatorPicture);
    indicator_.ImageDown(kIndicatorPicture);
    indicator_.ImageDisabled(kIndicatorPicture);
    for (int k = 1; k <= kSpeeds; ++k) {
        speeds_[k].ImageNormal(kSpeedPictures[k - 1]);
        speeds_[k].ImageDown(kSpeedPictures[k - 1]);
        speeds_[k].ImageDisabled(kDisabledSpeedPictures[k - 1]);
    }

    CEPrinter* printer = GetCEPrinterObject();
    const int installed = printer ? printer->GetInstalledMediaPrintSpeed() : 0;
    // A zero or negative reading counts as 0, which disables every speed; cast directly, a
    // negative one would become a huge unsigned limit.
    maxSpeed_ = installed > 0 ? static_cast<unsigned>(installed / kSpeedUnit) : 0;
    speed_ = printer ? printer->GetPrintSpeed() / kSpeedUnit : 0;
    for (int k = 1; k <= kSpeeds; ++k) speeds_[k].Enabled(static_cast<unsigned>(k) <= maxSpeed_);
    // The test protects the index: a speed outside 1 to kSpeeds leaves the buttons as they are,
    // with none checked here.
    if (speed_ >= 1 && speed_ <= kSpeeds) speeds_[speed_].Checked(true, false);
    UpdateControls(false);
    return TRUE;
}

void PopupPrintSpeed::UpdateControls(bool) {
    for (int k = 1; k <= kSpeeds; ++k) {
        // speed_ follows the checked button. If none is checked it keeps the value read from the
        // printer, and OnOK sends that back.
        if (!speeds_[k].Checked()) continue;
        speed_ = k;
        MoveIndicatorUnder(indicator_, speeds_[k]);
    }
}

bool PopupPrintSpeed::DoControlHandler(CEControl* control, int) {
    if (control == &ok_ || control == &cancel_) return false;
    UpdateControls(false);
    return true;
}

void PopupPrintSpeed::OnOK() {
    if (CEPrinter* printer = GetCEPrinterObject()) printer->SetPrintSpeed(speed_ * kSpeedUnit);
    OVDialog::OnOK();
}
