/*
 * Asks for the password of a known personal network and connects to it: one popup for WEP, which
 * also has a key index, and one for WPA/WPA2. OnInitDialog shows the network's name and security
 * type, and the change handlers enable Connect as the password is typed. OnOK switches the
 * controller to station mode, gives the password to the network, connects and passes the result to
 * FinishConnect. Both popups cast the network to their own class and hand over nothing if it does
 * not fit.
 */
#include "app/cdata_exchange.h"
#include "hostlayer/ce_wireless_controller.h"
#include "network_text.h"
#include "ovdialogs/wireless_popups.h"

IMPLEMENT_DYNAMIC(PopupWirelessPersonalWEP, OVWirelessPopup)
IMPLEMENT_DYNAMIC(PopupWirelessPersonalWPAWPA2, OVWirelessPopup)

BEGIN_MESSAGE_MAP(PopupWirelessPersonalWEP, OVWirelessPopup)
    ON_EN_CHANGE(OVWirelessPopup::kPasswordId, &PopupWirelessPersonalWEP::OnPasswordChanged)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(PopupWirelessPersonalWPAWPA2, OVWirelessPopup)
    ON_EN_CHANGE(OVWirelessPopup::kPasswordId, &PopupWirelessPersonalWPAWPA2::OnPasswordChanged)
END_MESSAGE_MAP()

using namespace ovdialogs::network;

// --- WEP ---

PopupWirelessPersonalWEP::PopupWirelessPersonalWEP(CEWirelessController* controller, GenericWirelessNetwork* network)
    : OVWirelessPopup(kTemplateId, controller, network) {}

void PopupWirelessPersonalWEP::DoDataExchange(CDataExchange* dx) {
    OVWirelessPopup::DoDataExchange(dx);
    DDX_Control(dx, kKeyIndexLabelId, keyIndexLabel_);
    DDX_Control(dx, kNameId, name_);
    DDX_Control(dx, kSecurityId, security_);
    DDX_Control(dx, kKeyIndexId, keyIndex_);
    DDX_Control(dx, kKeyIndexSelectId, keyIndexSelect_);
}

BOOL PopupWirelessPersonalWEP::OnInitDialog() {
    OVWirelessPopup::OnInitDialog();
    SelectButtonImages(keyIndexSelect_);
    if (auto* wep = dynamic_cast<GenericPersonalWEPNetwork*>(network_)) {
        name_.Text(Wide(wep->SSID()));
        security_.Text(controller_->PersonalSecurityType(wep->AuthenticationName(), wep->EncryptionName()));
        CString index;
        // The index starts as the one the network already has, so the user need not choose it
        // again.
        index.Format(u"%d", wep->KeyIndex());
        keyIndex_.Text(index);
    }
    UpdateControls(false);
    return TRUE;
}

void PopupWirelessPersonalWEP::UpdateControls(bool) {
    keyIndexLabel_.Visible(true);
    keyIndex_.Visible(true);
    keyIndexSelect_.Visible(true);
    // Calling the change handler directly sets Connect for the present password without waiting
    // for an edit.
    OnPasswordChanged();
}

// One character is enough here; there is no minimum length as for WPA/WPA2.
void PopupWirelessPersonalWEP::OnPasswordChanged() { connect_.Enabled(!password_.GetPassword().IsEmpty()); }

bool PopupWirelessPersonalWEP::DoControlHandler(CEControl* control, int) {
    if (control != &keyIndexSelect_) return false;
    ChooseInto(keyIndex_, kSelectKeyIndexTitle, CString(), KeyIndexItems(), true);
    UpdateControls(true);
    return true;
}

void PopupWirelessPersonalWEP::OnOK() {
    auto* wep = dynamic_cast<GenericPersonalWEPNetwork*>(network_);
    // A network of another class ends the handler before the cursor, the mode or the network is
    // touched.
    if (!wep) return;
    BeginWaitCursor();
    controller_->SwitchMode(CEWirelessController::eStationMode);
    // The index is kept as text in the field and turned back into a number here: "2" gives 2.
    wep->KeyIndex(_wtoi(keyIndex_.Text()));
    {
        // The inner block ends the life of the narrow copy, so it is wiped before Connect starts.
        const NarrowSecret key(password_.GetPassword());
        wep->Password(key.Text());
    }
    FinishConnect(wep->Connect());
    EndWaitCursor();
}

// --- WPA/WPA2 ---

PopupWirelessPersonalWPAWPA2::PopupWirelessPersonalWPAWPA2(CEWirelessController* controller,
                                                           GenericWirelessNetwork* network)
    : OVWirelessPopup(kTemplateId, controller, network) {}

void PopupWirelessPersonalWPAWPA2::DoDataExchange(CDataExchange* dx) {
    OVWirelessPopup::DoDataExchange(dx);
    DDX_Control(dx, kNameId, name_);
    DDX_Control(dx, kSecurityId, security_);
}

BOOL PopupWirelessPersonalWPAWPA2::OnInitDialog() {
    OVWirelessPopup::OnInitDialog();
    if (auto* wpa = dynamic_cast<GenericPersonalWPAWPA2Network*>(network_)) {
        name_.Text(Wide(wpa->SSID()));
        security_.Text(controller_->PersonalSecurityType(wpa->AuthenticationName(), wpa->EncryptionName()));
    }
    UpdateControls(false);
    return TRUE;
}

void PopupWirelessPersonalWPAWPA2::UpdateControls(bool) {
    // WPA/WPA2 has no key index. This class binds no members to those controls, so they are looked
    // up by id and skipped if the dialog does not have them.
    for (int id : {kKeyIndexLabelId, kKeyIndexId, kKeyIndexSelectId})
        if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
    connect_.Enabled(!password_.GetPassword().IsEmpty());
}

void PopupWirelessPersonalWPAWPA2::OnPasswordChanged() {
    // A password of exactly the minimum length enables Connect; one character less disables it.
    connect_.Enabled(password_.GetPassword().GetLength() >= CEWirelessController::MinPasswordLength);
}

void PopupWirelessPersonalWPAWPA2::OnOK() {
    auto* wpa = dynamic_cast<GenericPersonalWPAWPA2Network*>(network_);
    if (!wpa) return;
    BeginWaitCursor();
    controller_->SwitchMode(CEWirelessController::eStationMode);
    {
        // As for WEP, the narrow passphrase is wiped at the end of the block, once the network has
        // been given it and before the connection is tried.
        const NarrowSecret passphrase(password_.GetPassword());
        wpa->Password(passphrase.Text());
    }
    FinishConnect(wpa->Connect());
    EndWaitCursor();
}
