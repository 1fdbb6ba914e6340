#pragma once
// The more-objects popup: objects whose content changes from label to
// label, a serial or date/time text or barcode. Each button runs the data
// source's popup, puts the object on the label with its data source and
// ends the popup (with Cancel's code, whatever happened).
//
// The three free functions give a text or barcode its serial or date/time
// data source; the text panel and the barcode data popup use them too.
//
//   PopupSerial serial(true, main);
//   if (RunSerialPopup(PanelText::kTextType, serial, false, false) == kDataSourceRefused) ...
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_static.h"

class PopupSerial;
class PopupDateTime;
class VDrawObj;

// Results of RunSerialPopup and RunDateTimePopup.
constexpr int kDataSourceApplied = 1;   // applied, or nothing to apply it to
constexpr int kDataSourceCancelled = 2;
constexpr int kDataSourceRefused = 3;   // the label model refused; the earlier one is back

// Runs the serial popup (prefilled from a selected serial object) and gives
// its sequence to the target: the one selected object (with `create`, a
// selection that is neither text nor barcode is first replaced by an
// object of `kind`, 117 text or 118 barcode), or with `create` and no
// single selection a new object of `kind`. `switchPanel` shows the
// target's panel afterwards.
int RunSerialPopup(int kind, PopupSerial& popup, bool create, bool switchPanel);
// The same for a date/time format; the popup starts from the selected
// object's format when it has one.
int RunDateTimePopup(int kind, PopupDateTime& popup, bool create, bool switchPanel);
// Replaces a selected object that is neither text nor barcode by a new
// object of `kind` with the text, in its bounding rectangle: the new
// object, null where none was made.
VDrawObj* ConvertSelectedObjectTo(const CString& text, int kind);

class PopupMoreObjects : public OVDialog {
    DECLARE_DYNAMIC(PopupMoreObjects)
public:
    static constexpr UINT kTemplateId = 7131;
    static constexpr int kTitleId = 7038;
    static constexpr int kTextGroupId = 7180;
    static constexpr int kBarcodeGroupId = 7181;
    static constexpr int kSerialTextId = 7015;
    static constexpr int kDateTimeTextId = 7014;
    static constexpr int kSerialBarcodeId = 7017;
    static constexpr int kDateTimeBarcodeId = 7016;

    explicit PopupMoreObjects(CWnd* parent);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    static void BtnHandler(CEThreeStateButton* button, void* popup);

    OVStaticTitle title_;
    OVGroupBox textGroup_, barcodeGroup_;
    OVThreeStateButton serialText_, dateTimeText_, serialBarcode_, dateTimeBarcode_;
    OVCancelButton cancel_;
};
