#pragma once
// Two further panels of a selected text. PanelTextAdv holds the object-wide
// text settings: justification, vertical and reversed text, expanding and
// condensing, and the text's data source. PanelTextCutPrint chooses, on
// printers that cut objects out, whether the text is printed or cut and how
// the cutter weeds around a cut text.
#include "ovcontrols/ov_button.h"
#include "oveditor/ov_nav_panel.h"
#include "ovcontrols/ov_static.h"
#include "renderbase/records.h"

class PanelTextAdv : public OVNavPanel {
    DECLARE_DYNAMIC(PanelTextAdv)
public:
    static constexpr UINT kTemplateId = 7004;
    static constexpr int kJustificationCaptionId = 7016;
    static constexpr int kLeftId = 7017;
    static constexpr int kCentreId = 7018;
    static constexpr int kRightId = 7019;
    static constexpr int kVerticalId = 7022;
    static constexpr int kReverseId = 7023;
    static constexpr int kExpandId = 7020;
    static constexpr int kCondenseId = 7021;
    static constexpr int kDateTimeId = 7014;
    static constexpr int kSerialId = 7015;
    static constexpr int kDataSourceId = 7026;
    // Texts of this size or below neither expand nor condense.
    static constexpr int kLargestFixedWidthSize = 14;

    PanelTextAdv(UINT dialogId, CEDialog* parent, int placeholderId);

    // Widens (true) or narrows the selected text by one step.
    void DoTextExpandCondense(bool expand);

    void UpdateControls(bool unused) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void SetTextFontAttribute(CEThreeStateButton* button);

private:
    static void BtnHandler(CEThreeStateButton* button, void* panel);
    // Serial and Date/Time, which light as they are touched, show whether
    // the selected text is such a source once their popup has closed.
    void ShowDataSource();

    OVStatic justificationCaption_;
    OVThreeStateRadioButton left_, centre_, right_;
    OVThreeStateCheckboxButton vertical_, reverse_;
    OVThreeStateButton expand_, condense_;
    OVThreeStateCheckboxButton dateTime_, serial_;
    OVThreeStateButton dataSource_;
};

class PanelTextCutPrint : public OVNavPanel {
    DECLARE_DYNAMIC(PanelTextCutPrint)
public:
    static constexpr UINT kTemplateId = 7289;
    static constexpr int kWeedingCaptionId = 7298;
    static constexpr int kHeaderId = 7290;
    static constexpr int kCutId = 7292;
    static constexpr int kPrintId = 7291;
    static constexpr int kNoWeedingId = 7295;
    static constexpr int kLineWeedingId = 7296;
    static constexpr int kObjectWeedingId = 7297;
    // Print Text's face while the text cannot be cut.
    static constexpr UINT kNoCutImage = 5304;

    PanelTextCutPrint(UINT dialogId, CEDialog* parent, int placeholderId);

    void EnableWeedOptions(bool enable);
    void DisableXYCutOptions();

    void UpdateControls(bool unused) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Writes the record back to the selected text.
    void DoChanges();

private:
    static void BtnHandler(CEThreeStateButton* button, void* panel);

    ShapeAttributes record_;
    OVStatic weedingCaption_;
    OVStaticHeader header_;
    OVRadioButton cut_, print_;
    OVThreeStateRadioButton noWeeding_, lineWeeding_, objectWeeding_;
};
