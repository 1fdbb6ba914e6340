#pragma once
// The Wi-Fi network records the wireless controller hands out. Every record
// belongs to the controller and stays valid until its next scan
// (GetConnectableNetworks); the Wi-Fi Direct record lives as long as the
// controller. Texts a user types (keys, passphrases, user names, passwords)
// are 8-bit (UTF-8) and stay in memory only: never logged, never written to
// a file, wiped when the record lets go of them. The one exception is the
// passphrase of the printer's own Wi-Fi Direct network, which is one of its
// settings and goes to "network.ini" (readable by its owner only). Certificate
// names are UTF-16.
//
// Connect succeeds when Wi-Fi is on in station mode, the network is in range
// with the record's security, does not refuse every connection, and what was
// handed to the record matches what it accepts; it then becomes the current
// network, with the Wi-Fi interface's DHCP or static addresses.
#include <string>
#include <string_view>

#include "app/cstring.h"
#include "hostlayer/generic_network.h"
#include "hostlayer/network_world.h"

class CEWirelessController;

// What the join-other-network popup asks the controller to create.
struct WirelessNetworkMetadata {
    std::string ssid;
    std::string authentication;  // "OPEN" for none
    std::string encryption;      // "NONE" for none
    int reserved = 0;            // always 0
    bool enterprise = false;
};

class GenericWirelessNetwork : public GenericNetwork {
public:
    enum NetworkType_t {
        eWiFiDirect = 2,
        eOpen = 4,
        ePersonalWEP = 5,
        ePersonalWPAWPA2 = 6,
        eEnterprise = 7,
    };

    virtual std::string SSID() { return ssid_; }
    const std::string& AuthenticationName() const { return authentication_; }
    const std::string& EncryptionName() const { return encryption_; }
    int NetworkType() const { return type_; }

    // True when connected.
    virtual bool Connect() = 0;
    virtual void Disconnect() = 0;

protected:
    GenericWirelessNetwork(CEWirelessController& controller, hostlayer::NetworkInterfaceId id, std::string ssid,
                           std::string authentication, std::string encryption, int type);
    CEWirelessController& Controller() { return controller_; }

private:
    CEWirelessController& controller_;
    std::string ssid_, authentication_, encryption_;
    int type_;
};

// A network the printer joins as a station; an open network is one of these
// and nothing more.
class GenericWirelessStation : public GenericWirelessNetwork {
public:
    GenericWirelessStation(CEWirelessController& controller, const hostlayer::SecurityType& security,
                           std::string ssid, int signal);

    // 0 to 100, as the scan found it.
    int SignalStrength() const { return signal_; }
    const std::string& SecurityName() const { return securityName_; }

    bool IsConnected() override;
    bool Connect() override;
    void Disconnect() override;

protected:
    // Why the network refuses what was handed over; empty when it accepts.
    virtual std::string Refusal(const hostlayer::NetworkInRange& network, const hostlayer::NetworkWorld& world) const;

private:
    bool Join();

    std::string securityName_;
    bool enterprise_;
    int signal_;
};

class GenericPersonalWEPNetwork : public GenericWirelessStation {
public:
    using GenericWirelessStation::GenericWirelessStation;
    ~GenericPersonalWEPNetwork() override;

    // 1 to 4; starts at 1.
    int KeyIndex() const { return keyIndex_; }
    void KeyIndex(int index);
    void Password(std::string_view key);

protected:
    std::string Refusal(const hostlayer::NetworkInRange& network, const hostlayer::NetworkWorld& world) const override;

private:
    int keyIndex_ = 1;
    std::string key_;
};

class GenericPersonalWPAWPA2Network : public GenericWirelessStation {
public:
    using GenericWirelessStation::GenericWirelessStation;
    ~GenericPersonalWPAWPA2Network() override;

    void Password(std::string_view passphrase);

protected:
    std::string Refusal(const hostlayer::NetworkInRange& network, const hostlayer::NetworkWorld& world) const override;

private:
    std::string passphrase_;
};

class GenericEnterpriseNetwork : public GenericWirelessStation {
public:
    using GenericWirelessStation::GenericWirelessStation;
    ~GenericEnterpriseNetwork() override;

    // "peap" (user name and password) or "tls" (the three certificates).
    void AuthenticationMethod(std::string_view method);
    void UserName(std::string_view name);
    void Password(std::string_view password);
    void CACertificate(const CString& name);
    void ClientCertificate(const CString& name);
    void PrivateKey(const CString& name);

protected:
    std::string Refusal(const hostlayer::NetworkInRange& network, const hostlayer::NetworkWorld& world) const override;

private:
    std::string method_, userName_, password_;
    CString caCertificate_, clientCertificate_, privateKey_;
};

// The printer's own network, current while the controller is in Wi-Fi
// Direct mode. Its passphrase is the file's; a new one is written there.
class GenericWirelessDirect : public GenericWirelessNetwork {
public:
    explicit GenericWirelessDirect(CEWirelessController& controller);

    // The name the file gives the printer's network now.
    std::string SSID() override;
    std::string Password();
    void Password(std::string_view passphrase);

    bool IsConnected() override;
    // Brings the network up with the passphrase in force: true in Wi-Fi
    // Direct mode with 8 to 63 characters.
    bool Connect() override;
    void Disconnect() override;

private:
    bool Start();
};
