// Damaged files of the device at the printer's start, on the whole printer
// run by its launcher with the label editor headless on a script: a German
// picture of the menu bar and the printer's clock that are damaged or no
// regular file at all neither hold nor restart the printer; the picture
// gives way to the English one and the clock to the host's time, each said
// once.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <string>

#include "ovdialogs/popup_setup_layoutdesk.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/popup_language_clock.h"
#include "printer_on_script.h"
#include "testsupport/built_programs.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace damaged_files_end_to_end_test {

using namespace testsupport;
using namespace printer_on_script;

// A German picture of the menu bar that is damaged, or is no picture file
// at all, neither stops the printer's start nor restarts it: the editor
// says once which picture it cannot show and shows the next library's, the
// English Print (enabled once a label is typed).
TEST(DamagedFilesOnThePrinter, ADamagedGermanPictureGivesWayToTheEnglishOneAndThePrinterStarts) {
    const fs::path shipped = BinDir() / "resources" / "OVEditor";
    const std::string face = ReadFile(shipped / "lang" / "DE_.images" / "5052.png");
    ASSERT_GT(face.size(), 200u);
    std::string huge = face;  // 30000 x 30000 pixels, as its header says
    for (std::size_t at : {16, 20}) huge.replace(at, 4, std::string("\0\0\x75\x30", 4));
    const struct {
        const char* name;
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }},
        {"a pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
        {"no picture", [](const fs::path& file) { WriteFile(file, "Drucken"); }},
        {"empty", [](const fs::path& file) { WriteFile(file, ""); }},
        {"cut at 200 bytes", [&](const fs::path& file) { WriteFile(file, face.substr(0, 200)); }},
        {"a header of 30000 x 30000", [&](const fs::path& file) { WriteFile(file, huge); }},
        {"130 MiB", [&](const fs::path& file) {
             WriteFile(file, face);
             fs::resize_file(file, 130u << 20);  // sparse: no time or disk spent
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root("damagedpicture"), scripts("damagedpicturescripts");
        WriteFile(root / "Store" / "SystemSettings.ini",
                  "[SystemSettings]\r\nVersion=1\r\nLanguagePrefix=DE_\r\nSystemLanguage=German\r\n");
        // The editor's resources of this printer's own, so that only its
        // picture is damaged.
        const fs::path resources = root / "Windows" / "resources" / "OVEditor";
        fs::create_directories(resources);
        fs::copy(shipped, resources, fs::copy_options::recursive);
        const fs::path picture = resources / "lang" / "DE_.images" / "5052.png";
        fs::remove(picture);
        c.damage(picture);
        std::ofstream(scripts / "home.script") << "wait 500\n"
                                               << "text \"A\"\nwait 500\ncheck " << OVMenuBar::kPrintButtonId
                                               << " enabled yes\nshot home.png\n";
        const PrinterRun run = RunPrinter(root.path(), scripts / "home.script");
        EXPECT_EQ(run.code, 0) << run.output;
        EXPECT_EQ(run.output.find("reset requested"), std::string::npos) << run.output;
        const std::string said = "picture 5052 cannot be shown";
        EXPECT_NE(run.output.find(said), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(said), run.output.rfind(said)) << "said more than once:\n" << run.output;
        ASSERT_TRUE(fs::exists(scripts / "home.png")) << run.output;
        const std::string menuBar = ReadText(scripts / "home.png", {.screen = true, .crop = "800x55+0+0"});
        EXPECT_NE(menuBar.find("Print"), std::string::npos) << menuBar;
    }
}

// A clock kept far outside the years Clock Settings offers, or a pipe in
// the clock's place, gives the host's time: the printer starts and Clock
// Settings shows the host's date.
TEST(DamagedFilesOnThePrinter, ADamagedClockGivesTheHostsTimeAndThePrinterStarts) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"a pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"13 billion seconds behind", [](const fs::path& file) { WriteFile(file, "-13000000000000\n"); }},
        {"the most milliseconds ahead", [](const fs::path& file) { WriteFile(file, "9223372036854775807\n"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root("damagedclock"), scripts("damagedclockscripts");
        c.damage(root / "clock");
        // The host's date as Clock Settings shows it (a run across midnight
        // would see the next day).
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char today[16];
        std::strftime(today, sizeof today, "%m/%d/%Y", &local);
        std::ofstream(scripts / "clock.script")
            << "wait 500\ntap " << OVMenuBar::kMenuButtonId << "\nwait 300\ntap " << OVMainMenu::kSetup
            << "\nwait 300\ntap " << PopupSetupLayoutdesk::kClockId << "\nwait 300\ncheck " << PopupSetupClock::kDateId
            << " text \"" << today << "\"\n";
        const PrinterRun run = RunPrinter(root.path(), scripts / "clock.script");
        EXPECT_EQ(run.code, 0) << run.output;
        EXPECT_EQ(run.output.find("clock.script:"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("is damaged"), std::string::npos) << run.output;
    }
}

}  // namespace damaged_files_end_to_end_test
