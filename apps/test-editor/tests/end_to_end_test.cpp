// The test editor against the whole printer run by its launcher, over the
// printer object's live link on the real clock: a label file opened from
// the command line's path prints through the print popup as pictures from
// the print engine, its serial bar code read back by two independent
// readers; copies, the mirror; an engine fault shows its dialog until it
// is cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <numeric>
#include <thread>

#include "app/clock.h"
#include "app/module_chain.h"
#include "app/module_entry.h"
#include "app/window_api.h"
#include "barcode_test_support/picture_readers.h"
#include "display/headless_screen.h"
#include "display/script.h"
#include "framework/property_vocabulary.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/live_printer_link.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/popup_print.h"
#include "oveditor/popup_xy_cut.h"
#include "platform/device_root.h"
#include "renderbase/vinterface.h"
#include "test_editor/test_editor.h"
#include "testsupport/launched_printer.h"
#include "testsupport/program_on_printer.h"
#include "testsupport/property_peer.h"
#include "testsupport/waiting.h"
#include "ui_test_support/png_dots.h"
#include "ui_test_support/script_failures.h"

namespace end_to_end_test {

namespace fs = std::filesystem;
using namespace display::steps;
using testsupport::WaitUntil;

constexpr std::size_t kLineBytes = 1200 / 8;  // the engine's head
const CString kLabelFile(u"\\Store\\SavedFiles\\serial.lbl");

// A 2 x 1 inch label with a Code 128 bar code; with `items` above 1 its
// data is a serial source counting from 1001, saved as the label file.
void SaveLabel(int items) {
    VInterface model(nullptr, nullptr, nullptr);
    model.CreateNewPrinterObj(u"");
    model.Doc().Current().Record().size = CSize(2000, 1000);
    auto* barcode =
        dynamic_cast<VDrawBarCode*>(model.CreateNewObject(kBarcodeObjectType, CRect(100, 150, 1900, 850), 0, 1));
    ASSERT_NE(barcode, nullptr);
    barcode->Barcode() = {.symbologyId = 8, .data = u"1001", .barHeight = 0.5f, .xDimension = 12};
    if (items > 1) {
        barcode->Record().dataSource.kind = kDataSourceSerial;
        barcode->Record().dataSource.serial.start = u"1001";
        barcode->Record().dataSource.serial.labels = items;
    }
    fs::create_directories(platform::ResolveDevicePath("\\Store\\SavedFiles"));
    ASSERT_NE(model.SaveToFile(kLabelFile), 0);
}

class EditorEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::StartOnPrinter(printer_));
        app::AttachModules();
        test_editor::AddTestEditorModule();
    }
    void Open() {
        window_.emplace(kLabelFile);
        ASSERT_TRUE(testsupport::ConnectToPrinter(printer_, link_));
        app_.m_pMainWnd = &*window_;
        window_->Create(TestEditorMainWnd::kTemplateId, nullptr);
        screen_.RunUntilIdle();
    }
    void TearDown() override {
        ui_test_support::ExpectNoScriptFailures(screen_);
        testsupport::EndProgram(window_, app_);
    }
    VInterface& Model() { return *window_->Renderbase()->GetVInterface(); }
    // Presses Print and answers the print popup with the steps.
    void Print(std::vector<display::ScriptStep> steps) {
        screen_.Attach(std::move(steps), {}, false);
        window_->DoPrintButton();
        EXPECT_EQ(screen_.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen_.Finished());
    }
    std::vector<fs::path> WaitForPictures(std::size_t count) {
        EXPECT_TRUE(WaitUntil([&] { return printer_.PrintedPictures().size() >= count; }))
            << printer_.Launcher().Output();
        return printer_.PrintedPictures();
    }

    testsupport::LaunchedPrinter printer_;
    display::HeadlessScreen screen_;
    CWinApp app_;
    std::shared_ptr<hostlayer::LivePrinterLink> link_;
    std::optional<TestEditorMainWnd> window_;
};

TEST_F(EditorEndToEnd, TwoCopiesOfAOneItemLabelGiveTwoEqualPages) {
    SaveLabel(1);
    Open();
    Print({Is(PopupPrint::kCopies, "visible", true), TapOn(PopupPrint::kCopies), KeyPress(VK_END), KeyPress(VK_BACK),
           KeyPress(VK_BACK), Type(u"2"), TapOn(IDOK)});
    const auto pictures = WaitForPictures(2);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pngdots::ReadLines(pictures[0], kLineBytes), pngdots::ReadLines(pictures[1], kLineBytes));
    const auto zxing = barcode_test_support::ZxingResults(pictures[0], "");
    EXPECT_TRUE(barcode_test_support::Contains(zxing, "Code128", "1001")) << barcode_test_support::Describe(zxing);
}

// Labels 3 to 7 of a 12-label serial job, set up as the print popup's
// "Select labels" does: five pages, in order, each read by both readers as
// its own value.
TEST_F(EditorEndToEnd, SelectedLabelsThreeToSevenGiveTheirValues) {
    SaveLabel(12);
    Open();
    Model().InitPrintData();
    Model().AddPrintData(CString(u"*CurrentLabel*"), 1, 3, 7, 1);
    OVSettings* settings = OrviaSettings();
    settings->m_nFirstLabel = settings->m_nCurrentLabel = 3;
    settings->m_nLastLabel = 7;
    settings->m_nPrintMode = 1;
    window_->DoPrintWithCurrentSettings();
    const auto pictures = WaitForPictures(5);
    ASSERT_EQ(pictures.size(), 5u);
    for (std::size_t page = 0; page < pictures.size(); ++page) {
        const std::string value = std::to_string(1003 + page);
        SCOPED_TRACE("page " + std::to_string(page + 1) + " holds " + value);
        const auto zxing = barcode_test_support::ZxingResults(pictures[page], "");
        EXPECT_TRUE(barcode_test_support::Contains(zxing, "Code128", value)) << barcode_test_support::Describe(zxing);
        const auto zbar = barcode_test_support::ZbarResults(pictures[page]);
        EXPECT_TRUE(barcode_test_support::Contains(zbar, "CODE-128", value)) << barcode_test_support::Describe(zbar);
    }
    EXPECT_EQ(settings->m_nCurrentLabel, 7);  // the label number, not its place in the job
}

// The mirrored page is the plain one with each line's dots reversed over
// the width the label is composed at.
TEST_F(EditorEndToEnd, AMirroredPageIsThePlainOneFlipped) {
    SaveLabel(1);
    Open();
    Print({TapOn(IDOK)});
    WaitForPictures(1);
    Print({TapOn(PopupPrint::kMirror), TapOn(IDOK)});
    const auto pictures = WaitForPictures(2);
    ASSERT_EQ(pictures.size(), 2u);
    Model().StartPrint(1, 1, 1, 1);
    const renderbase::MonoRaster* composed = Model().GetPrintPreviewRaster(1);
    ASSERT_NE(composed, nullptr);
    const int width = composed->Width();
    const auto plain = pngdots::ReadLines(pictures[0], kLineBytes);
    const auto mirrored = pngdots::ReadLines(pictures[1], kLineBytes);
    ASSERT_TRUE(plain && mirrored);
    ASSERT_EQ(plain->size(), mirrored->size());
    const auto dot = [](const std::vector<std::uint8_t>& line, int x) { return (line[std::size_t(x / 8)] >> (7 - x % 8)) & 1; };
    int inked = 0;
    for (std::size_t y = 0; y < plain->size(); ++y)
        for (int x = 0; x < width; ++x) {
            inked += dot((*plain)[y], x);
            ASSERT_EQ(dot((*plain)[y], x), dot((*mirrored)[y], width - 1 - x)) << "line " << y << " dot " << x;
        }
    EXPECT_GT(inked, 1000);
    EXPECT_NE(*plain, *mirrored);
}

// Where an engine page is inked, read back with libpng: the dots of each
// line and the first and last inked column (-1 on a blank page).
struct Ink {
    std::vector<int> dotsPerLine;
    int left = -1, right = -1;

    int Total() const { return std::accumulate(dotsPerLine.begin(), dotsPerLine.end(), 0); }
    int FirstLine() const {
        const auto inked = std::find_if(dotsPerLine.begin(), dotsPerLine.end(), [](int d) { return d > 0; });
        return inked == dotsPerLine.end() ? -1 : int(inked - dotsPerLine.begin());
    }
};

Ink InkOf(const fs::path& picture) {
    Ink ink;
    const auto lines = pngdots::ReadLines(picture, kLineBytes);
    EXPECT_TRUE(lines) << picture;
    if (!lines) return ink;
    for (const auto& line : *lines) {
        int count = 0;
        for (int x = 0; x < int(kLineBytes * 8); ++x) {
            if (!((line[std::size_t(x / 8)] >> (7 - x % 8)) & 1)) continue;
            ++count;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            ink.right = std::max(ink.right, x);
        }
        ink.dotsPerLine.push_back(count);
    }
    return ink;
}

// The configuration label and the cutter's two test shapes, each printed
// from where the user asks for it, come from the engine as pages: the
// configuration's lines whole on the label, the depth shape as a cut only
// (nothing inked), the calibration shape with its printed rule across the
// label.
TEST_F(EditorEndToEnd, TheConfigurationLabelAndTheCutterTestShapesPrintAsPages) {
    SaveLabel(1);
    Open();
    // Each print's page: the one picture that was not there before it.
    std::vector<fs::path> seen;
    const auto nextPage = [&] {
        const std::vector<fs::path> now = WaitForPictures(seen.size() + 1);
        std::vector<fs::path> added;
        std::set_difference(now.begin(), now.end(), seen.begin(), seen.end(), std::back_inserter(added));
        seen = now;
        EXPECT_EQ(added.size(), 1u);
        return added.empty() ? Ink{} : InkOf(added.front());
    };
    const auto pressTestShape = [&](CDialog& popup, int testShape) {
        screen_.Attach({TapOn(testShape), TapOn(IDCANCEL)}, {}, false);
        EXPECT_EQ(popup.DoModal(), IDCANCEL);
        EXPECT_EQ(screen_.Failures(), std::vector<std::string>{});
    };

    Model().SetModifiedFlag(0);  // nothing to ask about saving first
    window_->DoConfigurationPrint(false);
    const Ink configuration = nextPage();
    EXPECT_GT(std::count_if(configuration.dotsPerLine.begin(), configuration.dotsPerLine.end(),
                            [](int d) { return d > 0; }),
              100)
        << "several lines of text";
    // The text keeps inside its box, which stands 0.05 inch in from the
    // label's edges: nothing is cut off at the top or the right.
    constexpr int kMargin = 300 / 20;
    EXPECT_GE(configuration.FirstLine(), kMargin);
    EXPECT_GE(configuration.left, kMargin);
    EXPECT_LE(configuration.right, int(kLineBytes * 8) - kMargin);
    EXPECT_EQ(Model().GetLabelObjectCount(), 0) << "the configuration text is cleared after printing";

    PopupCutDepth depth(&*window_);
    pressTestShape(depth, PopupCutDepth::kTestShapeId);
    const Ink cutOnly = nextPage();
    EXPECT_FALSE(cutOnly.dotsPerLine.empty());
    EXPECT_EQ(cutOnly.Total(), 0);

    PopupXYCutAccuracy accuracy(&*window_);
    pressTestShape(accuracy, PopupXYCutAccuracy::kTestShapeId);
    const Ink calibration = nextPage();
    ASSERT_FALSE(calibration.dotsPerLine.empty());
    // The rule spans nine tenths of a label twice as wide as it is long.
    const int widest = *std::max_element(calibration.dotsPerLine.begin(), calibration.dotsPerLine.end());
    EXPECT_GT(widest, int(calibration.dotsPerLine.size()) * 3 / 2);
}

TEST_F(EditorEndToEnd, AnEngineFaultShowsItsDialogUntilItIsCleared) {
    SaveLabel(1);
    Open();
    testsupport::PropertyPeer peer(printer_.Root() / "dev" / "PRN0");
    ASSERT_TRUE(peer.connected());
    const std::string engine = vocabulary::components::FirmwareDriver.identifier;
    const std::string error = FullIdentifier(vocabulary::engine_properties::PrinterErrorNumber);
    constexpr int kErrorTitle = 9244;

    // Once the dialog shows, the fault is cleared from the side.
    std::atomic<bool> shown{false};
    std::thread clearer([&] {
        if (!WaitUntil([] { return app::FindControl(nullptr, kErrorTitle) != nullptr; })) return;
        shown = true;
        peer.Set(engine, error, "0");
    });
    ASSERT_TRUE(peer.Set(engine, error, "80"));
    const bool closed = WaitUntil([&] {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        return shown && app::FindControl(nullptr, kErrorTitle) == nullptr;
    });
    clearer.join();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(window_->IsWindowEnabled());
}

}  // namespace end_to_end_test
