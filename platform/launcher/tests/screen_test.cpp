// The whole system under its launcher: the print side, then the program on
// the printer's screen, headless, each program started from it with a
// display script of its own (PRINTER_DISPLAY_<NAME>).
#include <signal.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

namespace {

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

}  // namespace
