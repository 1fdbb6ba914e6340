// The upgrade tools against the stand-in programs: the progress program
// shown and hidden, programs started, the safe-mode boot and the reset.
#include <gtest/gtest.h>

#include "platform/power.h"
#include "stagehand_fixture.h"
#include "upgrade_tools.h"

namespace upgrade_tools_test {

using namespace stagehandtest;
namespace tools = stagehand::UpgradeTools;

class UpgradeToolsTest : public StagehandFixture {
protected:
    // The trace lines that are not a thread's start or end.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        // Thread start and end lines would upset the exact counts and comparisons made on this
        // list.
        for (const auto& line : TraceShapes())
            if (line.find("\"Thread ") == std::string::npos) lines.push_back(line);
        return lines;
    }
};

// A missing program is turned down without any trace, so a false result is the caller's only sign
// of it.
TEST_F(UpgradeToolsTest, AMissingProgressProgramIsNotStarted) {
    fs::remove(root_.path() / "Windows" / "Refitwait.exe");
    EXPECT_FALSE(tools::ShowPacifier());
    EXPECT_TRUE(platform::processes::Snapshot().empty());
    EXPECT_TRUE(Lines().empty());
}

TEST_F(UpgradeToolsTest, TheProgressProgramIsShownAndHidden) {
    ASSERT_TRUE(tools::ShowPacifier());
    // 259 is STILL_ACTIVE, the exit code Windows gives for a process that has not ended. The two
    // spaces before the bar surround the empty arguments.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"UpgradeTools::ExecuteProcess:N - \"Started process: "
                                                 "\\Windows\\Refitwait.exe  | Exit code: 259\"\r\n"}));
    // Hiding is asked for only once the program says it is showing, which fixes the order of the
    // three log lines checked below.
    ASSERT_TRUE(StandInLogHas("Refitwait", "showing"));
    EXPECT_TRUE(tools::HidePacifier());
    ASSERT_TRUE(StandInLogHas("Refitwait", "hidden"));
    EXPECT_EQ(StandInLog("Refitwait"), (std::vector<std::string>{"showing", "exit requested", "hidden"}));
    EXPECT_TRUE(WaitUntil([] { return platform::processes::Snapshot().empty(); }));
}

TEST_F(UpgradeToolsTest, HidingFailsWhenTheProgressProgramIsNotThereOrDoesNotEnd) {
    // No progress program has been started at this point, so there is nothing to hide.
    EXPECT_FALSE(tools::HidePacifier());

    Configure("Refitwait", "on_exit=ignore\n");
    ASSERT_TRUE(tools::ShowPacifier());
    ASSERT_TRUE(StandInLogHas("Refitwait", "showing"));
    // A request that was delivered is not enough: the program ignores it and keeps running, and
    // the result is false.
    EXPECT_FALSE(tools::HidePacifier());
    EXPECT_TRUE(Contains(StandInLog("Refitwait"), "ignoring the exit request"));
}

TEST_F(UpgradeToolsTest, AProgramCountsAsStartedWhenItEndsWithZeroOrStillRuns) {
    struct Case {
        std::string settings;
        std::wstring path;
        std::wstring arguments;
        bool wait;
        bool started;
        std::string line;
    };
    // The last two cases do not run keelwright, so its settings have no effect on them. An exit
    // code other than zero fails a program that was waited for, while 259 counts as started. The
    // arguments keep their own spaces, hence two before "-m" in the expected line.
    const Case cases[] = {
        {"exit=0\n", L"keelwright.exe", L" -m t ", true, true,
         "UpgradeTools::ExecuteProcess:N - \"Started process: keelwright.exe  -m t  | Exit code: 0\"\r\n"},
        {"exit=1\n", L"keelwright.exe", L" -m t ", true, false, "UpgradeTools::ExecuteProcess:N - \"Failed to start process: "},
        {"", L"\\Windows\\Missing.exe", L" -m t ", true, false, ""},
        // Refitwait takes no arguments (it would end at once on any), and
        // waits: not waited for, it still runs.
        {"", L"\\Windows\\Refitwait.exe", L"", false, true,
         "UpgradeTools::ExecuteProcess:N - \"Started process: \\Windows\\Refitwait.exe  | Exit code: 259\"\r\n"},
    };
    for (const auto& c : cases) {
        Configure("keelwright", c.settings);
        const auto before = Lines().size();
        EXPECT_EQ(tools::ExecuteProcess(c.path, c.arguments, c.wait), c.started) << c.settings;
        const auto lines = Lines();
        if (c.line.empty()) {
            // A program that does not exist fails without a trace, unlike one that ran and ended
            // with 1.
            EXPECT_EQ(lines.size(), before);
        } else {
            ASSERT_EQ(lines.size(), before + 1);
            EXPECT_EQ(lines.back().rfind(c.line, 0), 0u) << lines.back();
        }
    }
}

TEST_F(UpgradeToolsTest, TheSafeModeBootIsAskedOfKeelwrightWithItsCommandLine) {
    struct Case {
        std::string settings;
        bool present;
        bool failureTraced;
        bool safeBoot;
    };
    // A failing keelwright and a missing one give the same trace. The missing case must stay last,
    // since it deletes the program and nothing puts it back.
    const Case cases[] = {
        {"exit=0\n", true, false, true},
        {"exit=5\n", true, true, false},
        {"", false, true, false},
    };
    for (const auto& c : cases) {
        Configure("keelwright", c.settings);
        if (!c.present) fs::remove(root_.path() / "Windows" / "keelwright.exe");
        // Removes the mark of the previous round, so that NextBoot exists only if this round made
        // it.
        fs::remove(root_.path() / "StandIns" / "NextBoot");
        const auto before = Lines().size();
        tools::MakeNextBootSafe();
        const auto lines = Lines();
        if (c.failureTraced) {
            ASSERT_EQ(lines.size(), before + 1) << c.settings;
            EXPECT_EQ(lines.back(), "UpgradeTools::MakeNextBootSafe:N - \"Safe Mode Activation Failed!\"\r\n");
        } else {
            EXPECT_EQ(lines.size(), before) << c.settings;
        }
        EXPECT_EQ(fs::exists(root_.path() / "StandIns" / "NextBoot"), c.safeBoot) << c.settings;
    }
    EXPECT_EQ(StandInLog("keelwright").front(), "started command=[ -m t ]");
}

TEST_F(UpgradeToolsTest, ARefusedResetShowsItsMessageAfterTheRepair) {
    SetSuspendState(0xFFFFFFFE);
    RefuseResets();
    EXPECT_FALSE(tools::RebootDevice());
    // The suspend state has been changed to 3 although the reset was refused, so the repair comes
    // before the attempt and is not undone.
    EXPECT_EQ(SuspendState(), 3u);
    EXPECT_EQ(MessageBoxes(), (std::vector<std::string>{"Upgrade Install | Error: Unable to warm boot device. Please "
                                                        "cycle power. | OK"}));
    EXPECT_TRUE(ResetRequests().empty());
    // The factory of the reset ran its thread.
    EXPECT_TRUE(Contains(TraceShapes(), "ThreadFactory::ThreadFactoryBootstrap:N - \"Thread started\"\r\n"));
}

TEST_F(UpgradeToolsTest, AnAcceptedResetEndsTheProcess) {
    // The fast style forks the child from the running test, so it works on this fixture's state;
    // the threadsafe style would run the test again from the start.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(tools::RebootDevice(), ::testing::ExitedWithCode(platform::power::kResetExitStatus), "");
    // The reset was requested in the child process, yet the parent counts it, so the record has to
    // live outside the child's memory.
    EXPECT_EQ(ResetRequests().size(), 1u);
    EXPECT_TRUE(MessageBoxes().empty());
}

}  // namespace upgrade_tools_test
