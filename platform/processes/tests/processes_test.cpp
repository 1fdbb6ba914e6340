// Programs started by device path: arguments, exit codes, failures, the
// "\Windows" folder for bare names, and the list of running programs.
#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/device_root.h"
#include "platform/last_error.h"
#include "platform/processes.h"
#include "testsupport/built_programs.h"
#include "testsupport/files.h"
#include "testsupport/spawned_program.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

namespace processes_test {

using namespace testsupport;
using namespace platform::processes;

// Gives each test a device root of its own in a temporary folder. The root is a process-wide
// setting, so TearDown clears it before root_ deletes the folder.
class ProcessesTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetDeviceRoot(root_.path()); }
    void TearDown() override { platform::SetDeviceRoot({}); }

    // Links the probe program in at the device path.
    void Install(const std::string& devicePath) {
        // Goes through the same path resolution as Process::Start, so both spellings, "/boot/..."
        // and "\Windows\...", end up where Start will look. A second call for the same path in one
        // test throws, because the link already exists.
        const fs::path target = platform::ResolveDevicePath(devicePath);
        fs::create_directories(target.parent_path());
        fs::create_symlink(BinDir() / "process-probe", target);
    }
    // The probe appends three lines for each run: image, command and args.
    std::vector<std::string> Record() const { return ReadLines(root_.path() / "probe.txt"); }
    fs::path Flag(const std::string& name) const { return root_.path() / name; }

    TempFolder root_{"processes"};
};

TEST_F(ProcessesTest, TheCommandLineReachesTheProgramWholeAndSplit) {
    Install("/boot/Probe.exe");
    struct Case {
        std::string commandLine;
        std::string args;
    };
    const Case cases[] = {
        {" -m t ", "[-m][t]"},
        {"", ""},
        {"\"two words\" plain", "[two words][plain]"},
        {"a\tb", "[a][b]"},
    };
    for (const auto& c : cases) {
        // The probe appends to its record, so without this the second case would find six lines
        // instead of three.
        fs::remove(root_.path() / "probe.txt");
        auto process = Process::Start("/boot/Probe.exe", c.commandLine);
        ASSERT_NE(process, nullptr) << c.commandLine;
        ASSERT_TRUE(process->WaitForExit());
        EXPECT_EQ(process->ExitCode(), 0u);
        const auto record = Record();
        ASSERT_EQ(record.size(), 3u);
        EXPECT_EQ(record[0], "image=/boot/Probe.exe");
        // The whole text arrives unchanged, with its outer spaces and quotes; only the arguments
        // on the next line are split.
        EXPECT_EQ(record[1], "command=[" + c.commandLine + "]");
        EXPECT_EQ(record[2], "args=" + c.args) << c.commandLine;
    }
}

TEST_F(ProcessesTest, ExitCodesArePassedOn) {
    Install("\\Windows\\Probe.exe");
    // 0 and 255 are the ends of the range that an exit status can carry.
    for (int code : {0, 1, 7, 110, 255}) {
        auto process = Process::Start("\\Windows\\Probe.exe", "exit " + std::to_string(code));
        ASSERT_NE(process, nullptr);
        ASSERT_TRUE(process->WaitForExit());
        EXPECT_EQ(process->ExitCode(), static_cast<std::uint32_t>(code));
    }
}

TEST_F(ProcessesTest, ARunningProgramReportsStillActive) {
    Install("/boot/Probe.exe");
    // The command line is split at white space and the path is not quoted, so the temporary
    // folder's path must contain none. The probe looks for the file every 20 ms, up to 6000 times,
    // and ends with 0 either way.
    auto process = Process::Start("/boot/Probe.exe", "await-file " + Flag("go").string());
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->ExitCode(), kStillActive);
    // The file does not exist yet, so the short wait must run out and leave the program going.
    EXPECT_FALSE(process->WaitForExit(10));
    std::ofstream(Flag("go")) << "go";
    EXPECT_TRUE(process->WaitForExit());
    EXPECT_EQ(process->ExitCode(), 0u);
}

TEST_F(ProcessesTest, AProgramEndedByASignalHasACodeOfItsOwn) {
    Install("/boot/Probe.exe");
    // This file is never made, so the signal ends the program well before the probe would give up
    // by itself after two minutes.
    auto process = Process::Start("/boot/Probe.exe", "await-file " + Flag("never").string());
    ASSERT_NE(process, nullptr);
    ::kill(process->Id(), SIGKILL);
    ASSERT_TRUE(process->WaitForExit());
    // SIGKILL is 9, so the code is 137.
    EXPECT_EQ(process->ExitCode(), 128u + SIGKILL);
}

TEST_F(ProcessesTest, ProgramsThatCannotStartAreReported) {
    fs::create_directories(root_.path() / "boot");
    // Text.exe lacks the right to be executed, while Script.exe has it but holds neither a binary
    // nor a "#!" line. The first fails on access, the second on its format.
    std::ofstream(root_.path() / "boot" / "Text.exe") << "not a program";
    ::chmod((root_.path() / "boot" / "Text.exe").c_str(), 0600);
    std::ofstream(root_.path() / "boot" / "Script.exe") << "no interpreter line";
    ::chmod((root_.path() / "boot" / "Script.exe").c_str(), 0700);
    fs::create_directories(root_.path() / "boot" / "Folder.exe");
    struct Case {
        std::string path;
        std::uint32_t error;
    };
    const Case cases[] = {
        {"/boot/Missing.exe", platform::kErrorFileNotFound},
        {"/boot/Folder.exe", platform::kErrorFileNotFound},
        {"/boot/Text.exe", platform::kErrorAccessDenied},
        {"/boot/Script.exe", 193},
        {"..\\..\\bin\\true", platform::kErrorPathNotFound},
        {"", platform::kErrorPathNotFound},
    };
    for (const auto& c : cases) {
        // Clears the error of the case before, so a Start that fails without setting one cannot
        // pass on an old value.
        platform::SetLastError(0);
        EXPECT_EQ(Process::Start(c.path, ""), nullptr) << c.path;
        EXPECT_EQ(platform::GetLastError(), c.error) << c.path;
    }
}

TEST_F(ProcessesTest, ABareNameComesFromTheWindowsFolderNeverFromTheSearchPath) {
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (BinDir().string() + ":" + path).c_str(), 1);
    // The search path now leads to a program of exactly this name, so a lookup through PATH would
    // succeed and fail the test.
    EXPECT_EQ(Process::Start("process-probe", ""), nullptr);
    EXPECT_EQ(platform::GetLastError(), platform::kErrorFileNotFound);
    ::setenv("PATH", path.c_str(), 1);

    Install("\\Windows\\process-probe");
    auto process = Process::Start("process-probe", "exit 3");
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(process->WaitForExit());
    EXPECT_EQ(process->ExitCode(), 3u);
    // The image variable carries the name as given to Start, not the "\Windows" path it was
    // resolved to.
    EXPECT_EQ(Record().front(), "image=process-probe");
}

TEST_F(ProcessesTest, TheSnapshotListsTheProgramsOfThisPrinterOnly) {
    Install("/boot/Refitview.exe");
    Install("\\Windows\\Other.exe");
    auto first = Process::Start("/boot/Refitview.exe", "await-file " + Flag("go").string());
    auto second = Process::Start("\\Windows\\Other.exe", "await-file " + Flag("go").string());
    ASSERT_TRUE(first && second);

    // A program of another printer with the same image name.
    TempFolder otherRoot("processes-other");
    // Started directly rather than through Process::Start, with a root of its own. It waits for
    // the same file as the other two, so one write ends all three.
    SpawnedProgram stranger(BinDir() / "process-probe", {"await-file", Flag("go").string()},
                            root_.path() / "stranger.out",
                            {{"PRINTER_DEVICE_ROOT", otherRoot.path().string()},
                             {"PRINTER_PROCESS_IMAGE", "/boot/Refitview.exe"}});
    ASSERT_TRUE(stranger.started());

    // Sorted by pid, because the order in which /proc lists its entries is not one to rely on; the
    // expected list is sorted the same way.
    auto images = [] {
        std::vector<std::pair<pid_t, std::string>> found;
        for (const auto& entry : Snapshot()) found.emplace_back(entry.id, entry.imageName);
        std::sort(found.begin(), found.end());
        return found;
    };
    std::vector<std::pair<pid_t, std::string>> expected = {{first->Id(), "/boot/Refitview.exe"},
                                                           {second->Id(), "\\Windows\\Other.exe"}};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(images(), expected);

    std::ofstream(Flag("go")) << "go";
    ASSERT_TRUE(first->WaitForExit());
    ASSERT_TRUE(second->WaitForExit());
    // WaitForExit has collected both programs, so nothing of them is left in /proc. The stranger
    // may still be running here and must not show up either.
    EXPECT_TRUE(images().empty());
    EXPECT_EQ(stranger.Wait(), 0);
}

TEST_F(ProcessesTest, AProgramLetGoOfRunsOnAndIsReapedLater) {
    Install("/boot/Probe.exe");
    pid_t id = 0;
    {
        auto process = Process::Start("/boot/Probe.exe", "await-file " + Flag("go").string());
        ASSERT_NE(process, nullptr);
        id = process->Id();
    }
    // The Process object is gone by now, yet its program is still listed: letting go neither ends
    // it nor hides it.
    ASSERT_EQ(Snapshot().size(), 1u);
    EXPECT_EQ(::kill(id, 0), 0);
    std::ofstream(Flag("go")) << "go";
    // Once ended, the next use of the module reaps it: no zombie stays.
    EXPECT_TRUE(WaitUntil([&] {
        // Called for its side effect of collecting ended orphans. Signal 0 only asks whether the
        // pid exists, and it still does for a zombie, so the failure of kill shows that the
        // program was really reaped.
        Snapshot();
        return ::kill(id, 0) != 0;
    }));
}

}  // namespace processes_test
