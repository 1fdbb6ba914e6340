// The whole printer as separate programs on real sockets, started by its
// launcher under a private device root: QPX print data sent to the TCP port
// ends as printed pages, with the spooler's numbering and status on the way.
#include <gtest/gtest.h>

#include <thread>

#include "framework/property_vocabulary.h"
#include "whole_printer_rig.h"

namespace whole_printer_test {

using namespace wholeprinter;
namespace jp = vocabulary::job_properties;
namespace ep = vocabulary::engine_properties;
using spooler_test::RawPeer;
using spooler_test::ReadFrameFile;

const std::string kSpooler = vocabulary::components::PrintSpooler.identifier;
const std::string kEngine = vocabulary::components::FirmwareDriver.identifier;

std::string PeriodLine(std::uint32_t ms) {
    return PropertyKeyText(*MakeUIntProperty(vocabulary::properties::PropertyPublishingPeriod, 0)) + "=" +
           std::to_string(ms) + "\n";
}

// Lowers "Property Publishing Period in ms" of every program of the printer
// through its override file (which applies to keys its settings file holds).
void LowerPublishingPeriods(const fs::path& root) {
    const std::pair<const char*, const char*> files[] = {
        {"JobwardenProperties.ini", "JobwardenOverrideProperties.ini"},
        {"JobHandlerProperties.ini", "JobHandlerPropertiesOverride.ini"},
        {"PrintEngineProperties.ini", "PrintEngineOverrideProperties.ini"},
    };
    fs::create_directories(root / "Store");
    for (const auto& [settings, override] : files) {
        ASSERT_TRUE(WriteSettingsFile(root / "Store" / settings, PeriodLine(500)));
        ASSERT_TRUE(WriteSettingsFile(root / "Store" / override, PeriodLine(250)));
    }
}

TEST(WholePrinterTest, AJobWaitsPendingUntilTheEngineAsksThenItsPageIsPrintedAndItsFolderGoes) {
    LaunchedPrinter printer({"--engine-arg", "--no-job-requests"});
    ASSERT_TRUE(printer.WaitUntilReady()) << printer.Launcher().Output();
    const qpxsample::Page page = qpxsample::TextLabel("JOB 1 OF 1");
    ASSERT_TRUE(SendOverTcp(printer.TcpPort(), qpxsample::Job({page})));

    // Numbered 1 in its MetaData.
    const fs::path jobs = printer.Root() / "JobStore";
    fs::path folder;
    ASSERT_TRUE(WaitUntil([&] {
        const auto found = Folders(jobs);
        if (found.size() != 1) return false;
        folder = found.front();
        const auto metaData = ReadFrameFile(folder / "MetaData");
        return metaData && metaData->value("InternalJobId", 0) == 1;
    })) << printer.Launcher().Output();
    EXPECT_EQ(ReadFrameFile(folder / "MetaData")->value("InternalJobName", ""), "Job 1");

    // Published as pending while the engine holds its request false.
    RawPeer peer(printer.Root() / "dev" / "PRN0");
    const std::string status = FullIdentifier("Job 1", jp::ExternalJobStatus.identifier);
    ASSERT_TRUE(peer.SubscribeWhenAnswered(kSpooler, status));
    ASSERT_TRUE(peer.WaitForValue(status, "Print Pending"));
    EXPECT_FALSE(fs::exists(printer.Root() / "Printed"));

    // The engine asks: the job is printing, its page is printed, its folder goes.
    ASSERT_TRUE(peer.Set(kEngine, FullIdentifier(ep::ReadyForNextJob), "True"));
    EXPECT_TRUE(peer.WaitForValue(status, "Printing"));
    const fs::path picture = printer.Root() / "Printed" / folder.filename() / "0.png";
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(picture); })) << printer.Launcher().Output();
    const auto printed = ReadPng(picture);
    ASSERT_TRUE(printed);
    std::string why;
    EXPECT_TRUE(ShowsPage(*printed, page, why)) << why;
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(folder); }));

    const auto programs = printer.Programs();
    EXPECT_EQ(programs.size(), 4u);
    EXPECT_EQ(printer.Stop(SIGINT), 0) << printer.Launcher().Output();
    for (const auto& [name, pid] : programs) EXPECT_TRUE(ProcessGone(pid)) << name;
    EXPECT_EQ(HalfWrittenFiles(printer.Root()), std::vector<std::string>{});
}

// Many jobs at once over several connections: every job is printed exactly
// once, the numbers run from 1 to 100 without gap or repeat, and no job
// folder is left behind.
TEST(WholePrinterTest, AHundredJobsOverSeveralConnectionsArePrintedOnceEachNumberedOneToAHundred) {
    constexpr int kConnections = 4;
    constexpr int kJobsPerConnection = 25;
    constexpr int kJobs = kConnections * kJobsPerConnection;
    LaunchedPrinter printer({"--engine-arg", "--keep-metadata"}, LowerPublishingPeriods);
    ASSERT_TRUE(printer.WaitUntilReady()) << printer.Launcher().Output();
    // The override files were taken into the settings files.
    EXPECT_FALSE(fs::exists(printer.Root() / "Store" / "JobwardenOverrideProperties.ini"));
    EXPECT_FALSE(fs::exists(printer.Root() / "Store" / "PrintEngineOverrideProperties.ini"));

    std::vector<qpxsample::Page> pages;
    for (int i = 0; i < kJobs; ++i) pages.push_back(qpxsample::TextLabel("JOB " + std::to_string(i), 1200, 60, 4));
    std::vector<std::thread> senders;
    std::atomic<int> sent{0};
    for (int c = 0; c < kConnections; ++c)
        senders.emplace_back([&, c] {
            std::string stream;
            for (int j = 0; j < kJobsPerConnection; ++j) stream += qpxsample::Job({pages[c * kJobsPerConnection + j]});
            if (SendOverTcp(printer.TcpPort(), stream)) ++sent;
        });
    for (auto& sender : senders) sender.join();
    ASSERT_EQ(sent.load(), kConnections);

    const fs::path printedRoot = printer.Root() / "Printed";
    const fs::path jobs = printer.Root() / "JobStore";
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto printed = Folders(printedRoot);
            if (printed.size() < kJobs || !Folders(jobs).empty()) return false;
            for (const auto& folder : printed)
                if (!fs::exists(folder / "0.png") || !fs::exists(folder / "MetaData")) return false;
            return true;
        },
        std::chrono::minutes(10)))
        << Folders(printedRoot).size() << " printed, " << Folders(jobs).size() << " job folders left\n"
        << printer.Launcher().Output();

    const auto printed = Folders(printedRoot);
    EXPECT_EQ(printed.size(), std::size_t(kJobs));
    std::set<int> numbers;
    std::multiset<int> pagesSeen;  // which of the sent pages each picture shows
    for (const auto& folder : printed) {
        const auto metaData = ReadFrameFile(folder / "MetaData");
        ASSERT_TRUE(metaData) << folder;
        const int number = metaData->value("InternalJobId", 0);
        numbers.insert(number);
        EXPECT_EQ(metaData->value("InternalJobName", ""), "Job " + std::to_string(number));
        const auto picture = ReadPng(folder / "0.png");
        ASSERT_TRUE(picture) << folder;
        EXPECT_FALSE(fs::exists(folder / "1.png")) << folder;
        std::string why;
        for (int i = 0; i < kJobs; ++i)
            if (ShowsPage(*picture, pages[i], why)) pagesSeen.insert(i);
    }
    EXPECT_EQ(numbers.size(), std::size_t(kJobs));
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), kJobs);
    EXPECT_EQ(pagesSeen.size(), std::size_t(kJobs));
    EXPECT_EQ(std::set<int>(pagesSeen.begin(), pagesSeen.end()).size(), std::size_t(kJobs));

    EXPECT_EQ(printer.Stop(SIGTERM), 0) << printer.Launcher().Output();
    EXPECT_EQ(HalfWrittenFiles(printer.Root()), std::vector<std::string>{});
}

// Print data the printer cannot use is named on the console: a job cut off
// inside its data with the byte where it ended (also in the job handler's
// log, after its own text), and data that is no job with its first bytes.
TEST(WholePrinterTest, AJobCutOffAndDataThatIsNoJobAreNamedOnTheConsole) {
    LaunchedPrinter printer;
    ASSERT_TRUE(printer.WaitUntilReady()) << printer.Launcher().Output();
    const std::string job = qpxsample::Job({qpxsample::TextLabel("CUT")});
    // ESC M 1 0, then the first row's ESC g and its length: cut inside the row.
    ASSERT_TRUE(SendOverTcp(printer.TcpPort(), job.substr(0, 100)));
    const std::string reason = "the data ended inside the command ESC g that began at byte 4, after 100 bytes";
    EXPECT_TRUE(printer.Launcher().WaitForOutput("not converted whole: " + reason)) << printer.Launcher().Output();
    EXPECT_TRUE(printer.Launcher().WaitForOutput("print-engine: Job 1: printed 0 pages to " +
                                                 (printer.Root() / "Printed").string()));
    EXPECT_TRUE(WaitUntil([&] {
        return spooler_test::ReadFile(printer.Root() / "Store" / "JobHandlerLogFileName.txt")
                   .find(",QPX Converter encountered errors in a job: " + reason + "\r\n") != std::string::npos;
    }));

    ASSERT_TRUE(SendOverTcp(printer.TcpPort(), "GARBAGE, NOT A JOB"));
    EXPECT_TRUE(printer.Launcher().WaitForOutput(
        "data that is no print job the printer knows was passed over (it began with 0x47 0x41 0x52 0x42"))
        << printer.Launcher().Output();
    EXPECT_EQ(printer.Stop(SIGINT), 0) << printer.Launcher().Output();
}

}  // namespace whole_printer_test
