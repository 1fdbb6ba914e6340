// The launcher itself: one launcher per device root, and a printer that
// loses one of its programs stops as a whole.
#include <gtest/gtest.h>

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

TEST(PrinterLauncherTest, AProgramThatEndsByItselfStopsThePrinter) {
    LaunchedPrinter printer;
    ASSERT_TRUE(printer.WaitUntilReady()) << printer.Launcher().Output();
    const auto programs = printer.Programs();
    ASSERT_EQ(::kill(programs.at("print-engine"), SIGKILL), 0);
    EXPECT_EQ(printer.Launcher().Wait(), 1);
    EXPECT_TRUE(printer.Launcher().WaitForOutput("print-engine ended by itself"));
    for (const auto& [name, pid] : programs) EXPECT_TRUE(ProcessGone(pid)) << name;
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

}  // namespace
