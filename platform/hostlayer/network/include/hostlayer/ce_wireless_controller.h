#pragma once
// The Wi-Fi controller: one instance, made by Create and freed by Destroy
// (the main window does both); callers borrow it and never free it. It
// stands on "network.ini" in the device root (hostlayer/network_world.h):
// Wi-Fi on or off, station or Wi-Fi Direct mode, the networks in range, the
// current network; nothing touches the host's network.
//
//   auto* wifi = CEWirelessController::GetCEWirelessControllerInstance();
//   for (GenericWirelessNetwork* n : wifi->GetConnectableNetworks()) ...  // valid until the next scan
//   auto* wpa = dynamic_cast<GenericPersonalWPAWPA2Network*>(network);
//   wifi->SwitchMode(2);
//   wpa->Password(passphrase);
//   if (wpa->Connect()) ...
//
// The security type names, their authentication and encryption names, which
// of them mean WEP and which authentication types mean TLS come from tables
// with built-in defaults that the file may replace.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/carray.h"
#include "app/cstring.h"
#include "hostlayer/network_store.h"
#include "hostlayer/wireless_networks.h"

class CEWirelessController {
public:
    static constexpr int StartWEPKeyIndex = 1;
    static constexpr int NumWEPKeyIndices = 4;
    static constexpr int MinPasswordLength = 8;
    static constexpr int MaxPasswordLength = 63;

    enum Mode_t { eWiFiDirectMode = 1, eStationMode = 2 };

    // The instance, made on the first call.
    static CEWirelessController* Create();
    static void Destroy();
    // Null before Create and after Destroy.
    static CEWirelessController* GetCEWirelessControllerInstance();

    bool HasWireless();
    bool IsWirelessEnabled();
    // False without Wi-Fi hardware.
    bool EnableWireless();
    bool DisableWireless();

    // Scans: the networks in range that announce themselves, in the order
    // the file lists them; empty while Wi-Fi is off or in Wi-Fi Direct
    // mode. Every record handed out before is freed.
    std::vector<GenericWirelessNetwork*> GetConnectableNetworks();
    // The Wi-Fi Direct network in that mode, else the current station
    // network (connected or not); null with Wi-Fi off or none chosen.
    GenericWirelessNetwork* GetCurrentNetwork();
    // 1 Wi-Fi Direct, 2 station; false for another mode or with Wi-Fi off.
    bool SwitchMode(int mode);
    // A record for a network named by the user: null for an empty name, a
    // name the file refuses, names of no known security type, or without
    // Wi-Fi hardware.
    GenericWirelessNetwork* CreateNetwork(const WirelessNetworkMetadata& metadata);

    // The display name of a security type; empty when no type has these
    // names.
    CString PersonalSecurityType(std::string_view authentication, std::string_view encryption);
    CString EnterpriseSecurityType(std::string_view authentication, std::string_view encryption);
    CStringArray PersonalSecurityTypes();
    CStringArray EnterpriseSecurityTypes();
    // The authentication or encryption name of a security type; empty when
    // the type is unknown.
    CString PersonalAuthenticationType(const CString& securityType);
    CString EnterpriseAuthenticationType(const CString& securityType);
    CString PersonalEncryptionType(const CString& securityType);
    CString EnterpriseEncryptionType(const CString& securityType);
    bool EncryptionIsWEP(const CString& securityType);
    // Enterprise authentication types and whether one means TLS.
    CStringArray AuthenticationTypes();
    bool AuthenticationIsTLS(const CString& authenticationType);
    CStringArray AvailableCertificates();

    void SaveSettings();
    // Nothing happens without an earlier SaveSettings.
    void RestoreSettings();

    ~CEWirelessController();

private:
    friend class GenericWirelessNetwork;
    friend class GenericWirelessStation;
    friend class GenericWirelessDirect;

    CEWirelessController();

    const hostlayer::NetworkWorld& World() { return store_.World(); }
    hostlayer::NetworkStore& Store() { return store_; }
    // The security of the current station network: the type the file names,
    // else that of the network in range, else none.
    hostlayer::SecurityType CurrentSecurity();
    GenericWirelessStation* Keep(std::unique_ptr<GenericWirelessStation> record);
    GenericWirelessNetwork* MakeNetwork(const WirelessNetworkMetadata& metadata);
    void MadeCurrent(GenericWirelessStation& record) { current_ = &record; }
    // Written to "network.ini" with the other Wi-Fi Direct values.
    void SetDirectPassphrase(std::string_view passphrase);

    hostlayer::NetworkStore store_;
    std::vector<std::unique_ptr<GenericWirelessStation>> records_;  // of this scan
    GenericWirelessStation* current_ = nullptr;                     // one of records_
    std::unique_ptr<GenericWirelessDirect> direct_;
    // The file's settings as SaveSettings found them, the Wi-Fi Direct
    // passphrase among them (wiped when replaced).
    std::optional<std::vector<hostlayer::NetworkStore::Entry>> snapshot_;
};
