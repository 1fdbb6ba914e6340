// The launcher itself: one launcher per device root, a busy TCP port said at
// once, programs that end by themselves started again, and every program of
// the build answering for its command line.
#include <gtest/gtest.h>
#include <unistd.h>


#include "platform/tcp_socket.h"
#include "whole_printer_rig.h"

namespace launcher_test {

using namespace wholeprinter;

// The refusal has to come before the second launcher starts anything, and must leave the first
// one's processes alone.
TEST(PrinterLauncherTest, ASecondLauncherOnTheSameRootRefusesAndTheFirstRunsOn) {
    LaunchedPrinter printer;
    ASSERT_TRUE(printer.WaitUntilReady()) << printer.Launcher().Output();
    const auto programs = printer.Programs();
    ASSERT_EQ(programs.size(), 4u);
    EXPECT_NE(printer.Launcher().Output().find("TCP port " + std::to_string(printer.TcpPort())), std::string::npos);

    // Port 0 takes any free port, so a port clash with the first launcher cannot be the reason for
    // the refusal.
    ChildProcess second(BinDir() / "printer-launcher",
                        std::vector<std::string>{"--device-root", printer.Root().string(), "--tcp-port", "0"});
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_TRUE(second.WaitForOutput("already runs the printer in " + printer.Root().string())) << second.Output();
    EXPECT_EQ(second.Output().find("started"), std::string::npos);

    // These process ids were noted before the second launcher ran, so a program that had been
    // restarted would show up as gone.
    for (const auto& [name, pid] : programs) EXPECT_FALSE(ProcessGone(pid)) << name;
    EXPECT_EQ(printer.Stop(SIGTERM), 0) << printer.Launcher().Output();
    for (const auto& [name, pid] : programs) EXPECT_TRUE(ProcessGone(pid)) << name;
}

// Kills one program at a time and expects a new process for it, while the processes of the others
// stay the same.
TEST(PrinterLauncherTest, ASpoolerOrEngineThatEndsIsStartedAgainAndTheOthersRunOn) {
    LaunchedPrinter printer;
    ASSERT_TRUE(printer.WaitUntilReady()) << printer.Launcher().Output();
    for (const std::string name : {"Jobwarden", "print-engine"}) {
        SCOPED_TRACE(name);
        // Read afresh in each round, because the spooler has a new process by the time the engine
        // is killed.
        const auto programs = printer.Programs();
        ASSERT_EQ(::kill(programs.at(name), SIGKILL), 0);
        // 137 is 128 plus 9, the number of SIGKILL.
        EXPECT_TRUE(printer.Launcher().WaitForOutput(name + " ended by itself (exit code 137)"));
        // The engine's first pause is 0.5 s too, although the spooler has already ended once: the
        // pauses are counted for each program by itself.
        EXPECT_TRUE(printer.Launcher().WaitForOutput("starting " + name + " again in 0.5 s"));
        const pid_t again = NthStart(printer.Launcher(), name, 2);
        ASSERT_NE(again, 0) << printer.Launcher().Output();
        EXPECT_NE(again, programs.at(name));
        for (const auto& [other, pid] : programs) {
            if (other == name) continue;
            EXPECT_FALSE(ProcessGone(pid)) << other;
        }
    }
    // A wait of zero only asks whether the launcher has ended; no exit code means it still runs.
    EXPECT_FALSE(printer.Launcher().Wait(std::chrono::milliseconds(0)));
    EXPECT_EQ(printer.Stop(SIGTERM), 0) << printer.Launcher().Output();
    for (const auto& [name, pid] : printer.Programs()) EXPECT_TRUE(ProcessGone(pid)) << name;
    // An orderly stop also removes the file that names the port.
    EXPECT_FALSE(fs::exists(printer.Root() / "run" / "tcp-port"));
}

// Five ends within a minute make the launcher give up, stop the other programs and exit with 1.
// The four pauses between the starts add up to 7.5 s, well inside that minute.
TEST(PrinterLauncherTest, AProgramThatEndsAtOnceOnEveryStartIsGivenUp) {
    LaunchedPrinter printer;
    ASSERT_TRUE(printer.WaitUntilReady()) << printer.Launcher().Output();
    // Each start of the spooler ends as soon as the launcher names it.
    for (std::size_t start = 1; start <= 5; ++start) {
        const pid_t pid = NthStart(printer.Launcher(), "Jobwarden", start);
        // Must stop the test on 0, because kill with process id 0 would signal the test's own
        // process group.
        ASSERT_NE(pid, 0) << printer.Launcher().Output();
        ::kill(pid, SIGKILL);
    }
    // The fifth end is not followed by another start, so the launcher exits without being
    // signalled.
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
    // Asks for port 0 and gets the number of the port actually opened in held. The socket stays
    // open until the launcher has exited, or the port could become free again.
    const int holder = platform::ListenTcp(0, 1, held);
    ASSERT_GE(holder, 0);
    const std::string port = std::to_string(held);

    TempFolder root("busyport");
    ChildProcess launcher(BinDir() / "printer-launcher",
                          std::vector<std::string>{"--device-root", root.path().string(), "--tcp-port", port});
    EXPECT_EQ(launcher.Wait(std::chrono::seconds(20)), 1) << launcher.Output();
    // The whole message is compared, so a change to its wording or to the advice on --tcp-port has
    // to be made here too.
    EXPECT_NE(launcher.Output().find("cannot open TCP port " + port + " for print data: Address already in use; "
                                     "choose another port with --tcp-port PORT (0 takes any free port)"),
              std::string::npos)
        << launcher.Output();
    EXPECT_EQ(launcher.Output().find("started"), std::string::npos);
    ::close(holder);
}

// Follows a label from the sample program over TCP to the printed picture. The expected page comes
// from the same drawing code, so this checks the way through the printer and not the shapes of the
// letters.
TEST(PrinterLauncherTest, TheSampleLabelIsPrintedAsItWasDrawn) {
    LaunchedPrinter printer;
    ASSERT_TRUE(printer.WaitUntilReady()) << printer.Launcher().Output();
    // The sample exactly as a person makes it with the qpx-sample program.
    const fs::path sample = printer.Root() / "label.qpx";
    // Only the file name is given, so the program's default text has to match the one compared
    // below.
    ChildProcess maker(BinDir() / "qpx-sample", std::vector<std::string>{sample.string()});
    ASSERT_EQ(maker.Wait(), 0) << maker.Output();
    ASSERT_TRUE(SendOverTcp(printer.TcpPort(), spooler_test::ReadFile(sample)));

    const fs::path picture = FirstPrintedPage(printer.Root());
    ASSERT_FALSE(picture.empty()) << printer.Launcher().Output();
    EXPECT_TRUE(printer.Launcher().WaitForOutput("printed " + picture.string()));
    const auto printed = ReadPng(picture);
    ASSERT_TRUE(printed);
    std::string why;
    EXPECT_TRUE(ShowsPage(*printed, qpxsample::TextLabel("HELLO FROM QPX"), why)) << why;
    // SIGINT ends the printer with status 0, just as SIGTERM does in the tests above.
    EXPECT_EQ(printer.Stop(SIGINT), 0);
    EXPECT_EQ(HalfWrittenFiles(printer.Root()), std::vector<std::string>{});
}

TEST(PrinterLauncherTest, CommandLine) {
    // 70000 is above 65535, the highest TCP port, and --device-root lacks its value. Wrong
    // arguments give status 2, unlike the 1 of a launcher that could not run.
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
                              "keelwright", "ui-fixture", "selftest", "check-templates", "chainrun"};
    for (const std::string program : programs) {
        for (const bool help : {true, false}) {
            SCOPED_TRACE(program + (help ? " --help" : " --no-such-argument"));
            // Both the device root and the home folder are fresh and empty, so any file a program
            // leaves in either is noticed below.
            TempFolder root("cmdline"), home("home");
            ChildProcess run(BinDir() / program, {help ? "--help" : "--no-such-argument"},
                             {{"PRINTER_DEVICE_ROOT", root.path().string()}, {"HOME", home.path().string()}},
                             testsupport::ErrorStream::Apart);
            // The output of both streams is shown on failure, since they are captured apart here.
            ASSERT_EQ(run.Wait(std::chrono::seconds(30)), help ? 0 : 2) << run.Output() << run.Errors();
            const std::string usage = help ? run.Output() : run.Errors();
            const std::string other = help ? run.Errors() : run.Output();
            // Leaves out the first letter so that both "usage:" and "Usage:" match.
            EXPECT_NE(usage.find("sage: " + program), std::string::npos) << usage;
            // The usage must go to one stream only; anything on the other fails the test.
            EXPECT_EQ(other, "");
            if (!help) {
                EXPECT_NE(usage.find("unknown argument"), std::string::npos) << usage;
            }
            EXPECT_TRUE(fs::is_empty(root.path()));
            EXPECT_TRUE(fs::is_empty(home.path()));
        }
    }
}

// The sample maker draws what it is given or says why not: characters it has
// no letters for are named, lower case included, and text too long for the
// label is refused.
TEST(PrinterLauncherTest, TheSampleMakerRefusesWhatItCannotDraw) {
    struct Case {
        std::string text;
        int status;
        std::string said;  // on standard error
    };
    // The l of "hello" is named once although it occurs twice, and "A_B/A" names only the two
    // characters without a glyph, in their order.
    const Case cases[] = {
        {"hello", 2, "cannot draw \"helo\""},
        {"A_B/A", 2, "cannot draw \"_/\""},
        {std::string(200, 'W'), 2, "the text is too long for the label"},
        {"JOB 7", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TempFolder folder("sample");
        ChildProcess maker(BinDir() / "qpx-sample", {"--text", c.text, (folder.path() / "l.qpx").string()}, {},
                           testsupport::ErrorStream::Apart);
        EXPECT_EQ(maker.Wait(), c.status) << maker.Errors();
        if (c.status == 0) {
            // The file must equal, byte for byte, the job built in this process with the default
            // size and scale.
            EXPECT_EQ(spooler_test::ReadFile(folder.path() / "l.qpx"), qpxsample::Job({qpxsample::TextLabel(c.text)}));
            continue;
        }
        EXPECT_NE(maker.Errors().find(c.said), std::string::npos) << maker.Errors();
        // A refusal must not leave a file behind, not even an empty one.
        EXPECT_FALSE(fs::exists(folder.path() / "l.qpx"));
    }
    // Standard output when it is not a terminal.
    ChildProcess piped(BinDir() / "qpx-sample", {"--text", "PIPE"}, {}, testsupport::ErrorStream::Apart);
    // Without a file name the job itself goes to standard output, so errors are captured apart to
    // keep them out of the compared bytes.
    EXPECT_EQ(piped.Wait(), 0) << piped.Errors();
    EXPECT_EQ(piped.Output(), qpxsample::Job({qpxsample::TextLabel("PIPE")}));
}

// Long text is drawn smaller, never over the frame: the blank ring just
// inside the frame stays blank at the size chosen for it.
TEST(PrinterLauncherTest, LongTextIsDrawnSmallerInsideTheFrame) {
    // The frame width repeats kFrameDots, which is private to the drawing code; change both
    // together.
    constexpr std::uint32_t kWidth = 1200, kHeight = 240, kFrame = 6;
    // The space inside is 1186 by 226 dots. The width allows scale 8 for 24 letters (24 * 6 * 8 =
    // 1152) but only 7 for 25, and 197 letters just fit at scale 1 with 1182 dots.
    for (std::size_t length : {1u, 14u, 24u, 25u, 40u, 100u, 197u}) {
        const std::string text(length, 'W');
        SCOPED_TRACE(length);
        const std::uint32_t scale = qpxsample::FittingScale(text, kWidth, kHeight);
        ASSERT_GE(scale, 1u);
        const qpxsample::Page page = qpxsample::TextLabel(text, kWidth, kHeight, scale);
        // Looks at columns 6 and 1193, the first ones inside the frame on either side.
        for (std::uint32_t y = kFrame; y < kHeight - kFrame; ++y) {
            EXPECT_FALSE(qpxsample::DotAt(page, kFrame, y)) << y;
            EXPECT_FALSE(qpxsample::DotAt(page, kWidth - kFrame - 1, y)) << y;
        }
        // Something of the text is drawn at all.
        bool inked = false;
        // One row is enough, as every row of the W has dots and the text is centred. At scale 1 it
        // starts at row 116, so row 120 crosses the glyph's fifth row.
        for (std::uint32_t x = kFrame + 1; x < kWidth - kFrame - 1 && !inked; ++x)
            inked = qpxsample::DotAt(page, x, kHeight / 2);
        EXPECT_TRUE(inked);
    }
    // One letter more needs 198 * 6 = 1188 dots, 2 more than there are, so no scale fits.
    EXPECT_EQ(qpxsample::FittingScale(std::string(198, 'W'), kWidth, kHeight), 0u);
}

}  // namespace launcher_test
