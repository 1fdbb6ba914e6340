/*
 * Lets the user choose where the selected object's data comes from: constant text, a serial
 * sequence or a date/time. The constructor fills record_ from the selected object, and
 * OnInitDialog sets up the three buttons and checks the current source. A press lands in
 * BtnHandler, which changes record_ and closes the popup with IDOK, so there is no separate OK
 * step.
 */
#include "ovdialogs/popup_set_data_source.h"

#include "app/cdata_exchange.h"
#include "ovdialogs/popup_date_time.h"
#include "ovdialogs/popup_serial.h"

IMPLEMENT_DYNAMIC(PopupSetDataSource, OVDialog)

namespace {

constexpr int kKindGroup = 1;

}  // namespace

PopupSetDataSource::PopupSetDataSource(int objectKind, CDataSourceData, bool, CWnd* parent)
    : OVDialog(kTemplateId, parent), objectKind_(objectKind) {
    record_.ReadSelectedObject();
}

void PopupSetDataSource::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kConstantId, constant_);
    DDX_Control(dx, kSerialId, serial_);
    DDX_Control(dx, kDateTimeId, dateTime_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

BOOL PopupSetDataSource::OnInitDialog() {
    OVDialog::OnInitDialog();
    const struct {
        OVThreeStateRadioButton& button;
        UINT normal, down, disabled;
        int kind;
        bool bottom;
    } kinds[] = {{constant_, 5007, 5008, 5009, CDataSourceData::kConstantText, false},
                 {serial_, 3075, 3076, 3077, CDataSourceData::kSerialSequence, true},
                 {dateTime_, 3057, 3058, 3059, CDataSourceData::kDateTime, true}};
    for (const auto& k : kinds) {
        k.button.ImageNormal(k.normal);
        k.button.ImageDown(k.down);
        k.button.ImageDisabled(k.disabled);
        k.button.BottomJustified(k.bottom);
        k.button.GroupID(kKindGroup);
        k.button.UserValue(k.kind);
        k.button.AlwaysHandleOnClick(true);
        // The handler is static, so the popup has to travel with it as the user pointer.
        k.button.ButtonDownHandler(&BtnHandler, this);
    }
    // The call goes through constant_, but the value may belong to another button of the group,
    // such as kDateTime on dateTime_.
    constant_.CheckUserValue(record_.DataSourceType());
    return TRUE;
}

// The button's address, not its user value, selects the branch. Serial and date/time first run
// their own modal popup on top of this one. If that is cancelled, the handler returns before
// touching the record, and this popup stays open for another choice.
void PopupSetDataSource::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* popup = static_cast<PopupSetDataSource*>(user);
    if (!popup) return;
    CDataSourceData& record = popup->record_;
    if (button == &popup->dateTime_) {
        PopupDateTime dateTime(popup);
        if (dateTime.DoModal() != IDOK) return;
        record.DataSourceType(CDataSourceData::kDateTime);
        record.m_sDateTimeFormat = dateTime.Format();
    } else if (button == &popup->serial_) {
        PopupSerial serial(true, popup);
        if (serial.DoModal() != IDOK) return;
        serial.SaveTo(record);
    } else if (button == &popup->constant_) {
        // A serial or date/time source becomes the text of its first label.
        record.DataSourceType(CDataSourceData::kConstantText);
    } else {
        return;
    }
    popup->EndDialog(IDOK);
}
