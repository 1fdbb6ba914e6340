#pragma once
// The editor's set-up popups:
//  - PopupSetupLayoutdesk, "System Setup": six tools (clock, localization,
//    text defaults, barcode defaults, printing, network), each opening its
//    own popup; "Network" shows only when the printer has a network
//    configuration. Ends with 1 after the localization popup's OK, so that
//    the caller can rebuild its screen in the new language.
//  - PopupSetupTextDefaults, "Text Defaults": the font, text unit,
//    justification, bold and all-capitals of new text. OK also brings the
//    text being worked on into line and saves the label model's
//    preferences file.
//  - PopupTestSettings, "Setup": whether popups disable and darken what lies
//    beneath them, and the style of list boxes.
//
//   PopupSetupLayoutdesk popup(this);
//   if (popup.DoModal() == IDOK) ...   // the language changed
#include <memory>

#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_static.h"
#include "oveditor/list_controls.h"

class PopupSetupLayoutdesk : public OVDialog {
    DECLARE_DYNAMIC(PopupSetupLayoutdesk)
public:
    static constexpr UINT kTemplateId = 7123;
    static constexpr int kTitleId = 7038;
    static constexpr int kClockId = 7188;
    static constexpr int kLocalizationId = 7189;
    static constexpr int kTextDefaultsId = 7006;
    static constexpr int kBarcodeDefaultsId = 7007;
    static constexpr int kPrintingId = 7192;
    static constexpr int kNetworkId = 7313;
    static constexpr int kNetworkTextId = 7331;
    static constexpr int kClockTextId = 7190;
    static constexpr int kLocalizationTextId = 7195;
    static constexpr int kTextDefaultsTextId = 7193;
    static constexpr int kBarcodeDefaultsTextId = 7194;
    static constexpr int kPrintingTextId = 7191;

    explicit PopupSetupLayoutdesk(CWnd* parent);
    ~PopupSetupLayoutdesk() override;

    BOOL OnInitDialog() override;
    static void BtnHandler(CEThreeStateButton* button, void* user);

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void DoButton(CEThreeStateButton* button);

    OVStaticTitle title_;
    OVCancelButton cancel_;
    OVThreeStateButton clock_;
    OVThreeStateButton localization_;
    OVThreeStateButton textDefaults_;
    OVThreeStateButton barcodeDefaults_;
    OVThreeStateButton printing_;
    OVThreeStateButton network_;
    OVStatic clockText_;
    OVStatic localizationText_;
    OVStatic textDefaultsText_;
    OVStatic barcodeDefaultsText_;
    OVStatic printingText_;
    OVStatic networkText_;
};

class PopupSetupTextDefaults : public OVDialog {
    DECLARE_DYNAMIC(PopupSetupTextDefaults)
public:
    static constexpr UINT kTemplateId = 7283;
    static constexpr int kTitleId = 7038;
    static constexpr int kFontCaptionId = 7002;
    static constexpr int kFontListId = 7248;
    static constexpr int kUnitsBoxId = 7260;
    static constexpr int kPointsId = 7246;
    static constexpr int kInchesId = 7245;
    static constexpr int kMillimetersId = 7247;
    static constexpr int kJustificationBoxId = 7259;
    static constexpr int kLeftId = 7017;
    static constexpr int kCenterId = 7018;
    static constexpr int kRightId = 7019;
    static constexpr int kSettingsBoxId = 7401;
    static constexpr int kBoldId = 7399;
    static constexpr int kAllCapsId = 7400;

    explicit PopupSetupTextDefaults(CWnd* parent);
    ~PopupSetupTextDefaults() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateControls(bool notify) override;

    OVFontNameList& FontList() { return fontList_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    // Bold and the letter case of the text the user is working on.
    void ApplyToCurrentText(bool bold, bool allCaps);
    void ApplyDefaultFont();

    OVStaticTitle title_;
    OVStaticHeader fontCaption_;
    OVFontNameList fontList_;
    OVGroupBox unitsBox_;
    OVRadioButton points_;
    OVRadioButton inches_;
    OVRadioButton millimeters_;
    OVGroupBox justificationBox_;
    OVRadioButton left_;
    OVRadioButton center_;
    OVRadioButton right_;
    OVGroupBox settingsBox_;
    OVCheckBox bold_;
    OVCheckBox allCaps_;
    OVOKButton ok_;
    OVCancelButton cancel_;
};

class PopupTestSettings : public OVDialog {
    DECLARE_DYNAMIC(PopupTestSettings)
public:
    static constexpr UINT kTemplateId = 7215;
    static constexpr int kTitleId = 7038;
    static constexpr int kDisableBackgroundId = 7148;
    static constexpr int kListBoxesBoxId = 7211;
    static constexpr int kStandardId = 7146;
    static constexpr int kRadioButtonsId = 7145;
    static constexpr int kPushButtonsId = 7147;

    explicit PopupTestSettings(CWnd* parent);
    ~PopupTestSettings() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateControls(bool notify) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void SetupRadioButton(OVThreeStateRadioButton& radio, int groupId, int userValue);

private:
    OVStatic title_;
    OVCheckBox disableBackground_;
    OVGroupBox listBoxesBox_;
    OVThreeStateRadioButton standard_;
    OVThreeStateRadioButton radioButtons_;
    OVThreeStateRadioButton pushButtons_;
    OVOKButton ok_;
    OVCancelButton cancel_;
};
