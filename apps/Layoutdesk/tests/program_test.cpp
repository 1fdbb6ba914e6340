// The built program in a device root nobody prepared, headless with a
// script, as a person or a test starting it by hand would.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "ovdialogs/panel_object.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_status_bar.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"

namespace program_test {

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

// A label left for the next start ("DKStartUp.ini" naming it, as an export
// leaves it) opens at start, and both files go; a damaged one stays, with
// both files, and the label model's message says why.
TEST(LayoutdeskProgram, TheStartupLabelOpensAndGoesADamagedOneStays) {
    const struct {
        const char* name;
        bool damaged;
        std::string script;
    } cases[] = {
        // The label on the object panel.
        {"a label", false, "wait 500\ncheck " + std::to_string(PanelObject::kBarcodeId) + " visible yes\n"},
        // The message, then OK.
        {"a damaged label", true,
         "wait 500\ncheck " + std::to_string(OVErrorMsgDlg::kTextId) + " visible yes\ntap 1\nwait 200\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root("layoutdeskroot");
        TempFolder scripts("layoutdeskscript");
        const fs::path label = root / "Store" / "a.lbl", startUp = root / "Store" / "SavedFiles" / "DKStartUp.ini";
        fs::create_directories(startUp.parent_path());
        if (c.damaged)
            std::ofstream(label) << "not a label";
        else
            fs::copy_file(fs::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/Applications/GeneralTemplates/Templates" /
                              "4 x 2 Labels" / "Caution.tpl",
                          label);
        std::ofstream(startUp) << "openfile=\\Store\\a.lbl\n";
        std::ofstream(scripts / "start.script") << c.script;
        ChildProcess layoutdesk(BuiltProgram("Layoutdesk"), {},
                                {{"PRINTER_DEVICE_ROOT", root.path().string()},
                                 {"PRINTER_DISPLAY", "headless:" + (scripts / "start.script").string()}});
        ASSERT_TRUE(layoutdesk.started());
        EXPECT_EQ(layoutdesk.Wait(), 0) << layoutdesk.Output();
        EXPECT_EQ(fs::exists(label), c.damaged);
        EXPECT_EQ(fs::exists(startUp), c.damaged);
    }
}

// The region in the program folder's "version.ini" gives the editor its
// unit: a label's size on the status bar in inches for the Americas, in
// millimetres elsewhere.
TEST(LayoutdeskProgram, TheRegionsUnitShowsOnTheStatusBar) {
    const struct {
        const char* version;
        // Of a new label begun by typing, on no printer: it lies along the
        // text direction as the home page showed it, its width first; its
        // length is automatic, so it is the inch the typed line prints at,
        // not the label's set 6 inches.
        const char* size;
    } cases[] = {
        {"region=americas\n", "Label Size: 4.00 x 1.00 (Auto)"},
        {"region=Americas\nbase=AMERICAS\n", "Label Size: 4.00 x 1.00 (Auto)"},
        {"region=americas\nbase=europe\n", "Label Size: 101.60 x 25.40 (Auto)"},
        {"region=europe\n", "Label Size: 101.60 x 25.40 (Auto)"},
        {"region=APAC\nbase=apac\n", "Label Size: 101.60 x 25.40 (Auto)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        TempFolder root("layoutdeskroot");
        TempFolder scripts("layoutdeskscript");
        fs::create_directories(root / "Windows");
        fs::create_directories(root / "Store");
        std::ofstream(root / "Windows" / "version.ini") << c.version;
        std::ofstream(scripts / "unit.script")
            << "text \"A\"\nwait 500\ncheck " << OVStatusBar::kCaptionId << " text \"" << c.size << "\"\n";
        ChildProcess layoutdesk(BuiltProgram("Layoutdesk"), {},
                                {{"PRINTER_DEVICE_ROOT", root.path().string()},
                                 {"PRINTER_DISPLAY", "headless:" + (scripts / "unit.script").string()}});
        ASSERT_TRUE(layoutdesk.started());
        EXPECT_EQ(layoutdesk.Wait(), 0) << layoutdesk.Output();
    }
}

}  // namespace program_test
