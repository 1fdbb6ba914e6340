/*
 * Answers questions about Wi-Fi from the store's world and turns user choices into writes to the
 * file, holding no copy of the mode or the current network's name. Scans, CreateNetwork and
 * GetCurrentNetwork build station records through MakeStation and hand them to Keep, which owns
 * them until the next scan; the Wi-Fi Direct record is separate and outlives scans. SaveSettings
 * and RestoreSettings bracket a change that may be undone. Create must come first, as the instance
 * getter gives null before it and after Destroy.
 */
#include "hostlayer/ce_wireless_controller.h"

#include <algorithm>

#include "hostlayer/network_calls.h"
#include "platform/debug_output.h"

using hostlayer::NetworkInterfaceId;
using hostlayer::SecurityType;

namespace {

std::unique_ptr<CEWirelessController>& Instance() {
    static std::unique_ptr<CEWirelessController> instance;
    return instance;
}

// Wipes every value, not just the passphrase, before the memory is freed, and leaves the snapshot
// unset. Calling it without a snapshot does nothing.
void WipeSnapshot(std::optional<std::vector<hostlayer::NetworkStore::Entry>>& snapshot) {
    if (!snapshot) return;
    for (auto& entry : *snapshot)
        if (entry.value) hostlayer::WipeSecret(*entry.value);
    snapshot.reset();
}

// The kind decides which class, and so which setters and which Refusal check, the record gets.
// Open networks need neither keys nor names, so they get the plain station; Direct falls to it as
// well, since the printer's own network is not made here.
std::unique_ptr<GenericWirelessStation> MakeStation(CEWirelessController& controller, const SecurityType& security,
                                                    const std::string& ssid, int signal) {
    switch (hostlayer::KindOf(security)) {
        case hostlayer::WirelessKind::PersonalWEP:
            return std::make_unique<GenericPersonalWEPNetwork>(controller, security, ssid, signal);
        case hostlayer::WirelessKind::PersonalWPA:
            return std::make_unique<GenericPersonalWPAWPA2Network>(controller, security, ssid, signal);
        case hostlayer::WirelessKind::Enterprise:
            return std::make_unique<GenericEnterpriseNetwork>(controller, security, ssid, signal);
        case hostlayer::WirelessKind::Open:
        case hostlayer::WirelessKind::Direct: break;
    }
    return std::make_unique<GenericWirelessStation>(controller, security, ssid, signal);
}

CStringArray Names(const std::vector<std::string>& names) {
    CStringArray array;
    for (const std::string& name : names) array.Add(app::FromUtf8(name));
    return array;
}

CStringArray Names(const std::vector<SecurityType>& types) {
    CStringArray array;
    for (const SecurityType& type : types) array.Add(app::FromUtf8(type.name));
    return array;
}

// Compares the UTF-8 form of the name exactly, case included, and the first match wins. The
// pointer leads into the table passed in; when that is the store's world, a later World() call may
// replace it, so use it at once or copy it.
const SecurityType* Named(const std::vector<SecurityType>& table, const CString& name) {
    const std::string wanted = app::ToUtf8(name.Str());
    for (const SecurityType& type : table)
        if (type.name == wanted) return &type;
    return nullptr;
}

// The authentication or encryption name of the named type; empty for none.
CString NameOf(const std::vector<SecurityType>& table, const CString& securityType, std::string SecurityType::*field) {
    const SecurityType* type = Named(table, securityType);
    return type ? app::FromUtf8(type->*field) : CString();
}

}  // namespace

CEWirelessController::CEWirelessController() : direct_(std::make_unique<GenericWirelessDirect>(*this)) {}

CEWirelessController::~CEWirelessController() {
    WipeSnapshot(snapshot_);
}

CEWirelessController* CEWirelessController::Create() {
    if (!Instance()) Instance().reset(new CEWirelessController);
    return Instance().get();
}

void CEWirelessController::Destroy() { Instance().reset(); }

CEWirelessController* CEWirelessController::GetCEWirelessControllerInstance() { return Instance().get(); }

bool CEWirelessController::HasWireless() { return World().wirelessPresent; }

bool CEWirelessController::IsWirelessEnabled() { return World().wirelessPresent && World().wirelessEnabled; }

// The call is recorded even when it is refused. Without Wi-Fi hardware the && stops before the
// store, so nothing is written.
bool CEWirelessController::EnableWireless() {
    hostlayer::RecordCall("EnableWireless");
    return HasWireless() && store_.Write(NetworkInterfaceId::Wireless, {{"Enabled", "1"}});
}

bool CEWirelessController::DisableWireless() {
    hostlayer::RecordCall("DisableWireless");
    return HasWireless() && store_.Write(NetworkInterfaceId::Wireless, {{"Enabled", "0"}});
}

// Frees the records of earlier scans, and those made by CreateNetwork and GetCurrentNetwork, even
// when the result is then empty because Wi-Fi is off or in Wi-Fi Direct mode. Hidden networks are
// left out but can still be made by name through CreateNetwork.
std::vector<GenericWirelessNetwork*> CEWirelessController::GetConnectableNetworks() {
    hostlayer::RecordCall("Scan");
    // current_ points into records_, so it is cleared first; otherwise GetCurrentNetwork would
    // read a freed record.
    current_ = nullptr;
    records_.clear();
    std::vector<GenericWirelessNetwork*> found;
    const hostlayer::NetworkWorld& world = World();
    if (!IsWirelessEnabled() || world.mode != eStationMode) return found;
    for (const hostlayer::NetworkInRange& network : world.inRange)
        if (!network.hidden) found.push_back(Keep(MakeStation(*this, network.security, network.ssid, network.signal)));
    return found;
}

// Gives null when Wi-Fi is off or no station network is named, and the lasting Direct record in
// Wi-Fi Direct mode. A current network that is out of range still gets a record, with signal 0.
GenericWirelessNetwork* CEWirelessController::GetCurrentNetwork() {
    const hostlayer::NetworkWorld& world = World();
    if (!IsWirelessEnabled()) return nullptr;
    if (world.mode == eWiFiDirectMode) return direct_.get();
    if (world.current.empty()) return nullptr;
    const SecurityType security = CurrentSecurity();
    // The same record is returned while name and security type are unchanged, so keys already
    // handed to it are kept. If the file now names another network or type, a new record is made;
    // the old one stays in records_ until the next scan, since a caller may still hold it.
    if (current_ && current_->SSID() == world.current && current_->SecurityName() == security.name) return current_;
    const hostlayer::NetworkInRange* network = world.FindInRange(world.current);
    current_ = Keep(MakeStation(*this, security, world.current, network ? network->signal : 0));
    return current_;
}

// Refuses unknown modes and does nothing while Wi-Fi is off. Asking for the mode already in force
// succeeds without a write. From mode 2, SwitchMode(1) sets "Connected" to 1 for Direct and then
// "Mode" to 1 for Wireless; if the first write fails, the && keeps the mode as it was.
bool CEWirelessController::SwitchMode(int mode) {
    hostlayer::RecordCall("SwitchMode", {std::to_string(mode)});
    if ((mode != eWiFiDirectMode && mode != eStationMode) || !IsWirelessEnabled()) return false;
    if (World().mode == mode) return true;
    const bool direct = mode == eWiFiDirectMode;
    platform::DebugOutput(direct ? "Wi-Fi: Wi-Fi Direct mode\n" : "Wi-Fi: station mode\n");
    // The printer's own network comes up with Wi-Fi Direct mode and goes
    // down with it.
    return store_.Write(NetworkInterfaceId::Direct, {{"Connected", direct ? "1" : "0"}}) &&
           store_.Write(NetworkInterfaceId::Wireless, {{"Mode", std::to_string(mode)}});
}

// Wraps MakeNetwork so that every outcome, null included, reaches the call log with its result.
GenericWirelessNetwork* CEWirelessController::CreateNetwork(const WirelessNetworkMetadata& metadata) {
    GenericWirelessNetwork* record = MakeNetwork(metadata);
    hostlayer::RecordCall("CreateNetwork", {metadata.ssid, metadata.authentication, metadata.encryption,
                                            metadata.enterprise ? "1" : "0"},
                        record ? "made" : "none");
    return record;
}

// Needs the hardware but not that Wi-Fi is on. The record takes the security asked for, even if a
// network in range with that name uses another, and a name not in range gives signal 0. An empty
// name, a refused name or a pair of authentication and encryption missing from the tables gives
// null.
GenericWirelessNetwork* CEWirelessController::MakeNetwork(const WirelessNetworkMetadata& metadata) {
    const hostlayer::NetworkWorld& world = World();
    if (!world.wirelessPresent || metadata.ssid.empty()) return nullptr;
    if (std::find(world.refusedNames.begin(), world.refusedNames.end(), metadata.ssid) != world.refusedNames.end()) {
        platform::DebugOutput("Wi-Fi: the network \"" + metadata.ssid + "\" is refused\n");
        return nullptr;
    }
    // The pointer leads into the store's world, so no World() call may come between this lookup
    // and the use of the security below.
    const SecurityType* security = world.FindSecurity(metadata.authentication, metadata.encryption, metadata.enterprise);
    if (!security) return nullptr;
    const hostlayer::NetworkInRange* network = world.FindInRange(metadata.ssid);
    return Keep(MakeStation(*this, *security, metadata.ssid, network ? network->signal : 0));
}

CString CEWirelessController::PersonalSecurityType(std::string_view authentication, std::string_view encryption) {
    const SecurityType* type = World().FindSecurity(authentication, encryption, false);
    return type ? app::FromUtf8(type->name) : CString();
}

CString CEWirelessController::EnterpriseSecurityType(std::string_view authentication, std::string_view encryption) {
    const SecurityType* type = World().FindSecurity(authentication, encryption, true);
    return type ? app::FromUtf8(type->name) : CString();
}

CStringArray CEWirelessController::PersonalSecurityTypes() { return Names(World().personalSecurity); }

CStringArray CEWirelessController::EnterpriseSecurityTypes() { return Names(World().enterpriseSecurity); }

CString CEWirelessController::PersonalAuthenticationType(const CString& securityType) {
    return NameOf(World().personalSecurity, securityType, &SecurityType::authentication);
}

CString CEWirelessController::EnterpriseAuthenticationType(const CString& securityType) {
    return NameOf(World().enterpriseSecurity, securityType, &SecurityType::authentication);
}

CString CEWirelessController::PersonalEncryptionType(const CString& securityType) {
    return NameOf(World().personalSecurity, securityType, &SecurityType::encryption);
}

CString CEWirelessController::EnterpriseEncryptionType(const CString& securityType) {
    return NameOf(World().enterpriseSecurity, securityType, &SecurityType::encryption);
}

// Only the personal table is searched, so an enterprise or unknown type name gives false.
bool CEWirelessController::EncryptionIsWEP(const CString& securityType) {
    const SecurityType* type = Named(World().personalSecurity, securityType);
    return type && type->wep;
}

CStringArray CEWirelessController::AuthenticationTypes() {
    CStringArray array;
    for (const hostlayer::AuthenticationType& type : World().authentication) array.Add(app::FromUtf8(type.name));
    return array;
}

// Name and method must match in the same entry; an unknown name gives false, just as a "peap" type
// does.
bool CEWirelessController::AuthenticationIsTLS(const CString& authenticationType) {
    const std::string wanted = app::ToUtf8(authenticationType.Str());
    const auto& types = World().authentication;
    return std::any_of(types.begin(), types.end(), [&](const hostlayer::AuthenticationType& type) {
        return type.name == wanted && type.method == "tls";
    });
}

CStringArray CEWirelessController::AvailableCertificates() { return Names(World().certificates); }

void CEWirelessController::SaveSettings() {
    hostlayer::RecordCall("SaveSettings", {"Wireless"});
    // Assigning over the old snapshot would free its passphrase without wiping it.
    WipeSnapshot(snapshot_);
    snapshot_ = store_.Snapshot({NetworkInterfaceId::Wireless, NetworkInterfaceId::Direct});
}

// The snapshot is kept afterwards, so the same settings can be restored again until the next
// SaveSettings.
void CEWirelessController::RestoreSettings() {
    hostlayer::RecordCall("RestoreSettings", {"Wireless"});
    if (!snapshot_) return;
    store_.Restore(*snapshot_);
}

// The type the file names comes first, then that of the network in range, and last an open network
// with an empty type name, so there is always an answer. It is returned by value because a later
// World() call may replace the tables it came from.
SecurityType CEWirelessController::CurrentSecurity() {
    const hostlayer::NetworkWorld& world = World();
    if (const SecurityType* named = world.FindSecurityNamed(world.currentSecurity)) return *named;
    if (const hostlayer::NetworkInRange* network = world.FindInRange(world.current)) return network->security;
    return SecurityType{"", "OPEN", "NONE", false, false};
}

// Takes ownership and gives back a plain pointer. Adding further records moves only the owning
// pointers, not the records, so pointers handed out earlier stay good.
GenericWirelessStation* CEWirelessController::Keep(std::unique_ptr<GenericWirelessStation> record) {
    records_.push_back(std::move(record));
    return records_.back().get();
}

// Records no call, so the passphrase stays out of the call log. The copy made for the store is
// wiped once the write returns.
void CEWirelessController::SetDirectPassphrase(std::string_view passphrase) {
    hostlayer::NetworkStore::Values values{{"Passphrase", std::string(passphrase)}};
    store_.Write(NetworkInterfaceId::Direct, values);
    hostlayer::WipeSecret(values.front().second);
}
