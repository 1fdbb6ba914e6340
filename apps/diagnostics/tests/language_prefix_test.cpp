// The language prefix: the settings file's key first, then the registry,
// then "EN_".
#include <gtest/gtest.h>

#include "app/registry.h"
#include "diagnostics/language_prefix.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace {

// Writes the prefix sources that a case asks for, a line in the settings file, a registry value,
// both or neither, and compares what ReadLanguagePrefix returns with the expected prefix.
void SetRegistryPrefix(const std::u16string& prefix) {
    HKEY key = nullptr;
    // ASSERT leaves only this helper, not the test that called it; the value is then not written.
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"Software\\QNT\\SysSetup\\LocalSetup", 0, nullptr, 0, 0, nullptr,
                             &key, nullptr),
              0);
    // The size is in bytes and includes the closing null: "DE_" is (3 + 1) * 2 = 8.
    RegSetValueEx(key, u"LanguagePrefix", 0, REG_SZ, reinterpret_cast<const BYTE*>(prefix.c_str()),
                  static_cast<DWORD>((prefix.size() + 1) * 2));
    RegCloseKey(key);
}

TEST(LanguagePrefix, SettingsFileThenRegistryThenEnglish) {
    // The key is found in either letter case. An empty value counts as none: "languageprefix="
    // falls through to the registry's ES_, and an empty registry value to EN_.
    const struct {
        const char* name;
        const char* iniLine;          // null: no settings file
        const char16_t* registry;     // null: no registry value
        const char* expected;
    } cases[] = {
        {"ini key only", "languageprefix=FR_", nullptr, "FR_"},
        {"registry only", nullptr, u"DE_", "DE_"},
        {"both: the ini key wins", "LanguagePrefix=IT_", u"DE_", "IT_"},
        {"neither", nullptr, nullptr, "EN_"},
        {"empty ini key: the registry", "languageprefix=", u"ES_", "ES_"},
        {"other keys only", "language=French", nullptr, "EN_"},
        {"empty registry value", nullptr, u"", "EN_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new root for each case. "neither" follows a case that wrote DE_, so it relies on a new
        // root starting without a registry value.
        testsupport::DeviceRootFolder root("prefix");
        if (c.iniLine) testsupport::WriteFile(root / "Store" / "SystemSettings.ini", std::string(c.iniLine) + "\r\n");
        if (c.registry) SetRegistryPrefix(c.registry);
        EXPECT_EQ(app::ToUtf8(diagnostics::ReadLanguagePrefix().View()), c.expected);
    }
}

}  // namespace
