/*
 * Asks for the credentials of an enterprise network and joins it, either with certificates (TLS)
 * or with a user name and password. The base class holds the fields, the layout and the hand-over
 * to the network, and is shared with the popup for networks entered by hand. The authentication
 * text decides, through IsTLS, which rows are shown, what Connect waits for and what is handed
 * over. A choice from a list ends in the virtual UpdateControls, so the derived popup refreshes
 * its own controls too.
 */
#include "app/cdata_exchange.h"
#include "hostlayer/ce_wireless_controller.h"
#include "network_text.h"
#include "ovdialogs/wireless_popups.h"

IMPLEMENT_DYNAMIC(PopupWirelessEnterpriseBase, OVWirelessPopup)
IMPLEMENT_DYNAMIC(PopupWirelessEnterprise, PopupWirelessEnterpriseBase)

BEGIN_MESSAGE_MAP(PopupWirelessEnterprise, PopupWirelessEnterpriseBase)
    ON_EN_CHANGE(OVWirelessPopup::kPasswordId, &PopupWirelessEnterprise::OnEntryChanged)
    ON_EN_CHANGE(OVWirelessPopup::kUserNameId, &PopupWirelessEnterprise::OnEntryChanged)
    ON_EN_CHANGE(OVWirelessPopup::kAuthenticationId, &PopupWirelessEnterprise::OnEntryChanged)
END_MESSAGE_MAP()

using namespace ovdialogs::network;

namespace {

// A control's rectangle in its dialog's coordinates.
CRect PlaceOf(CWnd& control) {
    // GetWindowRect answers in screen coordinates, while MoveWindow takes a child's place in its
    // parent's client area, hence the conversion.
    CRect r;
    control.GetWindowRect(&r);
    control.GetParent()->ScreenToClient(&r);
    return r;
}

// Rows are lined up by their bottom edges, so a label, a field and a button of different heights
// still stand on one line. The left edge and the size are kept.
void MoveBottomTo(CWnd& control, int bottom) {
    const CRect r = PlaceOf(control);
    control.MoveWindow(r.left, bottom - r.Height(), r.Width(), r.Height());
}

}  // namespace

// --- base ---

PopupWirelessEnterpriseBase::PopupWirelessEnterpriseBase(CEWirelessController* controller,
                                                         GenericWirelessNetwork* network, UINT templateId)
    : OVWirelessPopup(templateId, controller, network) {}

void PopupWirelessEnterpriseBase::DoDataExchange(CDataExchange* dx) {
    OVWirelessPopup::DoDataExchange(dx);
    DDX_Control(dx, kAuthenticationLabelId, authenticationLabel_);
    DDX_Control(dx, kAuthenticationId, authentication_);
    DDX_Control(dx, kAuthenticationSelectId, authenticationSelect_);
    DDX_Control(dx, kUserNameLabelId, userNameLabel_);
    DDX_Control(dx, kUserNameId, userName_);
    DDX_Control(dx, kCALabelId, caLabel_);
    DDX_Control(dx, kCAId, ca_);
    DDX_Control(dx, kCASelectId, caSelect_);
    DDX_Control(dx, kClientCertificateLabelId, clientCertificateLabel_);
    DDX_Control(dx, kClientCertificateId, clientCertificate_);
    DDX_Control(dx, kClientCertificateSelectId, clientCertificateSelect_);
    DDX_Control(dx, kPrivateKeyLabelId, privateKeyLabel_);
    DDX_Control(dx, kPrivateKeyId, privateKey_);
    DDX_Control(dx, kPrivateKeySelectId, privateKeySelect_);
    DDX_Control(dx, kKeyPasswordLabelId, keyPasswordLabel_);
    DDX_Control(dx, kKeyPasswordId, keyPassword_);
}

// UpdateControls is not called here: it is virtual and the derived versions read fields of their
// own, so each derived OnInitDialog calls it once those are filled.
BOOL PopupWirelessEnterpriseBase::OnInitDialog() {
    OVWirelessPopup::OnInitDialog();
    for (OVThreeStateButton* button : {&authenticationSelect_, &caSelect_, &clientCertificateSelect_, &privateKeySelect_})
        SelectButtonImages(*button);
    return TRUE;
}

// Worked out from the text at each call, not stored, so a new choice of authentication takes
// effect at the next refresh.
bool PopupWirelessEnterpriseBase::IsTLS() { return controller_->AuthenticationIsTLS(authentication_.Text()); }

// The distance between two neighbouring rows as they stand in the dialog, measured instead of
// fixed so that it follows the size at which the dialog is laid out.
int PopupWirelessEnterpriseBase::RowPitch() { return PlaceOf(securityLabel_).top - PlaceOf(nameLabel_).top; }

void PopupWirelessEnterpriseBase::UpdateControls(bool) {
    // These fields cannot be typed into; the authentication type and the certificates come from
    // the lists behind the Select buttons.
    for (OVEdit* field : {&authentication_, &ca_, &clientCertificate_, &privateKey_, &keyPassword_})
        field->Enabled(false);
    const bool tls = IsTLS();
    struct Row {
        CWnd* label;
        CWnd* field;
        CWnd* select;
    };
    const Row certificates[] = {{&caLabel_, &ca_, &caSelect_},
                                {&clientCertificateLabel_, &clientCertificate_, &clientCertificateSelect_},
                                {&privateKeyLabel_, &privateKey_, &privateKeySelect_}};
    for (const Row& row : certificates)
        for (CWnd* control : {row.label, row.field, row.select}) control->ShowWindow(tls ? SW_SHOW : SW_HIDE);
    for (CWnd* control : {static_cast<CWnd*>(&userNameLabel_), static_cast<CWnd*>(&userName_),
                          static_cast<CWnd*>(&passwordLabel_), static_cast<CWnd*>(&password_)})
        control->ShowWindow(tls ? SW_HIDE : SW_SHOW);
    keyPasswordLabel_.ShowWindow(SW_HIDE);
    keyPassword_.ShowWindow(SW_HIDE);

    // With TLS the certificates take the places of the user name and the
    // password below the authentication type; otherwise they wait, hidden,
    // below the password.
    const int pitch = RowPitch();
    // The password row has no Select button, so its field also stands in for the button column.
    const Row above = tls ? Row{&authenticationLabel_, &authentication_, &authenticationSelect_}
                          : Row{&passwordLabel_, &password_, &password_};
    // Each column keeps its own base line. With a pitch of 40 and a label bottom at 200, the three
    // certificate labels end at 240, 280 and 320; fields and buttons step down likewise from their
    // own bottoms.
    const int bottoms[] = {PlaceOf(*above.label).bottom, PlaceOf(*above.field).bottom, PlaceOf(*above.select).bottom};
    for (int k = 0; k < 3; ++k) {
        MoveBottomTo(*certificates[k].label, bottoms[0] + (k + 1) * pitch);
        MoveBottomTo(*certificates[k].field, bottoms[1] + (k + 1) * pitch);
        MoveBottomTo(*certificates[k].select, bottoms[2] + (k + 1) * pitch);
    }
}

bool PopupWirelessEnterpriseBase::DoControlHandler(CEControl* control, int) {
    if (control == &authenticationSelect_)
        ChooseInto(authentication_, kSelectAuthenticationTitle, CString(), controller_->AuthenticationTypes(), true);
    else if (control == &caSelect_)
        ChooseInto(ca_, kSelectCertificateTitle, LoadText(kCertificateAuthorityPrompt),
                   controller_->AvailableCertificates(), false);
    else if (control == &clientCertificateSelect_)
        ChooseInto(clientCertificate_, kSelectCertificateTitle, LoadText(kClientCertificatePrompt),
                   controller_->AvailableCertificates(), false);
    else if (control == &privateKeySelect_)
        ChooseInto(privateKey_, kSelectCertificateTitle, LoadText(kPrivateKeyPrompt),
                   controller_->AvailableCertificates(), false);
    else
        return false;
    // A new authentication type can swap the rows shown. The certificate fields have no change
    // handler in the message maps, so this call is also what makes Connect notice a certificate
    // just chosen.
    UpdateControls(true);
    return true;
}

// The cast is by reference and throws std::bad_cast for a network of another class, so callers
// check the class first. With TLS only the certificates are set and the function returns;
// otherwise the method is "peap" with user name and password. The narrow password is wiped when
// the function ends.
void PopupWirelessEnterpriseBase::HandOverEnterprise(GenericWirelessNetwork& network) {
    auto& enterprise = dynamic_cast<GenericEnterpriseNetwork&>(network);
    if (IsTLS()) {
        enterprise.AuthenticationMethod("tls");
        enterprise.CACertificate(ca_.Text());
        enterprise.ClientCertificate(clientCertificate_.Text());
        enterprise.PrivateKey(privateKey_.Text());
        return;
    }
    enterprise.AuthenticationMethod("peap");
    enterprise.UserName(Narrow(userName_.Text()));
    const NarrowSecret password(password_.GetPassword());
    enterprise.Password(password.Text());
}

// --- enterprise popup ---

PopupWirelessEnterprise::PopupWirelessEnterprise(CEWirelessController* controller, GenericWirelessNetwork* network)
    : PopupWirelessEnterpriseBase(controller, network, kTemplateId) {}

void PopupWirelessEnterprise::DoDataExchange(CDataExchange* dx) {
    PopupWirelessEnterpriseBase::DoDataExchange(dx);
    DDX_Control(dx, kNameId, name_);
    DDX_Control(dx, kSecurityId, security_);
}

BOOL PopupWirelessEnterprise::OnInitDialog() {
    PopupWirelessEnterpriseBase::OnInitDialog();
    // For a network of another class the name and the security type are left empty.
    if (auto* enterprise = dynamic_cast<GenericEnterpriseNetwork*>(network_)) {
        name_.Text(Wide(enterprise->SSID()));
        security_.Text(
            controller_->EnterpriseSecurityType(enterprise->AuthenticationName(), enterprise->EncryptionName()));
    }
    UpdateControls(true);
    return TRUE;
}

// The base sets the rows first, then Connect is judged again, because a change of authentication
// also changes which fields must be filled.
void PopupWirelessEnterprise::UpdateControls(bool notify) {
    PopupWirelessEnterpriseBase::UpdateControls(notify);
    UpdateConnect();
}

// TLS needs all three certificates: with two chosen, Connect stays disabled. Otherwise a user name
// and a password of any length above zero will do. In both cases an authentication type must be
// chosen.
void PopupWirelessEnterprise::UpdateConnect() {
    const bool given = IsTLS() ? !ca_.Text().IsEmpty() && !clientCertificate_.Text().IsEmpty() &&
                                     !privateKey_.Text().IsEmpty()
                               : !userName_.Text().IsEmpty() && !password_.GetPassword().IsEmpty();
    connect_.Enabled(!authentication_.Text().IsEmpty() && given);
}

void PopupWirelessEnterprise::OnEntryChanged() { UpdateConnect(); }

bool PopupWirelessEnterprise::DoControlHandler(CEControl* control, int code) {
    return PopupWirelessEnterpriseBase::DoControlHandler(control, code);
}

void PopupWirelessEnterprise::OnOK() {
    BeginWaitCursor();
    controller_->SwitchMode(CEWirelessController::eStationMode);
    // This test guards HandOverEnterprise, whose reference cast would throw. The credentials must
    // be set before Connect is called.
    if (dynamic_cast<GenericEnterpriseNetwork*>(network_)) {
        HandOverEnterprise(*network_);
        FinishConnect(network_->Connect());
    }
    EndWaitCursor();
}
