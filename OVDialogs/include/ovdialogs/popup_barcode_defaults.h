#pragma once
// PopupSetupBarcodeDefaults: "Barcode Defaults". The settings every new
// barcode starts with: symbology, ratio, density, the place of the
// human-readable text and the check characters. The choices a symbology
// does not have are hidden. OK writes them into the label model's
// preferences and saves its preferences file; Cancel leaves both alone.
//
//   PopupSetupBarcodeDefaults popup(this);
//   popup.DoModal();
#include "ovcontrols/barcode_data.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_static.h"
#include "oveditor/list_controls.h"

class PopupSetupBarcodeDefaults : public OVDialog {
    DECLARE_DYNAMIC(PopupSetupBarcodeDefaults)
public:
    static constexpr UINT kTemplateId = 7284;
    static constexpr int kTitleId = 7038;
    static constexpr int kSymbologyCaptionId = 7164;
    static constexpr int kSymbologyListId = 7261;
    static constexpr int kRatioBoxId = 7262;
    static constexpr int kRatio2Id = 7174;
    static constexpr int kRatio25Id = 7175;
    static constexpr int kRatio3Id = 7176;
    static constexpr int kDensityId = 7178;
    static constexpr int kReadableBoxId = 7263;
    static constexpr int kNoReadableId = 7167;
    static constexpr int kReadableAboveId = 7168;
    static constexpr int kReadableBelowId = 7177;
    static constexpr int kCheckCharId = 7179;
    static constexpr int kReadableCheckCharId = 7180;
    static constexpr int kReadableStartStopId = 7181;

    explicit PopupSetupBarcodeDefaults(CWnd* parent);
    ~PopupSetupBarcodeDefaults() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateControls(bool notify) override;

    static void BtnHandler(CEThreeStateButton* button, void* user);
    static void SymbologySelHandler(OVSymbologiesList* list, void* user);

    const CBarcodeData& Record() const { return record_; }
    OVSymbologiesList& Symbologies() { return symbologies_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void DoButton(CEThreeStateButton* button);

    CBarcodeData record_;

    OVStaticTitle title_;
    OVStaticHeader symbologyCaption_;
    OVSymbologiesList symbologies_;
    OVGroupBox ratioBox_;
    OVThreeStateRadioButton ratio2_;
    OVThreeStateRadioButton ratio25_;
    OVThreeStateRadioButton ratio3_;
    OVThreeStateButton density_;
    OVGroupBox readableBox_;
    OVThreeStateRadioButton noReadable_;
    OVThreeStateRadioButton readableAbove_;
    OVThreeStateRadioButton readableBelow_;
    OVCheckBox checkChar_;
    OVCheckBox readableCheckChar_;
    OVCheckBox readableStartStop_;
    OVOKButton ok_;
    OVCancelButton cancel_;
};
