/*
 * Joins a network that the user describes by hand: its name, personal or enterprise security, and
 * the matching credentials. There is no network object at the start, so the base gets null; OnOK
 * gathers the entries into metadata, has the controller create the network and lets Join hand over
 * what its type needs. UpdateControls arranges the rows for the chosen kind on top of the base's
 * layout, and UpdateConnect enables Connect once the entries suffice. The security text drives
 * both, so it is cleared when the kind changes.
 */
#include <initializer_list>

#include "app/cdata_exchange.h"
#include "hostlayer/ce_wireless_controller.h"
#include "network_text.h"
#include "ovdialogs/wireless_popups.h"

IMPLEMENT_DYNAMIC(PopupWirelessOther, PopupWirelessEnterpriseBase)

BEGIN_MESSAGE_MAP(PopupWirelessOther, PopupWirelessEnterpriseBase)
    ON_EN_CHANGE(OVWirelessPopup::kPasswordId, &PopupWirelessOther::OnEntryChanged)
    ON_EN_CHANGE(OVWirelessPopup::kUserNameId, &PopupWirelessOther::OnEntryChanged)
    ON_EN_CHANGE(OVWirelessPopup::kNameId, &PopupWirelessOther::OnEntryChanged)
    ON_EN_CHANGE(OVWirelessPopup::kSecurityId, &PopupWirelessOther::OnEntryChanged)
    ON_EN_CHANGE(OVWirelessPopup::kAuthenticationId, &PopupWirelessOther::OnEntryChanged)
END_MESSAGE_MAP()

using namespace ovdialogs::network;

namespace {

// The personal security type that asks for no password.
constexpr char16_t kNoSecurity[] = u"None";
// These two stand in when the controller returns an empty type for the chosen security, so the
// metadata never carries an empty authentication or encryption.
constexpr char kNoAuthentication[] = "OPEN";
constexpr char kNoEncryption[] = "NONE";

int TopOf(CWnd& control) {
    CRect r;
    control.GetWindowRect(&r);
    control.GetParent()->ScreenToClient(&r);
    return r.top;
}

// Moves a control up or down only; the left edge and the size stay.
void MoveTopTo(CWnd& control, int top) {
    CRect r;
    control.GetWindowRect(&r);
    control.GetParent()->ScreenToClient(&r);
    control.MoveWindow(r.left, top, r.Width(), r.Height());
}

void Show(std::initializer_list<CWnd*> controls, bool show) {
    for (CWnd* control : controls) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

}  // namespace

PopupWirelessOther::PopupWirelessOther(CEWirelessController* controller)
    : PopupWirelessEnterpriseBase(controller, nullptr, kTemplateId) {}

void PopupWirelessOther::DoDataExchange(CDataExchange* dx) {
    PopupWirelessEnterpriseBase::DoDataExchange(dx);
    DDX_Control(dx, kPersonalId, personal_);
    DDX_Control(dx, kEnterpriseId, enterprise_);
    DDX_Control(dx, kNameId, name_);
    DDX_Control(dx, kSecurityId, security_);
    DDX_Control(dx, kSecuritySelectId, securitySelect_);
    DDX_Control(dx, kKeyIndexLabelId, keyIndexLabel_);
    DDX_Control(dx, kKeyIndexId, keyIndex_);
    DDX_Control(dx, kKeyIndexSelectId, keyIndexSelect_);
}

BOOL PopupWirelessOther::OnInitDialog() {
    PopupWirelessEnterpriseBase::OnInitDialog();
    // The popup starts as personal. This is set before UpdateControls, which lays out the rows for
    // the kind chosen.
    personal_.Checked(true, false);
    security_.Enabled(false);
    CString first;
    first.Format(u"%d", CEWirelessController::StartWEPKeyIndex);
    keyIndex_.Text(first);
    SelectButtonImages(securitySelect_);
    SelectButtonImages(keyIndexSelect_);
    UpdateControls(true);
    return TRUE;
}

// In enterprise mode TLS replaces the password with certificates. In personal mode only "None"
// does without one; while no type is chosen the text is empty, which differs from "None", so the
// password row is shown.
bool PopupWirelessOther::PasswordNeeded() {
    return IsEnterprise() ? !IsTLS() : security_.Text() != CString(kNoSecurity);
}

void PopupWirelessOther::UpdateControls(bool notify) {
    PopupWirelessEnterpriseBase::UpdateControls(notify);
    const bool enterprise = IsEnterprise();
    const bool tls = IsTLS();
    // The base shows the certificates by the authentication text alone. That text can still say
    // TLS after a change to personal, so they are shown or hidden again here with the kind taken
    // into account.
    Show({&caLabel_, &ca_, &caSelect_, &clientCertificateLabel_, &clientCertificate_, &clientCertificateSelect_,
          &privateKeyLabel_, &privateKey_, &privateKeySelect_},
         enterprise && tls);
    Show({&authenticationLabel_, &authentication_, &authenticationSelect_}, enterprise);
    const int pitch = RowPitch();
    if (!enterprise) {
        // The authentication and user name rows are hidden in personal mode, so the password moves
        // up to just below the security type. With the security label at 100 and a pitch of 30,
        // the password label goes to 130.
        MoveTopTo(passwordLabel_, TopOf(securityLabel_) + pitch);
        MoveTopTo(password_, TopOf(security_) + pitch);
        Show({&keyPasswordLabel_, &keyPassword_, &userNameLabel_, &userName_}, false);
        Show({&passwordLabel_, &password_}, PasswordNeeded());
        Show({&keyIndexLabel_, &keyIndex_, &keyIndexSelect_}, controller_->EncryptionIsWEP(security_.Text()));
    } else {
        MoveTopTo(passwordLabel_, TopOf(userNameLabel_) + pitch);
        MoveTopTo(password_, TopOf(userName_) + pitch);
        // Without TLS the base places the certificate rows relative to the password, which has
        // just moved, possibly down from its personal place. The first run used the old position,
        // so the layout is done once more.
        PopupWirelessEnterpriseBase::UpdateControls(notify);
        Show({&keyIndexLabel_, &keyIndex_, &keyIndexSelect_}, false);
    }
    UpdateConnect();
}

void PopupWirelessOther::UpdateConnect() {
    const CString security = security_.Text();
    bool ready = !name_.Text().IsEmpty() && !security.IsEmpty();
    if (ready && !IsEnterprise()) {
        const int length = password_.GetPassword().GetLength();
        // A WEP key needs one character to enable Connect, other personal passwords
        // MinPasswordLength. With "None" the length does not matter, because PasswordNeeded is
        // false.
        const int needed = controller_->EncryptionIsWEP(security) ? 1 : CEWirelessController::MinPasswordLength;
        ready = !PasswordNeeded() || length >= needed;
    } else if (ready) {
        // Enterprise entries follow the rule of the enterprise popup, with no minimum length for
        // the password.
        ready = !authentication_.Text().IsEmpty() &&
                (IsTLS() ? !ca_.Text().IsEmpty() && !clientCertificate_.Text().IsEmpty() && !privateKey_.Text().IsEmpty()
                         : !userName_.Text().IsEmpty() && !password_.GetPassword().IsEmpty());
    }
    connect_.Enabled(ready);
}

void PopupWirelessOther::OnEntryChanged() { UpdateConnect(); }

bool PopupWirelessOther::DoControlHandler(CEControl* control, int code) {
    if (control == &personal_ || control == &enterprise_) {
        // The security types differ between the two: the user chooses again.
        security_.Text(CString());
    } else if (control == &securitySelect_) {
        // Starting empty means that nothing is preselected. If the user cancels or the choice
        // comes back empty, the earlier security type stays.
        CString choice;
        const CStringArray types =
            IsEnterprise() ? controller_->EnterpriseSecurityTypes() : controller_->PersonalSecurityTypes();
        if (ChooseFromList(LoadText(kSelectSecurityTitle), CString(), types, choice) && !choice.IsEmpty())
            security_.Text(choice);
    } else if (control == &keyIndexSelect_) {
        ChooseInto(keyIndex_, kSelectKeyIndexTitle, CString(), KeyIndexItems(), true);
    } else {
        // The base ends a choice of its own with the virtual UpdateControls, so returning here
        // skips no refresh.
        return PopupWirelessEnterpriseBase::DoControlHandler(control, code);
    }
    UpdateControls(true);
    return true;
}

// The type reported by the network selects the branch, and the casts then confirm that the
// object's class fits; a mismatch or an unlisted type gives false, which OnOK passes on as a
// failed connection. An open network gets no credentials. In the WEP and WPA branches the narrow
// secret lives until Connect has returned.
bool PopupWirelessOther::Join(GenericWirelessNetwork& network) {
    switch (network.NetworkType()) {
        case GenericWirelessNetwork::eOpen:
            return network.Connect();
        case GenericWirelessNetwork::ePersonalWEP: {
            auto* wep = dynamic_cast<GenericPersonalWEPNetwork*>(&network);
            if (!wep) return false;
            wep->KeyIndex(_wtoi(keyIndex_.Text()));
            const NarrowSecret key(password_.GetPassword());
            wep->Password(key.Text());
            return wep->Connect();
        }
        case GenericWirelessNetwork::ePersonalWPAWPA2: {
            auto* wpa = dynamic_cast<GenericPersonalWPAWPA2Network*>(&network);
            if (!wpa) return false;
            const NarrowSecret passphrase(password_.GetPassword());
            wpa->Password(passphrase.Text());
            return wpa->Connect();
        }
        case GenericWirelessNetwork::eEnterprise:
            // Checked here because HandOverEnterprise casts by reference and would throw.
            if (!dynamic_cast<GenericEnterpriseNetwork*>(&network)) return false;
            HandOverEnterprise(network);
            return network.Connect();
        default:
            return false;
    }
}

void PopupWirelessOther::OnOK() {
    BeginWaitCursor();
    const bool enterprise = IsEnterprise();
    const CString security = security_.Text();
    WirelessNetworkMetadata metadata;
    // The same security text is looked up in the enterprise or the personal types according to the
    // kind chosen, giving an authentication and an encryption name for the new network.
    metadata.ssid = Narrow(name_.Text());
    metadata.authentication = Narrow(enterprise ? controller_->EnterpriseAuthenticationType(security)
                                                : controller_->PersonalAuthenticationType(security));
    metadata.encryption = Narrow(enterprise ? controller_->EnterpriseEncryptionType(security)
                                            : controller_->PersonalEncryptionType(security));
    if (metadata.authentication.empty()) metadata.authentication = kNoAuthentication;
    if (metadata.encryption.empty()) metadata.encryption = kNoEncryption;
    metadata.reserved = 0;
    metadata.enterprise = enterprise;
    GenericWirelessNetwork* network = controller_->CreateNetwork(metadata);
    // Station mode is set before Join, which is where the connection is made.
    controller_->SwitchMode(CEWirelessController::eStationMode);
    // A network the controller would not make, or made of a kind that does
    // not fit, is not joined: that is a failure, not a success.
    FinishConnect(network && Join(*network));
    EndWaitCursor();
}
