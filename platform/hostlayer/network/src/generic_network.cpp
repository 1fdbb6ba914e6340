/*
 * Reads an interface's settings from the store's world and collects changes until ApplySettings
 * writes them together. Setters only fill the pending values and record the call, so until then a
 * getter still gives the file's value. The store is held by reference and must outlive the record.
 */
#include "hostlayer/generic_network.h"

#include "hostlayer/network_calls.h"
#include "hostlayer/network_store.h"

GenericNetwork::GenericNetwork(hostlayer::NetworkStore& store, hostlayer::NetworkInterfaceId id)
    : store_(store), id_(id) {}

// With DHCP on, an interface that is not connected has no address and the answer is empty; once
// connected it gives the leased one. Static addresses show either way. The array below must follow
// the order of Address, since which indexes it.
std::string GenericNetwork::Get(Address which) {
    const hostlayer::NetworkInterface& in = store_.World().Interface(id_);
    if (in.dhcp && !IsConnected()) return {};
    const hostlayer::NetworkAddresses& addresses = in.dhcp ? in.leased : in.fixed;
    const std::string* values[] = {&addresses.ipAddress, &addresses.subnetMask, &addresses.defaultGateway,
                                   &addresses.primaryDns, &addresses.secondaryDns};
    return *values[which];
}

void GenericNetwork::Set(Address which, std::string_view value) {
    pending_[which] = std::string(value);
    hostlayer::RecordCall(hostlayer::kAddressKeys[which], {hostlayer::SectionOf(id_), value});
}

bool GenericNetwork::DHCPEnabled() { return store_.World().Interface(id_).dhcp; }
void GenericNetwork::DHCPEnabled(bool enabled) {
    pendingDhcp_ = enabled;
    hostlayer::RecordCall("DHCPEnabled", {hostlayer::SectionOf(id_), enabled ? "1" : "0"});
}
std::string GenericNetwork::IPAddress() { return Get(kIP); }
void GenericNetwork::IPAddress(std::string_view address) { Set(kIP, address); }
std::string GenericNetwork::SubnetMask() { return Get(kMask); }
void GenericNetwork::SubnetMask(std::string_view address) { Set(kMask, address); }
std::string GenericNetwork::DefaultGateway() { return Get(kGateway); }
void GenericNetwork::DefaultGateway(std::string_view address) { Set(kGateway, address); }
std::string GenericNetwork::PrimaryDNS() { return Get(kPrimaryDns); }
void GenericNetwork::PrimaryDNS(std::string_view address) { Set(kPrimaryDns, address); }
std::string GenericNetwork::SecondaryDNS() { return Get(kSecondaryDns); }
void GenericNetwork::SecondaryDNS(std::string_view address) { Set(kSecondaryDns, address); }
std::string GenericNetwork::MACAddress() { return store_.World().Interface(id_).mac; }

// Writes only what was set: a lone SubnetMask call leads to one key, and with nothing pending the
// file is not touched. Pending values are cleared before the write, so the next call does not send
// them again, whatever the write returned.
void GenericNetwork::ApplySettings() {
    hostlayer::RecordCall("ApplySettings", {hostlayer::SectionOf(id_)});
    hostlayer::NetworkStore::Values values;
    if (pendingDhcp_) values.emplace_back("DHCP", *pendingDhcp_ ? "1" : "0");
    for (std::size_t i = 0; i < pending_.size(); ++i)
        if (pending_[i]) values.emplace_back(hostlayer::kAddressKeys[i], *pending_[i]);
    pendingDhcp_.reset();
    pending_ = {};
    if (!values.empty()) store_.Write(id_, values);
}
