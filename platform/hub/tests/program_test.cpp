// The property-hub program as users and the launcher run it.
#include <gtest/gtest.h>

#include "hub_test_support.h"
#include "testsupport/files.h"

namespace hub {
namespace program_test {

using namespace hub::testing;
using nlohmann::json;

TEST(HubProgram, HelpAndBadArgumentsShowTheUsage) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        bool onStandardError;
    };
    // Asking for help succeeds and prints to standard output. An unknown option, or an option
    // without its value, exits with 2 and prints the same usage to standard error.
    for (const Case& c : std::vector<Case>{{{"--help"}, 0, false},
                                           {{"-h"}, 0, false},
                                           {{"--bogus"}, 2, true},
                                           {{"--socket"}, 2, true},
                                           {{"--log-file"}, 2, true}}) {
        SCOPED_TRACE(c.args[0]);
        ChildProcess hub(HubProgram(), c.args, {}, ErrorStream::Apart);
        ASSERT_TRUE(hub.started());
        EXPECT_EQ(hub.Wait(), c.exitCode);
        // The two streams are captured apart, so usage text on the wrong one fails the case.
        const std::string text = c.onStandardError ? hub.Errors() : hub.Output();
        EXPECT_NE(text.find("usage: property-hub"), std::string::npos) << text;
    }
}

TEST(HubProgram, RoutesUnderTheDeviceRootLogsFramesAndStopsCleanly) {
    TempFolder root;
    const fs::path logFile = root.path() / "frames.log";
    ChildProcess hub(HubProgram(), {"--device-root", root.path().string(), "--log-file", logFile.string()}, {},
                     ErrorStream::Apart);
    // Connecting before this line appears could find no socket yet.
    ASSERT_TRUE(hub.WaitForOutput("listening on"));
    const fs::path socketPath = root.path() / "dev" / "PRN0";
    EXPECT_NE(hub.Output().find(socketPath.string()), std::string::npos) << hub.Output();

    // The first connection to this hub, which is why the log lines at the end name peer 1.
    RawPeer requester(socketPath);
    // Nobody owns the component yet: answered at once, not left to time out.
    ASSERT_TRUE(requester.Send(json{{"PropertyGetRequests", {Item("15C182D3-7F25-40AE-AF4E-36DAAD1DA4A4", "g:p")}}}));
    auto answer = requester.Receive();
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["PropertyGetResponses"][0]["Status"], "Property Not Found");
    EXPECT_EQ((*answer)["PropertyGetResponses"][0]["GUID"], "g:p");

    // A second hub on the same printer is refused with a reason.
    ChildProcess second(HubProgram(), {"--device-root", root.path().string()}, {}, ErrorStream::Apart);
    // Wait returns because the second program gives up by itself, with 1 for a failed start as
    // opposed to 2 for bad arguments.
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(second.Errors().find("already listens"), std::string::npos) << second.Errors();

    hub.Signal(SIGTERM);
    // A termination signal is a normal stop: exit code 0, and the socket file is removed on the
    // way out.
    EXPECT_EQ(hub.Wait(), 0);
    EXPECT_FALSE(fs::exists(socketPath));
    // Read after the hub has exited, so nothing is still being written to the log.
    const std::string log = testsupport::ReadFile(logFile);
    // "<-" marks a frame the hub received and "->" one it sent, each followed by the peer and the
    // JSON text.
    EXPECT_NE(log.find("<- peer 1 {\"PropertyGetRequests\""), std::string::npos) << log;
    EXPECT_NE(log.find("-> peer 1 {\"PropertyGetResponses\""), std::string::npos) << log;
}

TEST(HubProgram, TheDeviceRootComesFromTheEnvironmentByDefault) {
    TempFolder root;
    ::setenv("PRINTER_DEVICE_ROOT", root.path().c_str(), 1);
    // The variable has to be set while the child starts and is cleared right after, so that it
    // does not leak into later tests in this process.
    ChildProcess hub(HubProgram(), {}, {}, ErrorStream::Apart);
    ::unsetenv("PRINTER_DEVICE_ROOT");
    ASSERT_TRUE(hub.WaitForOutput("listening on"));
    EXPECT_TRUE(fs::exists(root.path() / "dev" / "PRN0"));
    // SIGINT ends the hub with 0, just as SIGTERM does in the test above.
    hub.Signal(SIGINT);
    EXPECT_EQ(hub.Wait(), 0);
}

}  // namespace program_test
}  // namespace hub
