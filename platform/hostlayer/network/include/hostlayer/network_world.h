#pragma once
// The network world of the printer as "network.ini" in the device root
// describes it: the printer's name, the wired interface, the Wi-Fi
// hardware, the networks in range and what each accepts, the installed
// certificates and the printer's own Wi-Fi Direct network. The network and
// wireless controllers stand on it instead of real hardware; nothing here
// touches the host's network.
//
//   [Printer]       Name, NetworkConfiguration (1: the network set-up shows)
//   [Ethernet]      Link, MAC, DHCP, the addresses in use when static
//                   (IPAddress, SubnetMask, DefaultGateway, PrimaryDNS,
//                   SecondaryDNS) and those DHCP hands out (the same names
//                   after "DHCP")
//   [Wireless]      Present, Enabled, Mode (1 Wi-Fi Direct, 2 station),
//                   Current (name of the current network), CurrentSecurity,
//                   Connected, MAC, DHCP and addresses as for Ethernet
//   [Direct]        SSID, Passphrase, Connected, MAC, DHCP and addresses
//   [Network.<any>] one network in range, in scan order: SSID, Security (a
//                   security type name), Signal (0 to 100), Hidden (not in
//                   scans), Fails (every connection fails), and what it
//                   accepts: KeyIndex and Key (WEP), Passphrase (WPA/WPA2),
//                   UserName and Password (enterprise, PEAP), CACertificate,
//                   ClientCertificate and PrivateKey (enterprise, TLS)
//   [Certificates]  one installed certificate name per line (any key)
//   [RefusedNames]  network names the controller will not create (any key)
//   [PersonalSecurity], [EnterpriseSecurity]  "type name=authentication,
//                   encryption[,WEP]"; a section replaces the built-in table
//   [AuthenticationTypes]  "type name=peap" or "type name=tls"; replaces
//                   the built-in table
//
// Values are trimmed, so a passphrase cannot begin or end with a blank.
// Yes-or-no values read 1/0, true/false, yes/no.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hostlayer {

enum class NetworkInterfaceId { Ethernet, Wireless, Direct };

// The section of an interface ("Ethernet", "Wireless", "Direct").
const char* SectionOf(NetworkInterfaceId id);

struct NetworkAddresses {
    std::string ipAddress, subnetMask, defaultGateway, primaryDns, secondaryDns;
    bool operator==(const NetworkAddresses&) const = default;
};

struct NetworkInterface {
    bool dhcp = true;
    NetworkAddresses fixed;   // in use when DHCP is off
    NetworkAddresses leased;  // what DHCP hands out
    std::string mac;
};

// Kinds of wireless network as the records report them.
enum class WirelessKind { Direct = 2, Open = 4, PersonalWEP = 5, PersonalWPA = 6, Enterprise = 7 };

struct SecurityType {
    std::string name;
    std::string authentication;  // "OPEN" for none
    std::string encryption;      // "NONE" for none
    bool wep = false;
    bool enterprise = false;
};

// The kind of network a security type gives.
WirelessKind KindOf(const SecurityType& type);

struct AuthenticationType {
    std::string name;
    std::string method;  // "peap" or "tls"
};

struct NetworkInRange {
    std::string ssid;
    SecurityType security;
    int signal = 0;
    bool hidden = false;
    bool fails = false;
    // What it accepts.
    int keyIndex = 1;
    std::string key, passphrase, userName, password;
    std::string caCertificate, clientCertificate, privateKey;
};

struct NetworkWorld {
    std::string printerName;
    bool configured = false;

    NetworkInterface ethernet;
    bool link = false;

    bool wirelessPresent = false;
    bool wirelessEnabled = false;
    int mode = 2;
    NetworkInterface wireless;
    std::string current;          // name of the current station network
    std::string currentSecurity;  // its security type name
    bool connected = false;

    NetworkInterface direct;
    std::string directSsid, directPassphrase;
    bool directConnected = false;

    std::vector<NetworkInRange> inRange;
    std::vector<std::string> certificates;
    std::vector<std::string> refusedNames;

    std::vector<SecurityType> personalSecurity;
    std::vector<SecurityType> enterpriseSecurity;
    std::vector<AuthenticationType> authentication;

    // True when the file could not be read as settings at all; the world is
    // then empty and nothing is written to the file.
    bool damaged = false;

    const NetworkInterface& Interface(NetworkInterfaceId id) const;
    // The security type with these names, personal or enterprise; null when
    // the table has none.
    const SecurityType* FindSecurity(std::string_view authentication, std::string_view encryption,
                                     bool enterprise) const;
    // The security type of this name in either table; null when unknown.
    const SecurityType* FindSecurityNamed(std::string_view name) const;
    // The network in range with this name (byte for byte), hidden or not.
    const NetworkInRange* FindInRange(std::string_view ssid) const;
};

struct ParsedNetworkWorld {
    NetworkWorld world;
    // One clear sentence per fault found; empty for a sound file.
    std::vector<std::string> errors;
};

// Reads the file's bytes (any encoding the ini engine reads). Values that
// do not read as their kind fall back to their default, a network in range
// that cannot be understood is left out, and a file with lines that are no
// settings at all gives the empty world marked damaged; each with an error.
ParsedNetworkWorld ParseNetworkWorld(std::string_view bytes);

// The world without a file: no configuration, no link, no Wi-Fi hardware,
// the built-in security tables.
NetworkWorld EmptyNetworkWorld();

// Overwrites the text's characters with zeros before it is emptied, so a
// secret does not linger in freed memory.
void WipeSecret(std::string& text);

// Names of the addresses in the order the records list them, and the keys
// of the settings the controllers write back.
extern const char* const kAddressKeys[5];
extern const char* const kLeasedAddressKeys[5];

}  // namespace hostlayer
