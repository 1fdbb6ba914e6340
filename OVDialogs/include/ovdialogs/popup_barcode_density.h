#pragma once
// The barcode density popup: the narrow bar width of a barcode, 10 to 80
// mils, as eight radio buttons.
//
//   PopupBarcodeDensity popup(parent);
//   popup.Density(record.XDimension());
//   if (popup.DoModal() == IDOK) record.XDimension(popup.Density());
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_static.h"

class PopupBarcodeDensity : public OVDialog {
    DECLARE_DYNAMIC(PopupBarcodeDensity)
public:
    static constexpr UINT kTemplateId = 7220;
    static constexpr int kTitleId = 7038;
    static constexpr int kGroupId = 7250;
    static constexpr int kFirstDensityId = 7251;  // 10 mils; one id per 10 mils up to 7258
    static constexpr int kDensities = 8;

    explicit PopupBarcodeDensity(CWnd* parent);

    int Density() const { return density_; }
    // Also checks the matching button when the popup is open.
    void Density(int mils);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    OVStaticTitle title_;
    OVGroupBox group_;
    OVThreeStateRadioButton densities_[kDensities];
    OVOKButton ok_;
    OVCancelButton cancel_;
    int density_ = 10;
};
