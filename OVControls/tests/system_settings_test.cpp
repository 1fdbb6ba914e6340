// "SystemSettings.ini": made from the registry of older software, kept in
// step with the registry, and its missing values.
#include <gtest/gtest.h>

#include "hostlayer/cini_file.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/system_settings.h"
#include "platform/registry.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace system_settings_test {

using namespace testsupport;
using platform::registry::Key;
using platform::registry::Root;

// Turns the text into UTF-8 so that it compares with plain literals and prints readably when a
// check fails.
std::string Text(const CString& text) { return app::ToUtf8(text.Str()); }

// Create serves for writing into an empty registry and also for reading back, since it opens a key
// that is already there with its values kept.
Key RegistryKey(const char* path) { return *Key::Create(Root::LocalMachine, path); }

// The places under LocalMachine that the settings take their first values from. The language texts
// and the sleep timeout are also written back there.
const char kLauncher[] = "Software\\QNT\\SysSetup\\Preferences\\Launcher";
const char kLocalSetup[] = "Software\\QNT\\SysSetup\\LocalSetup";
const char kReminders[] = "Software\\QNT\\Reminders";
const char kPower[] = "System\\CurrentControlSet\\Control\\Power\\Timeouts";

// The file as another program reads it.
CIniFile StoredFile() {
    CIniFile file(CString(u"\\Store\\SystemSettings.ini"));
    // The section has to be chosen first, because the lookups in the tests name only the key.
    file.CurrentSection(CString(u"SystemSettings"));
    return file;
}

TEST(SystemSettings, AnEmptyRegistryGivesTheDefaults) {
    DeviceRootFolder root("system");
    // Only the folder is made here; the ini file is left for SystemSettings to create.
    fs::create_directories(root / "Store");
    RegistryKey(kPower).SetDword("ACSuspendTimeout", 0xFFFFFFFF);  // -1: never sleeps
    {
        // The inner block ends this object's life before the file is read, so the checks below see
        // what it leaves behind.
        SystemSettings settings(SettingsFile::SettingsPath(CString(u"SystemSettings.ini")));
        EXPECT_FALSE(settings.AppsLoadedFromSavedSettings());
        CString program;
        EXPECT_FALSE(settings.GetLaunchApp(0, program));
    }
    CIniFile file = StoredFile();
    // Starts at a number that is not expected anywhere, so a read that stores nothing cannot pass
    // for the 0 below.
    int value = 99;
    EXPECT_TRUE(file.GetIntValue(CString(u"SleepTimeout"), value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Text(file.GetStringValue(CString(u"LanguagePrefix"))), "EN_");
    EXPECT_EQ(Text(file.GetStringValue(CString(u"SystemLanguage"))), "English");
    for (const char* reminder : {"CutterReminderCycles", "CleanPrintheadReminderInches", "ReplaceWiperReminderInches"}) {
        SCOPED_TRACE(reminder);
        // After the first reminder the variable already holds -1, so for the later ones this
        // result is what shows that the key exists.
        EXPECT_TRUE(file.GetIntValue(CString(reminder), value));
        EXPECT_EQ(value, -1);
    }
    // An empty launcher slot gets no key at all, rather than a key with an empty text.
    for (const char* launch : {"Launch0", "Launch1", "Launch2"}) EXPECT_FALSE(file.HasKey(CString(launch)));
    EXPECT_EQ(RegistryKey(kLocalSetup).QueryString("LanguagePrefix"), "EN_");
    // The timeout of -1 became 0 in the file, and the same 0 went back to the registry.
    EXPECT_EQ(RegistryKey(kPower).QueryDword("ACSuspendTimeout"), 0u);
}

TEST(SystemSettings, AFilledRegistryMovesIntoTheFile) {
    DeviceRootFolder root("system");
    fs::create_directories(root / "Store");
    RegistryKey(kLauncher).SetString("Launch0", "\\Windows\\Layoutdesk.exe");
    // Slot 1 is left out on purpose: slot 2 must keep its number and not move up into the gap.
    RegistryKey(kLauncher).SetString("Launch2", "\\Windows\\Selftest.exe");
    RegistryKey(kLocalSetup).SetString("LanguagePrefix", "FR_");
    RegistryKey(kLocalSetup).SetString("SystemLanguage", "Francais");
    RegistryKey(kReminders).SetDword("CutterReminderCycles", 5000);
    RegistryKey(kPower).SetDword("ACSuspendTimeout", 600);

    // The registry has to be filled before this line, because the values move over during
    // construction, when no file is found.
    SystemSettings settings(SettingsFile::SettingsPath(CString(u"SystemSettings.ini")));
    EXPECT_TRUE(settings.AppsLoadedFromSavedSettings());
    CString program;
    EXPECT_TRUE(settings.GetLaunchApp(0, program));
    EXPECT_EQ(Text(program), "\\Windows\\Layoutdesk.exe");
    EXPECT_FALSE(settings.GetLaunchApp(1, program));
    EXPECT_TRUE(settings.GetLaunchApp(2, program));
    EXPECT_EQ(Text(program), "\\Windows\\Selftest.exe");
    EXPECT_EQ(Text(settings.GetLanguagePrefix()), "FR_");
    EXPECT_EQ(Text(settings.GetSystemLanguage()), "Francais");
    EXPECT_EQ(settings.GetSleepTimeout(), 600);
    EXPECT_EQ(settings.GetReminder(CString(u"CutterReminderCycles")), 5000);
    // A known reminder that the registry lacks reads as -1, while a name that is no reminder gives
    // UndefinedReminder.
    EXPECT_EQ(settings.GetReminder(CString(u"ReplaceWiperReminderInches")), -1);
    EXPECT_EQ(settings.GetReminder(CString(u"NotAReminder")), SystemSettings::UndefinedReminder);

    // The settings object is still alive here, so the file must have been written already and not
    // only when the object goes.
    CIniFile file = StoredFile();
    EXPECT_EQ(Text(file.GetStringValue(CString(u"Launch2"))), "\\Windows\\Selftest.exe");
    EXPECT_EQ(Text(file.GetStringValue(CString(u"LanguagePrefix"))), "FR_");
}

TEST(SystemSettings, EmptyTextsStoreTheirDefaultsInTheFileAndTheRegistry) {
    DeviceRootFolder root("system");
    fs::create_directories(root / "Store");
    SystemSettings settings(SettingsFile::SettingsPath(CString(u"SystemSettings.ini")));
    // A prefix other than the default goes in first, so the "EN_" found later can only come from
    // setting the empty text.
    settings.SetLanguagePrefix(CString(u"DE_"));
    EXPECT_EQ(RegistryKey(kLocalSetup).QueryString("LanguagePrefix"), "DE_");
    settings.SetLanguagePrefix(CString());
    settings.SetSystemLanguage(CString());
    EXPECT_EQ(Text(settings.GetLanguagePrefix()), "EN_");
    EXPECT_EQ(Text(StoredFile().GetStringValue(CString(u"LanguagePrefix"))), "EN_");
    EXPECT_EQ(RegistryKey(kLocalSetup).QueryString("LanguagePrefix"), "EN_");
    EXPECT_EQ(RegistryKey(kLocalSetup).QueryString("SystemLanguage"), "English");
}

TEST(SystemSettings, AnExistingFilePutsItsValuesBackIntoTheRegistry) {
    DeviceRootFolder root("system");
    WriteFile(root / "Store" / "SystemSettings.ini",
              "[SystemSettings]\r\nVersion=1\r\nLanguagePrefix=IT_\r\nSystemLanguage=Italiano\r\n");
    // The registry disagrees with the file on purpose. The file wins: "EN_" turns into "IT_", and
    // the missing system language is added.
    RegistryKey(kLocalSetup).SetString("LanguagePrefix", "EN_");
    RegistryKey(kPower).SetDword("ACSuspendTimeout", 600);
    SystemSettings settings(SettingsFile::SettingsPath(CString(u"SystemSettings.ini")));
    EXPECT_EQ(RegistryKey(kLocalSetup).QueryString("LanguagePrefix"), "IT_");
    EXPECT_EQ(RegistryKey(kLocalSetup).QueryString("SystemLanguage"), "Italiano");
    // No "SleepTimeout" in the file: 0, and the system gets it.
    EXPECT_EQ(settings.GetSleepTimeout(), 0);
    EXPECT_EQ(RegistryKey(kPower).QueryDword("ACSuspendTimeout"), 0u);
    // The launcher slots stay empty: the registry is read only for a new file.
    EXPECT_FALSE(settings.AppsLoadedFromSavedSettings());
}

TEST(SystemSettings, TheSettingsRecordReachesTheFileOfItsPrinter) {
    DeviceRootFolder root("system");
    fs::create_directories(root / "Store");
    OVSettings settings;
    settings.SetLanguage(CString(u"NL_"));
    EXPECT_EQ(Text(settings.LanguagePrefix()), "NL_");
    // The setter writes at once, and the search is for the raw line, so the stored form has no
    // spaces or quotes around the value.
    EXPECT_NE(ReadFile(root / "Store" / "SystemSettings.ini").find("LanguagePrefix=NL_"), std::string::npos);
    EXPECT_EQ(OVSettings::GetSystemSettings(), OVSettings::GetSystemSettings());
}

}  // namespace system_settings_test
