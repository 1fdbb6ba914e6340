/*
 * Shows Wi-Fi Direct mode and lets the user turn it on or off and change its passphrase.
 * UpdateControls fills the page from the controller's current network, and a click on the check
 * box changes only the look of the page. The controller is touched in Validate, which compares the
 * page with the current network and, if they differ, switches the mode, hands over the passphrase
 * and connects.
 */
#include "app/cdata_exchange.h"
#include "hostlayer/ce_wireless_controller.h"
#include "network_text.h"
#include "ovdialogs/network_pages.h"

IMPLEMENT_DYNAMIC(PanelNetworkWiFiDirect, OVNetworkPanel)

namespace {

using namespace ovdialogs::network;

constexpr int kHeaderId = 7353;
constexpr int kAddressLabelId = 7341;
constexpr int kNameLabelId = 7345;
constexpr int kPasswordLabelId = 7346;

// Both the class and the reported type must match. A null network gives null as well, because
// dynamic_cast passes null through, so callers need no check of their own.
GenericWirelessDirect* AsDirect(GenericWirelessNetwork* network) {
    auto* direct = dynamic_cast<GenericWirelessDirect*>(network);
    return direct && direct->NetworkType() == GenericWirelessNetwork::eWiFiDirect ? direct : nullptr;
}

// The passphrase in force, as the page shows it; the narrow copy is wiped.
CString CurrentPassphrase(GenericWirelessDirect& direct) {
    std::string passphrase = direct.Password();
    // The wide copy has to be made before the wipe, which destroys the text it is made from.
    const CString shown = Wide(passphrase);
    hostlayer::WipeSecret(passphrase);
    return shown;
}

}  // namespace

PanelNetworkWiFiDirect::PanelNetworkWiFiDirect(CEDialog* parent) : OVNetworkPanel(kTemplateId, parent) {}

void PanelNetworkWiFiDirect::DoDataExchange(CDataExchange* dx) {
    OVNetworkPanel::DoDataExchange(dx);
    DDX_Control(dx, kHeaderId, header_);
    DDX_Control(dx, kEnabledId, enabled_);
    DDX_Control(dx, kAddressLabelId, addressLabel_);
    DDX_Control(dx, kAddressId, address_);
    DDX_Control(dx, kNameLabelId, nameLabel_);
    DDX_Control(dx, kNameId, name_);
    DDX_Control(dx, kPasswordLabelId, passwordLabel_);
    DDX_Control(dx, kPasswordId, password_);
}

BOOL PanelNetworkWiFiDirect::OnInitDialog() {
    OVNetworkPanel::OnInitDialog();
    // Validate relies on these limits: the field checks against them and the error text quotes
    // them.
    password_.MinimumPasswordLength(CEWirelessController::MinPasswordLength);
    password_.MaximumPasswordLength(CEWirelessController::MaxPasswordLength);
    return TRUE;
}

// The address and the name are read from the network, not typed, so they are hidden when the mode
// is off, while the labels and the password field are only disabled.
void PanelNetworkWiFiDirect::ShowDirectControls(bool on) {
    enabled_.Checked(on, false);
    for (CEControl* control : {static_cast<CEControl*>(&addressLabel_), static_cast<CEControl*>(&nameLabel_),
                               static_cast<CEControl*>(&passwordLabel_), static_cast<CEControl*>(&password_)})
        control->Enabled(on);
    address_.Visible(on);
    name_.Visible(on);
}

void PanelNetworkWiFiDirect::UpdateControls(bool) {
    GenericWirelessDirect* direct = WirelessController() ? AsDirect(WirelessController()->GetCurrentNetwork()) : nullptr;
    ShowDirectControls(direct != nullptr);
    // Without a Wi-Fi Direct network there is nothing to read, so the texts stay as they were.
    if (!direct) return;
    address_.Text(Wide(direct->IPAddress()));
    name_.Text(Wide(direct->SSID()));
    password_.Text(CurrentPassphrase(*direct));
}

bool PanelNetworkWiFiDirect::DoControlHandler(CEControl* control, int) {
    if (control != &enabled_) return false;
    ShowDirectControls(enabled_.Checked());
    return true;
}

bool PanelNetworkWiFiDirect::Validate() {
    CEWirelessController* wireless = WirelessController();
    GenericWirelessNetwork* current = wireless ? wireless->GetCurrentNetwork() : nullptr;
    if (!current) return true;
    const bool on = enabled_.Checked();
    // With the box ticked on a station network this is true != false, a change. With the box
    // ticked in Wi-Fi Direct already it is true != true, and only a different passphrase below
    // counts as one.
    bool changed = on != (current->NetworkType() == GenericWirelessNetwork::eWiFiDirect);
    if (!changed) {
        if (GenericWirelessDirect* direct = AsDirect(current)) {
            const NarrowSecret typed(password_.GetPassword());
            std::string passphrase = direct->Password();
            changed = passphrase != typed.Text();
            hostlayer::WipeSecret(passphrase);
        }
    }
    if (!changed) return true;

    if (!on) {
        wireless->SwitchMode(CEWirelessController::eStationMode);
        // The network is fetched again because the switch can make another one current.
        if (GenericWirelessNetwork* network = wireless->GetCurrentNetwork()) network->Disconnect();
        return true;
    }
    // A passphrase the network would refuse changes nothing, not even the
    // mode.
    if (!password_.Validate()) {
        CString message;
        message.Format(kPasswordLengthText, password_.MinimumPasswordLength(), password_.MaximumPasswordLength());
        ShowInvalidData(this, message);
        return false;
    }
    wireless->SwitchMode(CEWirelessController::eWiFiDirectMode);
    BeginWaitCursor();
    // Fetched after the switch, since before it the current network may have been a station one. A
    // failed connection is reported, but the page still validates and the mode stays switched.
    if (GenericWirelessDirect* direct = AsDirect(wireless->GetCurrentNetwork())) {
        const NarrowSecret typed(password_.GetPassword());
        direct->Password(typed.Text());
        if (!direct->Connect()) {
            RestoreWaitCursor();
            ShowConnectFailure(this);
        }
    }
    EndWaitCursor();
    return true;
}
