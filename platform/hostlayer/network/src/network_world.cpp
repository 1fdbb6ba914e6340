/*
 * Turns the text of a network description into a NetworkWorld and answers lookups on it.
 * ParseNetworkWorld starts from EmptyNetworkWorld, lets IniDocument split the bytes, and then
 * draws the settings through a Reader, which holds the document and a growing list of fault
 * sentences. The security tables have to be read before the Network.* sections, since each of
 * those resolves its Security name against them. Bytes that do not parse, or that hold an
 * unreadable line, give the empty world marked as damaged, while one bad value costs no more than
 * its own setting, table row or network.
 */
#include "hostlayer/network_world.h"

#include <string.h>

#include <charconv>
#include <optional>

#include "hostlayer/ini_document.h"

namespace hostlayer {

// Position i means the same field here, in kLeasedAddressKeys and in the two pointer arrays of
// Reader::Interface: 2 is the default gateway in all four. Reorder them together or addresses land
// in the wrong fields.
const char* const kAddressKeys[5] = {"IPAddress", "SubnetMask", "DefaultGateway", "PrimaryDNS", "SecondaryDNS"};
const char* const kLeasedAddressKeys[5] = {"DHCPIPAddress", "DHCPSubnetMask", "DHCPDefaultGateway", "DHCPPrimaryDNS",
                                           "DHCPSecondaryDNS"};

namespace {

constexpr std::string_view kNetworkPrefix = "Network.";
// Serves both as the value for an empty table cell and as what KindOf compares with. That
// comparison is exact, so the spelling matters.
constexpr char kNoAuthentication[] = "OPEN";
constexpr char kNoEncryption[] = "NONE";

// Each row is name, authentication, encryption, WEP flag, enterprise flag. None and WEP share the
// same authentication, so the encryption and the flag are what tell them apart.
std::vector<SecurityType> DefaultPersonalSecurity() {
    return {{"None", kNoAuthentication, kNoEncryption, false, false},
            {"WEP", kNoAuthentication, "WEP", true, false},
            {"WPA Personal", "WPAPSK", "TKIP", false, false},
            {"WPA2 Personal", "WPA2PSK", "AES", false, false}};
}

std::vector<SecurityType> DefaultEnterpriseSecurity() {
    return {{"WPA Enterprise", "WPA", "TKIP", false, true}, {"WPA2 Enterprise", "WPA2", "AES", false, true}};
}

std::vector<AuthenticationType> DefaultAuthentication() { return {{"PEAP", "peap"}, {"EAP-TLS", "tls"}}; }

// Strips spaces and tabs and returns a view into the caller's text, which must outlive the result.
// Blank text has no first character to start from and returns early as an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Gives at least one part, even for empty text. "WPA2PSK, AES" gives "WPA2PSK" and "AES"; a
// trailing comma adds an empty last part.
std::vector<std::string> SplitCommas(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // For the last part the count is npos itself, which makes substr take the rest of the
        // text.
        parts.emplace_back(Trim(text.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

// The whole text must be the number. from_chars skips no leading blanks and takes no plus sign,
// the end check refuses "50%", and a number too large for int comes back as an error.
std::optional<int> WholeNumber(std::string_view text, int low, int high) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < low || number > high) return std::nullopt;
    return number;
}

std::string NotANumber(int low, int high) {
    return "is no whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

// Reads the values of one file, collecting a sentence per fault.
class Reader {
public:
    explicit Reader(const IniDocument& ini) : ini_(ini) {}

    std::vector<std::string>& Errors() { return errors_; }

    // The fallback covers a value that is not found, and using it records no fault.
    std::string Text(std::string_view section, const char* key, std::string fallback = {}) const {
        auto value = ini_.Get(section, key);
        return value ? *value : fallback;
    }

    // A missing key quietly gives the fallback; an unknown word such as "on" gives it too, but
    // leaves a fault. Letter case does not matter.
    bool Flag(std::string_view section, const char* key, bool fallback) {
        const auto value = ini_.Get(section, key);
        if (!value) return fallback;
        for (const char* yes : {"1", "true", "yes"})
            if (EqualNoCase(*value, yes)) return true;
        for (const char* no : {"0", "false", "no"})
            if (EqualNoCase(*value, no)) return false;
        Fault(section, key, *value, "is neither 1 nor 0");
        return fallback;
    }

    // nullopt (with an error) when present but not a whole number in range.
    std::optional<int> Number(std::string_view section, const char* key, int low, int high) {
        const auto value = ini_.Get(section, key);
        if (!value) return std::nullopt;
        const auto number = WholeNumber(*value, low, high);
        if (!number) Fault(section, key, *value, NotANumber(low, high));
        return number;
    }

    // Addresses are taken as text, without checking their form. The DHCP default comes from the
    // caller, because it is on for Ethernet and Wireless but off for Direct.
    NetworkInterface Interface(std::string_view section, bool dhcpByDefault) {
        NetworkInterface result;
        result.dhcp = Flag(section, "DHCP", dhcpByDefault);
        result.mac = Text(section, "MAC");
        std::string* fixed[] = {&result.fixed.ipAddress, &result.fixed.subnetMask, &result.fixed.defaultGateway,
                                &result.fixed.primaryDns, &result.fixed.secondaryDns};
        std::string* leased[] = {&result.leased.ipAddress, &result.leased.subnetMask,
                                 &result.leased.defaultGateway, &result.leased.primaryDns,
                                 &result.leased.secondaryDns};
        for (int i = 0; i < 5; ++i) {
            *fixed[i] = Text(section, kAddressKeys[i]);
            *leased[i] = Text(section, kLeasedAddressKeys[i]);
        }
        return result;
    }

    // Only the values are kept; the key names serve to list them.
    std::vector<std::string> Values(std::string_view section) const {
        std::vector<std::string> values;
        for (const std::string& key : ini_.KeyNames(section)) values.push_back(Text(section, key.c_str()));
        return values;
    }

    // A table section replaces the built-in one when present.
    void SecurityTable(std::string_view section, bool enterprise, std::vector<SecurityType>& table) {
        if (!ini_.HasSection(section)) return;
        // The built-in rows go as soon as the section exists, so a present but empty section
        // leaves an empty table.
        table.clear();
        for (const std::string& name : ini_.KeyNames(section)) {
            const std::string value = Text(section, name.c_str());
            const auto parts = SplitCommas(value);
            // "OPEN,WEP,wep" splits into three parts and sets the flag. A third part that is
            // anything else refuses the row, as does a row without a comma.
            const bool wep = parts.size() == 3 && EqualNoCase(parts[2], "WEP");
            if (parts.size() < 2 || parts.size() > 3 || (parts.size() == 3 && !wep)) {
                Fault(section, name.c_str(), value, "is not \"authentication,encryption\" with an optional \",WEP\"");
                continue;
            }
            // Empty cells take the open values, so a row of just "," describes a network without
            // authentication or encryption.
            table.push_back({name, parts[0].empty() ? kNoAuthentication : parts[0],
                             parts[1].empty() ? kNoEncryption : parts[1], wep, enterprise});
        }
    }

    void AuthenticationTable(std::vector<AuthenticationType>& table) {
        constexpr char section[] = "AuthenticationTypes";
        if (!ini_.HasSection(section)) return;
        table.clear();
        for (const std::string& name : ini_.KeyNames(section)) {
            const std::string method = Text(section, name.c_str());
            if (!EqualNoCase(method, "peap") && !EqualNoCase(method, "tls")) {
                Fault(section, name.c_str(), method, "is neither peap nor tls");
                continue;
            }
            // Stored in lower case whatever the file's spelling, since
            // GenericEnterpriseNetwork::Refusal compares methods exactly.
            table.push_back({name, EqualNoCase(method, "tls") ? "tls" : "peap"});
        }
    }

    // A missing SSID, an unknown Security or a bad Signal leaves the whole network out; the
    // settings after those fall back one by one. The world passed in needs its security tables
    // filled already.
    std::optional<NetworkInRange> InRange(const std::string& section, const NetworkWorld& world) {
        NetworkInRange network;
        network.ssid = Text(section, "SSID");
        if (network.ssid.empty()) {
            errors_.push_back("[" + section + "] has no SSID; the network is left out");
            return std::nullopt;
        }
        // The default is looked up by name like any other, so it resolves only while one of the
        // tables has a row called "None".
        const std::string security = Text(section, "Security", "None");
        const SecurityType* type = world.FindSecurityNamed(security);
        if (!type) {
            errors_.push_back("[" + section + "] Security \"" + security +
                              "\" is no known security type; the network is left out");
            return std::nullopt;
        }
        network.security = *type;
        // Checked here and not through Number, because a bad signal drops the network, while Fault
        // would report that a default is used.
        if (const auto text = ini_.Get(section, "Signal")) {
            const auto signal = WholeNumber(*text, 0, 100);
            if (!signal) {
                errors_.push_back("[" + section + "] Signal \"" + *text + "\" " + NotANumber(0, 100) +
                                  "; the network is left out");
                return std::nullopt;
            }
            network.signal = *signal;
        }
        network.hidden = Flag(section, "Hidden", false);
        network.fails = Flag(section, "Fails", false);
        if (const auto index = Number(section, "KeyIndex", 1, 4)) network.keyIndex = *index;
        network.key = Text(section, "Key");
        network.passphrase = Text(section, "Passphrase");
        network.userName = Text(section, "UserName");
        network.password = Text(section, "Password");
        network.caCertificate = Text(section, "CACertificate");
        network.clientCertificate = Text(section, "ClientCertificate");
        network.privateKey = Text(section, "PrivateKey");
        return network;
    }

private:
    // Builds one sentence, for example: [Ethernet] Link "maybe" is neither 1 nor 0; the default is
    // used.
    void Fault(std::string_view section, std::string_view key, std::string_view value, const std::string& why) {
        errors_.push_back("[" + std::string(section) + "] " + std::string(key) + " \"" + std::string(value) + "\" " +
                          why + "; the default is used");
    }

    // A reference, so the document must outlive the Reader.
    const IniDocument& ini_;
    std::vector<std::string> errors_;
};

}  // namespace

const char* SectionOf(NetworkInterfaceId id) {
    switch (id) {
        case NetworkInterfaceId::Ethernet: return "Ethernet";
        case NetworkInterfaceId::Wireless: return "Wireless";
        case NetworkInterfaceId::Direct: return "Direct";
    }
    return "Ethernet";
}

// The order decides. Enterprise wins over everything, and the WEP flag is tested before the open
// values; whatever is left counts as WPA.
WirelessKind KindOf(const SecurityType& type) {
    if (type.enterprise) return WirelessKind::Enterprise;
    if (type.wep) return WirelessKind::PersonalWEP;
    if (type.authentication == kNoAuthentication && type.encryption == kNoEncryption) return WirelessKind::Open;
    return WirelessKind::PersonalWPA;
}

const NetworkInterface& NetworkWorld::Interface(NetworkInterfaceId id) const {
    switch (id) {
        case NetworkInterfaceId::Wireless: return wireless;
        case NetworkInterfaceId::Direct: return direct;
        case NetworkInterfaceId::Ethernet: break;
    }
    return ethernet;
}

// Searches just the table that the enterprise flag picks, by exact spelling. The pointer leads
// into that vector and lasts until the table changes.
const SecurityType* NetworkWorld::FindSecurity(std::string_view authenticationName, std::string_view encryptionName,
                                               bool enterprise) const {
    for (const SecurityType& type : enterprise ? enterpriseSecurity : personalSecurity)
        if (type.authentication == authenticationName && type.encryption == encryptionName) return &type;
    return nullptr;
}

// Personal types come first, so a name present in both tables gives the personal one.
const SecurityType* NetworkWorld::FindSecurityNamed(std::string_view name) const {
    for (const auto* table : {&personalSecurity, &enterpriseSecurity})
        for (const SecurityType& type : *table)
            if (type.name == name) return &type;
    return nullptr;
}

// Gives the first entry with this SSID. Several networks may share one with different security,
// which is why GenericWirelessStation::Join walks the list itself.
const NetworkInRange* NetworkWorld::FindInRange(std::string_view ssid) const {
    for (const NetworkInRange& network : inRange)
        if (network.ssid == ssid) return &network;
    return nullptr;
}

void WipeSecret(std::string& text) {
    // The bytes must be zeroed before clear, which sets the size to 0 and need not touch the
    // buffer. Unlike memset, explicit_bzero is not dropped by the compiler as a dead store.
    explicit_bzero(text.data(), text.size());
    text.clear();
}

NetworkWorld EmptyNetworkWorld() {
    NetworkWorld world;
    world.personalSecurity = DefaultPersonalSecurity();
    world.enterpriseSecurity = DefaultEnterpriseSecurity();
    world.authentication = DefaultAuthentication();
    return world;
}

ParsedNetworkWorld ParseNetworkWorld(std::string_view bytes) {
    ParsedNetworkWorld parsed{EmptyNetworkWorld(), {}};
    IniDocument ini;
    if (std::string why; !ini.Parse(bytes, &why)) {
        parsed.world.damaged = true;
        parsed.errors.push_back(why + "; the file is damaged and no network is used until it is mended");
        return parsed;
    }
    // Checked before any setting is read, so a damaged file never yields a half-filled world. Only
    // the first bad line is named.
    if (const auto lines = ini.UnreadableLines(); !lines.empty()) {
        parsed.world.damaged = true;
        parsed.errors.push_back("line " + std::to_string(lines.front()) +
                                " is neither a section, a setting nor a comment; the file is damaged and no "
                                "network is used until it is mended");
        return parsed;
    }

    Reader read(ini);
    NetworkWorld& world = parsed.world;
    read.SecurityTable("PersonalSecurity", false, world.personalSecurity);
    read.SecurityTable("EnterpriseSecurity", true, world.enterpriseSecurity);
    read.AuthenticationTable(world.authentication);

    world.printerName = read.Text("Printer", "Name");
    world.configured = read.Flag("Printer", "NetworkConfiguration", false);

    world.ethernet = read.Interface("Ethernet", true);
    world.link = read.Flag("Ethernet", "Link", false);

    world.wireless = read.Interface("Wireless", true);
    world.wirelessPresent = read.Flag("Wireless", "Present", false);
    world.wirelessEnabled = read.Flag("Wireless", "Enabled", false);
    // A missing or bad mode leaves the value that the world started with.
    if (const auto mode = read.Number("Wireless", "Mode", 1, 2)) world.mode = *mode;
    world.current = read.Text("Wireless", "Current");
    world.currentSecurity = read.Text("Wireless", "CurrentSecurity");
    world.connected = read.Flag("Wireless", "Connected", false);

    world.direct = read.Interface("Direct", false);
    world.directSsid = read.Text("Direct", "SSID");
    world.directPassphrase = read.Text("Direct", "Passphrase");
    world.directConnected = read.Flag("Direct", "Connected", false);

    for (const std::string& section : ini.SectionNames()) {
        // Letter case is ignored, so [network.Lab] counts. A bare [Network.] is exactly as long as
        // the prefix and is skipped.
        if (section.size() <= kNetworkPrefix.size() || !EqualNoCase(section.substr(0, kNetworkPrefix.size()), kNetworkPrefix))
            continue;
        if (auto network = read.InRange(section, world)) world.inRange.push_back(std::move(*network));
    }
    world.certificates = read.Values("Certificates");
    world.refusedNames = read.Values("RefusedNames");

    // Replaces a list that is still empty here, because both damage paths have already returned.
    parsed.errors = std::move(read.Errors());
    return parsed;
}

}  // namespace hostlayer
