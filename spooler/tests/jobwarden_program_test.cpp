// Jobwarden as a program beside the property hub program: how it ends.
#include <gtest/gtest.h>

#include "printer_test_support/spooler_test_support.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"

namespace {

using spooler_test::RawPeer;
using testsupport::BinDir;
using testsupport::ChildProcess;
using testsupport::TempFolder;
namespace fs = std::filesystem;
namespace names = vocabulary::properties;

const std::string kSpooler = vocabulary::components::PrintSpooler.identifier;

// Runs both programs as child processes that share a temporary device root, passed to them in the
// environment. The tests judge them from outside: by console output, exit code, the hub's frame
// log, and a raw peer on the hub's PRN0 endpoint.
class JobwardenProgramTest : public ::testing::Test {
protected:
    std::vector<std::pair<std::string, std::string>> Env() const {
        return {{"PRINTER_DEVICE_ROOT", root_.path().string()}};
    }
    // Call this before StartSpooler when a test needs a hub. Waiting for "listening on" ensures
    // that the spooler finds the hub when it starts.
    void StartHub() {
        hub_ = std::make_unique<ChildProcess>(
            BinDir() / "property-hub", std::vector<std::string>{"--log-file", (root_.path() / "frames.log").string()},
            Env());
        ASSERT_TRUE(hub_->WaitForOutput("listening on"));
    }
    void StartSpooler() {
        spooler_ = std::make_unique<ChildProcess>(BinDir() / "Jobwarden", std::vector<std::string>{}, Env());
        ASSERT_TRUE(spooler_->WaitForOutput("Jobwarden: ready")) << spooler_->Output();
    }
    // A test that failed midway can leave both programs running. The spooler is killed outright,
    // so one that hangs on stopping cannot hold up the run.
    void TearDown() override {
        if (spooler_) spooler_->Signal(SIGKILL);
        if (hub_) hub_->Signal(SIGTERM);
    }
    std::string Frames() { return spooler_test::ReadFile(root_.path() / "frames.log"); }

    // Declared before the child processes so that the folder outlives them.
    TempFolder root_{"jobwarden"};
    std::unique_ptr<ChildProcess> hub_, spooler_;
};

TEST_F(JobwardenProgramTest, SettingExitToTrueEndsItWithZeroAndItSaysDisconnect) {
    StartHub();
    StartSpooler();
    RawPeer peer(root_.path() / "dev" / "PRN0");
    const std::string exit = FullIdentifier(names::Exit);
    ASSERT_TRUE(peer.SubscribeWhenAnswered(kSpooler, exit));
    ASSERT_TRUE(peer.Set(kSpooler, exit, "false"));
    // Still there: it answers after the false.
    ASSERT_TRUE(peer.Get(kSpooler, FullIdentifier(names::FirmwareVersion)));
    ASSERT_TRUE(peer.WaitForValue(FullIdentifier(names::FirmwareVersion), "1.0.152242"));
    // A time limit of zero makes this a look at the process, not a wait: it must not have ended.
    EXPECT_FALSE(spooler_->Wait(std::chrono::milliseconds(0)));

    ASSERT_TRUE(peer.Set(kSpooler, exit, "True"));
    EXPECT_EQ(spooler_->Wait(), 0) << spooler_->Output();
    EXPECT_TRUE(spooler_->WaitForOutput("Jobwarden: stopped"));
    // The hub writes its log in its own process, so the frame may appear there after the spooler
    // has ended.
    EXPECT_TRUE(spooler_test::WaitUntil([&] { return Frames().find("\"Disconnect\"") != std::string::npos; }));
}

TEST_F(JobwardenProgramTest, StopSignalsAreHandledLikeExit) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        StartHub();
        StartSpooler();
        spooler_->Signal(signal);
        EXPECT_EQ(spooler_->Wait(), 0) << spooler_->Output();
        EXPECT_TRUE(spooler_test::WaitUntil([&] { return Frames().find("\"Disconnect\"") != std::string::npos; }));
        hub_->Signal(SIGTERM);
        EXPECT_EQ(hub_->Wait(), 0);
        // The hub has ended, so nothing writes to the log any more. If the file stayed, the
        // "Disconnect" of the SIGTERM round would satisfy the search in the SIGINT round.
        fs::remove(root_.path() / "frames.log");
    }
}

TEST_F(JobwardenProgramTest, WithoutAHubItSaysSoAndStillStopsCleanly) {
    // This also asserts the ready message, so the program has to report ready even with no hub to
    // connect to.
    StartSpooler();
    EXPECT_TRUE(spooler_->WaitForOutput("cannot be reached"));
    spooler_->Signal(SIGTERM);
    EXPECT_EQ(spooler_->Wait(), 0) << spooler_->Output();
}

TEST_F(JobwardenProgramTest, CommandLine) {
    // Asking for help is a success with code 0, while an unknown option, or --device-root given
    // alone, ends with 2. The usage text is expected in all three cases.
    const std::pair<std::vector<std::string>, int> cases[] = {{{"--help"}, 0}, {{"--bogus"}, 2}, {{"--device-root"}, 2}};
    for (const auto& [args, code] : cases) {
        ChildProcess program(BinDir() / "Jobwarden", args, Env());
        EXPECT_EQ(program.Wait(), code) << args.front();
        EXPECT_TRUE(program.WaitForOutput("usage: Jobwarden"));
    }
}

}  // namespace
