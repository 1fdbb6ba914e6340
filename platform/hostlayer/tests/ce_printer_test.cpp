// The printer object over the scripted link: events reach the messaging
// window with their numbers, a link that fails or is down answers at once,
// orders are recorded and kept in the printer state file, raster jobs come
// out as the lines sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <thread>

#include "app/cwnd.h"
#include "app/locale.h"
#include "app/messages.h"
#include "app/window_styles.h"
#include "framework/settings_file.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/printer_events.h"
#include "hostlayer/scripted_printer_link.h"
#include "platform/device_clock.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "ui_test_support/png_dots.h"

namespace ce_printer_test {

using namespace testsupport;
using hostlayer::PrinterState;
using hostlayer::ScriptedPrinterLink;

// One call of the window poster, without the LPARAM, which no test here looks at.
struct Posted {
    HWND window;
    UINT message;
    WPARAM wParam;
};

// Each test gets a printer over a scripted link in a device root of its own, and the messages it
// posts land in posted_ instead of a window's queue. The fixture shares the link, so a test can
// still drive it after the printer object is gone.
class CEPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the printer is created, so that nothing it posts from its start on can miss
        // the list.
        hostlayer::SetWindowPosterForTesting([this](HWND w, UINT m, WPARAM wp, LPARAM) {
            // Events may come from a thread other than the test's, so the list is touched only
            // under its lock.
            std::lock_guard hold(postedLock_);
            posted_.push_back({w, m, wp});
            return TRUE;
        });
        link_ = std::make_shared<ScriptedPrinterLink>();
        printer_ = CEPrinter::Create(link_);
    }
    void TearDown() override {
        // The printer goes first: the poster captures this fixture, and with no printer left no
        // event can ask for it while it is taken out.
        CEPrinter::Destroy();
        hostlayer::SetWindowPosterForTesting(nullptr);
    }
    std::vector<Posted> PostedMessages() {
        // A copy made under the lock, so a test can walk through it while further events arrive.
        std::lock_guard hold(postedLock_);
        return posted_;
    }

    // Declared before the link and so destroyed after it: the folder stays until the link has let
    // go of it.
    DeviceRootFolder root_{"ceprinter"};
    std::shared_ptr<ScriptedPrinterLink> link_;
    CEPrinter* printer_ = nullptr;
    std::mutex postedLock_;
    std::vector<Posted> posted_;
};

// Makes a handle out of a number. It names no real window and is only compared, which works
// because the fixture's poster takes each post.
HWND Window(std::uintptr_t id) { return reinterpret_cast<HWND>(id); }

TEST_F(CEPrinterTest, EventsArePostedToTheMessagingWindowAsTheirNumbers) {
    EXPECT_EQ(GetCEPrinterObject(), printer_);
    link_->PostEvent(9);  // no window yet: nothing posted
    printer_->SetMessagingWindow(Window(7));
    EXPECT_EQ(printer_->GetMessagingWindow(), Window(7));
    // The numbers must pass through unchanged, 0 included: it is an event like the others and not
    // a sign for "none".
    for (int event : {9, 55, 0, 1027}) link_->PostEvent(event);
    // Events come from the link's own thread too.
    std::thread([&] { link_->PostEvent(15); }).join();
    printer_->SetMessagingWindow(nullptr);
    link_->PostEvent(16);

    const auto posted = PostedMessages();
    // 9 appears once, as the one sent before there was a window is dropped, and so is 16, sent
    // after the window was taken away. 15 is sure to come last because its thread is joined before
    // the window is cleared.
    const std::vector<WPARAM> expected{9, 55, 0, 1027, 15};
    ASSERT_EQ(posted.size(), expected.size());
    for (std::size_t i = 0; i < posted.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(posted[i].window, Window(7));
        EXPECT_EQ(posted[i].message, 0x8800u);
        EXPECT_EQ(posted[i].wParam, expected[i]);
    }
}

// A fault the printer has as the program starts reaches the program's first
// window; a fault while the window is set aside later does not wait for it.
TEST_F(CEPrinterTest, AFaultStandingAtTheStartWaitsForTheFirstWindow) {
    // The fixture's printer started without a fault, so it makes way for one that finds error 66
    // standing when it starts.
    CEPrinter::Destroy();
    link_->SetValues([](PrinterState& state) { state.errorNumber = 66; });
    printer_ = CEPrinter::Create(link_);  // the link reports the fault as it starts
    link_->PostEvent(9);                  // not a fault: dropped without a window
    printer_->SetMessagingWindow(Window(4));
    printer_->SetMessagingWindow(nullptr);
    // A window has been set by now, so this fault is dropped and not held back. Setting the window
    // again must not repeat 66 either, which is why exactly one message is expected.
    link_->PostEvent(67);
    printer_->SetMessagingWindow(Window(4));
    const auto posted = PostedMessages();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].window, Window(4));
    EXPECT_EQ(posted[0].wParam, 66u);
}

TEST_F(CEPrinterTest, NoEventArrivesOnceThePrinterObjectIsGone) {
    printer_->SetMessagingWindow(Window(3));
    CEPrinter::Destroy();
    EXPECT_EQ(GetCEPrinterObject(), nullptr);
    // The fixture still holds the link, so the event is really sent; it just finds no printer to
    // take it.
    link_->PostEvent(9);
    EXPECT_TRUE(PostedMessages().empty());
}

TEST_F(CEPrinterTest, APostThatCallsBackIntoThePrinterDoesNotDeadlock) {
    printer_->SetMessagingWindow(Window(5));
    std::vector<HWND> seen;
    // This poster calls back into the printer for both reading and setting the window. A printer
    // that held its window lock while posting would hang here.
    hostlayer::SetWindowPosterForTesting([&](HWND w, UINT, WPARAM, LPARAM) {
        seen.push_back(printer_->GetMessagingWindow());
        printer_->SetMessagingWindow(Window(6));
        seen.push_back(w);
        return TRUE;
    });
    link_->PostEvent(9);
    // The first entry is the window read before the change, the second the handle the post was
    // made with. Both are 5, as the change to 6 made during the post counts only for later events.
    EXPECT_EQ(seen, (std::vector<HWND>{Window(5), Window(5)}));
    EXPECT_EQ(printer_->GetMessagingWindow(), Window(6));
}

TEST_F(CEPrinterTest, ALinkCallHeldUpElsewhereLeavesEventsAndTheWindowFree) {
    std::mutex gateLock;
    std::condition_variable gateChanged;
    bool held = false, release = false;
    // Stops the caller inside the link's State call until release is set; other calls pass
    // straight through.
    link_->SetCallGate([&](const std::string& call) {
        if (call != "State") return;
        std::unique_lock hold(gateLock);
        held = true;
        gateChanged.notify_all();
        gateChanged.wait(hold, [&] { return release; });
    });
    std::thread reader([&] { printer_->GetPrinterDPI(); });
    {
        // Waits until the reader is really inside the link. Without this the calls below might run
        // before it gets there and prove nothing.
        std::unique_lock hold(gateLock);
        gateChanged.wait(hold, [&] { return held; });
    }
    // While a worker waits inside the link, the printer still takes its
    // window and passes events on.
    printer_->SetMessagingWindow(Window(8));
    // If the printer held its own lock across the link call, this line or the one before would
    // wait for the reader, which is not released until further down, and the test would hang.
    link_->PostEvent(55);
    {
        // The flag changes under the lock the reader waits with, so the wake-up cannot fall
        // between its check and its wait.
        std::lock_guard hold(gateLock);
        release = true;
        gateChanged.notify_all();
    }
    reader.join();
    // The gate refers to locals of this test, so it must be off the link before they go.
    link_->SetCallGate(nullptr);
    ASSERT_EQ(PostedMessages().size(), 1u);
    EXPECT_EQ(PostedMessages()[0].wParam, 55u);
}

TEST_F(CEPrinterTest, ALinkThatIsDownOrFailsAnswersTheNoPrinterValues) {
    link_->SetValues([](PrinterState& s) {
        s.dpi = 203;
        s.version = "4.5";
        s.printQueue = 1;
        s.errorNumber = 55;
        s.hasSupplyNumbers = 1;
    });
    // One good read first: the zeros below then also show that a value read earlier is not handed
    // out when the link fails.
    ASSERT_EQ(printer_->GetPrinterDPI(), 203u);

    // The first round has the link down for each call; the second leaves it up and lets a single
    // call fail.
    for (const bool down : {true, false}) {
        SCOPED_TRACE(down ? "down" : "one failing call each");
        int media = -1, ribbon = -1;
        // Starting from 9 makes the zeros checked below proof that a failing call clears its
        // outputs. They are declared inside the loop, so the second round starts from 9 again.
        unsigned long cuts = 9, dots = 9;
        unsigned a = 9, b = 9, c = 9, d = 9;
        BYTE block[255];
        const struct {
            const char* name;
            std::function<bool()> answersNoPrinter;
        } calls[] = {
            {"GetPrinterDPI", [&] { return printer_->GetPrinterDPI() == 0; }},
            {"GetVersion", [&] { return printer_->GetVersion().IsEmpty(); }},
            {"GetRasterWidth", [&] { return printer_->GetRasterWidth() == 0; }},
            {"PrinterHasPrintQueue", [&] { return !printer_->PrinterHasPrintQueue(); }},
            {"IsAnyFWError", [&] { return !printer_->IsAnyFWError(); }},
            {"GetRandBNumber", [&] { return !printer_->GetRandBNumber(media, ribbon); }},
            {"GetLifetimeInfo", [&] { return !printer_->GetLifetimeInfo(cuts, dots) && cuts == 0 && dots == 0; }},
            {"GetPEBDimensions", [&] { return !printer_->GetPEBDimensions(a, b, c, d) && a + b + c + d == 0; }},
            {"GetQPXData", [&] { return printer_->GetQPXData(block) == 0; }},
            {"SetPrintSpeed", [&] { return !printer_->SetPrintSpeed(2000); }},
            {"StartDoc", [&] { return !printer_->StartDoc(); }},
            {"CheckForDone", [&] { return !printer_->CheckForDone(); }},
            {"GetMinCutTextSize", [&] { return CEPrinter::GetMinCutTextSize() == 0; }},
        };
        for (const auto& call : calls) {
            SCOPED_TRACE(call.name);
            if (down) link_->SetDown(true);
            else link_->FailNextCalls(1);
            EXPECT_TRUE(call.answersNoPrinter());
            // Brings the link up after each call, so that one entry's state does not carry over to
            // the next.
            link_->SetDown(false);
        }
    }
    // The link is back: the values are there again and nothing was changed.
    EXPECT_EQ(printer_->GetPrinterDPI(), 203u);
    EXPECT_EQ(printer_->GetVersion(), CString("4.5"));
    // SetPrintSpeed(2000) was refused in both rounds, so the speed is still the one a fresh state
    // has.
    EXPECT_EQ(printer_->GetPrintSpeed(), PrinterState{}.printSpeed);
    EXPECT_TRUE(link_->Commands().empty());
}

TEST_F(CEPrinterTest, OrdersAreRecordedAndSettingsKeptInTheStateFile) {
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 mean December 2026, as the
    // recorded order below shows.
    when.tm_year = 126;
    when.tm_mon = 11;
    when.tm_mday = 14;
    when.tm_hour = 9;
    when.tm_min = 5;
    EXPECT_TRUE(printer_->SetRTC(when));
    // The clock set is the printer's from now on, for every program of it.
    std::tm set = when;
    // With -1, mktime works out for itself whether daylight saving holds on that date; the 0 left
    // by the empty braces would claim that it does not.
    set.tm_isdst = -1;
    // How far the device clock has run past the time set: not below zero, and under five seconds
    // to leave room for a slow machine.
    const auto moved = platform::DeviceClockNow() - std::chrono::system_clock::from_time_t(std::mktime(&set));
    EXPECT_GE(moved, std::chrono::seconds(0));
    EXPECT_LT(moved, std::chrono::seconds(5));
    EXPECT_TRUE(printer_->SetPrintSpeed(4000));
    EXPECT_TRUE(printer_->PrinterDensity(1.1));
    EXPECT_TRUE(printer_->SetKeyboardLayout(CGenericPrinter::eKeyboardGerman));
    // A layout of 7 and, below, a head force of 6 are refused. Neither leaves a line among the
    // commands, and the values set before them are the ones kept.
    EXPECT_FALSE(printer_->SetKeyboardLayout(static_cast<CGenericPrinter::eKeyboardLayout_t>(7)));
    EXPECT_TRUE(printer_->SetPlotknifeHeadForce(-5));
    EXPECT_FALSE(printer_->SetPlotknifeHeadForce(6));
    EXPECT_TRUE(printer_->DoSingleCut());
    printer_->ErrorIsDismissed(55);
    printer_->LanguageChanged(CString(u"Fran\u00E7ais"));

    // The whole list is compared, so an order that was refused or sent twice would show. Text goes
    // out as UTF-8, with C3 A7 for the accented letter; the literal is split there because the "a"
    // after it would be read as another hex digit.
    EXPECT_EQ(link_->Commands(),
              (std::vector<std::string>{"SetRTC 2026-12-14 09:05:00", "SetPrintSpeed 4000", "PrinterDensity 1.1",
                                        "SetKeyboardLayout 3", "SetPlotknifeHeadForce -5", "DoSingleCut",
                                        "ErrorIsDismissed 55", "LanguageChanged Fran\xC3\xA7" "ais"}));
    // A new printer object over the same file sees the settings.
    CEPrinter again(std::make_shared<ScriptedPrinterLink>());
    EXPECT_EQ(again.GetPrintSpeed(), 4000);
    EXPECT_DOUBLE_EQ(again.PrinterDensity(), 1.1);
    EXPECT_EQ(again.GetKeyboardLayout(), CGenericPrinter::eKeyboardGerman);
    EXPECT_EQ(again.GetPlotknifeHeadForce(), -5);
    unsigned long cuts = 0, dots = 0;
    EXPECT_TRUE(again.GetLifetimeInfo(cuts, dots));
    // The single cut ordered through the first object was counted in the file, where the second
    // one finds it.
    EXPECT_EQ(cuts, 1u);
}

// The clock is the printer's own: set while the print engine's link is
// down, it is set and said so; a time outside the years it shows is
// refused and leaves it as it was.
TEST_F(CEPrinterTest, TheClockIsSetAndSaidSetWhileThePrinterLinkIsDown) {
    link_->SetDown(true);
    std::tm when{};
    when.tm_year = 127;
    when.tm_mon = 2;
    when.tm_mday = 4;
    when.tm_hour = 5;
    EXPECT_TRUE(printer_->SetRTC(when));
    SYSTEMTIME now;
    GetLocalTime(&now);
    // The tm above holds 127 and 2, while SYSTEMTIME holds the full year and counts months from 1,
    // hence 2027 and 3.
    EXPECT_EQ(now.wYear, 2027);
    EXPECT_EQ(now.wMonth, 3);
    EXPECT_EQ(now.wDay, 4);
    // 1969 and 2100. Only the year differs from the time accepted above, so the refusal can come
    // from nothing else.
    for (const int year : {69, 200}) {
        SCOPED_TRACE(1900 + year);
        std::tm far = when;
        far.tm_year = year;
        EXPECT_FALSE(printer_->SetRTC(far));
        GetLocalTime(&now);
        EXPECT_EQ(now.wYear, 2027);
    }
    link_->SetDown(false);
}

// A language that needs a restart reboots the printer, as an upgrade does
// (here the power manager refuses the reset, so that the test goes on).
TEST_F(CEPrinterTest, ALanguageChangeThatNeedsARestartRebootsThePrinter) {
    // Only SimChinese carries Reboot=1, so a step reboots when the language changes and either the
    // old or the new one is SimChinese.
    WriteFile(root_ / "Windows/languages.ini",
              "[English]\r\nPrefix=EN_\r\nScreenfont=Tahoma\r\n"
              "[Deutsch]\r\nPrefix=DE_\r\nScreenfont=Tahoma\r\n"
              "[SimChinese]\r\nPrefix=SC_\r\nScreenfont=Tahoma\r\nReboot=1\r\n");
    WriteFile(root_ / "System/RefuseReset", "");
    const auto reboots = [](const std::shared_ptr<ScriptedPrinterLink>& link) {
        const auto commands = link->Commands();
        return std::count(commands.begin(), commands.end(), std::string("RebootPrinter"));
    };
    const struct {
        const char16_t* language;
        bool reboot;
        const char* why;
    } steps[] = {
        {u"English", false, "the first report has nothing to compare with"},
        {u"english", false, "the same language"},
        {u"Deutsch", false, "the list asks for no restart between the two"},
        {u"SimChinese", true, "the new language asks for one"},
        {u"SimChinese", false, "reported again, as each start does"},
        {u"English", true, "the old language asks for one"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.why);
        // The link keeps its commands from step to step, so each step is judged by how many
        // reboots it added.
        const auto before = reboots(link_);
        printer_->LanguageChanged(CString(step.language));
        EXPECT_EQ(reboots(link_) - before, step.reboot ? 1 : 0);
    }
    // The language last reported outlives the printer object.
    auto otherLink = std::make_shared<ScriptedPrinterLink>();
    CEPrinter again(otherLink);
    // The last step left English in the state file, so this is a change to SimChinese. The new
    // object has had no report of its own and can know that only from the file.
    again.LanguageChanged(CString(u"SimChinese"));
    EXPECT_EQ(reboots(otherLink), 1);
}

// The editor reports its language at start, before the printer link may be
// up; a switch after that still knows what it switches from.
TEST_F(CEPrinterTest, ASwitchAfterAReportTheLinkMissedStillRebootsThePrinter) {
    WriteFile(root_ / "Windows/languages.ini",
              "[English]\r\nPrefix=EN_\r\n[SimChinese]\r\nPrefix=SC_\r\nReboot=1\r\n");
    WriteFile(root_ / "System/RefuseReset", "");
    link_->SetDown(true);
    // The link misses this report, but the printer must keep it. Were it lost, the next one would
    // count as the first, with nothing to compare with, and no reboot would follow.
    printer_->LanguageChanged(CString(u"English"));
    link_->SetDown(false);
    printer_->LanguageChanged(CString(u"SimChinese"));
    const auto commands = link_->Commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), std::string("RebootPrinter")), 1);
}

TEST_F(CEPrinterTest, TheBaseRecordShowsThroughItsThreeViews) {
    // Stored: edge notch 300, cutter 600, leading edge 150, rocker 40, tape out 90.
    ASSERT_TRUE(printer_->SetPEBDimensions(310, 620, 160, 44));
    unsigned a = 0, b = 0, c = 0, d = 0;
    // The view with four values gives back the numbers as they were set: edge notch, cutter,
    // leading edge, rocker.
    ASSERT_TRUE(printer_->GetPEBDimensions(a, b, c, d));
    EXPECT_EQ(std::vector<unsigned>({a, b, c, d}), std::vector<unsigned>({310, 620, 160, 44}));
    OrviaSensorVariables record;
    ASSERT_TRUE(printer_->GetPEBDimensions(record));
    // Cutter and tape out come back as sums with the leading edge.
    EXPECT_EQ(record.Values[0] + record.Values[1], 620u);
    EXPECT_EQ(record.Values[1], 160u);
    EXPECT_EQ(record.Values[3], 310u);
    EXPECT_EQ(record.Values[4], 44u);
    unsigned d0 = 0, d1 = 0, d2 = 0, d3 = 0, d4 = 0;
    // The view with five values is the record's array in its own order, not the order of the view
    // with four.
    ASSERT_TRUE(printer_->GetPEBDimensions(d0, d1, d2, d3, d4));
    EXPECT_EQ(std::vector<unsigned>({d0, d1, d2, d3, d4}),
              std::vector<unsigned>(std::begin(record.Values), std::end(record.Values)));
    // The factory numbers are kept apart from those set: 310, 620, 160 and 44 above leave them as
    // they were.
    ASSERT_TRUE(printer_->GetFactoryPEBDimensions(a, b, c, d));
    EXPECT_EQ(std::vector<unsigned>({a, b, c, d}), std::vector<unsigned>({300, 600, 150, 40}));

    // A write that does not reach the disk answers false and keeps the old record.
    SetSettingsReplaceHookForTesting([](const fs::path&) { return false; });
    // An EXPECT and not an ASSERT, so that the test runs on and takes the hook off even when this
    // fails; left on, it would reach into later tests.
    EXPECT_FALSE(printer_->SetPEBDimensions(1, 2, 3, 4));
    SetSettingsReplaceHookForTesting(nullptr);
    ASSERT_TRUE(printer_->GetPEBDimensions(a, b, c, d));
    EXPECT_EQ(std::vector<unsigned>({a, b, c, d}), std::vector<unsigned>({310, 620, 160, 44}));
}

TEST_F(CEPrinterTest, ARasterJobComesOutAsTheLinesSentInOrder) {
    link_->SetValues([](PrinterState& s) {
        // 20 dots take 3 bytes, and only the upper four bits of the third are dots. That is why
        // the last byte of each line below has a low half of 0.
        s.rasterWidth = 20;  // not a whole number of bytes
        s.dpi = 203;
    });
    ASSERT_EQ(printer_->GetRasterWidth(), 20);
    EXPECT_EQ(printer_->m_RasterWidth, 20);
    const TempFolder pictures("pages");
    link_->CapturePagesTo(pictures.path());
    // The third call of CheckForDone is the first to answer that the job is done.
    link_->FinishAfterPolls(3);

    const pngdots::Lines lines = {{0xF0, 0x0F, 0x30}, {0x00, 0x00, 0x00}, {0x81, 0x18, 0xF0}, {0xAA, 0x55, 0xA0}};
    ASSERT_TRUE(printer_->SetPrintSpeed(3000));
    ASSERT_TRUE(printer_->SetRastersBeforePrint(60));
    ASSERT_TRUE(printer_->SetPlatenMotorStepSize(0));
    ASSERT_TRUE(printer_->StartDoc());
    ASSERT_TRUE(printer_->StartPage());
    for (const auto& line : lines) ASSERT_TRUE(printer_->PrintRasterLine(line.data(), false));
    // A mirrored line is read from the other end of the head.
    const BYTE mirrored[] = {0x80, 0x00, 0x10};  // dots 0 and 19
    ASSERT_TRUE(printer_->PrintRasterLine(mirrored, true));
    ASSERT_TRUE(printer_->EndPage());
    // Starts at 1 to count the call that ends the loop: two calls answer no, the third yes, which
    // makes 3.
    int polls = 1;
    while (!printer_->CheckForDone()) ++polls;
    EXPECT_EQ(polls, 3);
    ASSERT_TRUE(printer_->EndDoc());

    pngdots::Lines expected = lines;
    expected.push_back({0x80, 0x00, 0x10});
    ASSERT_EQ(link_->Pages().size(), 1u);
    EXPECT_EQ(link_->Pages()[0], expected);
    // Read back at 3 bytes a line, the same width as the lines sent, so the two can be compared
    // whole.
    const auto picture = pngdots::ReadLines(pictures.path() / "0.png", 3);
    ASSERT_TRUE(picture);
    EXPECT_EQ(*picture, expected);
    // The picture measures as printed: 203 dots an inch, 7992 a metre.
    EXPECT_EQ(pngdots::PixelsPerMetre(pictures.path() / "0.png"), (pngdots::PerMetre{7992, 7992}));
    // StartPage is recorded among the orders, while StartDoc, the raster lines, EndPage and EndDoc
    // leave no entry.
    EXPECT_EQ(link_->Commands(), (std::vector<std::string>{"SetPrintSpeed 3000", "SetRastersBeforePrint 60",
                                                           "SetPlatenMotorStepSize 0", "StartPage"}));
}

TEST_F(CEPrinterTest, CheckForDoneCanNeverComeAndCancelPrintingWorksFromAnyThread) {
    // A count of -1 means the job never finishes by itself, so each of the fifty polls below must
    // answer no.
    link_->FinishAfterPolls(-1);
    ASSERT_TRUE(printer_->StartDoc());
    for (int i = 0; i < 50; ++i) ASSERT_FALSE(printer_->CheckForDone());
    // Cancelled from a thread that did not start the job; the join makes sure the count is read
    // after the call has ended.
    std::thread([&] { printer_->CancelPrinting(); }).join();
    EXPECT_EQ(link_->JobsCancelled(), 1);
}

TEST_F(CEPrinterTest, TheParameterBlockAndFactsComeFromTheStateFile) {
    link_->SetValues([](PrinterState& s) {
        // Hex text, two digits a byte: 01, FF, 7E. The rest of the block reads as zeros.
        s.parameterBlock = "01ff7e";
        s.quor = 1;
        s.printerType = 58;
        s.minCutTextSize = 90;
        s.margins = "4,5,6,7";
        s.sensorWord = 0x7F;
        s.headVoltage = 2412;
        s.calibrationResult = 5;
    });
    BYTE block[255];
    // Filled with EE first, so that a zero found later must have been written by the call.
    std::memset(block, 0xEE, sizeof block);
    // The answer is the length of the block, 207, though the call fills all 255 bytes; the 255 -
    // 207 = 48 after it are counted below.
    ASSERT_EQ(printer_->GetQPXData(block), 207);
    EXPECT_EQ(block[0], 0x01);
    EXPECT_EQ(block[1], 0xFF);
    EXPECT_EQ(block[2], 0x7E);
    EXPECT_EQ(block[206], 0x00);
    // The registry's 255 bytes: zeros after the block.
    EXPECT_EQ(std::count(block + 207, block + 255, 0), 48);
    EXPECT_TRUE(printer_->IsQUORPrinter());
    EXPECT_EQ(printer_->GetPrinterType(), CGenericPrinter::eDunloPrinter);
    EXPECT_EQ(CEPrinter::GetMinCutTextSize(), 90);
    int margins[4] = {};
    EXPECT_TRUE(CEPrinter::GetMargins(margins));
    EXPECT_EQ(std::vector<int>(margins, margins + 4), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(printer_->ReadSensors(), 0x7F);
    EXPECT_EQ(printer_->GetMemCellData().HeadVoltage, 2412u);
    // The calibration result 5 is binary 101, and the answer keeps only the bits the mask asks
    // for: 4 & 5 = 4, and then 7 & 5 = 5.
    unsigned mask = 4;
    EXPECT_EQ(printer_->CalibrateSensors(mask), 4u);
    mask = 7;
    EXPECT_EQ(printer_->CalibrateSensors(mask), 5u);
    // Without a printer object the statics answer 0.
    CEPrinter::Destroy();
    EXPECT_EQ(CEPrinter::GetMinCutTextSize(), 0);
    EXPECT_FALSE(CEPrinter::GetMargins(margins));
}

TEST_F(CEPrinterTest, RebootPrinterRecordsTheRequestAndEndsTheProgramOnly) {
    // The call ends its process, so EXPECT_EXIT runs it in a child and checks the exit code there.
    // The request log is a file, so this process can still read what the child wrote.
    EXPECT_EXIT(printer_->RebootPrinter(), ::testing::ExitedWithCode(86), "");
    EXPECT_NE(ReadFile(root_ / "System" / "PowerRequests.log").find("reset"), std::string::npos);
}

// Runs without the fixture and so without its poster: events take the real way through the
// framework into a window's message queue.
TEST(CEPrinterOnTheFramework, EventsReachTheWindowsQueueFromTheLinksThread) {
    DeviceRootFolder root("ceprinter");
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"main", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    auto link = std::make_shared<ScriptedPrinterLink>();
    CEPrinter* printer = CEPrinter::Create(link);
    printer->SetMessagingWindow(window.GetSafeHwnd());
    std::thread([&] {
        link->PostEvent(9);
        link->PostEvent(55);
    }).join();
    // PeekMessage does not wait, so the queue is read only after the sending thread is joined and
    // both messages are in it.
    std::vector<WPARAM> received;
    MSG msg;
    while (PeekMessage(&msg, window.GetSafeHwnd(), 0x8800, 0x8800, PM_REMOVE)) received.push_back(msg.wParam);
    EXPECT_EQ(received, (std::vector<WPARAM>{9, 55}));
    // The printer goes before the window, so no event can be posted to a window already destroyed.
    CEPrinter::Destroy();
    window.DestroyWindow();
}

}  // namespace ce_printer_test
