// The whole print side without the spooler: hub, print engine and the device
// host with the job handler as separate programs. A QPX job sent to the TCP
// port comes out as PNG pictures of the engine; the test plays the spooler's
// part and hands the job folder to the engine, and the job handler removes
// the folder once the engine names it.
#include <gtest/gtest.h>

#include <set>

#include "framework/property_vocabulary.h"
#include "page_fixture.h"
#include "printer_rig.h"

namespace {

using namespace testsupport;
using namespace pagefixture;
namespace ep = vocabulary::engine_properties;

const std::string kEngine = vocabulary::components::FirmwareDriver.identifier;

std::string Esc(char letter, std::string operands = {}) { return std::string("\x1b") + letter + operands; }
std::string RawRow(const std::vector<std::uint8_t>& row) {
    return Esc('G', std::string(1, static_cast<char>(row.size())) + std::string(row.begin(), row.end()));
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
    std::string qpx;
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

}  // namespace
