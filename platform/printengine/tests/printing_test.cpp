// The whole print side without the spooler: hub, print engine and the device
// host with the job handler as separate programs. A QPX job sent to the TCP
// port comes out as PNG pictures of the engine; the test plays the spooler's
// part and hands the job folder to the engine, and the job handler removes
// the folder once the engine names it.
#include <gtest/gtest.h>

#include <set>

#include "framework/property_vocabulary.h"
#include "hostlayer/printer_state.h"
#include "page_fixture.h"
#include "printer_test_support/printer_rig.h"

namespace printing_test {

using namespace testsupport;
using namespace pagefixture;
namespace ep = vocabulary::engine_properties;

const std::string kEngine = vocabulary::components::FirmwareDriver.identifier;

std::string Esc(char letter, std::string operands = {}) { return std::string("\x1b") + letter + operands; }
std::string RawRow(const std::vector<std::uint8_t>& row) {
    return Esc('G', std::string(1, static_cast<char>(row.size())) + std::string(row.begin(), row.end()));
}

// The spooler's part before a job: connected to the hub, it waits until the
// engine says it is ready for the next job.
::testing::AssertionResult EngineReady(HubPeer& spooler) {
    const std::string ready = FullIdentifier(ep::ReadyForNextJob);
    if (!spooler.connected()) return ::testing::AssertionFailure() << "no hub link";
    if (!spooler.SubscribeWhenAnswered(kEngine, ready)) return ::testing::AssertionFailure() << "no subscription";
    if (!spooler.WaitForValue(ready, "True")) return ::testing::AssertionFailure() << "the engine is not ready";
    return ::testing::AssertionSuccess();
}

// The spooler's part for a job with one page: the engine is told to print
// the job folder, and its page must show the rows.
::testing::AssertionResult FirstPageShows(PrinterRig& rig, HubPeer& spooler, const fs::path& folder,
                                          const std::vector<std::vector<std::uint8_t>>& rows) {
    const std::string toPrint = FullIdentifier(ep::JobFolderToPrint);
    const std::string name = folder.filename().string();
    if (!spooler.Set(kEngine, toPrint, "NO PAGE") || !spooler.Set(kEngine, toPrint, "/JobStore/" + name + "/"))
        return ::testing::AssertionFailure() << "the engine was not told the folder";
    const fs::path printed = rig.Root() / "Printed" / name / "0.png";
    if (!WaitUntil([&] { return fs::exists(printed); }))
        return ::testing::AssertionFailure() << "no page printed: " << rig.Engine()->Output();
    const auto page = ReadPng(printed);
    if (!page) return ::testing::AssertionFailure() << "the page cannot be read";
    if (!ShowsRows(*page, 32, rows)) return ::testing::AssertionFailure() << rows.size() << " rows sent, others shown";
    return ::testing::AssertionSuccess();
}

TEST(Printing, AQpxJobBecomesPicturesAndItsFolderGoesAfterwards) {
    PrinterRig rig(true, {"--page-width", "32"});
    ASSERT_TRUE(rig.ready()) << rig.Driver().Output();
    HubPeer spooler(rig.HubSocket());
    ASSERT_TRUE(spooler.connected());
    const std::string ready = FullIdentifier(ep::ReadyForNextJob);
    const std::string toPrint = FullIdentifier(ep::JobFolderToPrint);
    const std::string toRemove = FullIdentifier(ep::JobFolderToRemove);
    ASSERT_TRUE(spooler.Subscribe(kEngine, ready));
    ASSERT_TRUE(spooler.Subscribe(kEngine, toRemove));
    ASSERT_TRUE(spooler.WaitForValue(ready, "True"));

    const std::vector<std::vector<std::uint8_t>> first = {{0xFF, 0x00, 0x81, 0x3C}, {0x01, 0x02, 0x04, 0x08}};
    const std::vector<std::vector<std::uint8_t>> second = {{0xAA, 0x55, 0xAA, 0x55}};
    std::string qpx = Esc('M', std::string{1, 0});  // a cut after every page
    for (const auto& row : first) qpx += RawRow(row);
    qpx += Esc('E');
    for (const auto& row : second) qpx += RawRow(row);
    qpx += Esc('E') + Esc('D');
    auto client = LocalClient::Tcp(rig.TcpPort());
    ASSERT_TRUE(client.Send(qpx));
    client.HangUp();

    std::set<std::string> known;
    const auto job = rig.WaitForNewJob(known);
    ASSERT_TRUE(job.has_value()) << rig.LogText();
    const std::string name = job->filename().string();
    const std::string path = "/JobStore/" + name + "/";  // as the spooler names it
    ASSERT_TRUE(spooler.Set(kEngine, toPrint, "NO PAGE"));
    ASSERT_TRUE(spooler.Set(kEngine, toPrint, path));

    const fs::path printed = rig.Root() / "Printed" / name;
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(printed / "1.png"); })) << rig.Engine()->Output();
    const auto page0 = ReadPng(printed / "0.png");
    const auto page1 = ReadPng(printed / "1.png");
    ASSERT_TRUE(page0 && page1);
    EXPECT_TRUE(ShowsRows(*page0, 32, first));
    EXPECT_TRUE(ShowsRows(*page1, 32, second));
    // The printer's lifetime counters: every printed row and cut of a host's
    // job, counted as each page is printed.
    EXPECT_TRUE(WaitUntil([&] {
        const auto state = hostlayer::LoadPrinterState(rig.Root() / "printer.ini");
        return state.lifetimeDots == 3 && state.lifetimeCuts == 2;
    })) << rig.Engine()->Output();

    // The engine names the folder, the job handler deletes it and empties
    // the text; the engine then asks for the next job.
    EXPECT_TRUE(spooler.WaitForValue(toRemove, path));
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(*job); })) << rig.LogText();
    EXPECT_TRUE(WaitUntil([&] {
        const auto values = spooler.Values(toRemove);
        return !values.empty() && values.back().empty();
    }));
    EXPECT_TRUE(WaitUntil([&] {
        const auto values = spooler.Values(ready);
        return values.size() >= 3 && values.back() == "True";
    }));
    EXPECT_EQ(rig.StopDriver(), 0);
}

TEST(Printing, IdleConnectionsKeepNoJobOutAndAreClosedAfterTheIdleTimeOut) {
    struct Case {
        const char* name;
        int idle;              // connections opened that never send anything
        const char* cap;       // connections served at once
        bool jobWaitsForIdle;  // the cap is full of idle ones: the job comes in once one is closed
    } cases[] = {{"many idle connections under the cap", 40, "64", false},
                 {"idle connections filling the cap", 4, "4", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterRig rig(true, {"--page-width", "32"},
                       {{"PRINTER_TCP_IDLE_SECONDS", "2"}, {"PRINTER_TCP_CONNECTIONS", c.cap}});
        ASSERT_TRUE(rig.ready()) << rig.Driver().Output();
        HubPeer spooler(rig.HubSocket());
        ASSERT_TRUE(EngineReady(spooler));

        std::vector<LocalClient> idle;
        for (int i = 0; i < c.idle; ++i) {
            idle.push_back(LocalClient::Tcp(rig.TcpPort()));
            ASSERT_TRUE(idle.back().connected());
        }
        const std::vector<std::vector<std::uint8_t>> rows = {{0xC3, 0x3C, 0x00, 0xFF}};
        auto job = LocalClient::Tcp(rig.TcpPort());
        ASSERT_TRUE(job.Send(RawRow(rows[0]) + Esc('E') + Esc('D')));
        job.StopSending();

        std::set<std::string> known;
        const auto folder = rig.WaitForNewJob(known);
        ASSERT_TRUE(folder.has_value()) << rig.LogText();
        if (c.jobWaitsForIdle) {
            int closed = 0;
            for (auto& client : idle) closed += client.WaitForHangUp(std::chrono::milliseconds(0)) ? 1 : 0;
            EXPECT_GE(closed, 1) << "the job came in before an idle connection made room";
        }
        EXPECT_TRUE(FirstPageShows(rig, spooler, *folder, rows));

        // Every idle connection is closed by the printer.
        for (auto& client : idle) EXPECT_TRUE(client.WaitForHangUp());
        EXPECT_EQ(rig.StopDriver(), 0);
    }
}

// Hosts that send a byte and then wait, as many as fill the connection cap,
// hold no job up for the idle time-out (300 s): within seconds one of them
// gives way and a job comes in. A job still arriving, a row at a time on the
// oldest connection, is not the one cut off: it prints whole.
TEST(Printing, HostsThatStallAtTheCapGiveWayToAJobWhileAJobStillArrivingKeepsItsPlace) {
    constexpr int kCap = 4;
    PrinterRig rig(true, {"--page-width", "32"}, {{"PRINTER_TCP_CONNECTIONS", std::to_string(kCap)}});
    ASSERT_TRUE(rig.ready()) << rig.Driver().Output();
    HubPeer spooler(rig.HubSocket());
    ASSERT_TRUE(EngineReady(spooler));
    const std::uint16_t port = rig.TcpPort();

    const std::vector<std::uint8_t> firstRow{0xFF, 0x00, 0xFF, 0x00};
    const std::vector<std::uint8_t> laterRow{0x18, 0x3C, 0x7E, 0xFF};
    auto oldest = LocalClient::Tcp(port);
    ASSERT_TRUE(oldest.Send(RawRow(firstRow)));
    TricklingClient arriving(std::move(oldest), RawRow(laterRow), std::chrono::milliseconds(150));
    std::vector<LocalClient> stalled;
    while (stalled.size() + 1 < kCap) {
        stalled.push_back(LocalClient::Tcp(port));
        ASSERT_TRUE(stalled.back().Send("\x1b"));
    }

    auto job = LocalClient::Tcp(port);
    ASSERT_TRUE(job.Send(RawRow({0xC3, 0x3C, 0x00, 0xFF}) + Esc('E') + Esc('D')));
    job.StopSending();
    std::set<std::string> known;
    ASSERT_TRUE(rig.WaitForNewJob(known).has_value()) << rig.LogText();
    int gaveWay = 0;
    for (auto& client : stalled) gaveWay += client.WaitForHangUp(std::chrono::milliseconds(0)) ? 1 : 0;
    EXPECT_GE(gaveWay, 1);

    ASSERT_TRUE(arriving.Finish(Esc('E') + Esc('D'))) << "the job still arriving was cut off";
    const auto folder = rig.WaitForNewJob(known);
    ASSERT_TRUE(folder.has_value()) << rig.LogText();
    std::vector<std::vector<std::uint8_t>> rows{firstRow};
    rows.insert(rows.end(), arriving.Pieces(), laterRow);
    EXPECT_TRUE(FirstPageShows(rig, spooler, *folder, rows));
    EXPECT_EQ(rig.StopDriver(), 0);
}

}  // namespace printing_test
