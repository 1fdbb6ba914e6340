// The built program in a device root nobody prepared, headless with a
// script, as a person or a test starting it by hand would.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"

namespace {

using namespace testsupport;

TEST(LayoutdeskProgram, StartsOnTheHomePageInTheLanguageOfTheSettings) {
    const struct {
        const char* prefix;  // null: no settings file
        const char* caption;
    } cases[] = {
        {nullptr, "...or select a Label Type:"},
        {"DE_", "...oder einen Etikettentyp wählen:"},
        {"XX_", "...or select a Label Type:"},  // no such language: the program's own texts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix ? c.prefix : "none");
        TempFolder root("layoutdeskroot");
        TempFolder scripts("layoutdeskscript");
        if (c.prefix) {
            fs::create_directories(root / "Store");
            std::ofstream(root / "Store" / "SystemSettings.ini")
                << "[SystemSettings]\r\nVersion=1\r\nLanguagePrefix=" << c.prefix << "\r\n";
        }
        std::ofstream(scripts / "home.script") << "wait 500\ncheck 1002 text \"" << c.caption << "\"\nshot home.png\n";
        ChildProcess layoutdesk(BuiltProgram("Layoutdesk"), {},
                                {{"PRINTER_DEVICE_ROOT", root.path().string()},
                                 {"PRINTER_DISPLAY", "headless:" + (scripts / "home.script").string()}});
        ASSERT_TRUE(layoutdesk.started());
        EXPECT_EQ(layoutdesk.Wait(), 0) << layoutdesk.Output();
        EXPECT_EQ(layoutdesk.Output().find("no template"), std::string::npos) << layoutdesk.Output();
        EXPECT_TRUE(fs::exists(scripts / "home.png"));
    }
}

// The shipped label types are found at the first start and the home page's
// default ones stored.
TEST(LayoutdeskProgram, TheFirstStartStoresTheShippedDefaults) {
    TempFolder root("layoutdeskroot");
    TempFolder scripts("layoutdeskscript");
    fs::create_directories(root / "Store");  // a printer has its store
    std::ofstream(scripts / "start.script") << "wait 500\n";
    ChildProcess layoutdesk(BuiltProgram("Layoutdesk"), {},
                            {{"PRINTER_DEVICE_ROOT", root.path().string()},
                             {"PRINTER_DISPLAY", "headless:" + (scripts / "start.script").string()}});
    ASSERT_TRUE(layoutdesk.started());
    EXPECT_EQ(layoutdesk.Wait(), 0) << layoutdesk.Output();
    std::ifstream settings(root / "Store" / "SystemSettings.ini");
    const std::string text{std::istreambuf_iterator<char>(settings), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("Launch0=General Templates"), std::string::npos) << text;
    EXPECT_NE(text.find("Launch1=Custom Label"), std::string::npos) << text;
    EXPECT_TRUE(fs::exists(root / "Windows" / "Applications" / "QuickLabels" / "doctype.ini"));
}

}  // namespace
