/*
 * Keeps a parsed world in step with the file by reading the file on every World() call and parsing
 * it only when its bytes or the read failure differ from last time. Write and Restore both go
 * through Edit, which refuses a damaged file, changes a freshly loaded document and saves it only
 * if the text differs. Snapshot reads the document itself, not the parsed world.
 */
#include "hostlayer/network_store.h"

#include <filesystem>

#include "framework/settings_file.h"
#include "hostlayer/ini_document.h"
#include "platform/debug_output.h"
#include "platform/device_root.h"
#include "platform/whole_file.h"

namespace hostlayer {
namespace {

void Log(const std::string& text) { platform::DebugOutput("network.ini: " + text + "\n"); }

}  // namespace

std::filesystem::path NetworkFilePath() { return platform::ResolveDevicePath("\\network.ini"); }

// Gives 6 keys for Ethernet, 11 for Wireless and 8 for Direct. Snapshot saves exactly these, so a
// setting that is written but not listed here would not be put back by Restore.
std::vector<std::string> StateKeys(NetworkInterfaceId id) {
    std::vector<std::string> keys{"DHCP"};
    keys.insert(keys.end(), std::begin(kAddressKeys), std::end(kAddressKeys));
    if (id == NetworkInterfaceId::Wireless)
        keys.insert(keys.end(), {"Enabled", "Mode", "Current", "CurrentSecurity", "Connected"});
    if (id == NetworkInterfaceId::Direct) keys.insert(keys.end(), {"Connected", "Passphrase"});
    return keys;
}

void NetworkStore::Reload() {
    std::string bytes, why;
    std::optional<std::string> now;
    std::error_code missing;
    // There are three outcomes: the bytes were read; there is no file, and the reason is cleared;
    // or the file is there but unreadable, and the reason is kept, which marks it damaged below.
    if (platform::ReadWholeFile(NetworkFilePath(), bytes, &why)) {
        now = std::move(bytes);
        // The file holds passphrases: one brought in readable by others is
        // made its owner's alone as soon as it is read.
        std::error_code unchanged;
        std::filesystem::permissions(NetworkFilePath(),
                                     std::filesystem::perms::group_all | std::filesystem::perms::others_all,
                                     std::filesystem::perm_options::remove, unchanged);
    } else if (!std::filesystem::exists(NetworkFilePath(), missing))
        why.clear();
    // Without read_, a first call with no file would match the empty initial state and return
    // before logging that nothing is configured.
    if (read_ && now == bytes_ && why == unread_) return;
    read_ = true;
    bytes_ = std::move(now);
    unread_ = why;
    if (!bytes_) {
        world_ = EmptyNetworkWorld();
        errors_.clear();
        if (unread_.empty()) {
            Log("no file at " + NetworkFilePath().string() + "; no network is configured");
            return;
        }
        // A file that is there but cannot be read (too large, say) is
        // damage: no network is used and the file is never written over.
        world_.damaged = true;
        errors_.push_back(NetworkFilePath().string() + ": " + unread_ +
                          "; the file is damaged and no network is used until it is mended");
        Log(errors_.back());
        return;
    }
    ParsedNetworkWorld parsed = ParseNetworkWorld(*bytes_);
    world_ = std::move(parsed.world);
    errors_ = std::move(parsed.errors);
    for (const std::string& error : errors_) Log(error);
}

// The reference is to the same member each time, but a later call may replace its contents, so
// pointers to its elements hold only until then.
const NetworkWorld& NetworkStore::World() {
    Reload();
    return world_;
}

bool NetworkStore::Edit(const std::function<void(IniDocument&)>& change) {
    // World() also refreshes bytes_, which the comparison below needs.
    if (World().damaged) {
        Log("the file is damaged; the change is not written");
        return false;
    }
    IniDocument ini;
    ini.Load(NetworkFilePath());
    change(ini);
    // An edit that changes nothing counts as success without a save. With no file there is nothing
    // to compare, and the save creates one.
    if (bytes_ && ini.Serialize() == *bytes_) return true;
    // The file holds passphrases: no other user of the system reads it.
    if (!ini.Save(NetworkFilePath(), FileReaders::OwnerOnly)) {
        Log("the file cannot be written; the change is lost");
        return false;
    }
    // Brings the world and Errors() up to date with what was just saved, without waiting for the
    // next World() call.
    Reload();
    return true;
}

bool NetworkStore::Write(NetworkInterfaceId id, const Values& values) {
    return Edit([&](IniDocument& ini) {
        for (const auto& [key, value] : values) ini.Set(SectionOf(id), key, value);
    });
}

// The parsed world would hide missing settings behind defaults: an absent "DHCP" reads as on
// there, but is kept here as missing, so Restore removes the key again instead of writing "1".
std::vector<NetworkStore::Entry> NetworkStore::Snapshot(const std::vector<NetworkInterfaceId>& ids) {
    IniDocument ini;
    ini.Load(NetworkFilePath());
    std::vector<Entry> snapshot;
    for (NetworkInterfaceId id : ids)
        for (const std::string& key : StateKeys(id)) snapshot.push_back({id, key, ini.Get(SectionOf(id), key)});
    return snapshot;
}

bool NetworkStore::Restore(const std::vector<Entry>& snapshot) {
    return Edit([&](IniDocument& ini) {
        for (const Entry& entry : snapshot) {
            if (entry.value) ini.Set(SectionOf(entry.id), entry.key, *entry.value);
            else ini.Remove(SectionOf(entry.id), entry.key);
        }
    });
}

}  // namespace hostlayer
