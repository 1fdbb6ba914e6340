// The whole system under its launcher: the print side, then the program on
// the printer's screen, headless, each program started from it with a
// display script of its own (PRINTER_DISPLAY_<NAME>).
#include <signal.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "printer_test_support/label_type_taps.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

namespace screen_test {

using namespace testsupport;

void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

std::string Headless(const fs::path& script) { return "headless:" + script.string(); }

// The launcher run until the screen's program has ended, which stops the
// printer.
struct LauncherRun {
    std::optional<int> code;
    std::string output;
};
LauncherRun RunPrinter(const fs::path& root, const std::string& program, const Environment& screens) {
    ChildProcess launcher(BinDir() / "printer-launcher",
                          {"--device-root", root.string(), "--tcp-port", "0", "--program", program}, screens);
    LauncherRun run;
    run.code = launcher.Wait(std::chrono::minutes(5));
    run.output = launcher.Output();
    return run;
}

TEST(PrinterScreen, MoreToolsStartsTheDiagnosticsAndTheEditorIsShownAgainWhenTheyEnd) {
    TempFolder root("screenroot"), scripts("screenscripts");
    // Menu, More Tools, Diagnostics: the editor waits until the diagnostics
    // have ended and then shows its home page again.
    Write(scripts / "home.script",
          "wait 500\ncheck 1002 text \"...or select a Label Type:\"\n"
          "tap 400 24\nwait 300\ntap 555 170\nwait 300\ntap 242 302\n"
          "wait 300\ncheck 1002 visible yes\nshot back.png\n");
    // The diagnostics menu, closed with its Close button.
    Write(scripts / "diagnostics.script", "wait 500\nshot diagnostics.png\ntap 508 440\nwait 300\n");
    const LauncherRun run = RunPrinter(root.path(), "layoutdesk",
                               {{"PRINTER_DISPLAY", Headless(scripts / "home.script")},
                                {"PRINTER_DISPLAY_SELFTEST", Headless(scripts / "diagnostics.script")}});
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("started Layoutdesk.exe"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Layoutdesk.exe ended (exit code 0); stopping the printer"), std::string::npos)
        << run.output;
    ASSERT_TRUE(fs::exists(scripts / "diagnostics.png")) << run.output;
    ASSERT_TRUE(fs::exists(scripts / "back.png")) << run.output;
    EXPECT_LE(fs::last_write_time(scripts / "diagnostics.png"), fs::last_write_time(scripts / "back.png"));
}

// A tap on each pipe-marker label type of the editor's More Label Types
// starts its program, which takes the screen: its script makes a marker of
// one label through the real wizard pages and prints it; the page comes out
// of the print engine, and the editor shows its home page again once the
// program has ended.
class LabelTypeTap : public ::testing::TestWithParam<launcher_test::PipeMarkerType> {};

// From the program's first screen: a new marker of one Standard label,
// "Water", without pictures or arrows, not saved.
std::string MarkerFromTheStart(const launcher_test::PipeMarkerType& type) {
    return launcher_test::FirstScreen("first.png") + launcher_test::NewMarker(type);
}

// The marker on the screen, there to edit, printed with the print popup's
// OK.
const std::string kPrintTheMarker = "check 1043 visible yes\nshot marker.png\n"
                                    "tap 9006\nwait 300\n"   // Print
                                    "tap 1\nwait 300\n";     // the print popup's OK

std::string MarkerScript(const launcher_test::PipeMarkerType& type) { return MarkerFromTheStart(type) + kPrintTheMarker; }

// The editor's Menu > Setup > Clock Settings > "5 Minutes" > OK, then
// Cancel on the setup page.
const std::string kSleepAfterFiveMinutes =
    "wait 500\ntap 9005\nwait 300\ntap 9014\nwait 300\ntap 7188\nwait 300\ntap 6120\nwait 300\n"
    "tap 1\nwait 300\ntap 2\nwait 300\n";

// The editor taps the label type, whose program runs `marker`, which ends
// in a print; the program's script ran to its end, its marker was drawn
// into "marker.png", one page was printed and the editor shows its home
// page again as it was. `before` runs in the editor first.
void ExpectTheMarkerPrinted(const launcher_test::PipeMarkerType& type, const std::string& marker,
                            const std::string& before = {}) {
    TempFolder root("tapproot"), scripts("tapscripts");
    // The editor stays on its home page afterwards: its end would stop the
    // printer before the engine had printed the job. Its last picture is
    // begun only once "back.png" is whole.
    Write(scripts / "home.script",
          before + launcher_test::TapOnLabelType(type, "home.png", "back.png") + "shot last.png\nstay\n");
    Write(scripts / "marker.script", marker);
    ChildProcess launcher(BinDir() / "printer-launcher",
                          {"--device-root", root.path().string(), "--tcp-port", "0", "--program", "layoutdesk"},
                          {{"PRINTER_DISPLAY", Headless(scripts / "home.script")},
                           {type.display, Headless(scripts / "marker.script")}});
    const auto pages = [&] {
        std::vector<fs::path> found;
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(root / "Printed", error))
            if (entry.path().extension() == ".png") found.push_back(entry.path());
        return found;
    };
    EXPECT_TRUE(WaitUntil([&] {
        return fs::exists(scripts / "last.png") && launcher.Output().find(": printed 1 page to ") != std::string::npos;
    })) << launcher.Output();
    launcher.Signal(SIGINT);
    EXPECT_EQ(launcher.Wait(std::chrono::minutes(2)), 0) << launcher.Output();
    const std::string output = launcher.Output();
    for (const char* shot : {"first.png", "marker.png", "back.png"}) {
        EXPECT_TRUE(fs::exists(scripts / shot)) << shot << "\n" << output;
    }
    if (fs::exists(scripts / "marker.png") && fs::exists(scripts / "back.png")) {
        EXPECT_LE(fs::last_write_time(scripts / "marker.png"), fs::last_write_time(scripts / "back.png"));
        // The editor shows its home page again as it was before the tap.
        EXPECT_TRUE(ReadFile(scripts / "home.png") == ReadFile(scripts / "back.png"));
    }
    // The program's script ran to its end without a failed step.
    EXPECT_EQ(output.find("marker.script:"), std::string::npos) << output;
    // One job of one page.
    ASSERT_EQ(pages().size(), 1u) << output;
    EXPECT_GT(fs::file_size(pages().front()), 0u);
}

TEST_P(LabelTypeTap, StartsItsProgramWhichPrintsAMarker) {
    const launcher_test::PipeMarkerType& type = GetParam();
    if (!fs::exists(BinDir() / type.program)) GTEST_SKIP() << type.program << " is not built";
    ExpectTheMarkerPrinted(type, MarkerScript(type));
}

// The printer about to sleep with a new marker not saved: the save question
// waits on the dark screen, the first touch only lights it, and Cancel
// keeps the marker, which then prints.
TEST_P(LabelTypeTap, CancelBeforeTheSleepKeepsTheMarker) {
    const launcher_test::PipeMarkerType& type = GetParam();
    if (!fs::exists(BinDir() / type.program)) GTEST_SKIP() << type.program << " is not built";
    ExpectTheMarkerPrinted(type,
                           MarkerFromTheStart(type) + "wait 301000\n"
                                             "check 2 visible yes\ntap 2\nwait 300\n"  // lights the screen
                                             "check 2 visible yes\ntap 2\nwait 300\n" +  // Cancel
                               kPrintTheMarker,
                           kSleepAfterFiveMinutes);
}

INSTANTIATE_TEST_SUITE_P(PrinterScreen, LabelTypeTap, ::testing::ValuesIn(launcher_test::kPipeMarkerTypes),
                         [](const auto& info) { return std::string(info.param.name); });

// --program starts another program of the printer instead of the editor; it
// reaches its first screen and its end stops the printer cleanly.
class ProgramOption : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(ProgramOption, StartsTheProgramAloneOnTheScreen) {
    const auto [option, built] = GetParam();
    if (!fs::exists(BinDir() / built)) GTEST_SKIP() << built << " is not built";
    TempFolder root("optionroot"), scripts("optionscripts");
    Write(scripts / "first.script", "wait 500\nshot first.png\n");
    const LauncherRun run = RunPrinter(root.path(), option, {{"PRINTER_DISPLAY", Headless(scripts / "first.script")}});
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(fs::exists(scripts / "first.png")) << run.output;
    EXPECT_NE(run.output.find("ended (exit code 0); stopping the printer"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("printer-launcher: stopped"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(PrinterScreen, ProgramOption,
                         ::testing::Values(std::pair{"layoutdesk", "Layoutdesk"}, std::pair{"diagnostics", "selftest"},
                                           std::pair{"euroductlabel", "EuroDuctlabel"},
                                           std::pair{"ductlabel", "Ductlabel"}),
                         [](const auto& info) { return std::string(info.param.first); });

// A printer started in a fresh device root has the files it ships with: the
// diagnostics take the default technician passcode and show the technician's
// buttons (Calibrate Sensors among them).
TEST(PrinterScreen, TheDiagnosticsTakeTheDefaultPasscodeInAFreshDeviceRoot) {
    if (!fs::exists(BinDir() / "selftest")) GTEST_SKIP() << "selftest is not built";
    TempFolder root("passcoderoot"), scripts("passcodescripts");
    // Tech Support Unlock, the six digits on the keypad (1 to 9 are 1000 to
    // 1008, 0 is 1010), then Close.
    Write(scripts / "unlock.script",
          "check 1093 visible no\ntap 1092\ntap 1003\ntap 1010\ntap 1007\ntap 1000\ntap 1004\ntap 1002\n"
          "check 1093 visible yes\ntap 1034\n");
    const LauncherRun run =
        RunPrinter(root.path(), "diagnostics", {{"PRINTER_DISPLAY", Headless(scripts / "unlock.script")}});
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("ended (exit code 0); stopping the printer"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Code Error"), std::string::npos) << run.output;
}

// Without a display the print side runs alone and the launcher says how to
// start the user interface; an unknown program is refused at once.
TEST(PrinterScreen, WithoutADisplayThePrintSideRunsAlone) {
    TempFolder root("nodisplay");
    ChildProcess launcher("/usr/bin/env",
                          {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "PRINTER_DISPLAY",
                           (BinDir() / "printer-launcher").string(), "--device-root", root.path().string(),
                           "--tcp-port", "0"});
    ASSERT_TRUE(launcher.WaitForOutput("press Ctrl-C to stop the printer", std::chrono::minutes(5)))
        << launcher.Output();
    EXPECT_NE(launcher.Output().find("no display: the print side runs alone"), std::string::npos)
        << launcher.Output();
    EXPECT_NE(launcher.Output().find("PRINTER_DEVICE_ROOT=" + root.path().string() + " " +
                                     (BinDir() / "Layoutdesk").string()),
              std::string::npos)
        << launcher.Output();
    EXPECT_EQ(launcher.Output().find("Layoutdesk.exe"), std::string::npos);
    launcher.Signal(SIGINT);
    EXPECT_EQ(launcher.Wait(), 0) << launcher.Output();

    ChildProcess unknown(BinDir() / "printer-launcher", {"--device-root", root.path().string(), "--program", "solitaire"});
    EXPECT_EQ(unknown.Wait(), 2);
    EXPECT_NE(unknown.Output().find("--program takes layoutdesk, euroductlabel, ductlabel, diagnostics or none, not "
                                    "'solitaire'"),
              std::string::npos)
        << unknown.Output();
}

}  // namespace screen_test
