#pragma once
// The barcode data popup: a barcode's data, its symbology and where the data
// comes from (a constant text, a serial sequence or the print date and
// time). It edits the selected barcode, or asks for the data of a new one:
//
//   PopupBarcodeData popup(main);
//   if (popup.DoModal() == IDOK) popup.CreateNewBarcode(rect);
//
// Serial and date/time choices go to the selected object at once; Cancel
// puts back the barcode settings and the data source it had when the popup
// was made.
#include "app/crect.h"
#include "oveditor/c_data_source_data.h"
#include "oveditor/list_controls.h"
#include "ovcontrols/barcode_data.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_edit.h"
#include "ovcontrols/ov_static.h"

class PopupSerial;

class PopupBarcodeData : public OVDialog {
    DECLARE_DYNAMIC(PopupBarcodeData)
public:
    static constexpr UINT kTemplateId = 7134;
    static constexpr int kTitleId = 7038;
    static constexpr int kDataCaptionId = 7163;
    static constexpr int kSymbologyCaptionId = 7164;
    static constexpr int kDataId = 7162;
    static constexpr int kSymbologyListId = 7160;
    static constexpr int kSetDataSourceId = 7026;
    static constexpr int kEditDateTimeId = 7010;
    static constexpr int kEditSerialId = 7011;

    explicit PopupBarcodeData(CWnd* parent);
    ~PopupBarcodeData() override;

    // The working data source's text of the first label; setting it makes
    // it the constant text too.
    CString DataString();
    void DataString(const CString& text);
    CDataSourceData::DataSource_t DataSourceChosen() const { return working_.DataSourceType(); }
    // A caller's choice of source, made before the popup runs: serial or
    // date/time opens its popup at once.
    void DataSourceChosen(CDataSourceData::DataSource_t kind);
    // The label model's name of the symbology chosen; setting it chooses it.
    CString Symbology() const { return symbologies_.Symbology(); }
    void Symbology(const CString& untranslatedName) { symbologies_.Symbology(untranslatedName); }
    int SymbologyID() const { return symbologies_.SelectedID(); }
    const CDataSourceData& WorkingDataSource() const { return working_; }

    void SaveBarcodeDatasourceToSelectedObject() { working_.UpdateSelectedObject(); }
    // After OK: the new barcode of this data, symbology and source in
    // `rect`, selected, in the current object colour; the barcode panel
    // shows next.
    void CreateNewBarcode(const CRect& rect);
    bool ObjectIsEditable() const { return working_.DataSourceType() == CDataSourceData::kConstantText; }
    bool Is2DBarcode() const;
    void SetFocusToDataIfApplicable();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void UpdateControls(bool unused) override;

    // Whether the symbology takes every character of the text; when not,
    // says so. `fromField`: the working text takes the field's text first.
    bool CheckForValidCharacters(const CString& text, bool fromField);
    // Whether the symbology takes a text of this length; when not, says
    // which lengths it takes.
    bool CheckBarcodeString(const CString& text);
    afx_msg void OnChangeDataString();
    DECLARE_MESSAGE_MAP()
    void SetNewSymbology();
    // `isNew`: the date/time or serial popup starts from the working
    // record rather than from the selected object. True when accepted.
    bool DoEditDateTime(bool isNew);
    bool DoEditSerial(bool isNew);
    void SaveDateTimeValues(const CString& format);
    void SaveSerialValues(const PopupSerial& serial);

private:
    static void BtnHandler(CEThreeStateButton* button, void* popup);
    static void SelHandler(OVSymbologiesList* list, void* popup);
    void DoSetDataSource();
    void ShowError(UINT textId);
    void SelectData();
    CString FieldText() const;
    // Sets the field's text without its change handler reacting.
    void SetFieldText(const CString& text);

    OVStaticTitle title_;
    OVStaticHeader dataCaption_, symbologyCaption_;
    OVEdit data_;
    OVSymbologiesList symbologies_;
    OVThreeStateButton setDataSource_, editDateTime_, editSerial_;
    OVOKButton ok_;
    OVCancelButton cancel_;

    CString dataString_;
    bool sourceChosen_ = false;
    bool editingBarcode_ = false;
    bool quietField_ = false;
    CBarcodeData barcode_;
    CDataSourceData working_;
    CDataSourceData saved_;
    CRect buttonRect_;
    CRect fieldRect_;
};
