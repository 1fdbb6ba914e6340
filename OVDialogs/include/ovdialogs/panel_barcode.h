#pragma once
// The barcode panels, shown while a barcode is selected: PanelBarcode
// changes its size, wide-to-narrow ratio and density; PanelBarcodeAdv where
// its human-readable text stands and its check-character options. Every
// change goes to the label model at once. CreateNewBarcodeObject is the one
// way a new barcode is put on the label; DoBarcodePopup edits its data.
#include "app/crect.h"
#include "ovcontrols/barcode_data.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_static.h"
#include "oveditor/ov_nav_panel.h"

class VDrawObj;

class PanelBarcode : public OVNavPanel {
    DECLARE_DYNAMIC(PanelBarcode)
public:
    static constexpr UINT kTemplateId = 7135;
    static constexpr int kChangeBarcodeId = 7171;
    static constexpr int kSizeCaptionId = 7170;
    static constexpr int kLargerId = 7064;
    static constexpr int kSmallerId = 7065;
    static constexpr int kRatioCaptionId = 7178;
    static constexpr int kRatio2Id = 7174;
    static constexpr int kRatio25Id = 7175;
    static constexpr int kRatio3Id = 7176;
    static constexpr int kDensityId = 7177;
    static constexpr int kColourId = 7286;

    PanelBarcode(UINT dialogId, CEDialog* parent, int placeholderId);

    // A new barcode in `rect` (the default square when empty), selected;
    // two-dimensional symbologies size themselves to their data.
    static VDrawObj* CreateNewBarcodeObject(const CString& data, const CString& symbology, int symbologyId,
                                            const CRect& rect, bool showHandles);
    void ResizeBarcodeHeight(float factor);
    // Edits the selected barcode's data, symbology and data source in the
    // barcode data popup; with the settings of this panel's last refresh.
    void DoBarcodePopup();

    BOOL OnInitDialog() override;
    void UpdateControls(bool unused) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    static void BtnHandler(CEThreeStateButton* button, void* panel);

    OVThreeStateButton changeBarcode_;
    OVStatic sizeCaption_;
    OVThreeStateButton larger_, smaller_;
    OVStatic ratioCaption_;
    OVThreeStateRadioButton ratio2_, ratio25_, ratio3_;
    OVThreeStateButton density_, colour_;
    CBarcodeData record_;
};

class PanelBarcodeAdv : public OVNavPanel {
    DECLARE_DYNAMIC(PanelBarcodeAdv)
public:
    static constexpr UINT kTemplateId = 7136;
    static constexpr int kCaptionId = 7172;
    static constexpr int kNoTextId = 7167;
    static constexpr int kTextAboveId = 7168;
    static constexpr int kTextBelowId = 7068;
    static constexpr int kFontId = 7173;
    static constexpr int kCheckCharId = 7179;
    static constexpr int kReadableCheckCharId = 7180;
    static constexpr int kReadableStartStopId = 7181;

    PanelBarcodeAdv(UINT dialogId, CEDialog* parent, int placeholderId);

    BOOL OnInitDialog() override;
    void UpdateControls(bool unused) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    static void BtnHandler(CEThreeStateButton* button, void* panel);

    OVStatic caption_;
    OVThreeStateRadioButton noText_, textAbove_, textBelow_;
    OVThreeStateButton font_;
    OVCheckBox checkChar_, readableCheckChar_, readableStartStop_;
    CBarcodeData record_;
};
