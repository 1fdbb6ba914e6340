// The print test on the headless screen over the scripted printer link:
// slider positions, the calls of a job in order with its lines against the
// checkerboard written out here, the preview's picture, continuous printing
// and its stop, Stop and Close while the printer never finishes, the cutter
// and a printer without a head.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

#include "app/clock.h"
#include "app/message_box.h"
#include "app/module_chain.h"
#include "app/window_api.h"
#include "diagnostics/menu_dialogs.h"
#include "diagnostics/print_dialogs.h"
#include "diagnostics/selftest_ids.h"
#include "display/headless_screen.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/scripted_printer_link.h"
#include "selftest_module.h"
#include "testsupport/temp_folder.h"
#include "ui_test_support/script_failures.h"

namespace print_dialogs_test {

namespace fs = std::filesystem;
using display::ScriptStep;
using namespace display::steps;
using hostlayer::PrinterState;
using Lines = std::vector<std::vector<std::uint8_t>>;

constexpr int kHead = 1200;  // dots across the scripted printer's head
constexpr int kPrint = 1075, kStop = 1076, kSingle = 1077, kContinuous = 1078, kCount = 1079, kStatus = 1080;
constexpr int kPixelText = 1081, kLengthText = 1082, kCut = 1085, kPreview = 1086, kClose = 1034;

// The checkerboard: dot d of line r prints when the square it falls in, counted from
// the bitmap's top row (dot H - 1 - d) and along the feed, is a whole one with an even
// sum of indices.
bool Prints(int row, int dot, int size, int height) {
    const int i = (height - 1 - dot) / size;
    const int j = row / size;
    if ((i + 1) * size > height || (j + 1) * size > CPrintBand::kBandLength) return false;
    return (i + j) % 2 == 0;
}

// The line the rule asks for.
std::vector<std::uint8_t> Expected(int row, int size, int height) {
    std::vector<std::uint8_t> line(std::size_t(height + 7) / 8, 0);
    for (int dot = 0; dot < height; ++dot)
        if (Prints(row, dot, size, height)) line[std::size_t(dot / 8)] |= std::uint8_t(0x80 >> (dot % 8));
    return line;
}

// A screen pixel as black ('k'), white ('w'), mid grey ('g') or anything else ('?').
char Shade(COLORREF c) {
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    if (r < 40 && g < 40 && b < 40) return 'k';
    if (r > 215 && g > 215 && b > 215) return 'w';
    if (r > 100 && r < 160 && g > 100 && g < 160 && b > 100 && b < 160) return 'g';
    return '?';
}

class PrintTest : public ::testing::Test {
protected:
    PrintTest() {
        diagnostics::InstallSelftestModuleForTest();
        app::ClearRecordedMessageBoxes();
        app::SetMessageBoxAnswerer([](const app::MessageBoxRecord&) { return IDOK; });
        link = std::make_shared<hostlayer::ScriptedPrinterLink>();
        link->SetValues([](PrinterState& s) { s.rasterWidth = kHead; });
        // Every call the printer gets, in order, with the thread's lines counted.
        link->SetCallGate([this](const std::string& call) {
            std::lock_guard hold(callsLock);
            calls.push_back(call);
        });
        CEPrinter::Create(link);
    }
    void TearDown() override { ui_test_support::ExpectNoScriptFailures(screen); }
    ~PrintTest() override {
        link->SetCallGate(nullptr);
        CEPrinter::Destroy();
        app::SetMessageBoxAnswerer(nullptr);
    }
    // The calls of the raster job, runs of lines as "SendRasterLine x<n>".
    std::vector<std::string> JobCalls() {
        std::lock_guard hold(callsLock);
        std::vector<std::string> job;
        for (const auto& call : calls) {
            if (call == "State" || (call == "JobDone" && !job.empty() && job.back() == "JobDone")) continue;
            if (call == "SendRasterLine" && !job.empty() && job.back().starts_with("SendRasterLine")) {
                job.back() = "SendRasterLine x" + std::to_string(std::stoi(job.back().substr(16)) + 1);
                continue;
            }
            job.push_back(call == "SendRasterLine" ? "SendRasterLine x1" : call);
        }
        return job;
    }
    void Run(CPrintDlg& dialog, std::vector<ScriptStep> steps) {
        screen.Attach(std::move(steps));
        dialog.DoModal();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen.Finished());
        EXPECT_FALSE(dialog.Busy());
    }
    static std::vector<std::u16string> Boxes() {
        std::vector<std::u16string> boxes;
        for (const auto& box : app::RecordedMessageBoxes()) boxes.push_back(box.text);
        return boxes;
    }

    testsupport::DeviceRootFolder root{"selftestprint"};
    display::HeadlessScreen screen;
    std::shared_ptr<hostlayer::ScriptedPrinterLink> link;
    std::mutex callsLock;
    std::vector<std::string> calls;
};

TEST_F(PrintTest, SliderPositionsChooseThePixelSize) {
    CPrintDlg dialog;
    ASSERT_TRUE(dialog.Create(diagnostics::IDD_PRINT_TEST));
    screen.RunUntilIdle();
    CString text;
    dialog.GetDlgItemText(kPixelText, text);
    EXPECT_EQ(text, CString(u"8"));
    dialog.GetDlgItemText(kLengthText, text);
    EXPECT_EQ(text, CString(u"3"));
    EXPECT_EQ(dialog.IsDlgButtonChecked(kSingle), BST_CHECKED);
    const struct {
        int position;
        const char16_t* size;
    } cases[] = {{1, u"1"},   {2, u"2"},    {7, u"7"},     {8, u"8"},     {9, u"16"},  {10, u"32"},
                 {11, u"78"}, {12, u"156"}, {13, u"312"}, {14, u"624"}, {15, u"1248"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        dialog.m_pixelSlider.SetPos(c.position);
        dialog.SendMessage(WM_HSCROLL, TB_THUMBPOSITION, LPARAM(dialog.m_pixelSlider.m_hWnd));
        dialog.GetDlgItemText(kPixelText, text);
        EXPECT_EQ(text.Str(), c.size);
    }
    dialog.m_lengthSlider.SetPos(12);
    dialog.SendMessage(WM_HSCROLL, TB_THUMBPOSITION, LPARAM(dialog.m_lengthSlider.m_hWnd));
    dialog.GetDlgItemText(kLengthText, text);
    EXPECT_EQ(text, CString(u"12"));
    dialog.DestroyWindow();
}

TEST_F(PrintTest, AThreeInchJobSendsItsCallsInOrderAndTheCheckerboardLineByLine) {
    link->FinishAfterPolls(3);
    CPrintDlg dialog;
    Run(dialog, {TapOn(kPrint), TextIs(kStatus, u"Status: Printing...(Single)"), Is(kPrint, "enabled", false),
                 Is(kPreview, "enabled", false), WaitMs(300), Is(kPrint, "enabled", false), WaitMs(2000),
                 TextIs(kStatus, u"Idle..."), Is(kPrint, "enabled", true), Is(kPreview, "enabled", true),
                 TapOn(kClose)});
    EXPECT_EQ(JobCalls(), (std::vector<std::string>{"SetPrintSpeed", "SetRastersBeforePrint", "SetPlatenMotorStepSize",
                                                    "BeginJob", "StartPage", "SendRasterLine x900", "EndPage",
                                                    "JobDone", "JobCutShort", "EndJob", "AddLifetimeUsage",
                                                    "SetPrintSpeed"}));
    const auto commands = link->Commands();
    EXPECT_EQ(commands, (std::vector<std::string>{"SetPrintSpeed 3000", "SetRastersBeforePrint 60",
                                                  "SetPlatenMotorStepSize 0", "StartPage", "AddLifetimeUsage 900 1",
                                                  "SetPrintSpeed 3000"}));
    // The printed page counts towards the printer's lifetime.
    unsigned long cuts = 0, dots = 0;
    ASSERT_TRUE(CEPrinter::GetPrinter()->GetLifetimeInfo(cuts, dots));
    EXPECT_EQ(cuts, 1u);
    EXPECT_EQ(dots, 900u);
    const auto pages = link->Pages();
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].size(), 900u);
    for (int row = 0; row < 900; ++row) {
        SCOPED_TRACE(row);
        ASSERT_EQ(pages[0][std::size_t(row)], Expected(row, 8, kHead));
    }
    EXPECT_EQ(dialog.Band().m_jobRows, 928);
}

TEST_F(PrintTest, EachPixelSizePrintsItsOwnSquares) {
    for (const int position : {1, 3, 9, 11, 15}) {
        SCOPED_TRACE(position);
        const int size = diagnostics::PixelSizeForPosition(position);
        const auto before = link->Pages().size();
        CPrintDlg dialog;
        ASSERT_TRUE(dialog.Create(diagnostics::IDD_PRINT_TEST));
        dialog.m_pixelSlider.SetPos(position);
        dialog.m_lengthSlider.SetPos(1);
        screen.Attach({WaitMs(2000)}, {}, false);
        dialog.OnPrint();
        const auto pages = link->Pages();
        ASSERT_EQ(pages.size(), before + 1);
        ASSERT_EQ(pages.back().size(), 300u);
        for (const int row : {0, 1, size - 1, size, 2 * size + 1, 150, 299}) {
            if (row >= 300) continue;
            EXPECT_EQ(pages.back()[std::size_t(row)], Expected(row, size, kHead)) << "row " << row;
        }
        dialog.DestroyWindow();
    }
}

TEST_F(PrintTest, ThePreviewShowsTheJobsColumnsAcrossTheHeadOnGrey) {
    CPrintDlg dialog;
    ASSERT_TRUE(dialog.Create(diagnostics::IDD_PRINT_TEST));
    dialog.m_pixelSlider.SetPos(11);  // squares of 78 dots
    screen.Attach({TapOn(IDOK)}, {}, false);
    dialog.OnPreview();
    EXPECT_EQ(dialog.Band().m_jobRows, 928);
    EXPECT_EQ(dialog.Band().m_blockSize, 78);

    CPreviewDlg preview(&dialog.Band());
    ASSERT_TRUE(preview.Create(diagnostics::IDD_PREVIEW));
    screen.RunUntilIdle();
    const RECT pane = *app::ScreenRect(preview.m_pane.m_hWnd);
    CRect fitted(0, 0, pane.right - pane.left, pane.bottom - pane.top);
    FitRectKeepAspect(0, 0, 928, kHead, fitted);
    fitted.OffsetRect(pane.left, pane.top);
    // The band is taller than the pane is wide for it: grey on both sides.
    ASSERT_GT(fitted.left, pane.left + 10);
    ASSERT_LT(fitted.right, pane.right - 10);
    auto at = [&](int x, int y) { return Shade(screen.Surface().PixelAt(x, y)); };
    const int middle = (pane.top + pane.bottom) / 2;
    EXPECT_EQ(at(pane.left + 2, middle), 'g');
    EXPECT_EQ(at(fitted.left - 2, middle), 'g');
    EXPECT_EQ(at(fitted.right + 1, middle), 'g');
    EXPECT_EQ(at(pane.right - 3, middle), 'g');
    // Square (i, j): bitmap rows from i x 78, columns from j x 78, sampled at its centre.
    for (int i = 0; i < 15; ++i) {
        for (int j = 0; j < 11; ++j) {
            const int x = fitted.left + (j * 78 + 39) * fitted.Width() / 928;
            const int y = fitted.top + (i * 78 + 39) * fitted.Height() / kHead;
            EXPECT_EQ(at(x, y), (i + j) % 2 == 0 ? 'k' : 'w')
                << "square " << i << ", " << j;
        }
    }
    // Below the last whole row of squares the band stays white.
    EXPECT_EQ(at(fitted.left + fitted.Width() / 4, fitted.bottom - 2), 'w');
    preview.DestroyWindow();
    dialog.DestroyWindow();
}

TEST_F(PrintTest, StopInContinuousPrintingEndsAfterTheJobAndItsPauseKeepingTheCount) {
    CPrintDlg dialog;
    Run(dialog, {TapOn(kContinuous), TapOn(kPrint), TextIs(kCount, u"Count: 1"),
                 TextIs(kStatus, u"Status: Printing...(Continuous)"), Is(kPrint, "enabled", false), WaitMs(5000),
                 TextIs(kCount, u"Count: 2"), TapOn(kStop), TextIs(kStatus, u"Idle..."),
                 Is(kPrint, "enabled", false), WaitMs(5000), TextIs(kCount, u"Count: 2"), Is(kPrint, "enabled", true),
                 Is(kPreview, "enabled", true), TextIs(kStatus, u"Idle..."), WaitMs(20000), TapOn(kClose)});
    EXPECT_EQ(link->JobsBegun(), 2);
    ASSERT_EQ(link->Pages().size(), 2u);
    EXPECT_EQ(link->Pages()[1].size(), 900u);
    EXPECT_EQ(dialog.Count(), 2);
}

TEST_F(PrintTest, StopAndCloseWorkWhileThePrinterNeverFinishes) {
    const struct {
        const char* name;
        bool continuous;
        std::vector<ScriptStep> ending;
    } cases[] = {
        {"stop a single job", false,
         // The job sees the stop at its next check for done, then the pause of 2 s.
         {TapOn(kStop), TextIs(kStatus, u"Idle..."), WaitMs(2200), Is(kPrint, "enabled", true), TapOn(kClose)}},
        {"close during a single job", false, {TapOn(kClose)}},
        {"close during continuous printing", true, {TapOn(kClose)}},
        {"enter leaves the dialog open", false,
         {KeyPress(VK_RETURN), Is(kPrint, "enabled", false), TapOn(kClose)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        link->FinishAfterPolls(-1);
        std::vector<ScriptStep> steps;
        if (c.continuous) steps.push_back(TapOn(kContinuous));
        steps.push_back(TapOn(kPrint));
        steps.push_back(WaitMs(3000));
        steps.push_back(Is(kPrint, "enabled", false));
        steps.insert(steps.end(), c.ending.begin(), c.ending.end());
        CPrintDlg dialog;
        Run(dialog, steps);
        if (c.continuous) {
            EXPECT_EQ(dialog.Count(), 1);
        }
    }
}

TEST_F(PrintTest, AJobStoppedHalfWayIsTakenBackAndNeverEndsAPage) {
    int lines = 0;
    link->SetCallGate([&](const std::string& call) {
        {
            std::lock_guard hold(callsLock);
            calls.push_back(call);
        }
        // The 450th line waits until Stop has reached the printer.
        if (call == "SendRasterLine" && ++lines == 450)
            while (link->JobsCancelled() == 0) app::SleepOnClock(10);
    });
    CPrintDlg dialog;
    Run(dialog, {TapOn(kPrint), TapOn(kStop), WaitMs(100), WaitMs(2000), Is(kPrint, "enabled", true), TapOn(kClose)});
    const auto job = JobCalls();
    EXPECT_EQ(std::count(job.begin(), job.end(), "EndPage"), 0);
    ASSERT_GE(job.size(), 2u);
    EXPECT_EQ(job[job.size() - 2], "EndJob");
    EXPECT_TRUE(link->Pages().empty());
    EXPECT_EQ(link->JobsCancelled(), 2);  // by Stop, then by the job's own thread
    EXPECT_LE(lines, 451);
}

// A page that did not reach the printer whole, without a stop, is said and
// stays said until the next print, and the lifetime counters do not take it.
TEST_F(PrintTest, APageThatDidNotReachThePrinterWholeIsSaidAndNotCounted) {
    const struct {
        const char* name;
        bool storedCutOff;    // the printer stored the job as ended early
        bool lineLost;        // the 345th line of the first job did not reach it
    } cases[] = {
        {"the printer stored the page cut off", true, false},
        {"a line did not reach the printer", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        link->CutJobsShort(c.storedCutOff);
        int lines = 0;
        link->SetCallGate([&](const std::string& call) {
            if (call == "SendRasterLine" && ++lines == 345 && c.lineLost) link->FailNextCalls(1);
        });
        const std::size_t pagesBefore = link->Pages().size();
        const auto counted = [&] {
            const auto commands = link->Commands();
            return std::count(commands.begin(), commands.end(), "AddLifetimeUsage 900 1");
        };
        const auto countedBefore = counted();
        CPrintDlg dialog;
        std::vector<ScriptStep> steps = {TapOn(kPrint),
                                         WaitMs(300),
                                         TextIs(kStatus, u"Status: Page not printed whole!"),
                                         WaitMs(2000),
                                         TextIs(kStatus, u"Status: Page not printed whole!"),
                                         Is(kPrint, "enabled", true)};
        if (c.lineLost) {
            // The next page reaches the printer whole.
            for (ScriptStep step : {TapOn(kPrint), TextIs(kStatus, u"Status: Printing...(Single)"), WaitMs(2300),
                                    TextIs(kStatus, u"Idle...")})
                steps.push_back(step);
        }
        steps.push_back(TapOn(kClose));
        Run(dialog, steps);
        link->SetCallGate(nullptr);
        // One page ended: the job stored cut off, or the next print's (a job
        // that lost a line is taken back, so no part of it ends a page).
        EXPECT_EQ(link->Pages().size(), pagesBefore + 1);
        EXPECT_EQ(counted() - countedBefore, c.lineLost ? 1 : 0);
    }
    link->CutJobsShort(false);
}

// The pattern prints at its own speed, and the speed the person chose for
// the printer is its speed again afterwards, however the test print ended.
TEST_F(PrintTest, ThePersonsPrintSpeedIsKeptAroundTheTestPrint) {
    const struct {
        const char* name;
        bool continuous;
        int polls;  // until the printer says it is done; -1 never
        std::vector<ScriptStep> steps;
    } cases[] = {
        {"a single job", false, 3, {TapOn(kPrint), WaitMs(2300), Is(kPrint, "enabled", true), TapOn(kClose)}},
        {"continuous printing stopped", true, 3,
         {TapOn(kPrint), WaitMs(1000), TapOn(kStop), WaitMs(5300), Is(kPrint, "enabled", true), TapOn(kClose)}},
        {"closed during a job that never ends", false, -1, {TapOn(kPrint), WaitMs(1000), TapOn(kClose)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        link->SetValues([](PrinterState& s) { s.printSpeed = 5000; });
        link->FinishAfterPolls(c.polls);
        std::vector<ScriptStep> steps = c.steps;
        if (c.continuous) steps.insert(steps.begin(), TapOn(kContinuous));
        const std::size_t before = link->Commands().size();
        CPrintDlg dialog;
        Run(dialog, steps);
        // The dialog's end waits for its job's thread (Run checks it).
        EXPECT_EQ(CEPrinter::GetPrinter()->GetPrintSpeed(), 5000);
        const auto commands = link->Commands();
        ASSERT_GT(commands.size(), before);
        EXPECT_EQ(commands[before], "SetPrintSpeed 3000");
        EXPECT_EQ(commands.back(), "SetPrintSpeed 5000");
    }
}

TEST_F(PrintTest, CutFiresTheCutterOnce) {
    CPrintDlg dialog;
    Run(dialog, {TapOn(kCut), TapOn(kClose)});
    EXPECT_EQ(link->Commands(), std::vector<std::string>{"DoSingleCut"});
}

TEST_F(PrintTest, APrinterWithoutAHeadEndsTheDialogAfterItsMessage) {
    link->SetValues([](PrinterState& s) { s.rasterWidth = 0; });
    CPrintDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Boxes(), std::vector<std::u16string>{u"Couldn't create bitmap\r\nShutting down...\r\nTry again."});
}

}  // namespace print_dialogs_test
