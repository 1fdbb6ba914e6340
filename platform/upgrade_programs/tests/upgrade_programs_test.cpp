// The stand-in upgrade programs started as the setup library starts them:
// by their device paths, after Provision linked them in.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/device_root.h"
#include "platform/named_objects.h"
#include "platform/processes.h"
#include "platform/upgrade_programs.h"
#include "testsupport/built_programs.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

namespace upgrade_programs_test {

using namespace testsupport;
using namespace platform::named;
using platform::processes::Process;
namespace programs = platform::upgrade_programs;

// The device root folder is a member, so it exists before SetUp links the programs into it.
class UpgradeProgramsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(programs::Provision(BinDir())); }
    // Replaces the whole settings file. The programs read it once as they start, so this has to
    // come before Process::Start.
    void Configure(const std::string& program, const std::string& settings) {
        fs::create_directories(programs::SettingsFile(program).parent_path());
        std::ofstream(programs::SettingsFile(program)) << settings;
    }
    std::vector<std::string> Log(const std::string& program) { return ReadLines(programs::LogFile(program)); }
    // Starts the progress program and waits until both of its events exist.
    void StartRefitwait() {
        // The program creates its events some time after it has been started, so both opens are
        // retried until they succeed. The handles stay in the fixture for the test to use.
        refitwait_ = Process::Start(programs::kRefitwaitDevicePath, "");
        ASSERT_NE(refitwait_, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return (exitRequest_ = NamedEvent::Open("Global\\REFITWAIT_EXIT")) != nullptr; }));
        ASSERT_TRUE(WaitUntil([&] { return (exited_ = NamedEvent::Open("Global\\REFITWAIT_EXITED")) != nullptr; }));
    }

    DeviceRootFolder root_{"upgrade-programs"};
    std::unique_ptr<Process> refitwait_;
    std::unique_ptr<NamedEvent> exitRequest_, exited_;
};

TEST_F(UpgradeProgramsTest, ProvisionLinksEachProgramAtItsDevicePath) {
    EXPECT_EQ(fs::read_symlink(root_.path() / "boot" / "Refitview.exe"), fs::absolute(BinDir() / "refitview"));
    EXPECT_EQ(fs::read_symlink(root_.path() / "Windows" / "Refitwait.exe"), fs::absolute(BinDir() / "refitwait"));
    EXPECT_EQ(fs::read_symlink(root_.path() / "Windows" / "keelwright.exe"), fs::absolute(BinDir() / "keelwright"));
    // Again over the existing links.
    EXPECT_TRUE(programs::Provision(BinDir()));
}

// The marker needs both the "-m t" option and an exit code of 0, so the cases vary each of them
// separately.
TEST_F(UpgradeProgramsTest, KeelwrightMarksASafeBootOnlyWhenAskedAndSucceeding) {
    struct Case {
        std::string settings;
        std::string commandLine;
        std::uint32_t exitCode;
        bool safeBoot;
    };
    const Case cases[] = {
        {"", " -m t ", 0, true},
        {"exit=4\n", " -m t ", 4, false},
        {"", "", 0, false},
        {"exit=zero\n", " -m t ", 0, true},  // an unreadable number keeps the default
    };
    for (const auto& c : cases) {
        Configure("keelwright", c.settings);
        // Clears the marker of the case before, which would otherwise make a case that expects
        // none fail.
        fs::remove(root_.path() / "StandIns" / "NextBoot");
        auto tool = Process::Start("keelwright.exe", c.commandLine);
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(tool->WaitForExit());
        EXPECT_EQ(tool->ExitCode(), c.exitCode) << c.settings;
        EXPECT_EQ(fs::exists(root_.path() / "StandIns" / "NextBoot"), c.safeBoot) << c.settings;
    }
    // The log is appended to across all four runs, so its first line belongs to the first case.
    // The brackets show that the spaces around the option arrive unchanged.
    EXPECT_EQ(Log("keelwright").front(), "started command=[ -m t ]");
}

TEST_F(UpgradeProgramsTest, RefitwaitEndsWhenAskedAndSaysSo) {
    // A fatal assertion in a helper leaves only the helper; this wrapper ends the test too, before
    // it could use a null event.
    ASSERT_NO_FATAL_FAILURE(StartRefitwait());
    exitRequest_->Set();
    EXPECT_EQ(exited_->Wait(INFINITE), WAIT_OBJECT_0);
    // The exited event comes before the "hidden" line, so the log is compared only after the
    // process has ended.
    ASSERT_TRUE(refitwait_->WaitForExit());
    EXPECT_EQ(refitwait_->ExitCode(), 0u);
    EXPECT_EQ(Log("Refitwait"), (std::vector<std::string>{"showing", "exit requested", "hidden"}));
}

TEST_F(UpgradeProgramsTest, RefitwaitToldToIgnoreTheRequestNeverSaysItEnded) {
    // The short linger also limits the wait that follows the ignored request, so the program ends
    // by itself about 100 ms later.
    Configure("Refitwait", "on_exit=ignore\nlinger_ms=100\n");
    ASSERT_NO_FATAL_FAILURE(StartRefitwait());
    exitRequest_->Set();
    ASSERT_TRUE(refitwait_->WaitForExit());
    // Checked after the process has ended, when it can no longer set the event; the handle opened
    // at the start is still held here.
    EXPECT_FALSE(exited_->IsSet());
    EXPECT_EQ(Log("Refitwait"), (std::vector<std::string>{"showing", "exit requested", "ignoring the exit request"}));
}

TEST_F(UpgradeProgramsTest, RefitviewStepsAsideAndComesBackWhenConfirmed) {
    auto ui = Process::Start(programs::kRefitviewDevicePath, "");
    ASSERT_NE(ui, nullptr);
    // The first log line, "ready", is written after the events are created, so the opens below
    // need no retries.
    ASSERT_TRUE(WaitUntil([&] { return !Log("Refitview").empty(); }));
    auto requestClose = NamedEvent::Open("Global\\DLL_REQUEST_CLOSE");
    auto startConfirm = NamedEvent::Open("Global\\DLL_UI_START_CONFIRM");
    auto acknowledged = NamedEvent::Open("Global\\REFITVIEW_ACK");
    ASSERT_TRUE(requestClose && startConfirm && acknowledged);

    requestClose->Set();
    // Takes the program's own confirmation. The same event carries the library's later one, and
    // the program does not listen for that until this one is gone.
    ASSERT_EQ(startConfirm->Wait(INFINITE), WAIT_OBJECT_0);
    // Setting the event any earlier could look to the program like its own confirmation still
    // waiting to be taken, and it would stay stepped aside. This log line shows that it has moved
    // on.
    ASSERT_TRUE(WaitUntil([&] { return Log("Refitview").back() == "waiting for the start confirmation"; }));
    startConfirm->Set();
    ASSERT_EQ(acknowledged->Wait(INFINITE), WAIT_OBJECT_0);
    ASSERT_TRUE(ui->WaitForExit());
    // The full sequence also shows that no progress was reported: the test creates no progress
    // objects, so the program runs through its states without them.
    EXPECT_EQ(Log("Refitview"), (std::vector<std::string>{"ready", "close requested", "confirmed; stepped aside",
                                                          "waiting for the start confirmation", "start confirmed",
                                                          "acknowledged"}));
}

}  // namespace upgrade_programs_test
