#pragma once
// The network set-up popup: four page buttons over a page container that
// holds the status, Ethernet address, Wi-Fi list, Wi-Fi address and Wi-Fi
// Direct pages. It keeps no network settings of its own: the pages edit the
// two controllers, the popup takes a snapshot of both when it opens and
// puts it back on Cancel.
//
//   PopupSetupNetwork popup(this);   // from the set-up popup
//   popup.DoModal();
#include <memory>

#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_panel.h"
#include "ovcontrols/ov_static.h"

class CENetworkController;
class CEWirelessController;
class PanelNetworkStatus;
class PanelNetworkEthernetAddress;
class PanelNetworkWirelessAddress;
class PanelNetworkWireless;
class PanelNetworkWiFiDirect;

// The base of the network pages: the controllers the popup lends it, and a
// refresh each time the page is shown.
class OVNetworkPanel : public OVValidatingPanel {
    DECLARE_DYNAMIC(OVNetworkPanel)
public:
    static constexpr int kPlaceholderId = 7337;

    OVNetworkPanel(UINT dialogId, CEDialog* parent);

    BOOL OnInitDialog() override;
    // The page is read again from the controllers whenever it is shown.
    void OnSetActive() override;

    CENetworkController* NetworkController() const { return network_; }
    void NetworkController(CENetworkController* controller) { network_ = controller; }
    CEWirelessController* WirelessController() const { return wireless_; }
    void WirelessController(CEWirelessController* controller) { wireless_ = controller; }

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CENetworkController* network_ = nullptr;
    CEWirelessController* wireless_ = nullptr;
};

class ContainerNetwork : public OVValidatingPanelContainer {
    DECLARE_DYNAMIC(ContainerNetwork)
public:
    static constexpr UINT kTemplateId = 7295;

    ContainerNetwork(UINT dialogId, CEDialog* parent, int placeholderId);

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

class PopupSetupNetwork : public OVDialog {
    DECLARE_DYNAMIC(PopupSetupNetwork)
public:
    static constexpr UINT kTemplateId = 7294;
    // Control ids of the popup and the ids its pages are registered under.
    enum : int {
        kTitleId = 7038,
        kStatusButtonId = 7332,
        kEthernetButtonId = 7333,
        kWirelessAddressButtonId = 7373,
        kWirelessButtonId = 7334,
        kContainerPlaceholderId = 7336,
        kStatusPageId = 7296,
        kEthernetPageId = 7297,
        kWirelessListPageId = 7298,
        kWirelessAddressPageId = 7374,
        kWiFiDirectPageId = 7299,
    };

    explicit PopupSetupNetwork(CWnd* parent);
    ~PopupSetupNetwork() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void UpdateControls(bool notify) override;
    bool DoControlHandler(CEControl* control, int code) override;

    // The Wi-Fi list page calls it after the user switched Wi-Fi on or off.
    static void WirelessEnableStatusCallback(void* user);

    ContainerNetwork* Container() const { return container_.get(); }

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    // Marks the button of the page the container shows.
    void CheckActivePageButton();
    bool HasWireless() const;

    OVStaticTitle title_;
    OVCancelButton cancel_;
    OVOKButton ok_;
    OVThreeStateRadioButton statusButton_;
    OVThreeStateRadioButton ethernetButton_;
    OVThreeStateRadioButton wirelessAddressButton_;
    OVThreeStateRadioButton wirelessButton_;
    CENetworkController* network_;
    CEWirelessController* wireless_;
    // The container holds the pages but does not own them; the popup does,
    // and lets go of them after the container.
    std::unique_ptr<PanelNetworkStatus> status_;
    std::unique_ptr<PanelNetworkEthernetAddress> ethernetAddress_;
    std::unique_ptr<PanelNetworkWirelessAddress> wirelessAddress_;
    std::unique_ptr<PanelNetworkWireless> wirelessList_;
    std::unique_ptr<PanelNetworkWiFiDirect> wifiDirect_;
    std::unique_ptr<ContainerNetwork> container_;
};
