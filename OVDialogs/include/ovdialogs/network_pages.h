#pragma once
// The pages of the network set-up popup (ovdialogs/popup_setup_network.h):
// the status summary, the Ethernet and Wi-Fi address pages, the Wi-Fi
// network list and the Wi-Fi Direct page. They keep no settings of their
// own: every refresh reads the controllers again. The address and Wi-Fi
// Direct pages change the controllers only when they are left or the popup
// is confirmed (Validate); the list page acts at once.
#include <string>
#include <vector>

#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_edit.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_static.h"
#include "ovdialogs/popup_setup_network.h"

class GenericNetwork;
class GenericWirelessNetwork;

class PanelNetworkStatus : public OVNetworkPanel {
    DECLARE_DYNAMIC(PanelNetworkStatus)
public:
    static constexpr UINT kTemplateId = 7296;
    enum : int {
        kPrinterNameId = 7338,
        kEthernetStateId = 7349,
        kEthernetAddressId = 7350,
        kEthernetMacId = 7351,
        kEthernetIconId = 7347,
        kWirelessStateId = 7352,
        kWirelessAddressId = 7353,
        kWirelessNameId = 7372,
        kWirelessIconId = 7348,
        kWirelessMacId = 7354,
        kPrinterNameLabelId = 7339,
        kEthernetStateLabelId = 7340,
        kEthernetAddressLabelId = 7341,
        kEthernetMacLabelId = 7342,
        kWirelessStateLabelId = 7343,
        kWirelessAddressLabelId = 7344,
        kWirelessNameLabelId = 7371,
        kWirelessMacLabelId = 7345,
    };

    explicit PanelNetworkStatus(CEDialog* parent);
    void UpdateControls(bool notify) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void ShowEthernet();
    void ShowWireless();

    OVStatic printerNameLabel_, printerName_;
    OVStatic ethernetStateLabel_, ethernetState_, ethernetAddressLabel_, ethernetAddress_, ethernetMacLabel_,
        ethernetMac_;
    OVStatic wirelessStateLabel_, wirelessState_, wirelessAddressLabel_, wirelessAddress_, wirelessNameLabel_,
        wirelessName_;
    OVStatic ethernetIcon_, wirelessIcon_;
    OVStatic wirelessMacLabel_, wirelessMac_;
};

// What the two address pages share: the DHCP or static choice, the five
// addresses, the check of each address and the writing back. The pages
// supply the record the settings live in.
class PanelNetworkAddressSettings : public OVNetworkPanel {
    DECLARE_DYNAMIC(PanelNetworkAddressSettings)
public:
    static constexpr UINT kTemplateId = 7297;
    enum : int {
        kDhcpId = 7313,
        kStaticId = 7314,
        kIPAddressId = 7351,
        kSubnetMaskId = 7352,
        kGatewayId = 7355,
        kPrimaryDnsId = 7353,
        kSecondaryDnsId = 7354,
        kIPRequiredId = 7370,
        kMaskRequiredId = 7369,
        kGatewayRequiredId = 7371,
    };

    // True for four dotted numbers of 0 to 255 and nothing else; leading
    // zeros are allowed.
    static bool IsValidIPAddress(const CString& text);

    explicit PanelNetworkAddressSettings(CEDialog* parent);

    void UpdateControls(bool notify) override;
    bool DoControlHandler(CEControl* control, int code) override;
    bool Validate() override;

    // The settings of the record the page edits (Network), fetched anew for
    // each call.
    virtual void DHCPEnabled(bool enabled);
    virtual bool DHCPEnabled();
    virtual void IPAddress(const std::string& address);
    virtual std::string IPAddress();
    virtual void SubnetMask(const std::string& address);
    virtual std::string SubnetMask();
    virtual void DefaultGateway(const std::string& address);
    virtual std::string DefaultGateway();
    virtual void PrimaryDNS(const std::string& address);
    virtual std::string PrimaryDNS();
    virtual void SecondaryDNS(const std::string& address);
    virtual std::string SecondaryDNS();
    virtual void ApplySettings();
    virtual bool IsConnected();

protected:
    // The record whose settings the page edits; null when there is none.
    virtual GenericNetwork* Network() = 0;
    void DoDataExchange(CDataExchange* dx) override;
    // The DHCP and static radios, the five edits and the "Required" marks
    // for a mode; the edits are emptied.
    void EnableStaticFields(bool staticMode);
    // The radios and the edits, enabled or not as a whole.
    void EnableAll(bool enable);
    OVEdit* Edits() { return edits_; }

private:
    // Shows the message of a malformed address and keeps the focus there.
    // Field: 0 IP address, 1 subnet mask, 2 gateway, 3 and 4 DNS servers.
    bool ValidateAddressField(int field);
    bool ValidateOptionalAddressField(int field);

    OVStaticHeader header_;
    OVRadioButton dhcp_, static_;
    // In the order IP address, subnet mask, gateway, primary and secondary
    // name server.
    OVStatic labels_[5];
    OVEdit edits_[5];
    OVStatic required_[3];
};

class PanelNetworkEthernetAddress : public PanelNetworkAddressSettings {
    DECLARE_DYNAMIC(PanelNetworkEthernetAddress)
public:
    explicit PanelNetworkEthernetAddress(CEDialog* parent);

    void UpdateControls(bool notify) override;
    bool Validate() override;


protected:
    GenericNetwork* Network() override;
};

class PanelNetworkWirelessAddress : public PanelNetworkAddressSettings {
    DECLARE_DYNAMIC(PanelNetworkWirelessAddress)
public:
    explicit PanelNetworkWirelessAddress(CEDialog* parent);

    // Disabled while Wi-Fi Direct is current, and disabled and empty with
    // no current network.
    void UpdateControls(bool notify) override;
    // Writes nothing without a current network.
    bool Validate() override;


protected:
    GenericNetwork* Network() override;
};

class PanelNetworkWireless : public OVNetworkPanel {
    DECLARE_DYNAMIC(PanelNetworkWireless)
public:
    static constexpr UINT kTemplateId = 7298;
    enum : int {
        kEnabledId = 7375,
        kRefreshId = 7373,
        kListBackgroundId = 7309,
        kListId = 7356,
        kNameId = 7358,
        kLockId = 7357,
        kSignalId = 7348,
        kDisconnectId = 7308,
        kConnectId = 7313,
    };
    using EnableStatusCallback = void (*)(void* user);

    explicit PanelNetworkWireless(CEDialog* parent);

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    bool DoControlHandler(CEControl* control, int code) override;
    virtual void SetEnableStatusCallback(EnableStatusCallback callback, void* user);

    // The image of a signal strength of 0 to 100.
    static int SignalImage(int strength);

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void RefreshNetworkList(bool scan);
    void FillNetworkList(GenericWirelessNetwork* current);
    void UpdateSelectedNetworkControls(bool usable);
    // The list's white background as high as the list's rows.
    void FitListBackground();
    void OnNetworkSelected();
    void ConnectSelected();
    // The network of the selected row; null for none or "Others...".
    GenericWirelessNetwork* SelectedNetwork() const;

    OVStaticHeader header_;
    OVCheckBox enabled_;
    OVStaticHeader listHeader_;
    OVThreeStateButton refresh_;
    OVStatic listBackground_;
    OVListBoxControl list_;
    OVStaticHeader name_;
    OVStatic lock_;
    OVStatic signal_;
    OVThreeStateButton disconnect_;
    OVThreeStateButton connect_;
    // Borrowed from the controller, valid until its next scan.
    std::vector<GenericWirelessNetwork*> networks_;
    EnableStatusCallback enableStatusCallback_ = nullptr;
    void* enableStatusUser_ = nullptr;
};

class PanelNetworkWiFiDirect : public OVNetworkPanel {
    DECLARE_DYNAMIC(PanelNetworkWiFiDirect)
public:
    static constexpr UINT kTemplateId = 7299;
    enum : int {
        kEnabledId = 7352,
        kAddressId = 7350,
        kNameId = 7354,
        kPasswordId = 7358,
    };

    explicit PanelNetworkWiFiDirect(CEDialog* parent);

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    bool DoControlHandler(CEControl* control, int code) override;
    bool Validate() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void ShowDirectControls(bool on);

    OVStatic header_;
    OVCheckBox enabled_;
    OVStatic addressLabel_, address_;
    OVStatic nameLabel_, name_;
    OVStatic passwordLabel_;
    OVPasswordEntry password_;
};
