#pragma once
// A network interface's record: connection state, DHCP or static addresses
// as dotted 8-bit texts, and the hardware address. The getters report the
// settings in force; the setters only collect, and ApplySettings puts what
// they collected into force at once (written back to "network.ini").
//
//   GenericNetwork* wired = CENetworkController::GetCENetworkControllerInstance()->GetNetwork();
//   wired->IPAddress("192.168.1.10");   // ... the other four addresses
//   wired->DHCPEnabled(false);
//   wired->ApplySettings();
//
// With DHCP on, the addresses are those DHCP handed out while connected and
// empty otherwise; with DHCP off, the static ones.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "hostlayer/network_world.h"

namespace hostlayer {
class NetworkStore;
}

class GenericNetwork {
public:
    virtual ~GenericNetwork() = default;
    GenericNetwork(const GenericNetwork&) = delete;
    GenericNetwork& operator=(const GenericNetwork&) = delete;

    virtual bool IsConnected() = 0;

    bool DHCPEnabled();
    void DHCPEnabled(bool enabled);
    std::string IPAddress();
    void IPAddress(std::string_view address);
    std::string SubnetMask();
    void SubnetMask(std::string_view address);
    std::string DefaultGateway();
    void DefaultGateway(std::string_view address);
    std::string PrimaryDNS();
    void PrimaryDNS(std::string_view address);
    std::string SecondaryDNS();
    void SecondaryDNS(std::string_view address);
    std::string MACAddress();

    // Puts what the setters gave since the last call into force.
    void ApplySettings();

protected:
    GenericNetwork(hostlayer::NetworkStore& store, hostlayer::NetworkInterfaceId id);
    hostlayer::NetworkStore& Store() { return store_; }

private:
    enum Address { kIP, kMask, kGateway, kPrimaryDns, kSecondaryDns };
    std::string Get(Address which);
    void Set(Address which, std::string_view value);

    hostlayer::NetworkStore& store_;
    hostlayer::NetworkInterfaceId id_;
    std::optional<bool> pendingDhcp_;
    std::array<std::optional<std::string>, 5> pending_;
};
