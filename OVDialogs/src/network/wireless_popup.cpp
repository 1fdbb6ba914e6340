/*
 * Holds what the wireless popups share: it binds the common controls, fills a field from a list
 * and ends the dialog by the outcome of a connection. The first UpdateControls call waits until
 * the base OnInitDialog has run.
 */
#include "app/cdata_exchange.h"
#include "hostlayer/ce_wireless_controller.h"
#include "network_text.h"
#include "ovdialogs/wireless_popups.h"

IMPLEMENT_DYNAMIC(OVWirelessPopup, OVDialog)

using namespace ovdialogs::network;

OVWirelessPopup::OVWirelessPopup(UINT templateId, CEWirelessController* controller, GenericWirelessNetwork* network)
    : OVDialog(templateId, nullptr), controller_(controller), network_(network) {}

void OVWirelessPopup::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kNameLabelId, nameLabel_);
    DDX_Control(dx, kSecurityLabelId, securityLabel_);
    DDX_Control(dx, kPasswordLabelId, passwordLabel_);
    DDX_Control(dx, kPasswordId, password_);
    DDX_Control(dx, IDOK, connect_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

BOOL OVWirelessPopup::OnInitDialog() {
    OVDialog::OnInitDialog();
    UpdateControls(true);
    return TRUE;
}

void OVWirelessPopup::SelectButtonImages(OVThreeStateButton& button) {
    button.ImageNormal(kSelectNormalImage);
    button.ImageDown(kSelectDownImage);
    button.ImageDisabled(kSelectDisabledImage);
}

// The field's text goes into the list as the current choice only with `preselect`. A dismissed
// list returns false before the field is written, so the old text stays.
bool OVWirelessPopup::ChooseInto(OVEdit& field, UINT titleId, const CString& prompt, const CStringArray& items,
                                 bool preselect) {
    CString choice = preselect ? field.Text() : CString();
    if (!ChooseFromList(LoadText(titleId), prompt, items, choice)) return false;
    field.Text(choice);
    return true;
}

// Counts up from the controller's first index: a start of 1 and a count of 4 would give "1" to
// "4".
CStringArray OVWirelessPopup::KeyIndexItems() {
    CStringArray items;
    for (int i = 0; i < CEWirelessController::NumWEPKeyIndices; ++i) {
        CString item;
        item.Format(u"%d", CEWirelessController::StartWEPKeyIndex + i);
        items.Add(item);
    }
    return items;
}

void OVWirelessPopup::FinishConnect(bool connected) {
    if (connected) {
        // The qualified call closes the dialog through the base class, so an OnOK overridden in a
        // derived popup is not entered again.
        OVDialog::OnOK();
        return;
    }
    RestoreWaitCursor();
    ShowConnectFailure(this);
    password_.SetFocus();
}
