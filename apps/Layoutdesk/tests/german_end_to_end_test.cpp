// The second language on the whole printer, by taps: the launcher runs the
// print side and the label editor headless on a script. German chosen in
// Menu > Setup > Localization turns the home page's label types, the menu
// bar's worded buttons, the menu and the setup screens German (read back by
// OCR) and a label still prints; English comes back at once and stays after
// a restart; the home page's launcher slots in "SystemSettings.ini" are kept
// throughout. A language whose switch needs a restart restarts the
// printer's programs.
#include <signal.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/popup_setup_layoutdesk.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "printer_on_script.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

namespace german_end_to_end_test {

using namespace testsupport;
using namespace printer_on_script;

constexpr int kLabelTypeCaption = 1002;  // the home page's "...or select a Label Type:"
constexpr int kFirstLabelType = 1003;    // the home page's first label type
constexpr const char* kEnglishCaption = "...or select a Label Type:";
constexpr const char* kGermanCaption = "...oder einen Etikettentyp wählen:";

// Menu > Setup > Localization, the language list's entry at `entry`, OK.
std::string ChooseLanguage(int entry) {
    return "tap " + std::to_string(OVMenuBar::kMenuButtonId) + "\nwait 300\n" +
           "tap " + std::to_string(OVMainMenu::kSetup) + "\nwait 300\n" +
           "tap " + std::to_string(PopupSetupLayoutdesk::kLocalizationId) + "\nwait 300\n" +
           "tap " + std::to_string(OVListBox::kFirstButtonId + entry) + "\nwait 100\n" + "tap 1\nwait 500\n";
}

// The home page with its caption as given and its first two label types
// (the buttons break a long name over two lines as it fits; the names are
// read back by OCR).
std::string HomePageReads(const char* caption) {
    return "check " + std::to_string(kLabelTypeCaption) + " text \"" + caption + "\"\n" + "check " +
           std::to_string(kFirstLabelType) + " visible yes\ncheck " + std::to_string(kFirstLabelType + 1) +
           " visible yes\n";
}

// The launcher slots as "SystemSettings.ini" holds them ("" for a slot not
// there).
std::vector<std::string> LaunchSlots(const fs::path& root) {
    std::vector<std::string> slots(3);
    std::istringstream lines(ReadFile(root / "Store" / "SystemSettings.ini"));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            const std::string key = "Launch" + std::to_string(slot) + "=";
            if (line.rfind(key, 0) == 0) slots[slot] = line.substr(key.size());
        }
    }
    return slots;
}

TEST(GermanOnThePrinter, TheScreensTurnGermanALabelPrintsAndEnglishComesBackAtOnceAndAfterARestart) {
    TempFolder root("germanroot"), scripts("germanscripts");
    // German chosen: the home page, the menu and the setup screen in German,
    // and a label typed and printed.
    std::ofstream(scripts / "german.script")
        << "wait 500\n"
        << HomePageReads(kEnglishCaption) << ChooseLanguage(1)  // German
        << HomePageReads(kGermanCaption) << "shot home-de.png\n"
        << "tap " << OVMenuBar::kMenuButtonId << "\nwait 300\nshot menu-de.png\n"
        << "tap " << OVMainMenu::kSetup << "\nwait 300\nshot setup-de.png\ntap 2\nwait 300\n"
        << "tap " << OVMenuBar::kHomeButtonId << "\nwait 300\n"
        << "text \"LOT 42\"\nwait 500\ntap " << OVMenuBar::kPrintButtonId << "\nwait 500\ntap 1\nwait 500\n"
        << "shot printed.png\nstay\n";
    const PrinterRun german = RunPrinter(root.path(), scripts / "german.script", [&](ChildProcess& launcher) {
        return fs::exists(scripts / "printed.png") && launcher.Output().find(": printed 1 page to ") != std::string::npos;
    });
    EXPECT_EQ(german.code, 0) << german.output;
    const std::vector<std::string> slots = LaunchSlots(root.path());
    EXPECT_EQ(slots[0], "General Templates");
    EXPECT_EQ(slots[1], "Custom Label");

    // Restarted in German; English chosen turns every screen English at once.
    std::ofstream(scripts / "english.script")
        << "wait 500\n"
        << HomePageReads(kGermanCaption) << ChooseLanguage(0)  // "Englisch"
        << HomePageReads(kEnglishCaption) << "shot home-en.png\n"
        << "tap " << OVMenuBar::kMenuButtonId << "\nwait 300\nshot menu-en.png\n"
        << "tap " << OVMainMenu::kSetup << "\nwait 300\nshot setup-en.png\ntap 2\nwait 300\n";
    const PrinterRun english = RunPrinter(root.path(), scripts / "english.script");
    EXPECT_EQ(english.code, 0) << english.output;
    EXPECT_EQ(LaunchSlots(root.path()), slots);

    // The menu bar's Print and Home carry their words in their pictures.
    const std::string menuBar = "800x55+0+0";
    const struct {
        const char* shot;
        const char* language;
        std::vector<const char*> words;
        std::string crop;
    } screens[] = {
        {"home-de.png", "deu", {"Allgemeine", "Eigenes"}, {}},
        {"home-de.png", "deu", {"Drucken", "Start"}, menuBar},
        {"menu-de.png", "deu", {"Datei", "Etikett"}, {}},
        {"setup-de.png", "deu", {"Systemeinrichtung", "Systemsprache"}, {}},
        {"home-en.png", "eng", {"General", "Custom"}, {}},
        {"home-en.png", "eng", {"Print", "Home"}, menuBar},
        {"menu-en.png", "eng", {"File", "Label"}, {}},
        {"setup-en.png", "eng", {"System Setup", "system language"}, {}},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::string(screen.shot) + (screen.crop.empty() ? "" : ", menu bar"));
        ASSERT_TRUE(fs::exists(scripts / screen.shot)) << german.output << english.output;
        const std::string text =
            ReadText(scripts / screen.shot, {.language = screen.language, .screen = true, .crop = screen.crop});
        for (const char* word : screen.words) EXPECT_NE(text.find(word), std::string::npos) << word << " in\n" << text;
    }

    // Restarted again: English, with the same label types.
    std::ofstream(scripts / "again.script") << "wait 500\n" << HomePageReads(kEnglishCaption);
    const PrinterRun again = RunPrinter(root.path(), scripts / "again.script");
    EXPECT_EQ(again.code, 0) << again.output;
    EXPECT_EQ(LaunchSlots(root.path()), slots);
}

// With a language list that asks for a restart between English and German,
// the switch says "Rebooting the system..." and the printer's programs
// start again, the editor now in German.
TEST(GermanOnThePrinter, ALanguageThatNeedsARestartRestartsThePrintersPrograms) {
    TempFolder root("rebootroot"), scripts("rebootscripts");
    std::string languages = ReadFile(fs::path(PRINTER_SOURCE_DIR) / "OVEditor/device-files/Windows/languages.ini");
    languages += "Reboot=1\r\n";  // the last section is German's
    WriteFile(root / "Windows" / "languages.ini", languages);
    std::ofstream(scripts / "editor.script")
        << "wait 500\nshot first.png\n"
        << "tap " << OVMenuBar::kMenuButtonId << "\nwait 300\n"
        << "tap " << OVMainMenu::kSetup << "\nwait 300\n"
        << "tap " << PopupSetupLayoutdesk::kLocalizationId << "\nwait 300\n"
        << "tap " << OVListBox::kFirstButtonId + 1 << "\nwait 100\ntap 1\nwait 300\n"
        << "check " << OVErrorMsgDlg::kTextId << " text \"\\nRebooting the system...\"\n"
        << "tap 1\nwait 500\n"
        << "shot not-restarted.png\n";
    ChildProcess launcher(BinDir() / "printer-launcher",
                          {"--device-root", root.path().string(), "--tcp-port", "0", "--program", "layoutdesk"},
                          {{"PRINTER_DISPLAY", "headless:" + (scripts / "editor.script").string()}});
    // The editor has read its script once it draws; the one started again
    // reads the next.
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(scripts / "first.png"); })) << launcher.Output();
    std::ofstream(scripts / "editor.script") << "wait 500\n"
                                             << HomePageReads(kGermanCaption)
                                             << "shot restarted.png\n";
    EXPECT_EQ(launcher.Wait(std::chrono::minutes(5)), 0) << launcher.Output();
    const std::string output = launcher.Output();
    EXPECT_NE(output.find("a reset was asked for"), std::string::npos) << output;
    EXPECT_TRUE(fs::exists(scripts / "restarted.png")) << output;
    EXPECT_FALSE(fs::exists(scripts / "not-restarted.png"));
}

}  // namespace german_end_to_end_test
