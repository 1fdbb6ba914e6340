// The whole printer under its launcher while programs of it are killed: a
// spooler or print engine killed in a stream of jobs is started again and
// no job the hosts sent whole is lost or printed as another; a device host
// or hub killed takes the whole printer down and up again, which then takes
// new jobs; Ctrl-C in the middle of a long job stops the printer promptly.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "whole_printer_rig.h"

namespace supervision_test {

using namespace wholeprinter;

constexpr int kSenders = 4;
constexpr int kJobsPerSender = 10;
constexpr int kJobs = kSenders * kJobsPerSender;

// Two pages per job, each carrying the job's number in its dots, so that a
// printed page tells which job it belongs to.
std::vector<qpxsample::Page> JobPages(int job) {
    const auto n = static_cast<std::uint8_t>(job);
    return {qpxsample::Page{{{n, 0x0F, 0xF0, n}, {0xFF, n, n, 0x00}}},
            qpxsample::Page{{{0xAA, n, static_cast<std::uint8_t>(~n), 0x55}}}};
}

// The job a printed page 0 shows; 0 for none.
int JobShownBy(const PrintedPage& page) {
    std::string why;
    for (int job = 1; job <= kJobs; ++job)
        if (ShowsPage(page, JobPages(job)[0], why)) return job;
    return 0;
}

std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(PrinterSupervisionTest, ASpoolerAndThenAnEngineKilledInAStreamOfJobsLoseNoJobAndPrintNoneAsAnother) {
    LaunchedPrinter printer({"--engine-arg", "--page-width", "--engine-arg", "32"});
    ASSERT_TRUE(printer.WaitUntilReady()) << printer.Launcher().Output();
    const fs::path printedRoot = printer.Root() / "Printed";
    const fs::path jobStore = printer.Root() / "JobStore";
    auto printedCount = [&] { return Folders(printedRoot).size(); };

    // Each sender sends its jobs one connection each, one after another.
    std::atomic<int> sent{0};
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s)
        senders.emplace_back([&, s] {
            for (int j = 1; j <= kJobsPerSender; ++j)
                if (SendOverTcp(printer.TcpPort(), qpxsample::Job(JobPages(s * kJobsPerSender + j)))) ++sent;
        });

    // The spooler is killed once jobs are printing, the engine later.
    ASSERT_TRUE(WaitUntil([&] { return printedCount() >= 3; })) << printer.Launcher().Output();
    ASSERT_EQ(::kill(printer.Programs().at("Jobwarden"), SIGKILL), 0);
    ASSERT_NE(NthStart(printer.Launcher(), "Jobwarden", 2), 0) << printer.Launcher().Output();
    const std::size_t printedBefore = printedCount();
    ASSERT_TRUE(WaitUntil([&] { return printedCount() >= printedBefore + 3; })) << printer.Launcher().Output();
    ASSERT_EQ(::kill(printer.Programs().at("print-engine"), SIGKILL), 0);
    ASSERT_NE(NthStart(printer.Launcher(), "print-engine", 2), 0) << printer.Launcher().Output();

    for (auto& sender : senders) sender.join();
    ASSERT_EQ(sent.load(), kJobs);
    ASSERT_TRUE(WaitUntil([&] { return printedCount() >= std::size_t(kJobs) && Folders(jobStore).empty(); },
                          std::chrono::minutes(5)))
        << printedCount() << " printed, " << Folders(jobStore).size() << " job folders left\n"
        << printer.Launcher().Output();

    // Every job printed once, each folder as one job, both its pages.
    std::multiset<int> jobsPrinted;
    for (const auto& folder : Folders(printedRoot)) {
        SCOPED_TRACE(folder.string());
        const auto first = ReadPng(folder / "0.png");
        const auto second = ReadPng(folder / "1.png");
        ASSERT_TRUE(first && second);
        const int job = JobShownBy(*first);
        std::string why;
        EXPECT_TRUE(ShowsPage(*second, JobPages(job)[1], why)) << "job " << job << ": " << why;
        jobsPrinted.insert(job);
    }
    EXPECT_EQ(jobsPrinted.size(), std::size_t(kJobs));
    EXPECT_EQ(std::set<int>(jobsPrinted.begin(), jobsPrinted.end()).size(), std::size_t(kJobs));
    EXPECT_EQ(jobsPrinted.count(0), 0u);
    // At most the pages of the job the engine was cut off in came out twice.
    const std::string output = printer.Launcher().Output();
    EXPECT_LE(CountOf(output, "print-engine: printed " + printedRoot.string()), std::size_t(2 * kJobs + 2));

    EXPECT_FALSE(printer.Launcher().Wait(std::chrono::milliseconds(0)).has_value());
    EXPECT_EQ(printer.Stop(SIGTERM), 0) << printer.Launcher().Output();
    EXPECT_EQ(HalfWrittenFiles(printer.Root()), std::vector<std::string>{});
}

TEST(PrinterSupervisionTest, ADeviceHostOrHubKilledRestartsTheWholePrinterWhichTakesNewJobs) {
    for (const std::string killed : {"device-host", "property-hub"}) {
        SCOPED_TRACE(killed);
        LaunchedPrinter printer;
        ASSERT_TRUE(printer.WaitUntilReady()) << printer.Launcher().Output();
        const auto before = printer.Programs();
        ASSERT_EQ(::kill(before.at(killed), SIGKILL), 0);
        EXPECT_TRUE(printer.Launcher().WaitForOutput(killed + " ended by itself (exit code 137); restarting the "
                                                              "whole printer"));
        // Every program started again, in order, and the spooler watches
        // the jobs again.
        for (const std::string name : {"property-hub", "print-engine", "device-host", "Jobwarden"})
            ASSERT_NE(NthStart(printer.Launcher(), name, 2), 0) << name << "\n" << printer.Launcher().Output();
        ASSERT_TRUE(WaitUntil([&] {
            return CountOf(printer.Launcher().Output(), "Jobwarden: watching jobs in") == 2 && printer.TcpPort() != 0;
        })) << printer.Launcher().Output();
        for (const auto& [name, pid] : before) EXPECT_TRUE(ProcessGone(pid)) << name;

        const qpxsample::Page page = qpxsample::TextLabel("AFTER", 1200, 60, 4);
        ASSERT_TRUE(SendOverTcp(printer.TcpPort(), qpxsample::Job({page})));
        const fs::path picture = FirstPrintedPage(printer.Root());
        ASSERT_FALSE(picture.empty()) << printer.Launcher().Output();
        const auto printed = ReadPng(picture);
        ASSERT_TRUE(printed);
        std::string why;
        EXPECT_TRUE(ShowsPage(*printed, page, why)) << why;
        EXPECT_EQ(printer.Stop(SIGINT), 0) << printer.Launcher().Output();
    }
}

TEST(PrinterSupervisionTest, CtrlCInTheMiddleOfALongJobStopsThePrinterPromptlyAndLeavesNothingHalfWritten) {
    LaunchedPrinter printer({"--engine-arg", "--page-width", "--engine-arg", "32"});
    ASSERT_TRUE(printer.WaitUntilReady()) << printer.Launcher().Output();
    std::vector<qpxsample::Page> pages;
    for (int p = 0; p < 1000; ++p) pages.push_back(JobPages(p % kJobs + 1)[0]);
    std::thread sender([&] { SendOverTcp(printer.TcpPort(), qpxsample::Job(pages)); });
    ASSERT_TRUE(printer.Launcher().WaitForOutput("print-engine: printed ")) << printer.Launcher().Output();
    const auto programs = printer.Programs();
    // A bound, not a measurement: a stop that hangs fails here.
    EXPECT_EQ(printer.Stop(SIGINT, std::chrono::seconds(30)), 0) << printer.Launcher().Output();
    sender.join();
    for (const auto& [name, pid] : programs) EXPECT_TRUE(ProcessGone(pid)) << name;
    EXPECT_EQ(printer.Launcher().Output().find("did not stop"), std::string::npos) << printer.Launcher().Output();
    EXPECT_EQ(HalfWrittenFiles(printer.Root()), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(printer.Root() / "run" / "tcp-port"));
}

}  // namespace supervision_test
