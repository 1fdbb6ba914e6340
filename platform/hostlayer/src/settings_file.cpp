#include "hostlayer/settings_file.h"

#include "hostlayer/host_core.h"
#include "platform/registry.h"

namespace {

const CString kVersionKey("Version");

}  // namespace

SettingsFile::SettingsFile(const CString& path) : CIniFile(path, false), path_(path) {}

CString SettingsFile::SettingsPath(const CString& name) {
    return HostCore::SystemPathName(CString("\\store")) + CString("\\") + name;
}

void SettingsFile::InitSettings() {
    const bool existed = LoadIniFile(path_) != FALSE;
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
    return SaveFile(path_);
}

BOOL SettingsFile::SetStringValue(const CString& key, const CString& value) {
    CIniFile::SetStringValue(key, value);
    return SaveFile(path_);
}

int SettingsFile::IntValue(const CString& key, int fallback) const {
    int value = fallback;
    GetIntValue(key, value);
    return value;
}
