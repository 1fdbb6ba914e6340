#pragma once
// "network.ini" as the controllers use it: the world is read again whenever
// the file's bytes change (a test or a person may edit it between any two
// steps), each fault of a content is logged once, and the settings the
// pages apply are written back through a temporary file and a rename. Only
// the settings listed by StateKeys are ever written: the description of the
// world, and what the file says a network accepts, stay as they were
// written. A damaged file is never written to.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hostlayer/network_world.h"

namespace hostlayer {

class IniDocument;

// "\network.ini" under the current device root.
std::filesystem::path NetworkFilePath();

// The settings of an interface's section that the controllers change: DHCP
// and the five addresses, and for Wi-Fi "Enabled", "Mode", "Current",
// "CurrentSecurity" and "Connected", for Wi-Fi Direct "Connected" and
// "Passphrase". The file is written readable by its owner only, since it
// holds passphrases.
std::vector<std::string> StateKeys(NetworkInterfaceId id);

class NetworkStore {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    // The world as the file holds it now.
    const NetworkWorld& World();
    // The faults of the content last read (empty for a sound file).
    const std::vector<std::string>& Errors() const { return errors_; }

    // Sets the values in the interface's section; false (and a log line)
    // when the file is damaged or cannot be written.
    bool Write(NetworkInterfaceId id, const Values& values);

    // The state settings of the interfaces as the file holds them (a
    // missing setting is remembered as missing).
    struct Entry {
        NetworkInterfaceId id;
        std::string key;
        std::optional<std::string> value;
    };
    std::vector<Entry> Snapshot(const std::vector<NetworkInterfaceId>& ids);
    // Puts the snapshot's settings back; the rest of the file stays.
    bool Restore(const std::vector<Entry>& snapshot);

private:
    void Reload();
    // Loads the file, changes it and writes it back when it changed.
    bool Edit(const std::function<void(IniDocument&)>& change);

    std::optional<std::string> bytes_;  // the content last read; nullopt: no file or unreadable
    std::string unread_;                // why a file that is there could not be read
    bool read_ = false;
    NetworkWorld world_ = EmptyNetworkWorld();
    std::vector<std::string> errors_;
};

}  // namespace hostlayer
