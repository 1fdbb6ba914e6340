// How the launcher looks after the program on the printer's screen, with a
// stand-in for that program (a shell script in place of the label editor)
// and the real print side: a reset asked for while it runs starts the
// printer and its screen again; the printer stops only once everything the
// program started has ended too.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "launcher/launcher.h"
#include "testsupport/built_programs.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

namespace screen_supervision_test {

using namespace testsupport;

class ScreenSupervision : public ::testing::Test {
protected:
    // The built print side, and `screen` as the label editor's program.
    void Build(const std::string& screen) {
        for (const char* name : {"property-hub", "print-engine", "device-host", "Jobwarden"})
            fs::create_symlink(BinDir() / name, built_.path() / name);
        const fs::path script = built_.path() / "Layoutdesk";
        std::ofstream(script) << "#!/bin/sh\n" << screen;
        fs::permissions(script, fs::perms::owner_all);
    }
    void Start() {
        options_.deviceRoot = root_.path();
        options_.tcpPort = 0;
        options_.programFolder = built_.path();
        runner_ = std::thread([this] { code_ = launcher::RunPrinter(options_, output_); });
    }
    int Finish() {
        runner_.join();
        return code_;
    }
    std::size_t Starts() const { return ReadLines(root_.path() / "starts.txt").size(); }
    fs::path Root() const { return root_.path(); }
    std::string Output() const { return output_.str(); }  // only once finished

    TempFolder root_{"screensup"}, built_{"screenbin"};
    launcher::LauncherOptions options_;
    std::ostringstream output_;
    std::thread runner_;
    int code_ = -1;
};

TEST_F(ScreenSupervision, AResetStartsThePrinterAndItsScreenAgain) {
    Build("echo \"$PRINTER_PROCESS_IMAGE\" >> \"$PRINTER_DEVICE_ROOT/starts.txt\"\n"
          "while [ ! -e \"$PRINTER_DEVICE_ROOT/stop\" ]; do sleep 0.05; done\n");
    ::setenv("PRINTER_DISPLAY", "headless", 1);
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Starts() == 1; }, std::chrono::minutes(5)));
    // As CEPrinter's stand-in records a reset.
    fs::create_directories(Root() / "System");
    std::ofstream(Root() / "System" / "PowerRequests.log", std::ios::app) << "reset forced=1 image=\\Windows\\Selftest.exe\n";
    EXPECT_TRUE(WaitUntil([&] { return Starts() == 2; }, std::chrono::minutes(5)));
    std::ofstream(Root() / "stop") << "";
    EXPECT_EQ(Finish(), 0) << Output();
    ::unsetenv("PRINTER_DISPLAY");
    const std::string output = Output();
    EXPECT_NE(output.find("a reset was asked for"), std::string::npos) << output;
    std::size_t hubs = 0;
    for (std::size_t at = 0; (at = output.find("started property-hub", at)) != std::string::npos; ++at) ++hubs;
    EXPECT_EQ(hubs, 2u) << output;
    EXPECT_EQ(ReadLines(Root() / "starts.txt"), (std::vector<std::string>{"\\Windows\\Layoutdesk.exe", "\\Windows\\Layoutdesk.exe"}));
}

// A program that the screen's program started and left running (as the
// chain launcher is) keeps the printer going until it ends.
TEST_F(ScreenSupervision, ThePrinterStopsOnceWhatTheScreenStartedHasEndedToo) {
    Build("( while [ ! -e \"$PRINTER_DEVICE_ROOT/stop\" ]; do sleep 0.05; done; "
          "echo late >> \"$PRINTER_DEVICE_ROOT/starts.txt\" ) &\n"
          "echo first >> \"$PRINTER_DEVICE_ROOT/starts.txt\"\n");
    ::setenv("PRINTER_DISPLAY", "headless", 1);
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Starts() == 1; }, std::chrono::minutes(5)));
    std::ofstream(Root() / "stop") << "";
    EXPECT_EQ(Finish(), 0) << Output();
    ::unsetenv("PRINTER_DISPLAY");
    EXPECT_EQ(ReadLines(Root() / "starts.txt"), (std::vector<std::string>{"first", "late"})) << Output();
    EXPECT_NE(Output().find("Layoutdesk.exe ended (exit code 0); stopping the printer"), std::string::npos);
}

// A screen's program that is not built is named, and nothing starts.
TEST_F(ScreenSupervision, AProgramThatIsNotBuiltStartsNothing) {
    Build("exit 0\n");
    ::setenv("PRINTER_DISPLAY", "headless", 1);
    options_.screenProgram = "Ductlabel.exe";
    Start();
    EXPECT_EQ(Finish(), 1);
    ::unsetenv("PRINTER_DISPLAY");
    EXPECT_NE(Output().find("cannot start Ductlabel.exe: " + (built_.path() / "Ductlabel").string() + " is not built"),
              std::string::npos)
        << Output();
    EXPECT_EQ(Output().find("started"), std::string::npos) << Output();
}

}  // namespace screen_supervision_test
