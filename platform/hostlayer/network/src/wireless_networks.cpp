/*
 * Plays joining and leaving Wi-Fi networks against the NetworkWorld held by the controller. A
 * station collects the secrets set on it, Join finds the matching entry in range, and Refusal
 * compares the secrets with what that entry expects. Success is written through the Store as the
 * current network, and IsConnected reads its answer from the world, not from a flag in the object.
 * Wi-Fi Direct follows the same pattern with its own mode, its own section and a check of the
 * passphrase length. Calls are recorded along the way without the passwords.
 */
#include "hostlayer/wireless_networks.h"

#include <algorithm>

#include "hostlayer/ce_wireless_controller.h"
#include "hostlayer/network_calls.h"
#include "platform/debug_output.h"

using hostlayer::NetworkInRange;
using hostlayer::NetworkInterfaceId;
using hostlayer::NetworkWorld;

namespace {

// Network names may be logged; what a user typed to join never is.
void Log(const std::string& text) { platform::DebugOutput("Wi-Fi: " + text + "\n"); }

// The radio must be present, switched on and in station mode; IsConnected and Join both depend on
// all three.
bool InStationMode(const NetworkWorld& world) {
    return world.wirelessPresent && world.wirelessEnabled && world.mode == CEWirelessController::eStationMode;
}

}  // namespace

GenericWirelessNetwork::GenericWirelessNetwork(CEWirelessController& controller, NetworkInterfaceId id,
                                               std::string ssid, std::string authentication, std::string encryption,
                                               int type)
    : GenericNetwork(controller.Store(), id),
      controller_(controller),
      ssid_(std::move(ssid)),
      authentication_(std::move(authentication)),
      encryption_(std::move(encryption)),
      type_(type) {}

// ---- stations ----

GenericWirelessStation::GenericWirelessStation(CEWirelessController& controller,
                                               const hostlayer::SecurityType& security, std::string ssid, int signal)
    : GenericWirelessNetwork(controller, NetworkInterfaceId::Wireless, std::move(ssid), security.authentication,
                             security.encryption, static_cast<int>(hostlayer::KindOf(security))),
      securityName_(security.name),
      enterprise_(security.enterprise),
      signal_(signal) {}

// The security name must match as well as the SSID, so of two stations for the same SSID with
// different security at most the one that joined reports a connection.
bool GenericWirelessStation::IsConnected() {
    const NetworkWorld& world = Controller().World();
    if (!InStationMode(world) || !world.connected || world.current != SSID() ||
        Controller().CurrentSecurity().name != securityName_)
        return false;
    // A network the file no longer has in range has dropped the connection.
    return std::any_of(world.inRange.begin(), world.inRange.end(), [&](const NetworkInRange& network) {
        return network.ssid == SSID() && network.security.name == securityName_;
    });
}

// Wraps Join so that refused attempts are recorded too, together with their result.
bool GenericWirelessStation::Connect() {
    const bool connected = Join();
    hostlayer::RecordCall("Connect", {SSID()}, connected ? "true" : "false");
    return connected;
}

bool GenericWirelessStation::Join() {
    const NetworkWorld& world = Controller().World();
    const NetworkInRange* match = nullptr;
    // Remembers that the SSID was seen at all, which separates "it uses another security" from "it
    // is not in range".
    bool named = false;
    for (const NetworkInRange& network : world.inRange) {
        if (network.ssid != SSID()) continue;
        named = true;
        // An entry with the right SSID but other security does not end the search. With "Lab"
        // listed first as WEP and then as WPA2PSK with AES, a WPA2 station passes the first and
        // matches the second.
        if (network.security.authentication == AuthenticationName() &&
            network.security.encryption == EncryptionName() && network.security.enterprise == enterprise_) {
            match = &network;
            break;
        }
    }
    std::string refusal;
    // The order of this chain matters: match is null until the second test has ruled that out, and
    // the later branches dereference it.
    if (!InStationMode(world)) refusal = "Wi-Fi is off or in Wi-Fi Direct mode";
    else if (!match) refusal = named ? "it uses another security" : "it is not in range";
    else if (match->fails) refusal = "it refuses every connection";
    else refusal = Refusal(*match, world);
    if (!refusal.empty()) {
        Log("joining \"" + SSID() + "\" failed: " + refusal);
        return false;
    }
    // The three settings go in one write, and the controller hears of the new network only once
    // that write has succeeded.
    if (!Store().Write(NetworkInterfaceId::Wireless,
                       {{"Current", SSID()}, {"CurrentSecurity", securityName_}, {"Connected", "1"}}))
        return false;
    Controller().MadeCurrent(*this);
    Log("joined \"" + SSID() + "\"");
    return true;
}

void GenericWirelessStation::Disconnect() {
    hostlayer::RecordCall("Disconnect", {SSID()});
    const NetworkWorld& world = Controller().World();
    // Only the station that is connected now may write, so an object for some other network cannot
    // cut the present connection. Current and CurrentSecurity stay as they are.
    if (world.current != SSID() || Controller().CurrentSecurity().name != securityName_ || !world.connected) return;
    Store().Write(NetworkInterfaceId::Wireless, {{"Connected", "0"}});
    Log("left \"" + SSID() + "\"");
}

// An empty text means the network accepts. This version has no secret to compare; the secured
// kinds answer for themselves.
std::string GenericWirelessStation::Refusal(const NetworkInRange&, const NetworkWorld&) const { return {}; }

GenericPersonalWEPNetwork::~GenericPersonalWEPNetwork() { hostlayer::WipeSecret(key_); }

void GenericPersonalWEPNetwork::KeyIndex(int index) {
    keyIndex_ = index;
    hostlayer::RecordCall("KeyIndex", {SSID(), std::to_string(index)});
}

// Records that a key was set, but not the key. The old one is wiped before the assignment, which
// may move the text to a new buffer and release the old bytes.
void GenericPersonalWEPNetwork::Password(std::string_view key) {
    hostlayer::RecordCall("Password", {SSID()});
    hostlayer::WipeSecret(key_);
    key_ = key;
}

std::string GenericPersonalWEPNetwork::Refusal(const NetworkInRange& network, const NetworkWorld&) const {
    if (keyIndex_ != network.keyIndex) return "another key index is in use";
    // The test for an empty key is needed because a network whose file entry has no Key would
    // otherwise match a station that was never given one.
    if (key_.empty() || key_ != network.key) return "the key does not match";
    return {};
}

GenericPersonalWPAWPA2Network::~GenericPersonalWPAWPA2Network() { hostlayer::WipeSecret(passphrase_); }

void GenericPersonalWPAWPA2Network::Password(std::string_view passphrase) {
    hostlayer::RecordCall("Password", {SSID()});
    hostlayer::WipeSecret(passphrase_);
    passphrase_ = passphrase;
}

// As with WEP, an empty passphrase is refused even when the network names none.
std::string GenericPersonalWPAWPA2Network::Refusal(const NetworkInRange& network, const NetworkWorld&) const {
    if (passphrase_.empty() || passphrase_ != network.passphrase) return "the passphrase does not match";
    return {};
}

GenericEnterpriseNetwork::~GenericEnterpriseNetwork() {
    hostlayer::WipeSecret(userName_);
    hostlayer::WipeSecret(password_);
}

// Kept as given. Refusal knows exactly "peap" and "tls", so another letter case is refused.
void GenericEnterpriseNetwork::AuthenticationMethod(std::string_view method) {
    method_ = method;
    hostlayer::RecordCall("AuthenticationMethod", {SSID(), method});
}

// Certificate and key names are recorded in full, unlike the user name and password below.
void GenericEnterpriseNetwork::CACertificate(const CString& name) {
    caCertificate_ = name;
    hostlayer::RecordCall("CACertificate", {SSID(), app::ToUtf8(name.Str())});
}

void GenericEnterpriseNetwork::ClientCertificate(const CString& name) {
    clientCertificate_ = name;
    hostlayer::RecordCall("ClientCertificate", {SSID(), app::ToUtf8(name.Str())});
}

void GenericEnterpriseNetwork::PrivateKey(const CString& name) {
    privateKey_ = name;
    hostlayer::RecordCall("PrivateKey", {SSID(), app::ToUtf8(name.Str())});
}

void GenericEnterpriseNetwork::UserName(std::string_view name) {
    hostlayer::RecordCall("UserName", {SSID()});
    hostlayer::WipeSecret(userName_);
    userName_ = name;
}

void GenericEnterpriseNetwork::Password(std::string_view password) {
    hostlayer::RecordCall("Password", {SSID()});
    hostlayer::WipeSecret(password_);
    password_ = password;
}

// The chosen method decides which fields count. A network without a UserName takes no peap, and
// one without a CACertificate takes no tls.
std::string GenericEnterpriseNetwork::Refusal(const NetworkInRange& network, const NetworkWorld& world) const {
    if (method_ == "peap") {
        if (network.userName.empty()) return "it does not take a user name and password";
        if (userName_ != network.userName || password_ != network.password)
            return "the user name or password does not match";
        return {};
    }
    if (method_ == "tls") {
        if (network.caCertificate.empty()) return "it does not take certificates";
        const std::string given[] = {app::ToUtf8(caCertificate_.Str()), app::ToUtf8(clientCertificate_.Str()),
                                     app::ToUtf8(privateKey_.Str())};
        // Same order as given: CA certificate, client certificate, private key. Each must equal
        // the network's own and then also be listed in the world's certificates, so a wrong name
        // is reported before a missing installation.
        const std::string* wanted[] = {&network.caCertificate, &network.clientCertificate, &network.privateKey};
        for (int i = 0; i < 3; ++i) {
            if (given[i] != *wanted[i]) return "the certificates do not match";
            if (std::find(world.certificates.begin(), world.certificates.end(), given[i]) == world.certificates.end())
                return "a certificate is not installed";
        }
        return {};
    }
    return "the authentication method is neither peap nor tls";
}

// ---- Wi-Fi Direct ----

GenericWirelessDirect::GenericWirelessDirect(CEWirelessController& controller)
    : GenericWirelessNetwork(controller, NetworkInterfaceId::Direct, {}, {}, {}, eWiFiDirect) {}

// Read from the world on each call, which is why the constructor hands the base an empty SSID.
std::string GenericWirelessDirect::SSID() { return Controller().World().directSsid; }

std::string GenericWirelessDirect::Password() {
    return Controller().World().directPassphrase;
}

void GenericWirelessDirect::Password(std::string_view passphrase) {
    hostlayer::RecordCall("Password", {SSID()});
    Controller().SetDirectPassphrase(passphrase);
}

bool GenericWirelessDirect::IsConnected() {
    const NetworkWorld& world = Controller().World();
    return world.wirelessPresent && world.wirelessEnabled && world.mode == CEWirelessController::eWiFiDirectMode &&
           world.directConnected;
}

bool GenericWirelessDirect::Connect() {
    const bool connected = Start();
    hostlayer::RecordCall("Connect", {SSID()}, connected ? "true" : "false");
    return connected;
}

bool GenericWirelessDirect::Start() {
    const NetworkWorld& world = Controller().World();
    if (!world.wirelessPresent || !world.wirelessEnabled || world.mode != CEWirelessController::eWiFiDirectMode) {
        Log("the Wi-Fi Direct network cannot start outside Wi-Fi Direct mode");
        return false;
    }
    std::string passphrase = Password();
    // Counted in UTF-16 units, not in UTF-8 bytes: "é" takes two bytes but counts as one, and a
    // character outside the basic plane counts as two.
    const auto length = static_cast<int>(app::Utf8ToUtf16(passphrase).size());
    // The local copy is wiped before the length is judged, so neither way out leaves it behind.
    hostlayer::WipeSecret(passphrase);
    if (length < CEWirelessController::MinPasswordLength || length > CEWirelessController::MaxPasswordLength) {
        Log("the Wi-Fi Direct network cannot start: its passphrase is not 8 to 63 characters long");
        return false;
    }
    return Store().Write(NetworkInterfaceId::Direct, {{"Connected", "1"}});
}

// Writes without looking at the mode or the present state, unlike the station's Disconnect.
void GenericWirelessDirect::Disconnect() {
    hostlayer::RecordCall("Disconnect", {SSID()});
    Store().Write(NetworkInterfaceId::Direct, {{"Connected", "0"}});
}
