/*
 * Runs the built host program as a child process while the test plays the printer on the same
 * device root, a temporary folder. One case carries data both ways through the device; the other
 * checks exit codes and messages for runs that end early.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "platform/device_root.h"
#include "platform/usbfn/device.h"
#include "platform/usbfn/event.h"
#include "testsupport/temp_folder.h"
#include "testsupport/built_programs.h"

namespace fs = std::filesystem;
using namespace platform::usbfn;

namespace host_tool_test {

struct ToolResult {
    int status = -1;
    std::string output;
};

// Runs the host tool with a command line and collects its standard output.
ToolResult RunTool(const std::string& arguments) {
    std::string command = testsupport::BuiltProgram("printer-usb-host").string() + " " + arguments;
    ToolResult result;
    // The command goes through a shell, which is why callers can put redirections such as 2>&1 in
    // the arguments.
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    // pclose waits for the child to end. A child killed by a signal has no exit code and gives -1.
    int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class UsbHostTool : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root_.empty());
    }
    // Must stay above root_, which is initialised from it; members are built in declaration order.
    testsupport::DeviceRootFolder device_{"usbhost"};
    const fs::path root_ = device_.path();
};

TEST_F(UsbHostTool, SendsFilesInOrderAndPrintsTheReply) {
    auto control = OpenDevice("UPF1:");
    ASSERT_TRUE(control);
    auto attached = OpenNamedEvent(kAttachEventName);
    std::ofstream(root_ / "a.bin", std::ios::binary) << "first,";
    std::ofstream(root_ / "b.bin", std::ios::binary) << "second";

    // The tool blocks until three reply bytes come back, so it needs its own thread while this one
    // reads and answers.
    auto tool = std::async(std::launch::async, [&] {
        return RunTool("--root " + root_.string() + " --reply-bytes 3 " + (root_ / "a.bin").string() + " " +
                       (root_ / "b.bin").string());
    });
    ASSERT_EQ(WaitForAny({attached.get()}, 20000), 0);
    auto stream = OpenDevice("UPF1:");
    std::string received;
    char buffer[64];
    // Each file holds 6 bytes, 12 together. A read may return only part of them, so pieces are
    // joined until all have arrived.
    while (received.size() < 12) {
        int32_t n = stream->Read(buffer, sizeof buffer);
        ASSERT_GT(n, 0);
        received.append(buffer, static_cast<size_t>(n));
    }
    EXPECT_EQ(received, "first,second");
    EXPECT_EQ(stream->Write("ACK", 3), 3);
    ToolResult result = tool.get();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "ACK");
}

TEST_F(UsbHostTool, ReportsAPrinterThatIsNotThereAndBadUsage) {
    // /dev/null reads as an empty input, so the run gets past the file check and fails at
    // connecting, with status 3.
    const ToolResult unreachable = RunTool("--root " + root_.string() + " /dev/null 2>&1");
    EXPECT_EQ(unreachable.status, 3);
    EXPECT_NE(unreachable.output.find("printer not reachable on UPF1: (socket " + (root_ / "dev" / "UPF1").string() +
                                      "): "),
              std::string::npos)
        << unreachable.output;
    EXPECT_EQ(RunTool("--bogus 2>/dev/null").status, 2);
    ToolResult help = RunTool("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("Usage: printer-usb-host"), std::string::npos);
}

}  // namespace host_tool_test
