// The printer's programs under their device names, the screen each started
// program gets, and the chain launcher handing the screen on and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/device_root.h"
#include "platform/last_error.h"
#include "platform/processes.h"
#include "platform/system_programs.h"
#include "testsupport/built_programs.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

namespace system_programs_test {

using namespace testsupport;
using namespace platform::processes;

// Each test works in two folders of its own: root_ becomes the device root, and built_ takes the
// place of the folder of built programs. The probe leaves a line in probe.txt under the device
// root for each start, so the tests can tell what ran and in which order.
class SystemProgramsTest : public ::testing::Test {
protected:
    // The device root is shared by the whole process. It is set before each test and cleared while
    // root_ still exists, so no later test resolves paths into a deleted folder.
    void SetUp() override { platform::SetDeviceRoot(root_.path()); }
    void TearDown() override { platform::SetDeviceRoot({}); }

    // A built program of the name that is the probe.
    void Build(const std::string& name) { fs::create_symlink(BinDir() / "process-probe", built_.path() / name); }
    // The image names in the order the probes reported them. "image=" is 6 characters long, so
    // "image=\Windows\Tool.exe" gives "\Windows\Tool.exe".
    std::vector<std::string> Images() const {
        std::vector<std::string> images;
        for (const auto& line : ReadLines(root_.path() / "probe.txt"))
            if (line.rfind("image=", 0) == 0) images.push_back(line.substr(6));
        return images;
    }

    TempFolder root_{"sysprograms"};
    TempFolder built_{"built"};
};

TEST_F(SystemProgramsTest, OnlyTheSystemsNamesOfBuiltProgramsCanStart) {
    Build("selftest");
    Build("Layoutdesk");
    std::string error;
    ASSERT_TRUE(InstallSystemPrograms(built_.path(), error)) << error;
    const struct {
        const char* devicePath;
        bool starts;
    } cases[] = {
        {"\\Windows\\Selftest.exe", true},
        {"\\windows\\LAYOUTDESK.EXE", true},      // the device's file names ignore case
        {"\\Windows\\Ductlabel.exe", false},      // ours, but not built
        {"\\Windows\\EuroDuctlabel.exe", false},
        {"\\Windows\\Notepad.exe", false},        // not a program of ours
        {"\\Windows\\selftest", false},           // the built name is no device name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.devicePath);
        auto process = Process::Start(c.devicePath, "");
        EXPECT_EQ(process != nullptr, c.starts);
        // Waiting for the end before the next start keeps the lines of probe.txt in the order of
        // the table.
        if (process) {
            EXPECT_TRUE(process->WaitForExit());
        } else {
            EXPECT_EQ(platform::GetLastError(), platform::kErrorFileNotFound);
        }
    }
    // The image is the path as the starter spelled it, not as the file is spelled on the disk.
    EXPECT_EQ(Images(), (std::vector<std::string>{"\\Windows\\Selftest.exe", "\\windows\\LAYOUTDESK.EXE"}));

    // A program no longer built goes at the next installation.
    fs::remove(built_.path() / "selftest");
    ASSERT_TRUE(InstallSystemPrograms(built_.path(), error)) << error;
    EXPECT_EQ(Process::Start("\\Windows\\Selftest.exe", ""), nullptr);
    // The program that is still built must stay; without this check, an installation that emptied
    // the folder would pass too.
    EXPECT_TRUE(fs::exists(platform::ResolveDevicePath("\\Windows\\Layoutdesk.exe")));
}

// Nothing is started here: the environment is computed from a given base and looked at entry by
// entry.
TEST_F(SystemProgramsTest, EachStartedProgramGetsItsOwnScreen) {
    const struct {
        const char* name;
        std::vector<std::string> base;
        const char* display;  // null: none set
    } cases[] = {
        {"own setting", {"PRINTER_DISPLAY=headless:home.script", "PRINTER_DISPLAY_SELFTEST=headless:diag.script"},
         "headless:diag.script"},
        {"a script is the starter's", {"PRINTER_DISPLAY=headless:home.script"}, "headless"},
        {"a window is shared", {"PRINTER_DISPLAY=window:2"}, "window:2"},
        {"an empty own setting", {"PRINTER_DISPLAY=window", "PRINTER_DISPLAY_SELFTEST="}, "window"},
        {"none", {"HOME=/home/x"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto base = c.base;
        // The starter is a started program itself, so the base already names an image. The new
        // program's own must still appear exactly once.
        base.push_back("PRINTER_PROCESS_IMAGE=\\Windows\\Layoutdesk.exe");
        const auto env = ProgramEnvironment("\\Windows\\Selftest.exe", "/x", base);
        // All entries are collected, so a display set twice fails as well. The prefix of 16
        // characters includes the "=", which keeps PRINTER_DISPLAY_SELFTEST out of the list.
        std::vector<std::string> displays;
        for (const auto& entry : env)
            if (entry.rfind("PRINTER_DISPLAY=", 0) == 0) displays.push_back(entry.substr(16));
        EXPECT_EQ(displays, c.display ? std::vector<std::string>{c.display} : std::vector<std::string>{});
        EXPECT_EQ(std::count(env.begin(), env.end(), "PRINTER_PROCESS_IMAGE=\\Windows\\Selftest.exe"), 1);
        EXPECT_EQ(std::count(env.begin(), env.end(), "PRINTER_COMMAND_LINE=/x"), 1);
        EXPECT_EQ(std::count(env.begin(), env.end(), "PRINTER_DEVICE_ROOT=" + root_.path().string()), 1);
    }
    // The variable's ending is the file name without folder and extension, in capitals and with
    // "-" turned into "_".
    EXPECT_EQ(DisplayVariableFor("\\Windows\\EuroDuctlabel.exe"), "PRINTER_DISPLAY_EURODUCTLABEL");
    EXPECT_EQ(DisplayVariableFor("/boot/Refit-view.exe"), "PRINTER_DISPLAY_REFIT_VIEW");
}

// The chain launcher waits for the caller to end, runs the program to its
// end and starts the caller's program again.
TEST_F(SystemProgramsTest, TheChainLauncherRunsTheProgramAfterItsCallerAndThenReturns) {
    std::string error;
    ASSERT_TRUE(InstallSystemPrograms(BinDir(), error)) << error;
    // Three more names for the probe beside the installed programs, so the caller, the tool and
    // the program returned to each leave a line.
    for (const char* name : {"Caller.exe", "Tool.exe", "Back.exe"})
        fs::create_symlink(BinDir() / "process-probe", platform::ResolveDevicePath(std::string("\\Windows\\") + name));
    // The caller runs until this file appears, which lets the test decide when it ends.
    const fs::path release = root_.path() / "release";
    auto caller = Process::Start("\\Windows\\Caller.exe", "await-file " + release.string());
    ASSERT_NE(caller, nullptr);
    // The caller must have reported before the launcher starts, or the order of the lines would be
    // left to chance.
    ASSERT_TRUE(WaitUntil([&] { return Images().size() == 1; }));
    auto chain = Process::Start("\\Windows\\Chainrun.exe", "/program=\"\\Windows\\Tool.exe\" /callerid=" +
                                                               std::to_string(caller->Id()) +
                                                               " /returnto=\"\\Windows\\Back.exe\"");
    ASSERT_NE(chain, nullptr);
    // The short wait has to run out: the launcher may not end while its caller is alive.
    EXPECT_FALSE(chain->WaitForExit(200));
    EXPECT_EQ(Images().size(), 1u);  // the caller still has the screen
    std::ofstream(release) << "go";
    ASSERT_TRUE(caller->WaitForExit());
    ASSERT_TRUE(chain->WaitForExit());
    EXPECT_EQ(chain->ExitCode(), 0u);
    // The launcher can end before the program it returns to has written its line, so the third
    // line is polled for.
    EXPECT_TRUE(WaitUntil([&] { return Images().size() == 3; }));
    EXPECT_EQ(Images(), (std::vector<std::string>{"\\Windows\\Caller.exe", "\\Windows\\Tool.exe", "\\Windows\\Back.exe"}));

    // A program that is not there is said, and the caller's comes back all the same.
    fs::remove(root_.path() / "probe.txt");
    // No caller id is given this time, so there is no caller to wait for.
    chain = Process::Start("\\Windows\\Chainrun.exe", "/program=\"\\Windows\\Gone.exe\" /returnto=\"\\Windows\\Back.exe\"");
    ASSERT_NE(chain, nullptr);
    ASSERT_TRUE(chain->WaitForExit());
    // The exit code tells of the failed start, though the return program is started as before.
    EXPECT_EQ(chain->ExitCode(), 1u);
    EXPECT_TRUE(WaitUntil([&] { return Images().size() == 1; }));
    EXPECT_EQ(Images(), std::vector<std::string>{"\\Windows\\Back.exe"});
}

}  // namespace system_programs_test
