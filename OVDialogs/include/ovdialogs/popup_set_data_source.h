#pragma once
// The data-source popup: the kind of source of the selected object, a
// constant text, a serial sequence (through the serial popup) or the date
// and time (through the date/time popup). Choosing a kind ends it with OK;
// the caller reads DataSource() and writes it where it belongs. A
// cancelled serial or date/time popup leaves it open on its record.
#include "oveditor/c_data_source_data.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_static.h"

class PopupSetDataSource : public OVDialog {
    DECLARE_DYNAMIC(PopupSetDataSource)
public:
    static constexpr UINT kTemplateId = 7282;
    static constexpr int kTitleId = 7038;
    static constexpr int kConstantId = 7017;
    static constexpr int kSerialId = 7015;
    static constexpr int kDateTimeId = 7014;

    // The record is read from the selected object; the record and the flag
    // given are not used.
    PopupSetDataSource(int objectKind, CDataSourceData record, bool flag, CWnd* parent);

    const CDataSourceData& DataSource() const { return record_; }
    CString DataString() { return record_.TextForLabel(0); }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    static void BtnHandler(CEThreeStateButton* button, void* popup);

    OVStaticTitle title_;
    OVThreeStateRadioButton constant_, serial_, dateTime_;
    OVCancelButton cancel_;
    int objectKind_;
    CDataSourceData record_;
};
