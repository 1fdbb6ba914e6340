// The launcher itself: one launcher per device root, a busy TCP port said at
// once, programs that end by themselves started again, and every program of
// the build answering for its command line.
#include <gtest/gtest.h>
#include <unistd.h>


#include "platform/tcp_socket.h"
#include "whole_printer_rig.h"

namespace {

using namespace wholeprinter;

TEST(PrinterLauncherTest, ASecondLauncherOnTheSameRootRefusesAndTheFirstRunsOn) {
    LaunchedPrinter printer;
    ASSERT_TRUE(printer.WaitUntilReady()) << printer.Launcher().Output();
    const auto programs = printer.Programs();
    ASSERT_EQ(programs.size(), 4u);
    EXPECT_NE(printer.Launcher().Output().find("TCP port " + std::to_string(printer.TcpPort())), std::string::npos);

    ChildProcess second(BinDir() / "printer-launcher",
                        std::vector<std::string>{"--device-root", printer.Root().string(), "--tcp-port", "0"});
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_TRUE(second.WaitForOutput("already runs the printer in " + printer.Root().string())) << second.Output();
    EXPECT_EQ(second.Output().find("started"), std::string::npos);

    for (const auto& [name, pid] : programs) EXPECT_FALSE(ProcessGone(pid)) << name;
    EXPECT_EQ(printer.Stop(SIGTERM), 0) << printer.Launcher().Output();
    for (const auto& [name, pid] : programs) EXPECT_TRUE(ProcessGone(pid)) << name;
}

// The pid of the n-th start of a program (from 1) once the launcher said it;
// 0 when it did not.
pid_t NthStart(ChildProcess& launcher, const std::string& name, std::size_t n) {
    const std::string started = "printer-launcher: started " + name + " (pid ";
    pid_t pid = 0;
    WaitUntil([&] {
        const std::string output = launcher.Output();
        std::size_t at = std::string::npos;
        for (std::size_t seen = 0; seen < n; ++seen) {
            at = output.find(started, at == std::string::npos ? 0 : at + 1);
            if (at == std::string::npos) return false;
        }
        pid = static_cast<pid_t>(std::stol(output.substr(at + started.size())));
        return true;
    });
    return pid;
}

TEST(PrinterLauncherTest, ASpoolerOrEngineThatEndsIsStartedAgainAndTheOthersRunOn) {
    LaunchedPrinter printer;
    ASSERT_TRUE(printer.WaitUntilReady()) << printer.Launcher().Output();
    for (const std::string name : {"Jobwarden", "print-engine"}) {
        SCOPED_TRACE(name);
        const auto programs = printer.Programs();
        ASSERT_EQ(::kill(programs.at(name), SIGKILL), 0);
        EXPECT_TRUE(printer.Launcher().WaitForOutput(name + " ended by itself (exit code 137)"));
        EXPECT_TRUE(printer.Launcher().WaitForOutput("starting " + name + " again in 0.5 s"));
        const pid_t again = NthStart(printer.Launcher(), name, 2);
        ASSERT_NE(again, 0) << printer.Launcher().Output();
        EXPECT_NE(again, programs.at(name));
        for (const auto& [other, pid] : programs) {
            if (other == name) continue;
            EXPECT_FALSE(ProcessGone(pid)) << other;
        }
    }
    EXPECT_FALSE(printer.Launcher().Wait(std::chrono::milliseconds(0)));
    EXPECT_EQ(printer.Stop(SIGTERM), 0) << printer.Launcher().Output();
    for (const auto& [name, pid] : printer.Programs()) EXPECT_TRUE(ProcessGone(pid)) << name;
    EXPECT_FALSE(fs::exists(printer.Root() / "run" / "tcp-port"));
}

TEST(PrinterLauncherTest, AProgramThatEndsAtOnceOnEveryStartIsGivenUp) {
    LaunchedPrinter printer;
    ASSERT_TRUE(printer.WaitUntilReady()) << printer.Launcher().Output();
    // Each start of the spooler ends as soon as the launcher names it.
    for (std::size_t start = 1; start <= 5; ++start) {
        const pid_t pid = NthStart(printer.Launcher(), "Jobwarden", start);
        ASSERT_NE(pid, 0) << printer.Launcher().Output();
        ::kill(pid, SIGKILL);
    }
    EXPECT_EQ(printer.Launcher().Wait(), 1) << printer.Launcher().Output();
    EXPECT_TRUE(printer.Launcher().WaitForOutput("Jobwarden ended 5 times within a minute; giving up"));
    // The pauses doubled on the way.
    for (const std::string pause : {"0.5 s", "1 s", "2 s", "4 s"})
        EXPECT_TRUE(printer.Launcher().WaitForOutput("starting Jobwarden again in " + pause)) << pause;
    for (const auto& [name, pid] : printer.Programs()) EXPECT_TRUE(ProcessGone(pid)) << name;
}

TEST(PrinterLauncherTest, ABusyTcpPortIsSaidAtOnceAndNothingStarts) {
    // A port this test holds, as another server would.
    std::uint16_t held = 0;
    const int holder = platform::ListenTcp(0, 1, held);
    ASSERT_GE(holder, 0);
    const std::string port = std::to_string(held);

    TempFolder root("busyport");
    ChildProcess launcher(BinDir() / "printer-launcher",
                          std::vector<std::string>{"--device-root", root.path().string(), "--tcp-port", port});
    EXPECT_EQ(launcher.Wait(std::chrono::seconds(20)), 1) << launcher.Output();
    EXPECT_NE(launcher.Output().find("cannot open TCP port " + port + " for print data: Address already in use; "
                                     "choose another port with --tcp-port PORT (0 takes any free port)"),
              std::string::npos)
        << launcher.Output();
    EXPECT_EQ(launcher.Output().find("started"), std::string::npos);
    ::close(holder);
}

TEST(PrinterLauncherTest, TheSampleLabelIsPrintedAsItWasDrawn) {
    LaunchedPrinter printer;
    ASSERT_TRUE(printer.WaitUntilReady()) << printer.Launcher().Output();
    // The sample exactly as a person makes it with the qpx-sample program.
    const fs::path sample = printer.Root() / "label.qpx";
    ChildProcess maker(BinDir() / "qpx-sample", std::vector<std::string>{sample.string()});
    ASSERT_EQ(maker.Wait(), 0) << maker.Output();
    ASSERT_TRUE(SendOverTcp(printer.TcpPort(), spooler_test::ReadFile(sample)));

    fs::path picture;
    ASSERT_TRUE(WaitUntil([&] {
        for (const auto& folder : Folders(printer.Root() / "Printed"))
            if (fs::exists(folder / "0.png")) picture = folder / "0.png";
        return !picture.empty();
    })) << printer.Launcher().Output();
    EXPECT_TRUE(printer.Launcher().WaitForOutput("printed " + picture.string()));
    const auto printed = ReadPng(picture);
    ASSERT_TRUE(printed);
    std::string why;
    EXPECT_TRUE(ShowsPage(*printed, qpxsample::TextLabel("HELLO FROM QPX"), why)) << why;
    EXPECT_EQ(printer.Stop(SIGINT), 0);
    EXPECT_EQ(HalfWrittenFiles(printer.Root()), std::vector<std::string>{});
}

TEST(PrinterLauncherTest, CommandLine) {
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"--help"}, 0},
        {{"--tcp-port", "70000"}, 2},
        {{"--tcp-port", "http"}, 2},
        {{"--device-root"}, 2},
        {{"--bogus"}, 2},
    };
    for (const auto& [args, code] : cases) {
        ChildProcess launcher(BinDir() / "printer-launcher", args);
        EXPECT_EQ(launcher.Wait(), code) << args.front();
        EXPECT_TRUE(launcher.WaitForOutput("usage: printer-launcher")) << args.front();
    }
}

// Every program of the build answers "--help" with its usage on standard
// output and status 0, and a wrong argument with the usage on standard error
// and status 2, without doing any work in the device root.
TEST(PrinterLauncherTest, EveryProgramAnswersForItsCommandLine) {
    const char* programs[] = {"printer-launcher", "qpx-sample", "property-hub", "print-engine", "device-host",
                              "Jobwarden", "printer-usb-host", "cab-installer", "refitview", "refitwait",
                              "keelwright"};
    for (const std::string program : programs) {
        for (const bool help : {true, false}) {
            SCOPED_TRACE(program + (help ? " --help" : " --no-such-argument"));
            TempFolder root("cmdline"), home("home");
            ChildProcess run(BinDir() / program, {help ? "--help" : "--no-such-argument"},
                             {{"PRINTER_DEVICE_ROOT", root.path().string()}, {"HOME", home.path().string()}},
                             testsupport::ErrorStream::Apart);
            ASSERT_EQ(run.Wait(std::chrono::seconds(30)), help ? 0 : 2) << run.Output() << run.Errors();
            const std::string usage = help ? run.Output() : run.Errors();
            const std::string other = help ? run.Errors() : run.Output();
            EXPECT_NE(usage.find("sage: " + program), std::string::npos) << usage;
            EXPECT_EQ(other, "");
            if (!help) {
                EXPECT_NE(usage.find("unknown argument"), std::string::npos) << usage;
            }
            EXPECT_TRUE(fs::is_empty(root.path()));
            EXPECT_TRUE(fs::is_empty(home.path()));
        }
    }
}

}  // namespace
