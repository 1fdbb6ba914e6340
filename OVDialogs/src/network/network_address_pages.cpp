/*
 * Shows and edits a network's DHCP mode and its five addresses, with one shared page for Ethernet
 * and Wi-Fi. The derived pages supply the network through Network() and step in before
 * UpdateControls and Validate when there is none to work on. UpdateControls copies the network's
 * state into the controls; Validate checks the input, writes back what differs and applies it.
 * Nothing reaches the network before Validate runs.
 */
#include <cstring>

#include "app/cdata_exchange.h"
#include "hostlayer/ce_network_controller.h"
#include "hostlayer/ce_wireless_controller.h"
#include "network_text.h"
#include "ovdialogs/network_pages.h"

IMPLEMENT_DYNAMIC(PanelNetworkAddressSettings, OVNetworkPanel)
IMPLEMENT_DYNAMIC(PanelNetworkEthernetAddress, PanelNetworkAddressSettings)
IMPLEMENT_DYNAMIC(PanelNetworkWirelessAddress, PanelNetworkAddressSettings)

namespace {

using namespace ovdialogs::network;

constexpr int kHeaderId = 7350;
// Labels, edits and required marks share one index: IP address, subnet mask, gateway, primary and
// secondary name server. UpdateControls and Validate list their values in this same order, so a
// change of order has to be made in all of them.
constexpr int kLabelIds[5] = {7341, 7356, 7359, 7357, 7358};
constexpr int kEditIds[5] = {PanelNetworkAddressSettings::kIPAddressId, PanelNetworkAddressSettings::kSubnetMaskId,
                             PanelNetworkAddressSettings::kGatewayId, PanelNetworkAddressSettings::kPrimaryDnsId,
                             PanelNetworkAddressSettings::kSecondaryDnsId};
constexpr int kRequiredIds[3] = {PanelNetworkAddressSettings::kIPRequiredId,
                                 PanelNetworkAddressSettings::kMaskRequiredId,
                                 PanelNetworkAddressSettings::kGatewayRequiredId};
// The first three addresses must be given; the name servers may be empty.
constexpr int kRequiredAddresses = 3;

}  // namespace

// --- shared page ---

PanelNetworkAddressSettings::PanelNetworkAddressSettings(CEDialog* parent) : OVNetworkPanel(kTemplateId, parent) {}

void PanelNetworkAddressSettings::DoDataExchange(CDataExchange* dx) {
    OVNetworkPanel::DoDataExchange(dx);
    DDX_Control(dx, kHeaderId, header_);
    DDX_Control(dx, kDhcpId, dhcp_);
    DDX_Control(dx, kStaticId, static_);
    for (int i = 0; i < 5; ++i) {
        DDX_Control(dx, kLabelIds[i], labels_[i]);
        DDX_Control(dx, kEditIds[i], edits_[i]);
        // Only the first three fields have a required mark, so required_ must not be indexed
        // beyond that.
        if (i < kRequiredAddresses) DDX_Control(dx, kRequiredIds[i], required_[i]);
    }
}

bool PanelNetworkAddressSettings::IsValidIPAddress(const CString& text) {
    // Read digit by digit and given up as soon as a number passes 255, so
    // no number can overflow; leading zeros are allowed.
    const std::u16string& s = text.Str();
    if (s.empty()) return false;
    int numbers = 0;
    int digits = 0;
    int value = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        const char16_t ch = i < s.size() ? s[i] : u'.';
        if (ch == u'.') {
            // A dot without digits before it fails, which rejects "1..2.3" as well as a trailing
            // dot as in "1.2.3.4.".
            if (digits == 0 || value > 255) return false;
            ++numbers;
            digits = 0;
            value = 0;
        } else if (ch >= u'0' && ch <= u'9') {
            ++digits;
            value = value * 10 + (ch - u'0');
            if (value > 255) return false;
        } else {
            return false;
        }
    }
    return numbers == 4;
}

// Sets the radios and empties all five edits in either mode, so a caller that wants addresses
// shown has to fill them in afterwards.
void PanelNetworkAddressSettings::EnableStaticFields(bool staticMode) {
    dhcp_.Checked(!staticMode, false);
    static_.Checked(staticMode, false);
    for (OVEdit& edit : edits_) {
        edit.Text(CString());
        edit.Enabled(staticMode);
    }
    for (OVStatic& mark : required_) mark.Visible(staticMode);
}

// Changes only whether the controls can be used; texts, radio choice and required marks stay as
// they are.
void PanelNetworkAddressSettings::EnableAll(bool enable) {
    dhcp_.Enabled(enable);
    static_.Enabled(enable);
    for (OVEdit& edit : edits_) edit.Enabled(enable);
}

void PanelNetworkAddressSettings::UpdateControls(bool) {
    const bool staticMode = !DHCPEnabled();
    EnableStaticFields(staticMode);
    // Under DHCP without a connection the fields stay blank, as EnableStaticFields has just
    // emptied them. Static addresses are shown whether connected or not.
    if (!staticMode && !IsConnected()) return;
    const std::string addresses[5] = {IPAddress(), SubnetMask(), DefaultGateway(), PrimaryDNS(), SecondaryDNS()};
    for (int i = 0; i < 5; ++i) edits_[i].Text(Wide(addresses[i]));
}

// A click on either radio resets the page to the chosen mode, and addresses typed so far are lost.
// The network itself is not touched here.
bool PanelNetworkAddressSettings::DoControlHandler(CEControl* control, int) {
    if (control != &dhcp_ && control != &static_) return false;
    EnableStaticFields(!dhcp_.Checked());
    return true;
}

bool PanelNetworkAddressSettings::ValidateAddressField(int field) {
    OVEdit& edit = edits_[field];
    const CString text = edit.Text();
    if (IsValidIPAddress(text)) return true;
    // An empty field would leave the message without a subject: it names
    // the field instead, by its caption without the required mark and colon.
    CString shown = text;
    if (shown.IsEmpty()) {
        shown = labels_[field].Text();
        // The mark goes first, because one behind the colon would stop the trimming: "Gateway: *"
        // becomes "Gateway: " and then "Gateway".
        shown.Remove(u'*');
        shown.TrimRight(u": ");
    }
    CString message;
    message.Format(kInvalidAddressText, shown);
    ShowInvalidData(this, message);
    edit.SetFocus();
    return false;
}

bool PanelNetworkAddressSettings::ValidateOptionalAddressField(int field) {
    return edits_[field].Text().IsEmpty() || ValidateAddressField(field);
}

// Besides checking, this stores the settings. It returns false only for an invalid address, after
// the message was shown and the focus set to that field.
bool PanelNetworkAddressSettings::Validate() {
    const bool dhcp = dhcp_.Checked();
    bool changed = false;
    // Under DHCP, or with the static radio disabled, the edits are not read and only a change of
    // mode counts.
    if (dhcp || !static_.Enabled()) {
        changed = DHCPEnabled() != dhcp;
    } else {
        // All five fields are checked before the first one is written, so a bad entry leaves the
        // network's settings untouched.
        for (int i = 0; i < 5; ++i) {
            const bool valid =
                i < kRequiredAddresses ? ValidateAddressField(i) : ValidateOptionalAddressField(i);
            if (!valid) return false;
        }
        BeginWaitCursor();
        std::string texts[5];
        for (int i = 0; i < 5; ++i) texts[i] = Narrow(edits_[i].Text());
        changed = DHCPEnabled() || texts[0] != IPAddress() || texts[1] != SubnetMask() ||
                  texts[2] != DefaultGateway() || texts[3] != PrimaryDNS() || texts[4] != SecondaryDNS();
        if (changed) {
            IPAddress(texts[0]);
            SubnetMask(texts[1]);
            DefaultGateway(texts[2]);
            PrimaryDNS(texts[3]);
            SecondaryDNS(texts[4]);
        }
        EndWaitCursor();
    }
    if (changed) {
        // The mode follows the addresses, and ApplySettings comes last so that it sees both.
        DHCPEnabled(dhcp);
        ApplySettings();
    }
    return true;
}

// This and the accessors below use Network() without a null check. The derived pages therefore
// test for a network before they call the shared UpdateControls or Validate.
void PanelNetworkAddressSettings::DHCPEnabled(bool enabled) { Network()->DHCPEnabled(enabled); }
bool PanelNetworkAddressSettings::DHCPEnabled() { return Network()->DHCPEnabled(); }
void PanelNetworkAddressSettings::IPAddress(const std::string& address) { Network()->IPAddress(address); }
std::string PanelNetworkAddressSettings::IPAddress() { return Network()->IPAddress(); }
void PanelNetworkAddressSettings::SubnetMask(const std::string& address) { Network()->SubnetMask(address); }
std::string PanelNetworkAddressSettings::SubnetMask() { return Network()->SubnetMask(); }
void PanelNetworkAddressSettings::DefaultGateway(const std::string& address) { Network()->DefaultGateway(address); }
std::string PanelNetworkAddressSettings::DefaultGateway() { return Network()->DefaultGateway(); }
void PanelNetworkAddressSettings::PrimaryDNS(const std::string& address) { Network()->PrimaryDNS(address); }
std::string PanelNetworkAddressSettings::PrimaryDNS() { return Network()->PrimaryDNS(); }
void PanelNetworkAddressSettings::SecondaryDNS(const std::string& address) { Network()->SecondaryDNS(address); }
std::string PanelNetworkAddressSettings::SecondaryDNS() { return Network()->SecondaryDNS(); }
void PanelNetworkAddressSettings::ApplySettings() { Network()->ApplySettings(); }
bool PanelNetworkAddressSettings::IsConnected() { return Network()->IsConnected(); }

// --- Ethernet ---

PanelNetworkEthernetAddress::PanelNetworkEthernetAddress(CEDialog* parent) : PanelNetworkAddressSettings(parent) {}

GenericNetwork* PanelNetworkEthernetAddress::Network() {
    return NetworkController() ? NetworkController()->GetNetwork() : nullptr;
}

void PanelNetworkEthernetAddress::UpdateControls(bool notify) {
    if (Network()) PanelNetworkAddressSettings::UpdateControls(notify);
}

// Without a network there is nothing to store, so the page counts as valid.
bool PanelNetworkEthernetAddress::Validate() { return !Network() || PanelNetworkAddressSettings::Validate(); }

// --- Wi-Fi ---

PanelNetworkWirelessAddress::PanelNetworkWirelessAddress(CEDialog* parent) : PanelNetworkAddressSettings(parent) {}

GenericNetwork* PanelNetworkWirelessAddress::Network() {
    return WirelessController() ? WirelessController()->GetCurrentNetwork() : nullptr;
}

void PanelNetworkWirelessAddress::UpdateControls(bool notify) {
    auto* current = WirelessController() ? WirelessController()->GetCurrentNetwork() : nullptr;
    // With no current network the page is emptied, set to DHCP and disabled.
    if (!current) {
        EnableStaticFields(false);
        EnableAll(false);
        return;
    }
    // For Wi-Fi Direct the controls are disabled but keep what they show.
    if (current->NetworkType() == GenericWirelessNetwork::eWiFiDirect) {
        EnableAll(false);
        return;
    }
    // This must come before the shared update, which disables the edits again under DHCP; the
    // other way round they would stay open for typing.
    EnableAll(true);
    PanelNetworkAddressSettings::UpdateControls(notify);
}

bool PanelNetworkWirelessAddress::Validate() {
    // The page shows nothing it could write while there is no station
    // network: its radios may still hold an old state.
    auto* current = WirelessController() ? WirelessController()->GetCurrentNetwork() : nullptr;
    if (!current || current->NetworkType() == GenericWirelessNetwork::eWiFiDirect) return true;
    return PanelNetworkAddressSettings::Validate();
}

