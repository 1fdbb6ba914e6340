/*
 * Shows the printer's name and the state of its Ethernet and wireless connections, for reading
 * only. UpdateControls decides which parts apply and hands over to ShowEthernet and ShowWireless,
 * which read the network objects anew on each call. The page keeps no network state between
 * updates.
 */
#include "app/cdata_exchange.h"
#include "hostlayer/ce_network_controller.h"
#include "hostlayer/ce_wireless_controller.h"
#include "network_text.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/network_pages.h"

IMPLEMENT_DYNAMIC(PanelNetworkStatus, OVNetworkPanel)

namespace {

using namespace ovdialogs::network;

enum : UINT {
    kEthernetConnectedImage = 5389,
    kEthernetNotConnectedImage = 5390,
    kWirelessConnectedImage = 5391,
    kWirelessNotConnectedImage = 5392,
};

}  // namespace

PanelNetworkStatus::PanelNetworkStatus(CEDialog* parent) : OVNetworkPanel(kTemplateId, parent) {}

void PanelNetworkStatus::DoDataExchange(CDataExchange* dx) {
    OVNetworkPanel::DoDataExchange(dx);
    DDX_Control(dx, kPrinterNameLabelId, printerNameLabel_);
    DDX_Control(dx, kPrinterNameId, printerName_);
    DDX_Control(dx, kEthernetStateLabelId, ethernetStateLabel_);
    DDX_Control(dx, kEthernetStateId, ethernetState_);
    DDX_Control(dx, kEthernetAddressLabelId, ethernetAddressLabel_);
    DDX_Control(dx, kEthernetAddressId, ethernetAddress_);
    DDX_Control(dx, kEthernetMacLabelId, ethernetMacLabel_);
    DDX_Control(dx, kEthernetMacId, ethernetMac_);
    DDX_Control(dx, kWirelessStateLabelId, wirelessStateLabel_);
    DDX_Control(dx, kWirelessStateId, wirelessState_);
    DDX_Control(dx, kWirelessAddressLabelId, wirelessAddressLabel_);
    DDX_Control(dx, kWirelessAddressId, wirelessAddress_);
    DDX_Control(dx, kWirelessNameLabelId, wirelessNameLabel_);
    DDX_Control(dx, kWirelessNameId, wirelessName_);
    DDX_Control(dx, kEthernetIconId, ethernetIcon_);
    DDX_Control(dx, kWirelessIconId, wirelessIcon_);
    DDX_Control(dx, kWirelessMacLabelId, wirelessMacLabel_);
    DDX_Control(dx, kWirelessMacId, wirelessMac_);
}

void PanelNetworkStatus::UpdateControls(bool) {
    // A controller alone is not enough: it must also report wireless hardware. Otherwise all nine
    // wireless controls are hidden and ShowWireless is not called.
    const bool hasWireless = WirelessController() && WirelessController()->HasWireless();
    for (OVStatic* control : {&wirelessStateLabel_, &wirelessState_, &wirelessAddressLabel_, &wirelessAddress_,
                              &wirelessNameLabel_, &wirelessName_, &wirelessIcon_, &wirelessMacLabel_, &wirelessMac_})
        control->Visible(hasWireless);

    const CSize icon = OrviaSettings()->NetworkIconSize;
    ethernetIcon_.Size(icon.cx, icon.cy);
    wirelessIcon_.Size(icon.cx, icon.cy);

    // ShowEthernet uses the controller without checking it, so it may be called only inside this
    // test.
    if (NetworkController()) {
        printerName_.Text(NetworkController()->PrinterName());
        ShowEthernet();
    }
    if (hasWireless) ShowWireless();
}

void PanelNetworkStatus::ShowEthernet() {
    GenericNetwork* network = NetworkController()->GetNetwork();
    // Without a network object the Ethernet controls keep what they last showed.
    if (!network) return;
    const bool connected = network->IsConnected();
    ethernetState_.Text(LoadText(connected ? kConnectedText : kNotConnectedText));
    // An address is shown only while connected, so an old one does not linger after the connection
    // drops. The MAC address below does not depend on the connection.
    ethernetAddress_.Text(connected ? Wide(network->IPAddress()) : CString());
    ethernetMac_.Text(Wide(network->MACAddress()));
    ethernetIcon_.BackgroundImage(connected ? kEthernetConnectedImage : kEthernetNotConnectedImage);
}

// Needs a wireless controller, which the caller has made sure of through hasWireless.
void PanelNetworkStatus::ShowWireless() {
    GenericWirelessNetwork* network = WirelessController()->GetCurrentNetwork();
    // No current network is shown as not connected, and the address and name are cleared so that
    // nothing remains from an earlier network.
    if (!network) {
        wirelessIcon_.BackgroundImage(kWirelessNotConnectedImage);
        wirelessState_.Text(LoadText(kNotConnectedText));
        wirelessAddress_.Text(CString());
        wirelessName_.Text(CString());
        return;
    }
    const bool connected = network->IsConnected();
    wirelessIcon_.BackgroundImage(connected ? kWirelessConnectedImage : kWirelessNotConnectedImage);
    const bool direct = network->NetworkType() == GenericWirelessNetwork::eWiFiDirect;
    // The connection is tested first: a Wi-Fi Direct network that is not connected reads as not
    // connected, and only a connected one gets its own text.
    wirelessState_.Text(LoadText(!connected ? kNotConnectedText : direct ? kWiFiDirectText : kConnectedText));
    wirelessAddress_.Text(connected ? Wide(network->IPAddress()) : CString());
    // The network's name, like its address, is blank while there is no connection.
    wirelessName_.Text(connected ? Wide(network->SSID()) : CString());
    wirelessMac_.Text(Wide(network->MACAddress()));
}
