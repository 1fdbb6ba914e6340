// The printer object on the live link, against the whole printer run by its
// launcher: connecting and supply changes and engine faults raised on the engine arrive as
// their event numbers, the parameter block is the job handler's, raster
// lines come out of the engine as a printed picture dot for dot, and a
// cancelled job is dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/clock.h"
#include "framework/property_vocabulary.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/live_printer_link.h"
#include "hostlayer/printer_events.h"
#include "platform/device_root.h"
#include "testsupport/files.h"
#include "testsupport/launched_printer.h"
#include "testsupport/property_peer.h"
#include "testsupport/socket_client.h"
#include "testsupport/waiting.h"
#include "ui_test_support/png_dots.h"

namespace live_printer_link_test {

using namespace testsupport;
namespace ep = vocabulary::engine_properties;
const std::string kEngine = vocabulary::components::FirmwareDriver.identifier;

class LivePrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(printer_.WaitUntilReady()) << printer_.Launcher().Output();
        platform::SetDeviceRoot(printer_.Root());
        hostlayer::SetWindowPosterForTesting([this](HWND, UINT message, WPARAM wParam, LPARAM) {
            std::lock_guard hold(lock_);
            if (message == 0x8800) events_.push_back(static_cast<int>(wParam));
            return TRUE;
        });
        link_ = std::make_shared<hostlayer::LivePrinterLink>();
        printer_object_ = CEPrinter::Create(link_);
        printer_object_->SetMessagingWindow(reinterpret_cast<HWND>(1));
        ASSERT_TRUE(WaitUntil([&] { return link_->Connected(); })) << printer_.Launcher().Output();
        // Connecting tells the supply as changed, so a program started
        // before the printer answered reads it.
        ASSERT_TRUE(WaitForEvent(9));
        std::lock_guard hold(lock_);
        events_.clear();
    }
    void TearDown() override {
        CEPrinter::Destroy();
        hostlayer::SetWindowPosterForTesting(nullptr);
        platform::SetDeviceRoot({});
    }
    std::vector<int> Events() {
        std::lock_guard hold(lock_);
        return events_;
    }
    bool WaitForEvent(int event) {
        return WaitUntil([&] {
            const auto events = Events();
            return std::find(events.begin(), events.end(), event) != events.end();
        });
    }

    LaunchedPrinter printer_;
    std::shared_ptr<hostlayer::LivePrinterLink> link_;
    CEPrinter* printer_object_ = nullptr;
    std::mutex lock_;
    std::vector<int> events_;
};

TEST_F(LivePrinterTest, SupplyChangesAndEngineFaultsArriveAsTheirEventNumbers) {
    PropertyPeer peer(printer_.Root() / "dev" / "PRN0");
    ASSERT_TRUE(peer.connected());
    const struct {
        const VocabularyProperty& property;
        std::string value;
        int event;
    } steps[] = {
        {ep::SubstratePartNumber, "Y-2000-7", 9},
        {ep::PrinterErrorNumber, "55", 55},
        {ep::RibbonYNumber, "1234", 9},
        {ep::PrinterErrorNumber, "80", 80},
        {ep::PrinterErrorNumber, "0", 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.property.name) + "=" + step.value);
        const std::size_t before = Events().size();
        ASSERT_TRUE(peer.Set(kEngine, FullIdentifier(step.property), step.value));
        ASSERT_TRUE(WaitUntil([&] { return Events().size() > before; }));
        EXPECT_EQ(Events().back(), step.event);
        if (step.property.identifier == std::string(ep::PrinterErrorNumber.identifier)) {
            EXPECT_EQ(printer_object_->IsAnyFWError(), step.event != 0);
        }
    }
    EXPECT_EQ(Events().size(), std::size(steps));
}

TEST_F(LivePrinterTest, TheParameterBlockIsTheJobHandlersAnswerToThePrinterQuery) {
    BYTE block[255] = {};
    ASSERT_EQ(printer_object_->GetQPXData(block), 207);
    // The same query sent straight to the job handler's device.
    LocalClient direct(printer_.Root() / "dev" / "PRN1");
    ASSERT_TRUE(direct.Send("\x1bI"));
    const std::string answer = direct.Receive(207);
    ASSERT_EQ(answer.size(), 207u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block), 207), answer);
}

TEST_F(LivePrinterTest, RasterLinesComeOutOfTheEngineDotForDot) {
    const int width = printer_object_->GetRasterWidth();
    ASSERT_EQ(width, 1200);  // the engine's head
    const std::size_t bytes = static_cast<std::size_t>(width) / 8;
    // A frame, a diagonal and a checkerboard band: every byte value and
    // both ends of the head are covered.
    pngdots::Lines lines(96, std::vector<std::uint8_t>(bytes, 0));
    for (std::size_t y = 0; y < lines.size(); ++y) {
        lines[y][0] |= 0x80;
        lines[y][bytes - 1] |= 0x01;
        lines[y][(y * 3) % bytes] |= static_cast<std::uint8_t>(0x80 >> (y % 8));
        if (y >= 40 && y < 56)
            for (std::size_t x = 20; x < 60; ++x) lines[y][x] = static_cast<std::uint8_t>((y / 2) % 2 ? 0xCC : 0x33);
        lines[y][100] = static_cast<std::uint8_t>(y);
    }
    lines.front().assign(bytes, 0xFF);
    lines.back().assign(bytes, 0xFF);

    ASSERT_TRUE(printer_object_->SetPrintSpeed(3000));
    ASSERT_TRUE(printer_object_->StartDoc());
    ASSERT_TRUE(printer_object_->StartPage());
    for (const auto& line : lines) ASSERT_TRUE(printer_object_->PrintRasterLine(line.data(), false));
    ASSERT_TRUE(printer_object_->EndPage());
    ASSERT_TRUE(WaitUntil([&] { return printer_object_->CheckForDone() == TRUE; })) << printer_.Launcher().Output();
    ASSERT_TRUE(printer_object_->EndDoc());

    std::vector<fs::path> pictures;
    for (const auto& entry : fs::recursive_directory_iterator(printer_.Root() / "Printed"))
        if (entry.path().extension() == ".png") pictures.push_back(entry.path());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pngdots::Width(pictures[0]), 1200u);
    const auto printed = pngdots::ReadLines(pictures[0], bytes);
    ASSERT_TRUE(printed);
    ASSERT_EQ(printed->size(), lines.size());
    for (std::size_t y = 0; y < lines.size(); ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ((*printed)[y], lines[y]);
    }
}

TEST_F(LivePrinterTest, AHostJobTheEngineHoldsCanBeCancelledFromThePrinterObject) {
    // The spooler queues the jobs: the printer has a print queue whatever
    // the state file says.
    hostlayer::PrinterState state = hostlayer::LoadPrinterState();
    state.printQueue = 0;
    ASSERT_TRUE(hostlayer::SavePrinterState(state));
    EXPECT_TRUE(printer_object_->PrinterHasPrintQueue());
    EXPECT_FALSE(printer_object_->EnableCancelCurrentPrintJob());

    // A host's job whose data has not ended: the engine prints its first
    // page and holds the job for more.
    LocalClient host = LocalClient::Tcp(printer_.TcpPort());
    ASSERT_TRUE(host.connected());
    std::string page{'\x1b', 'M', 1, 0};
    for (int row = 0; row < 8; ++row) page += std::string{'\x1b', 'g', 2, 0, '\xF0', '\x0F'};
    page += "\x1b" "E";
    ASSERT_TRUE(host.Send(page));
    ASSERT_TRUE(WaitUntil([&] { return printer_object_->EnableCancelCurrentPrintJob() == TRUE; }))
        << printer_.Launcher().Output();
    // Each change of the jobs the engine holds is told, so that what offers
    // to cancel the job looks again: the job handed over, then done.
    const auto jobChangesTold = [&] {
        const auto events = Events();
        return std::count(events.begin(), events.end(), hostlayer::kEventJobsChanged);
    };
    EXPECT_TRUE(WaitUntil([&] { return jobChangesTold() == 1; }));

    EXPECT_TRUE(printer_object_->CancelCurrentPrintJob());
    EXPECT_TRUE(WaitUntil([&] { return printer_object_->EnableCancelCurrentPrintJob() == FALSE; }))
        << printer_.Launcher().Output();
    EXPECT_TRUE(WaitUntil([&] { return jobChangesTold() == 2; }));
    EXPECT_NE(printer_.Launcher().Output().find("print-engine: dropped"), std::string::npos);
}

// A job the person stops while the program still sends it (Cancel or
// Escape in the printing status popup, Stop in the print test) is logged by
// the job handler once, as stopped, and not as a job whose data was cut off;
// what the program sends after the stop is refused, so the rest of the job
// never goes out as a job of its own: print data and raster lines alike.
TEST_F(LivePrinterTest, AJobStoppedWhileItIsSentIsLoggedOnceAsStopped) {
    const fs::path log = printer_.Root() / "Store" / "JobHandlerLogFileName.txt";
    std::string data{'\x1b', 'M', 1, 0};
    for (int row = 0; row < 40; ++row) data += std::string{'\x1b', 'g', 2, 0, '\xF0', '\x0F'};
    data += "\x1b" "E";
    const std::vector<BYTE> line(std::size_t(printer_object_->GetRasterWidth() / 8), 0xF0);
    const struct {
        const char* name;
        std::function<bool()> send;  // a part of the job
    } ways[] = {
        {"print data", [&] { return printer_object_->SendPrintData(data.data(), int(data.size())) == TRUE; }},
        {"raster lines",
         [&] {
             for (int row = 0; row < 40; ++row)
                 if (!printer_object_->PrintRasterLine(line.data(), false)) return false;
             return true;
         }},
    };
    const auto stopped = [&] {
        const std::string text = ReadFile(log);
        std::size_t count = 0;
        for (std::size_t at = text.find("the sender stopped the job"); at != std::string::npos;
             at = text.find("the sender stopped the job", at + 1))
            ++count;
        return count;
    };
    std::size_t jobs = 0;
    for (const auto& way : ways) {
        for (int repeat = 0; repeat < 2; ++repeat) {
            SCOPED_TRACE(std::string(way.name) + " " + std::to_string(repeat));
            ++jobs;
            ASSERT_TRUE(printer_object_->StartDoc());
            ASSERT_TRUE(way.send());
            printer_object_->CancelPrinting();
            // The rest of the job is refused, its end too.
            EXPECT_FALSE(way.send());
            printer_object_->EndDoc();
            EXPECT_TRUE(WaitUntil([&] { return stopped() == jobs; })) << ReadFile(log);
        }
    }
    EXPECT_EQ(ReadFile(log).find("encountered errors"), std::string::npos) << ReadFile(log);
}

// A job whose data ends before its end (the connection closed after some of
// its rows) is stored by the job handler as cut off: once the engine is
// done with it, the printer object says so, though the job's folder, and
// the job handler's mark in it, are gone before the program asks; a whole
// one it does not. Raster lines and print data alike.
TEST_F(LivePrinterTest, AJobWhoseDataEndsEarlyIsSaidToBeCutShortAfterItsFolderIsGone) {
    const std::vector<BYTE> line(std::size_t(printer_object_->GetRasterWidth() / 8), 0xF0);
    std::string rows{'\x1b', 'M', 1, 0};
    for (int row = 0; row < 40; ++row) rows += std::string{'\x1b', 'g', 2, 0, '\xF0', '\x0F'};
    rows += "\x1b" "E";
    const std::string end{'\x1b', 'D'};
    const struct {
        const char* name;
        bool whole;
        std::function<void()> send;  // the job, up to where its data ends
    } cases[] = {
        {"raster lines, whole", true,
         [&] {
             for (int row = 0; row < 40; ++row) ASSERT_TRUE(printer_object_->PrintRasterLine(line.data(), false));
             ASSERT_TRUE(printer_object_->EndPage());
         }},
        // EndDoc closes the connection without the page's and the job's end.
        {"raster lines, ended early", false,
         [&] {
             for (int row = 0; row < 40; ++row) ASSERT_TRUE(printer_object_->PrintRasterLine(line.data(), false));
         }},
        {"print data, whole", true,
         [&] { ASSERT_TRUE(printer_object_->SendPrintData((rows + end).data(), int(rows.size() + end.size()))); }},
        {"print data, ended early", false,
         [&] { ASSERT_TRUE(printer_object_->SendPrintData(rows.data(), int(rows.size()))); }},
    };
    const fs::path jobs = printer_.Root() / "JobStore";
    const auto doneWith = [&] {
        const std::string output = printer_.Launcher().Output();
        std::size_t count = 0;
        for (std::size_t at = output.find("print-engine: done with"); at != std::string::npos;
             at = output.find("print-engine: done with", at + 1))
            ++count;
        return count;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = doneWith();
        ASSERT_TRUE(printer_object_->StartDoc());
        c.send();
        printer_object_->EndDoc();
        // Not asked until the engine is done and the job handler has removed
        // the folder.
        ASSERT_TRUE(WaitUntil([&] {
            std::error_code error;
            return doneWith() > before && fs::is_empty(jobs, error);
        }))
            << printer_.Launcher().Output();
        ASSERT_TRUE(WaitUntil([&] { return printer_object_->CheckForDone() == TRUE; }))
            << printer_.Launcher().Output();
        EXPECT_EQ(printer_object_->JobCutShort(), c.whole ? FALSE : TRUE) << printer_.Launcher().Output();
    }
}

TEST_F(LivePrinterTest, ALinkThatLostItsHubAnswersAtOnce) {
    ASSERT_EQ(printer_object_->GetPrinterDPI(), 300u);
    const auto programs = printer_.Programs();
    ASSERT_TRUE(programs.count("property-hub")) << printer_.Launcher().Output();
    ::kill(programs.at("property-hub"), SIGKILL);
    ASSERT_TRUE(WaitUntil([&] { return !link_->Connected(); }));
    EXPECT_EQ(printer_object_->GetPrinterDPI(), 0u);
    EXPECT_EQ(printer_object_->GetRasterWidth(), 0);
    BYTE block[255];
    EXPECT_EQ(printer_object_->GetQPXData(block), 0);
    EXPECT_FALSE(printer_object_->StartDoc());
}

// A program on a simulated clock (a scripted screen) waits for its workers
// before each step: the link's first try to join is one of them, so the
// first step finds the printer joined and the supply told.
TEST(LivePrinterJoining, TheFirstJoinIsWorkOnTheClockUntilTheSupplyIsTold) {
    LaunchedPrinter printer;
    ASSERT_TRUE(printer.WaitUntilReady()) << printer.Launcher().Output();
    platform::SetDeviceRoot(printer.Root());
    std::mutex lock;
    std::vector<int> events;
    auto clock = std::make_shared<app::SimulatedClock>();
    app::UseClock(clock);
    auto link = std::make_shared<hostlayer::LivePrinterLink>();
    link->Start([&](int event) {
        std::lock_guard hold(lock);
        events.push_back(event);
    });
    EXPECT_EQ(clock->BusyWorkers(), 1);
    ASSERT_TRUE(WaitUntil([&] { return clock->BusyWorkers() == 0; })) << printer.Launcher().Output();
    EXPECT_TRUE(link->Connected());
    {
        std::lock_guard hold(lock);
        EXPECT_NE(std::find(events.begin(), events.end(), 9), events.end());
    }
    link->Stop();
    EXPECT_EQ(clock->BusyWorkers(), 0);
    app::UseClock(nullptr);
    platform::SetDeviceRoot({});
}

// Without a hub the first try ends at once, and so does the work.
TEST(LivePrinterJoining, NoHubEndsTheWorkAtOnce) {
    TempFolder root("nohub");
    platform::SetDeviceRoot(root.path());
    auto clock = std::make_shared<app::SimulatedClock>();
    app::UseClock(clock);
    auto link = std::make_shared<hostlayer::LivePrinterLink>();
    link->Start([](int) {});
    EXPECT_TRUE(WaitUntil([&] { return clock->BusyWorkers() == 0; }));
    EXPECT_FALSE(link->Connected());
    link->Stop();
    app::UseClock(nullptr);
    platform::SetDeviceRoot({});
}

}  // namespace live_printer_link_test
