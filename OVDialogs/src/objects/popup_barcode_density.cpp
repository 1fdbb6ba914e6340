/*
 * Offers a row of radio buttons worth 10, 20 and so on, and keeps the value of the checked one as
 * the density. A value set through Density waits in density_, is shown when the dialog opens and
 * is replaced from the buttons on OK. The first button speaks for its whole group when a value is
 * checked or read.
 */
#include "ovdialogs/popup_barcode_density.h"

#include "app/cdata_exchange.h"

IMPLEMENT_DYNAMIC(PopupBarcodeDensity, OVDialog)

namespace {

constexpr UINT kImageNormal = 5001, kImageDown = 5002, kImageDisabled = 5003;
constexpr int kDensityGroup = 1;
constexpr int kMilsPerButton = 10;

}  // namespace

PopupBarcodeDensity::PopupBarcodeDensity(CWnd* parent) : OVDialog(kTemplateId, parent) {}

void PopupBarcodeDensity::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kGroupId, group_);
    for (int i = 0; i < kDensities; ++i) DDX_Control(dx, kFirstDensityId + i, densities_[i]);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

BOOL PopupBarcodeDensity::OnInitDialog() {
    OVDialog::OnInitDialog();
    for (int i = 0; i < kDensities; ++i) {
        OVThreeStateRadioButton& button = densities_[i];
        button.ImageNormal(kImageNormal);
        button.ImageDown(kImageDown);
        button.ImageDisabled(kImageDisabled);
        button.GroupID(kDensityGroup);
        button.UserValue((i + 1) * kMilsPerButton);
    }
    densities_[0].CheckUserValue(density_);
    return TRUE;
}

void PopupBarcodeDensity::Density(int mils) {
    density_ = mils;
    // Before the window exists the value just waits in density_ for OnInitDialog.
    if (m_hWnd) densities_[0].CheckUserValue(mils);
}

void PopupBarcodeDensity::OnOK() {
    // With no button checked the density stays as it was set.
    const int checked = densities_[0].CheckedUserValue();
    if (checked > 0) density_ = checked;
    OVDialog::OnOK();
}
