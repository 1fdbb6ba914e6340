#pragma once
// The record of what callers asked the network and Wi-Fi controllers to
// change, in order, so that tests of the network dialogs can tell what was
// set, applied, switched or joined. Getters are not recorded. Secrets are
// recorded by name only: "Password(Office)", never the text.
//
//   IPAddress(Ethernet, 192.168.1.10)   DHCPEnabled(Wireless, 0)   ApplySettings(Ethernet)
//   SaveSettings(Network)   RestoreSettings(Wireless)   EnableWireless   DisableWireless
//   SwitchMode(1)   Scan   CreateNetwork(Office, WPA2PSK, AES, 0) = made (or none)
//   KeyIndex(Office, 3)   Password(Office)   UserName(Office)   AuthenticationMethod(Office, peap)
//   CACertificate(Office, ca.pem)   Connect(Office) = true   Disconnect(Office)
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace hostlayer {

class NetworkCallLog {
public:
    void Record(std::string call);
    const std::vector<std::string>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }

private:
    std::vector<std::string> calls_;
};

// The process's one record (the controllers live on the user-interface
// thread). It keeps the latest calls only, a few thousand.
NetworkCallLog& NetworkCalls();

// Records "name(argument, argument) = result", without the parentheses
// when there are no arguments and without " = " when there is no result.
void RecordCall(std::string_view name, std::initializer_list<std::string_view> arguments = {},
                std::string_view result = {});

}  // namespace hostlayer
