/*
 * Keeps the system preferences in a settings file and links them to the host and registry. Setters
 * for sleep time and language do more than store a value: the first also applies it to the host,
 * and the others pass along a registry location and a default. GetInitialValues fills the settings
 * from the registry, and SaveRequiredRegistrySettings sends the stored values out again through
 * the same setters.
 */
#include "ovcontrols/system_settings.h"

#include "hostlayer/host_core.h"

namespace {

// These strings are built during static initialisation, so a SystemSettings must not be created
// from another file's global initialiser, which might run first.
const CString kLauncherKey("Software\\QNT\\SysSetup\\Preferences\\Launcher");
const CString kLocalSetupKey("Software\\QNT\\SysSetup\\LocalSetup");
const CString kRemindersKey("Software\\QNT\\Reminders");
const CString kSleepTimeout("SleepTimeout");
const CString kLanguagePrefix("LanguagePrefix");
const CString kSystemLanguage("SystemLanguage");
const CString kDefaultPrefix("EN_");
const CString kDefaultLanguage("English");
const char* const kReminders[] = {"CutterReminderCycles", "CleanPrintheadReminderInches", "ReplaceWiperReminderInches"};
constexpr int kLauncherSlots = 3;

// Slots count from zero, so three slots give Launch0, Launch1 and Launch2.
CString LaunchKey(int slot) {
    CString key;
    key.Format(u"Launch%d", slot);
    return key;
}

}  // namespace

// The base class is complete by the time InitSettings runs, and any virtual call made from it
// reaches this class's overrides.
SystemSettings::SystemSettings(const CString& path) : SettingsFile(path) { InitSettings(); }

void SystemSettings::SetLaunchApp(int slot, const CString& program) { SetStringValue(LaunchKey(slot), program); }

bool SystemSettings::GetLaunchApp(int slot, CString& program) const {
    return GetStringValue(LaunchKey(slot), program) != FALSE;
}

// Tests whether an entry exists, not what it holds; one slot is enough.
bool SystemSettings::AppsLoadedFromSavedSettings() const {
    for (int slot = 0; slot < kLauncherSlots; ++slot)
        if (HasKey(LaunchKey(slot))) return true;
    return false;
}

void SystemSettings::SetSleepTimeout(int seconds) {
    SetIntValue(kSleepTimeout, seconds);
    HostCore::SetSleepTimeout(seconds);
}

int SystemSettings::GetSleepTimeout() const { return IntValue(kSleepTimeout, 0); }

void SystemSettings::SetLanguagePrefix(const CString& prefix) {
    SetNonEmptyStringValue(kLanguagePrefix, HKEY_LOCAL_MACHINE, kLocalSetupKey, kLanguagePrefix, prefix,
                           kDefaultPrefix);
}

CString SystemSettings::GetLanguagePrefix() const { return GetStringValue(kLanguagePrefix); }

void SystemSettings::SetSystemLanguage(const CString& language) {
    SetNonEmptyStringValue(kSystemLanguage, HKEY_LOCAL_MACHINE, kLocalSetupKey, kSystemLanguage, language,
                           kDefaultLanguage);
}

CString SystemSettings::GetSystemLanguage() const { return GetStringValue(kSystemLanguage); }

void SystemSettings::SetReminder(const CString& name, int value) { SetIntValue(name, value); }

// A reminder that has no entry reads as UndefinedReminder, which callers must tell apart from a
// real value.
int SystemSettings::GetReminder(const CString& name) const { return IntValue(name, UndefinedReminder); }

// Returns true if at least one launcher, language or reminder value was present in the registry.
// The sleep time does not count towards that, and defaults are stored for absent languages and
// reminders.
bool SystemSettings::GetInitialValues() {
    bool found = false;
    for (int slot = 0; slot < kLauncherSlots; ++slot) {
        bool present = false;
        const CString program =
            HostCore::GetRegistryStringOrDefault(HKEY_LOCAL_MACHINE, kLauncherKey, LaunchKey(slot), CString(), &present);
        // Absent slots are left without an entry, so that AppsLoadedFromSavedSettings does not
        // take them for saved ones.
        if (present) {
            SetLaunchApp(slot, program);
            found = true;
        }
    }

    const int sleep = HostCore::GetSleepTimeout();
    // A host answer of -1 is stored as 0, and the setter also sends that 0 back to the host.
    SetSleepTimeout(sleep == -1 ? 0 : sleep);

    bool present = false;
    SetLanguagePrefix(HostCore::GetRegistryStringOrDefault(HKEY_LOCAL_MACHINE, kLocalSetupKey, kLanguagePrefix,
                                                           kDefaultPrefix, &present));
    // Each lookup reuses present, so its answer must be added to found before the next call.
    found = found || present;
    SetSystemLanguage(HostCore::GetRegistryStringOrDefault(HKEY_LOCAL_MACHINE, kLocalSetupKey, kSystemLanguage,
                                                           kDefaultLanguage, &present));
    found = found || present;
    for (const char* reminder : kReminders) {
        SetReminder(CString(reminder), HostCore::GetRegistryIntOrDefault(HKEY_LOCAL_MACHINE, kRemindersKey,
                                                                         CString(reminder), UndefinedReminder, &present));
        found = found || present;
    }
    return found;
}

// Setting each value to itself is deliberate: the setters carry the stored values on to the host
// and the registry call.
void SystemSettings::SaveRequiredRegistrySettings() {
    SetSleepTimeout(GetSleepTimeout());
    SetLanguagePrefix(GetLanguagePrefix());
    SetSystemLanguage(GetSystemLanguage());
}
