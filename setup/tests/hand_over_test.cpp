// Whole upgrade hand-overs: the installer stand-in loads the built library
// and calls its entry points, beside stand-in upgrade programs, each in a
// process of its own. Install_Init and Install_Exit each wait seconds by
// design, so these few tests take a while and run side by side.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/power.h"
#include "stagehand_fixture.h"

namespace hand_over_test {

using namespace stagehandtest;

class UpgradeHandOverTest : public StagehandFixture {
protected:
    // Makes a package of one file and starts the installer on it without waiting, so the caller
    // must call Wait before reading results. The package option goes in front of the caller's
    // arguments: {"--uninstall"} becomes --package, the folder, --uninstall. The environment
    // variable gives the child this test's device root, since the fixture's SetDeviceRoot call is
    // made in the test process.
    std::unique_ptr<SpawnedProgram> RunInstaller(std::vector<std::string> args = {}) {
        fs::create_directories(root_.path() / "package" / "bin");
        std::ofstream(root_.path() / "package" / "bin" / "tool.txt") << "new version";
        args.insert(args.begin(), {"--package", (root_.path() / "package").string()});
        return std::make_unique<SpawnedProgram>(BinDir() / "cab-installer", args, root_.path() / "installer.out",
                                                std::vector<std::pair<std::string, std::string>>{
                                                    {"PRINTER_DEVICE_ROOT", root_.path().string()}});
    }
    // The installer's output: its own lines and the library's trace lines.
    std::vector<std::string> InstallerLines() { return Shapes(ReadLines(root_.path() / "installer.out")); }
    // True once the package's file has reached the program folder. The folder starts out without
    // it, so this tells a completed copy from a cancelled one.
    bool Installed() { return fs::exists(root_.path() / "Program Files" / "Upgrade" / "bin" / "tool.txt"); }
    // Builds a trace line as Shapes leaves it, with N for the source line: Trace("Install_Exit",
    // "x") gives Install_Exit:N - "x". It has no line end, because it is compared with lines read
    // back from the output file and not with collected traces, which end in \r\n.
    static std::string Trace(const std::string& function, const std::string& text) {
        return function + ":N - \"" + text + "\"";
    }
};

// The full course: Refitview is ready before the installer starts, steps aside when asked, and
// acknowledges once it is started again. The installer's lines are looked up anywhere in the
// output, since lines of its threads can fall between the others.
TEST_F(UpgradeHandOverTest, TheUpgradeProgramStepsAsideAndConfirmsItsReturn) {
    auto ui = StartRefitview();
    auto installer = RunInstaller();
    ASSERT_EQ(installer->Wait(), 0) << installer->Output();
    const auto lines = InstallerLines();
    for (const std::string& expected : std::vector<std::string>{"cab-installer: Install_Init returned 0", "cab-installer: Install_Exit returned 0",
          Trace("UpgradeTools::ExecuteProcess", "Started process: \\Windows\\Refitwait.exe  | Exit code: 259"),
          Trace("Install_Exit", "Refitview running confirmed"),
          Trace("ThreadFactory::ThreadFactoryBootstrap", "Thread started"),
          Trace("WindowsUpgradeProgress::MessageMonitorThreadBootStrap", "Thread exiting")})
        EXPECT_TRUE(Contains(lines, expected)) << expected << "\n" << installer->Output();
    // Informational lines are off in the build.
    EXPECT_EQ(installer->Output().find("Install_Init -- FirstCall"), std::string::npos);
    // A failed check would write a line with this word, so its absence shows that the library's
    // checks held throughout the run.
    EXPECT_EQ(installer->Output().find("KORVEL_ASSERT"), std::string::npos);

    // When it opens the progress exchange depends on how fast it looks.
    auto log = StandInLog("Refitview");
    // This entry is required but may stand anywhere, so it is found, taken out, and the rest
    // compared in exact order. One occurrence is removed; a second would stay in the log and fail
    // the comparison.
    const auto opened = std::find(log.begin(), log.end(), "progress objects opened");
    ASSERT_NE(opened, log.end());
    log.erase(opened);
    EXPECT_EQ(log, (std::vector<std::string>{"ready", "close requested", "confirmed; stepped aside",
                                             "waiting for the start confirmation", "start confirmed",
                                             "acknowledged"}));
    // The waiting screen must be shown, asked to leave and hidden, in that order. The empty
    // keelwright log and the empty reset list below show that the safe mode path was not entered.
    EXPECT_EQ(StandInLog("Refitwait"), (std::vector<std::string>{"showing", "exit requested", "hidden"}));
    EXPECT_TRUE(Installed());
    EXPECT_TRUE(StandInLog("keelwright").empty());
    EXPECT_TRUE(ResetRequests().empty());
}

// The fallback when Refitview cannot be brought back: keelwright sets the next boot to safe mode,
// the suspend state is repaired, and a forced reset ends the installer process.
TEST_F(UpgradeHandOverTest, WhenRefitviewCannotStartTheNextBootIsSafeAndTheDeviceResets) {
    // The broken value is stored beforehand so that the same run also shows the repair: 0xFFFFFFFE
    // must have become 3 by the time the reset is logged.
    SetSuspendState(0xFFFFFFFE);
    // With this setting the running Refitview ends when asked to close, so going on depends on
    // starting its program file, which is removed below.
    Configure("Refitview", "close=exit\n");
    auto ui = StartRefitview();
    // The package takes the program away; the running one ends when asked.
    fs::remove(root_.path() / "boot" / "Refitview.exe");
    auto installer = RunInstaller();
    // An accepted reset ends the process inside Install_Exit with this status, which is why the
    // line "Install_Exit returned" must be missing from the output further down.
    ASSERT_EQ(installer->Wait(), platform::power::kResetExitStatus) << installer->Output();

    const auto lines = InstallerLines();
    for (const std::string& expected : std::vector<std::string>{"cab-installer: Install_Init returned 0",
          Trace("WindowsUpgradeProgress::LaunchRefitview", "CreateProcess failed for: /boot/Refitview.exe"),
          Trace("Install_Exit", "Failed to Launch Refitview: going to safe mode"),
          Trace("WecPowerStatusNotifier::DoPowerRegistryCheck", "Suspend registry corrupted. Setting correct value"),
          Trace("WecPowerStatusNotifier::DoPowerRegistryCheck", "Suspend registry corrected")})
        EXPECT_TRUE(Contains(lines, expected)) << expected << "\n" << installer->Output();
    // keelwright succeeded: no line of its own; informational lines are off.
    for (const std::string absent : {"Safe Mode Activation Failed!", "Safe Mode Activated.", "Rebooting the system",
                                     "Install_Exit returned"})
        EXPECT_EQ(installer->Output().find(absent), std::string::npos) << absent;

    // The whole log is compared, so a second start of keelwright or other arguments would fail
    // here.
    EXPECT_EQ(StandInLog("keelwright"),
              (std::vector<std::string>{"started command=[ -m t ]", "next boot: safe mode", "exit 0"}));
    // The size is asserted and not just expected, because the next line reads element 0.
    ASSERT_EQ(ResetRequests().size(), 1u);
    // rfind with start 0 can match at the front alone, so this is a test for the prefix. What
    // follows it in the request is left open.
    EXPECT_EQ(ResetRequests()[0].rfind("reset forced=1 ", 0), 0u);
    EXPECT_EQ(SuspendState(), 3u);
    EXPECT_TRUE(MessageBoxes().empty());
    // The package was copied before Install_Exit ran, so the reset does not undo the installation.
    EXPECT_TRUE(Installed());
}

// Both fallbacks fail here: keelwright exits with 9 and the reset is refused. Install_Exit must
// then tell the user by message box and still return 0, so the installer ends normally instead of
// with the reset status.
TEST_F(UpgradeHandOverTest, ARefusedResetShowsItsMessageAndTheInstallationEnds) {
    Configure("Refitview", "close=exit\n");
    Configure("keelwright", "exit=9\n");
    RefuseResets();
    auto ui = StartRefitview();
    fs::remove(root_.path() / "boot" / "Refitview.exe");
    auto installer = RunInstaller();
    ASSERT_EQ(installer->Wait(), 0) << installer->Output();

    const auto lines = InstallerLines();
    for (const std::string& expected : std::vector<std::string>{Trace("Install_Exit", "Failed to Launch Refitview: going to safe mode"),
                                       Trace("UpgradeTools::MakeNextBootSafe", "Safe Mode Activation Failed!"),
                                       "cab-installer: Install_Exit returned 0"})
        EXPECT_TRUE(Contains(lines, expected)) << expected << "\n" << installer->Output();
    EXPECT_EQ(MessageBoxes(), (std::vector<std::string>{"Upgrade Install | Error: Unable to warm boot device. Please "
                                                        "cycle power. | OK"}));
    EXPECT_TRUE(ResetRequests().empty());
    // keelwright failed, so no next boot setting may have been left behind.
    EXPECT_FALSE(fs::exists(root_.path() / "StandIns" / "NextBoot"));
}

// A refused close request makes Install_Init return 1, and the installer takes that as its own
// exit status. The waiting screen is not started and no file is copied.
TEST_F(UpgradeHandOverTest, AnUpgradeProgramThatDoesNotStepAsideCancelsTheInstallation) {
    Configure("Refitview", "close=refuse\n");
    auto ui = StartRefitview();
    auto installer = RunInstaller();
    ASSERT_EQ(installer->Wait(), 1) << installer->Output();
    EXPECT_TRUE(Contains(InstallerLines(), "cab-installer: Install_Init returned 1"));
    EXPECT_TRUE(Contains(StandInLog("Refitview"), "refused"));
    EXPECT_TRUE(StandInLog("Refitwait").empty());
    EXPECT_FALSE(Installed());
}

// The hand-over by hand, as a person runs it: the installer starts the
// upgrade user interface itself, and no stand-in outlives it.
TEST_F(UpgradeHandOverTest, TheProvisioningCommandHandsOverWholeAndLeavesNoProgramRunning) {
    // Started directly and not through RunInstaller, so no package option is given and no
    // Refitview is running beforehand.
    SpawnedProgram installer(BinDir() / "cab-installer", {"--provision"}, root_.path() / "installer.out",
                             {{"PRINTER_DEVICE_ROOT", root_.path().string()}});
    ASSERT_EQ(installer.Wait(), 0) << installer.Output();
    const auto lines = InstallerLines();
    for (const std::string& expected : std::vector<std::string>{"cab-installer: Install_Init returned 0",
                                                                "cab-installer: Install_Exit returned 0",
                                                                Trace("Install_Exit", "Refitview running confirmed")})
        EXPECT_TRUE(Contains(lines, expected)) << expected << "\n" << installer.Output();
    EXPECT_TRUE(Contains(StandInLog("Refitview"), "acknowledged"));
    EXPECT_TRUE(platform::processes::Snapshot().empty());
}

// Refitwait is told to ignore the request to exit, so it would outlive the hand-over if the
// installer did not end it. The installer's exit status is not checked, and the expected text
// stops before the process id, which differs from run to run.
TEST_F(UpgradeHandOverTest, AStandInStillRunningAfterTheHandOverIsEnded) {
    Configure("Refitwait", "on_exit=ignore\n");
    auto installer = RunInstaller({"--provision"});
    installer->Wait();
    EXPECT_NE(installer->Output().find("cab-installer: ended \\Windows\\Refitwait.exe (pid "), std::string::npos)
        << installer->Output();
    EXPECT_TRUE(platform::processes::Snapshot().empty());
}

// Uninstalling has an entry point before and one after, and both must return 0 for the installer
// to end with 0.
TEST_F(UpgradeHandOverTest, UninstallingCallsBothEntryPoints) {
    auto installer = RunInstaller({"--uninstall"});
    ASSERT_EQ(installer->Wait(), 0) << installer->Output();
    EXPECT_TRUE(Contains(InstallerLines(), "cab-installer: Uninstall_Init returned 0"));
    EXPECT_TRUE(Contains(InstallerLines(), "cab-installer: Uninstall_Exit returned 0"));
}

// The names are taken from the dynamic symbol table of the built library, so a helper that becomes
// visible by accident fails this test just as a lost entry point does.
TEST(StagehandLibraryTest, ExportsOnlyTheFourEntryPoints) {
    const std::string library = (BinDir() / "libStagehand.so").string();
    FILE* listing = ::popen(("nm -D --defined-only '" + library + "'").c_str(), "r");
    ASSERT_NE(listing, nullptr);
    std::vector<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, listing)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // The name is what follows the last space: "0000 T Install_Exit" gives Install_Exit.
        // Without a space, npos + 1 wraps to 0 and the whole line is kept.
        names.push_back(text.substr(text.rfind(' ') + 1));
    }
    // popen succeeds even when the shell cannot run the command; a failure of nm shows in this
    // status.
    ASSERT_EQ(::pclose(listing), 0);
    // Sorted so that the comparison does not depend on the order in which nm lists the symbols.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Install_Exit", "Install_Init", "Uninstall_Exit", "Uninstall_Init"}));
}

}  // namespace hand_over_test
