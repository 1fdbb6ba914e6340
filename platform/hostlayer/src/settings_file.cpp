#include "hostlayer/settings_file.h"

#include <filesystem>
#include <optional>
#include <string>

#include "hostlayer/host_core.h"
#include "platform/debug_output.h"
#include "platform/registry.h"

namespace {

const CString kVersionKey("Version");

// A file the ini engine refuses still holds a person's settings: it moves to
// a name of its own ("<name>.damaged", then "<name>.damaged2" ...) before a
// new file takes its place. The new name, or nullopt when it did not move.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file) {
    constexpr int kMostAsides = 100;
    for (int n = 1; n <= kMostAsides; ++n) {
        std::filesystem::path aside = file;
        aside += n == 1 ? std::string(".damaged") : ".damaged" + std::to_string(n);
        std::error_code error;
        if (std::filesystem::exists(aside, error) || error) continue;
        std::filesystem::rename(file, aside, error);
        if (error) return std::nullopt;
        return aside;
    }
    return std::nullopt;
}

// Sets aside a file the engine refused (or that holds settings outside its
// section, `why` says which) and says what became of it; false when it
// stays where it is and so must not be written over.
bool SetAsideSaying(const std::filesystem::path& file, const std::string& why) {
    if (const auto aside = SetAside(file)) {
        platform::DebugOutputOnce("settings file " + file.string() + why + "; it is kept as " +
                                  aside->filename().string() + " and a new one is made\n");
        return true;
    }
    platform::DebugOutputOnce("settings file " + file.string() + why +
                              " and could not be set aside; the settings run on their defaults and are not written\n");
    return false;
}

// A file that is there, but the engine refused it (and said why): it is no
// missing file to make anew over the person's settings.
bool Refused(bool loaded, const std::filesystem::path& file) {
    std::error_code error;
    return !loaded && !file.empty() && std::filesystem::exists(file, error);
}

// Writes the settings; a write that fails (a full or read-only store) is
// said once, as every later one fails alike.
BOOL SaveSaying(CIniFile& ini, const CString& path) {
    if (ini.SaveFile(path)) return TRUE;
    platform::DebugOutputOnce("settings file " + hostlayer::HostFileOf(path).string() +
                              " could not be written; the settings changed are kept only until the program ends\n");
    return FALSE;
}

// A settings file whose document a change reads and writes.
class EditedFile : public CIniFile {
public:
    using CIniFile::Document;
};

}  // namespace

namespace hostlayer {

bool UpdateSettingsFile(const CString& path, const std::function<void(CIniFile&)>& change) {
    EditedFile ini;
    const bool loaded = ini.LoadIniFile(path) != FALSE;
    if (Refused(loaded, HostFileOf(path)) && !SetAsideSaying(HostFileOf(path), " could not be read")) return false;
    const std::string before = ini.Document().Serialize();
    change(ini);
    if (loaded && ini.Document().Serialize() == before) return true;
    return SaveSaying(ini, path) != FALSE;
}

}  // namespace hostlayer

SettingsFile::SettingsFile(const CString& path) : CIniFile(path, false), path_(path) {}

CString SettingsFile::SettingsPath(const CString& name) {
    return HostCore::SystemPathName(CString("\\store")) + CString("\\") + name;
}

void SettingsFile::InitSettings() {
    bool existed = LoadIniFile(path_) != FALSE;
    const std::filesystem::path file = hostlayer::HostFileOf(path_);
    const bool refused = Refused(existed, file);
    // Nor is one whose settings stand under no header of its own section
    // (the header lost its "]" or a letter): read on, it would run on
    // defaults and gain a second section after the person's lines.
    const bool headless = existed && !Document().HasSection(app::ToUtf8(Name().Str())) && HoldsSettings();
    if (existed) NameUnreadableLines(file);
    if (refused || headless) {
        Clear();
        existed = false;
        writable_ = SetAsideSaying(file, refused ? " could not be read" : " holds settings outside its section");
    }
    CurrentSection(Name());
    if (!existed) {
        GetInitialValues();
        SetIntValue(kVersionKey, Version());
        return;
    }
    int version = 0;
    GetIntValue(kVersionKey, version);
    if (version != Version()) {
        UpdateVersion(version);
        SetIntValue(kVersionKey, Version());
    }
    SaveRequiredRegistrySettings();
}

bool SettingsFile::HoldsSettings() const {
    if (!Document().KeyNames("").empty()) return true;
    for (const std::string& section : Document().SectionNames())
        if (!Document().KeyNames(section).empty()) return true;
    return false;
}

// A line that is neither a section, a setting nor a comment hides what
// follows it: each is named once.
void SettingsFile::NameUnreadableLines(const std::filesystem::path& file) const {
    for (std::size_t line : Document().UnreadableLines())
        platform::DebugOutputOnce("settings file " + file.string() + ": line " + std::to_string(line) +
                                  " is neither a section, a setting nor a comment; the settings after it may be "
                                  "read as the section's before it or not at all\n");
}

BOOL SettingsFile::SetNonEmptyStringValue(const CString& key, HKEY root, const CString& registryKey,
                                          const CString& registryValue, const CString& value,
                                          const CString& defaultValue) {
    const CString stored = value.IsEmpty() ? defaultValue : value;
    const BOOL saved = SetStringValue(key, stored);
    if (root != HKEY_LOCAL_MACHINE && root != HKEY_CURRENT_USER) return FALSE;
    auto registry = platform::registry::Key::Create(
        root == HKEY_LOCAL_MACHINE ? platform::registry::Root::LocalMachine : platform::registry::Root::CurrentUser,
        app::ToUtf8(registryKey.Str()));
    const bool written = registry && registry->SetString(app::ToUtf8(registryValue.Str()), app::ToUtf8(stored.Str()));
    return saved && written ? TRUE : FALSE;
}

BOOL SettingsFile::SetIntValue(const CString& key, int value) {
    CIniFile::SetIntValue(key, value);
    return writable_ ? SaveSaying(*this, path_) : FALSE;
}

BOOL SettingsFile::SetStringValue(const CString& key, const CString& value) {
    CIniFile::SetStringValue(key, value);
    return writable_ ? SaveSaying(*this, path_) : FALSE;
}

int SettingsFile::IntValue(const CString& key, int fallback) const {
    int value = fallback;
    GetIntValue(key, value);
    return value;
}
