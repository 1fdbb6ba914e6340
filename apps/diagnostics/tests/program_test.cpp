// The built program in a device root nobody prepared: it finds its dialogs
// and texts there, as a person or a test starting it by hand would.
#include <gtest/gtest.h>

#include <fstream>

#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"

namespace {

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

}  // namespace
