// The job handler's driver library run by the device host, beside a real
// property hub, with and without the print engine: print data over TCP and
// through the driver's own device, job folders read back independently (the
// engine's reader: own base64, liblz4's raw block decoder, BMP decoding).
#include <gtest/gtest.h>

#include <set>

#include "framework/property_vocabulary.h"
#include "page_fixture.h"
#include "printengine/page_file.h"
#include "printer_test_support/printer_rig.h"

namespace driver_test {

using namespace testsupport;
using Rows = std::vector<std::vector<std::uint8_t>>;

std::string Esc(char letter, std::string operands = {}) { return std::string("\x1b") + letter + operands; }
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// The rows of the page's one layer, each cut to the stride.
Rows LayerRows(const printengine::PageFile& page) {
    Rows rows;
    if (page.layers.empty()) return rows;
    const auto& layer = page.layers[0];
    for (std::uint32_t y = 0; y < layer.height; ++y)
        rows.emplace_back(layer.dots.begin() + y * layer.stride, layer.dots.begin() + (y + 1) * layer.stride);
    return rows;
}

std::vector<std::uint8_t> Row(std::initializer_list<int> bytes, std::size_t stride) {
    std::vector<std::uint8_t> row(stride, 0);
    std::size_t i = 0;
    for (int b : bytes) row[i++] = static_cast<std::uint8_t>(b);
    return row;
}

// Sends the bytes on a new TCP connection; returns what came back (up to
// `answer` bytes) once the printer has closed or answered.
std::string SendOverTcp(std::uint16_t port, const std::string& bytes, std::size_t answer = 0) {
    auto client = LocalClient::Tcp(port);
    EXPECT_TRUE(client.connected());
    EXPECT_TRUE(client.Send(bytes));
    std::string got = answer ? client.Receive(answer) : std::string();
    client.HangUp();
    return got;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(DriverProgram, WithThePrintEngine) {
    PrinterRig rig(true, {"--page-width", "64", "--no-job-requests", "--media", "gap", "--set", "Substrate Width=4000"});
    ASSERT_TRUE(rig.ready()) << rig.Driver().Output();
    const std::uint16_t port = rig.TcpPort();
    ASSERT_NE(port, 0);

    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Rows> pages;
        std::size_t answer = 0;  // bytes answered on the connection
    };
    const std::size_t s = 8;  // stride of a 64-dot layer
    const Case cases[] = {
        {"offset, raw row, runs and a blank row",
         Esc('X', Bytes({1})) + Esc('G', Bytes({2, 0xAA, 0xBB})) + Esc('H', Bytes({2, 0x87, 0x07})) +
             Esc('Y', Bytes({1})) + Esc('E') + Esc('D'),
         {{Row({0, 0xAA, 0xBB}, s), Row({0, 0xFF}, s), Row({}, s)}}},
        {"thirteen bytes before the first command", std::string(13, 'x') + Esc('G', Bytes({1, 0x80})) + Esc('E') + Esc('D'),
         {{Row({0x80}, s)}}},
        {"two pages in the 16-bit forms",
         Esc('g', Bytes({3, 0, 1, 2, 3})) + Esc('E') + Esc('h', Bytes({1, 0, 0xBF})) + Esc('Z', Bytes({2, 0})) + Esc('E') +
             Esc('D'),
         {{Row({1, 2, 3}, s)}, {Row({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, s), Row({}, s), Row({}, s)}}},
        {"a query before the job on one connection", Esc('I') + Esc('G', Bytes({1, 0x0F})) + Esc('E') + Esc('D'),
         {{Row({0x0F}, s)}}, 207},
    };
    std::set<std::string> known;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string answer = SendOverTcp(port, c.bytes, c.answer);
        EXPECT_EQ(answer.size(), c.answer);
        const auto job = rig.WaitForNewJob(known);
        ASSERT_TRUE(job.has_value()) << rig.LogText();
        for (std::size_t p = 0; p < c.pages.size(); ++p) {
            std::string error;
            const auto page = printengine::ReadPageFile(*job / std::to_string(p), error);
            ASSERT_TRUE(page.has_value()) << error;
            EXPECT_EQ(page->pageWidth, 64u);
            EXPECT_EQ(page->endOfJob, p + 1 == c.pages.size());
            EXPECT_EQ(page->postPrintOperations, std::vector<std::string>{"Cut"});
            EXPECT_EQ(LayerRows(*page), c.pages[p]) << "page " << p;
        }
        EXPECT_FALSE(fs::exists(*job / std::to_string(c.pages.size())));
    }

    // The printer query answers from the engine's values, over TCP and
    // through an open of the driver's own device.
    const std::string block = SendOverTcp(port, Esc('I'), 207);
    ASSERT_EQ(block.size(), 207u);
    EXPECT_EQ(block.substr(48, 4), std::string("\xB0\x04\x00\x00", 4));  // 4000 thousandths
    EXPECT_EQ(block[29], 1);                                           // gap-sensed, not continuous
    LocalClient device(rig.DeviceSocket());
    ASSERT_TRUE(device.Send(Esc('I')));
    EXPECT_EQ(device.Receive(207), block);
    device.HangUp();

    std::ofstream(rig.Root() / "DriverUnloadSuccessful") << "an older and longer file";
    EXPECT_EQ(rig.StopDriver(), 0);
    EXPECT_EQ(Read(rig.Root() / "DriverUnloadSuccessful"), std::string("\x00\x01\x02\x03", 4));
}

// The hub drops the engine's properties when the engine goes; the driver
// finds the new engine's on its own, and jobs after the restart are
// converted with them, not with the stand-by width.
TEST(DriverProgram, JobsAfterAnEngineRestartGetTheNewEnginesPageWidth) {
    PrinterRig rig(true, {"--page-width", "64", "--no-job-requests"});
    ASSERT_TRUE(rig.ready()) << rig.Driver().Output();
    const std::uint16_t port = rig.TcpPort();
    const auto relinks = [&] {
        const std::string log = rig.LogText();
        std::size_t count = 0;
        for (auto at = log.find("\"Page Width in Dots\" again"); at != std::string::npos;
             at = log.find("\"Page Width in Dots\" again", at + 1))
            ++count;
        return count;
    };
    std::set<std::string> known;
    const struct {
        const char* name;
        std::vector<std::string> engineArgs;  // empty: the engine runs on
        std::uint32_t width;
    } cases[] = {
        {"the first engine", {}, 64},
        {"restarted with another width", {"--page-width", "96", "--no-job-requests"}, 96},
        {"restarted once more", {"--page-width", "128", "--no-job-requests"}, 128},
    };
    std::size_t restarts = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.engineArgs.empty()) {
            ASSERT_TRUE(rig.StartEngine(c.engineArgs));
            ++restarts;
            ASSERT_TRUE(WaitUntil([&] { return relinks() >= restarts; })) << rig.LogText();
        }
        SendOverTcp(port, Esc('H', Bytes({1, 0xFF})) + Esc('E') + Esc('D'));
        const auto job = rig.WaitForNewJob(known);
        ASSERT_TRUE(job.has_value()) << rig.LogText();
        std::string error;
        const auto page = printengine::ReadPageFile(*job / "0", error);
        ASSERT_TRUE(page.has_value()) << error;
        EXPECT_EQ(page->pageWidth, c.width);
        ASSERT_EQ(page->layers.size(), 1u);
        EXPECT_EQ(page->layers[0].width, c.width);
    }
}

TEST(DriverProgram, WithoutThePrintEngine) {
    PrinterRig rig(false);
    ASSERT_TRUE(rig.ready()) << rig.Driver().Output();
    const std::uint16_t port = rig.TcpPort();

    const std::string block = SendOverTcp(port, Esc('I'), 207);
    ASSERT_EQ(block.size(), 207u);
    EXPECT_EQ(block.substr(0, 9), std::string("\x00\xCF\x00" "5N\x19\x01\x00\x7F", 9));
    EXPECT_EQ(block.substr(48, 4), std::string(4, '\0'));
    EXPECT_EQ(block[29], 0);
    EXPECT_EQ(block.substr(167, 12), std::string("0.2.0.21\0\0\0\0", 12));

    // No page width from the engine: rows are as wide as the default head.
    std::set<std::string> known;
    SendOverTcp(port, Esc('H', Bytes({1, 0xFF})) + Esc('E') + Esc('D'));
    const auto job = rig.WaitForNewJob(known);
    ASSERT_TRUE(job.has_value());
    std::string error;
    const auto page = printengine::ReadPageFile(*job / "0", error);
    ASSERT_TRUE(page.has_value()) << error;
    ASSERT_EQ(page->layers.size(), 1u);
    EXPECT_EQ(page->layers[0].width, 1200u);
    EXPECT_EQ(page->pageWidth, 1200u);
    std::vector<std::uint8_t> row(152, 0);
    std::fill_n(row.begin(), 16, 0xFF);
    EXPECT_EQ(LayerRows(*page), Rows{row});
    EXPECT_TRUE(WaitUntil([&] { return rig.LogText().find("gave no page width") != std::string::npos; }));

    // A new "Path to Jobs" (set through the hub, the one trusted peer): the
    // job folders left in the new folder are removed, other entries stay,
    // and the next job goes there.
    const fs::path newRoot = rig.Root() / "NewJobs";
    const fs::path leftOver = newRoot / "{0F8FAD5B-D9CB-469F-A165-70867728950E}";
    fs::create_directories(leftOver);
    std::ofstream(leftOver / "TransferDone");
    std::ofstream(newRoot / "notes.txt") << "not a job";
    HubPeer settings(rig.HubSocket());
    ASSERT_TRUE(settings.Set(vocabulary::components::JobHandler.identifier,
                             FullIdentifier(vocabulary::properties::PathToJobs), "/NewJobs"));
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(leftOver); })) << rig.LogText();
    EXPECT_TRUE(fs::exists(newRoot / "notes.txt"));
    SendOverTcp(port, Esc('Y', Bytes({1})) + Esc('E') + Esc('D'));
    EXPECT_TRUE(WaitUntil([&] {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(newRoot, ec))
            if (fs::exists(entry.path() / "TransferDone")) return true;
        return false;
    }));

    EXPECT_EQ(rig.StopDriver(), 0);
    EXPECT_EQ(Read(rig.Root() / "DriverUnloadSuccessful"), std::string("\x00\x01\x02\x03", 4));
}

}  // namespace driver_test
