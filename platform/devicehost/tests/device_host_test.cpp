// The device host run as a program over a driver that records its calls.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/files.h"
#include "testsupport/socket_client.h"
#include "testsupport/temp_folder.h"

namespace device_host_test {

using namespace testsupport;

// Finds the first line equal to the whole text, not merely containing it. The result is -1 when
// there is none, so the tests read >= 0 as present and < 0 as absent.
std::ptrdiff_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

// Gives each test its own device root, passed to the host through the environment. The socket and
// the driver's call log both lie under it, so tests share neither.
class DeviceHostTest : public ::testing::Test {
protected:
    std::unique_ptr<ChildProcess> StartHost(std::vector<std::string> args = {}) {
        // No arguments means the recording driver with the default prefix; a test that passes its
        // own must name the library too.
        if (args.empty()) args = {"--library", (BinDir() / "libdevicehost_recording_driver.so").string()};
        return std::make_unique<ChildProcess>(BinDir() / "device-host", args,
                                              std::vector<std::pair<std::string, std::string>>{
                                                  {"PRINTER_DEVICE_ROOT", root_.path().string()},
                                                  {"DEVICEHOST_TEST_LOG", Log().string()}});
    }
    fs::path Socket() const { return root_.path() / "dev" / "PRN1"; }
    fs::path Log() const { return root_.path() / "calls.log"; }
    // Polls because the log is written by another process: a client can be connected before the
    // driver's Open has been called and recorded.
    bool LogHas(const std::string& line) {
        return WaitUntil([&] { return IndexOf(ReadLines(Log()), line) >= 0; });
    }

    TempFolder root_{"devicehost"};
};

// The recording driver sleeps 300 ms in Init, so the early client can connect and send while Init
// still runs. "Open 1" after "Init end" shows that its open was held back until then, and others=0
// that no counted entry call overlapped Init.
TEST_F(DeviceHostTest, AnOpenMadeWhileTheDriverStartsWaitsForIt) {
    auto host = StartHost();
    LocalClient early(Socket());  // connects as soon as the socket exists
    ASSERT_TRUE(early.connected());
    ASSERT_TRUE(early.Send("abc"));
    EXPECT_EQ(early.Receive(3), "abc");
    ASSERT_TRUE(host->WaitForOutput("device-host: ready PRN1: " + Socket().string()));

    const auto lines = ReadLines(Log());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Init begin others=0");
    EXPECT_EQ(lines[1], "Init end others=0");
    EXPECT_EQ(lines[2], "Open 1");
}

TEST_F(DeviceHostTest, EachConnectionIsAnOpenOfItsOwn) {
    auto host = StartHost();
    ASSERT_TRUE(host->WaitForOutput("device-host: ready"));
    LocalClient first(Socket());
    // The driver numbers opens in the order they come, so waiting here ties handle 1 to the first
    // client and 2 to the second.
    ASSERT_TRUE(LogHas("Open 1"));
    LocalClient second(Socket());
    ASSERT_TRUE(LogHas("Open 2"));
    ASSERT_TRUE(first.Send("first"));
    ASSERT_TRUE(second.Send("second"));
    EXPECT_EQ(second.Receive(6), "second");
    EXPECT_EQ(first.Receive(5), "first");

    first.HangUp();
    EXPECT_TRUE(LogHas("Close 1"));
    ASSERT_TRUE(second.Send("again"));
    EXPECT_EQ(second.Receive(5), "again");
    // The first client's hang-up must end its own open only.
    EXPECT_LT(IndexOf(ReadLines(Log()), "Close 2"), 0);
}

// An open that has ended leaves no connection behind, also while no other
// open comes: the socket's table shows none once the peers hang up.
TEST_F(DeviceHostTest, AnEndedOpenLeavesNoConnection) {
    auto host = StartHost();
    ASSERT_TRUE(host->WaitForOutput("device-host: ready"));
    {
        LocalClient first(Socket());
        LocalClient second(Socket());
        ASSERT_TRUE(LogHas("Open 2"));
        EXPECT_EQ(ConnectionsAt(Socket()), 2u);
        first.HangUp();
        second.HangUp();
        EXPECT_TRUE(LogHas("Close 2"));
    }
    EXPECT_TRUE(WaitUntil([&] { return ConnectionsAt(Socket()) == 0u; }))
        << "connections still held: " << ConnectionsAt(Socket()).value_or(0);
}

// The driver holds an echo back for 100 ms and fails the read of an open closed before then. The
// answer therefore arrives only if the host keeps the open after the client's end of input and
// closes it on the full hang-up.
TEST_F(DeviceHostTest, APeerThatStopsSendingStillGetsItsAnswers) {
    auto host = StartHost();
    ASSERT_TRUE(host->WaitForOutput("device-host: ready"));
    LocalClient client(Socket());
    ASSERT_TRUE(client.Send("query"));
    client.StopSending();
    EXPECT_EQ(client.Receive(5), "query");
    EXPECT_LT(IndexOf(ReadLines(Log()), "Close 1"), 0);
    client.HangUp();
    EXPECT_TRUE(LogHas("Close 1"));
}

TEST_F(DeviceHostTest, ASignalClosesEveryOpenBeforeTheDriverStops) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        std::error_code ec;
        // The driver appends to the log, so lines left from the SIGTERM round would satisfy the
        // waits of the SIGINT round at once.
        fs::remove(Log(), ec);
        auto host = StartHost();
        ASSERT_TRUE(host->WaitForOutput("device-host: ready"));
        LocalClient waiting(Socket());  // its open waits in a driver read
        ASSERT_TRUE(LogHas("Open 1"));
        LocalClient busy(Socket());
        ASSERT_TRUE(busy.Send("data"));
        // The record reads handle 2, four bytes: the length of "data".
        ASSERT_TRUE(LogHas("Write 2 4"));

        host->Signal(signal);
        EXPECT_EQ(host->Wait(), 0) << host->Output();
        const auto lines = ReadLines(Log());
        ASSERT_FALSE(lines.empty());
        // Deinit has to be the last call recorded, with no counted entry call still running and no
        // open left unclosed. The waiting client never sent anything, so its read can end only by
        // the close of its handle.
        EXPECT_EQ(lines.back(), "Deinit others=0 open=0");
        EXPECT_GE(IndexOf(lines, "Close 1"), 0);
        EXPECT_GE(IndexOf(lines, "Close 2"), 0);
        EXPECT_TRUE(waiting.WaitForHangUp());
        EXPECT_FALSE(fs::exists(Socket()));
    }
}

TEST_F(DeviceHostTest, RefusesWhatItCannotServe) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    };
    // A library that cannot be loaded or lacks an entry point ends the host with 1, a bad command
    // line with 2. The prefix case names XYZ_Init because Init is the first entry point looked up.
    const Case cases[] = {
        {{"--library", (root_.path() / "missing.so").string()}, 1, "cannot load the driver library"},
        {{"--library", (BinDir() / "libdevicehost_recording_driver.so").string(), "--prefix", "XYZ"}, 1,
         "no entry point XYZ_Init"},
        {{"--bogus"}, 2, "usage: device-host"},
    };
    for (const Case& c : cases) {
        auto host = StartHost(c.args);
        // Wait gives an empty result if the host is still running when the patience ends, which
        // equals no exit code and so fails the check.
        EXPECT_EQ(host->Wait(), c.exitCode);
        EXPECT_NE(host->Output().find(c.says), std::string::npos) << host->Output();
    }
}

}  // namespace device_host_test
