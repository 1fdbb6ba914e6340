// The built program in a device root nobody prepared: it finds its dialogs
// and texts there, as a person or a test starting it by hand would.
#include <gtest/gtest.h>

#include <fstream>

#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"

namespace program_test {

using namespace testsupport;

TEST(SelftestProgram, StartsInAFreshDeviceRootWithItsOwnDialogs) {
    TempFolder root("selftestroot");
    TempFolder scripts("selftestscript");
    std::ofstream(scripts / "menu.script") << "check 1091 text \"Read Sensors\"\n"
                                              "check 1092 text \"Tech Support Unlock\"\n"
                                              "shot menu.png\n";
    ChildProcess selftest(BuiltProgram("selftest"), {},
                          {{"PRINTER_DEVICE_ROOT", root.path().string()},
                           {"PRINTER_DISPLAY", "headless:" + (scripts / "menu.script").string()}});
    ASSERT_TRUE(selftest.started());
    EXPECT_EQ(selftest.Wait(), 0) << selftest.Output();
    EXPECT_EQ(selftest.Output().find("no template"), std::string::npos) << selftest.Output();
    EXPECT_TRUE(fs::exists(scripts / "menu.png"));
    EXPECT_TRUE(fs::exists(root / "Windows/resources/Selftest/templates.txt"));
}

// The language prefix picks the language library the program's texts come
// from; a prefix that would reach outside the resources finds none, and the
// program's own texts stay.
TEST(SelftestProgram, TextsComeFromTheLanguageThePrefixNames) {
    const struct {
        const char* prefix;
        const char* version;
    } cases[] = {
        {"DE_", "Programmversion:  3.0.0.4"},
        {"EN_", "App version:  3.0.0.4"},
        {"..\\DE_", "App version:  3.0.0.4"},
        {"lang/DE_", "App version:  3.0.0.4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        TempFolder root("selftestroot");
        TempFolder scripts("selftestscript");
        fs::create_directories(root / "Store");
        std::ofstream(root / "Store" / "SystemSettings.ini") << "languageprefix=" << c.prefix << "\r\n";
        // "Info" of the menu centred on the 800 x 480 screen, then its version line.
        std::ofstream(scripts / "info.script") << "tap 508 272\nwait 100\ncheck 1036 text \"" << c.version << "\"\n";
        ChildProcess selftest(BuiltProgram("selftest"), {},
                              {{"PRINTER_DEVICE_ROOT", root.path().string()},
                               {"PRINTER_DISPLAY", "headless:" + (scripts / "info.script").string()}});
        EXPECT_EQ(selftest.Wait(), 0) << selftest.Output();
    }
}

}  // namespace program_test
