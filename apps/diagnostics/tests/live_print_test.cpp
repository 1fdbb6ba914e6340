// The print test against the whole printer run by its launcher, over the
// live printer link on the real clock: a single job comes out of the print
// engine as a picture of the checkerboard, and a stopped continuous run
// leaves only whole pages, and the sensors read as a working printer's
// after a print. Pictures are read back with libpng.
#include <gtest/gtest.h>

#include "app/clock.h"
#include "app/module_chain.h"
#include "diagnostics/info_dialogs.h"
#include "diagnostics/menu_dialogs.h"
#include "diagnostics/print_dialogs.h"
#include "diagnostics/selftest_dialogs.h"
#include "diagnostics/selftest_ids.h"
#include "display/headless_screen.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/live_printer_link.h"
#include "hostlayer/printer_state.h"
#include "launcher/qpx_sample.h"
#include "platform/device_root.h"
#include "selftest_module.h"
#include "testsupport/launched_printer.h"
#include "testsupport/socket_client.h"
#include "testsupport/waiting.h"
#include "ui_test_support/png_dots.h"
#include "ui_test_support/script_failures.h"

namespace live_print_test {

using namespace testsupport;
constexpr int kHead = 1200;  // the engine's "Page Width in Dots"
constexpr std::size_t kLineBytes = kHead / 8;
constexpr int kOneInch = 300;

// The checkerboard of squares of `size` dots, counted from the bitmap's top
// row (dot H - 1 - d) and along the feed; only whole squares print.
pngdots::Lines Checkerboard(int rows, int size) {
    pngdots::Lines lines(std::size_t(rows), std::vector<std::uint8_t>(kLineBytes, 0));
    for (int row = 0; row < rows; ++row) {
        for (int dot = 0; dot < kHead; ++dot) {
            const int i = (kHead - 1 - dot) / size, j = row / size;
            if ((i + 1) * size <= kHead && (i + j) % 2 == 0)
                lines[std::size_t(row)][std::size_t(dot / 8)] |= std::uint8_t(0x80 >> (dot % 8));
        }
    }
    return lines;
}

class LivePrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(printer_.WaitUntilReady()) << printer_.Launcher().Output();
        platform::SetDeviceRoot(printer_.Root());
        diagnostics::InstallSelftestModuleForTest();
        // The engine prints in real time.
        app::UseClock(std::make_shared<app::RealClock>());
        link_ = std::make_shared<hostlayer::LivePrinterLink>();
        CEPrinter::Create(link_);
        ASSERT_TRUE(WaitUntil([&] { return link_->Connected(); })) << printer_.Launcher().Output();
        ASSERT_TRUE(dialog_.Create(diagnostics::IDD_PRINT_TEST));
        ASSERT_EQ(dialog_.Band().m_rasterWidth, kHead);
        dialog_.m_lengthSlider.SetPos(1);  // one inch of squares of 8 dots
    }
    void TearDown() override {
        ui_test_support::ExpectNoScriptFailures(screen_);
        if (dialog_.m_hWnd) dialog_.DestroyWindow();
        CEPrinter::Destroy();
        platform::SetDeviceRoot({});
    }
    std::vector<fs::path> Pictures() {
        std::vector<fs::path> pictures;
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(printer_.Root() / "Printed", ec))
            if (entry.path().extension() == ".png") pictures.push_back(entry.path());
        std::sort(pictures.begin(), pictures.end());
        return pictures;
    }
    // Serves the dialog (its worker's status lines) until the condition holds.
    bool ServeUntil(const std::function<bool()>& condition) {
        return WaitUntil([&] {
            screen_.RunUntilIdle();
            return condition();
        });
    }

    LaunchedPrinter printer_;
    display::HeadlessScreen screen_;
    std::shared_ptr<hostlayer::LivePrinterLink> link_;
    CPrintDlg dialog_;
};

TEST_F(LivePrintTest, ASingleOneInchJobPrintsTheCheckerboard) {
    dialog_.OnPrint();  // returns once the engine has printed the job
    const auto pictures = Pictures();
    ASSERT_EQ(pictures.size(), 1u) << printer_.Launcher().Output();
    EXPECT_EQ(pngdots::Width(pictures[0]), std::uint32_t(kHead));
    const auto printed = pngdots::ReadLines(pictures[0], kLineBytes);
    ASSERT_TRUE(printed);
    const auto expected = Checkerboard(kOneInch, 8);
    ASSERT_EQ(printed->size(), expected.size());
    for (std::size_t row = 0; row < expected.size(); ++row) {
        SCOPED_TRACE(row);
        ASSERT_EQ((*printed)[row], expected[row]);
    }
}

// After a print the readout tells of a working printer with its continuous
// supply and its cutter: every sensor as it should be, every reading filled.
TEST_F(LivePrintTest, ReadSensorsAfterAPrintShowsAWorkingPrinter) {
    dialog_.OnPrint();
    ASSERT_EQ(Pictures().size(), 1u) << printer_.Launcher().Output();
    CQUORSensorReadDlg sensors;
    ASSERT_TRUE(sensors.Create(diagnostics::IDD_SENSOR_READ));
    screen_.Run(display::steps::TapOn(1002));  // Read
    const struct {
        const char* sensor;
        int shown;
        int other;
    } pairs[] = {
        {"ribbon motion: Good", 1042, 1043},   {"door: Closed", 1045, 1044},
        {"cutter home: Set", 1046, 1047},      {"leading edge: High", 1048, 1049},
        {"tape out: High", 1052, 1053},        {"diecut: Low on a continuous supply", 1051, 1050},
        {"wiper: Disengaged", 1064, 1065},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.sensor);
        EXPECT_EQ(sensors.IsDlgButtonChecked(pair.shown), UINT(BST_CHECKED));
        EXPECT_EQ(sensors.IsDlgButtonChecked(pair.other), UINT(BST_UNCHECKED));
    }
    for (const int value : {1037, 1038, 1039, 1041, 1055, 1056}) {
        SCOPED_TRACE(value);
        CString text;
        sensors.GetDlgItemText(value, text);
        EXPECT_FALSE(text.IsEmpty());
    }
    sensors.DestroyWindow();
}

TEST_F(LivePrintTest, AStoppedContinuousRunLeavesOnlyWholePages) {
    dialog_.CheckRadioButton(diagnostics::IDC_SINGLE, diagnostics::IDC_CONTINUOUS, diagnostics::IDC_CONTINUOUS);
    dialog_.OnPrint();
    // Stopped as the second job goes out.
    ASSERT_TRUE(ServeUntil([&] { return dialog_.Count() >= 2; })) << printer_.Launcher().Output();
    dialog_.OnStop();
    const int count = dialog_.Count();
    ASSERT_TRUE(ServeUntil([&] { return !dialog_.Busy(); }));
    EXPECT_EQ(dialog_.Count(), count);

    // Whatever the engine printed is a whole page of the pattern, and no job
    // began after the stop.
    const auto expected = Checkerboard(kOneInch, 8);
    ASSERT_TRUE(WaitUntil([&] {
        const auto state = link_->State();
        return state && state->activeJobs == 0;
    }));
    const auto pictures = Pictures();
    EXPECT_GE(pictures.size(), 1u);
    EXPECT_LE(pictures.size(), std::size_t(count));
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.string());
        std::optional<pngdots::Lines> printed;
        // A picture may still be being written as the engine ends its job.
        ASSERT_TRUE(WaitUntil([&] {
            printed = pngdots::ReadLines(picture, kLineBytes);
            return printed.has_value();
        }));
        EXPECT_EQ(*printed, expected);
    }
}

// The printer counts what it prints, whoever sent it: the print test's
// one-inch page (one cut after it) and a host's job of two one-inch labels
// sent to the TCP port (a cut after each) each count once, and the
// information page shows the sum.
TEST_F(LivePrintTest, InformationCountsTheTestPrintAndAHostsJobOnce) {
    dialog_.OnPrint();
    ASSERT_EQ(Pictures().size(), 1u) << printer_.Launcher().Output();
    const qpxsample::Page inch = qpxsample::TextLabel("FROM A HOST", kHead, kOneInch);
    ASSERT_TRUE(SendOverTcp(printer_.TcpPort(), qpxsample::Job({inch, inch})));
    ASSERT_TRUE(WaitUntil([&] { return Pictures().size() == 3; })) << printer_.Launcher().Output();

    using display::ScriptStep;
    const auto shows = [](int id, std::u16string text) {
        return ScriptStep{.kind = ScriptStep::Kind::Await, .text = std::move(text), .controlId = id, .property = "text"};
    };
    // The last page is counted once its picture is written.
    ASSERT_TRUE(WaitUntil([&] { return hostlayer::LoadPrinterState().lifetimeCuts == 3; }))
        << hostlayer::LoadPrinterState().lifetimeCuts;
    CInfoDlg info;
    screen_.Attach({shows(1037, u"Cuts made: 3"), shows(1038, u"Inches printed: 3"), display::steps::TapOn(1034)}, {},
                   false);
    info.DoModal();
    EXPECT_EQ(screen_.Failures(), std::vector<std::string>{});
    const hostlayer::PrinterState state = hostlayer::LoadPrinterState();
    EXPECT_EQ(state.lifetimeDots, 3 * kOneInch);
    EXPECT_EQ(state.lifetimeCuts, 3);
}

}  // namespace live_print_test
