// A label printed through the whole printer run by its launcher (hub,
// print engine, job handler, spooler) over the printer object's live link:
// the printed pictures equal the preview rasters dot for dot and record the
// printer's resolution, a serial text gives one printed page per label, the
// printed barcode reads back, and a cancelled job prints the labels it sent.
#include <gtest/gtest.h>

#include <map>

#include "barcode_test_support/picture_readers.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/live_printer_link.h"
#include "inkbase/vprint_interface.h"
#include "platform/device_root.h"
#include "renderbase/vinterface.h"
#include "testsupport/launched_printer.h"
#include "testsupport/waiting.h"
#include "ui_test_support/png_dots.h"

namespace print_end_to_end_test {

using namespace renderbase;
using testsupport::WaitUntil;
namespace fs = std::filesystem;

// The preview raster as the head prints it: its dots from the head's
// first dot, the rest of the head blank.
pngdots::Lines HeadLines(const MonoRaster& raster, std::size_t bytes) {
    pngdots::Lines lines(static_cast<std::size_t>(raster.Height()), std::vector<std::uint8_t>(bytes, 0));
    for (int y = 0; y < raster.Height(); ++y)
        std::copy(raster.Row(y), raster.Row(y) + raster.Stride(), lines[static_cast<std::size_t>(y)].begin());
    return lines;
}

// The whole printer under its launcher, with the printer object's live link
// to it and a label model over that printer.
class PrintEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(printer_.WaitUntilReady()) << printer_.Launcher().Output();
        platform::SetDeviceRoot(printer_.Root());
        auto link = std::make_shared<hostlayer::LivePrinterLink>();
        CEPrinter::Create(link);
        ASSERT_TRUE(WaitUntil([&] { return link->Connected(); })) << printer_.Launcher().Output();
    }
    void TearDown() override {
        CEPrinter::Destroy();
        platform::SetDeviceRoot({});
    }
    // Waits for at least `count` printed pictures and gives them all.
    std::vector<fs::path> WaitForPictures(std::size_t count) {
        EXPECT_TRUE(WaitUntil([&] { return printer_.PrintedPictures().size() >= count; }))
            << printer_.Launcher().Output();
        return printer_.PrintedPictures();
    }

    testsupport::LaunchedPrinter printer_;
};

TEST_F(PrintEndToEnd, SerialLabelsPrintAsTheirPreviews) {
    {
        VInterface model(nullptr, nullptr, nullptr);
        model.CreateNewPrinterObj(u"");
        model.Doc().Current().Record().size = CSize(2000, 1000);  // 600 x 300 dots
        auto* text = dynamic_cast<VDrawRichText*>(model.CreateNewObject(kTextObjectType, CRect(50, 50, 1950, 450), 0, 1));
        ASSERT_NE(text, nullptr);
        text->SetPlainText(u"No. 1");
        text->Record().dataSource.kind = kDataSourceSerial;
        text->Record().dataSource.serial.start = u"1";
        text->Record().dataSource.serial.before = u"No. ";
        auto* barcode = dynamic_cast<VDrawBarCode*>(model.CreateNewObject(kBarcodeObjectType, CRect(50, 500, 1950, 950), 0, 1));
        ASSERT_NE(barcode, nullptr);
        barcode->Barcode() = {.symbologyId = 8, .data = u"RB-2041x", .barHeight = 0.3f, .xDimension = 10};
        model.CreateNewObject(kShapeTypeFirst, CRect(1500, 60, 1900, 400), 0, 1);

        constexpr int kLabels = 5;
        model.InitPrintData();
        model.AddPrintData(CString(kCurrentLabel), 1, 1, kLabels, 0);
        ASSERT_TRUE(model.StartPrint(1, 1, 1, 1));
        std::vector<MonoRaster> previews;
        for (int page = 1; page <= kLabels; ++page) previews.push_back(*model.GetPrintPreviewRaster(page));
        for (int page = 1; page < kLabels; ++page) EXPECT_NE(previews[page], previews[0]) << "the serial text differs";

        ASSERT_TRUE(model.StartPrint(3, 0, 1, 1)) << model.GetLastPrintReport().error;
        const auto pictures = WaitForPictures(kLabels);
        ASSERT_EQ(pictures.size(), std::size_t(kLabels));
        const std::size_t bytes = 1200 / 8;
        for (int page = 0; page < kLabels; ++page) {
            SCOPED_TRACE(page);
            const auto printed = pngdots::ReadLines(pictures[std::size_t(page)], bytes);
            ASSERT_TRUE(printed);
            EXPECT_TRUE(*printed == HeadLines(previews[std::size_t(page)], bytes));
            // The picture measures as it printed: 300 dots an inch.
            EXPECT_EQ(pngdots::PixelsPerMetre(pictures[std::size_t(page)]), (pngdots::PerMetre{11811, 11811}));
        }
        // The printed barcode reads back as the object's data.
        const auto found = barcode_test_support::ZxingResults(pictures[0], "");
        EXPECT_TRUE(barcode_test_support::Contains(found, "Code128", "RB-2041x")) << barcode_test_support::Describe(found);
    }
}

int g_labelsComposed = 0;
void CountLabels(int percent, int, int, CDialog*) { g_labelsComposed += percent == 100; }
int CancelAfterTwo(CDialog*) { return g_labelsComposed >= 2; }

TEST_F(PrintEndToEnd, ACancelledJobPrintsTheLabelsSentAndTheNextJobFollows) {
    VPrintInterface slots(fs::path(), 0);
    slots.m_pUpDateComposingDialog = &CountLabels;
    slots.m_pGetComposingAbortStatus = &CancelAfterTwo;
    VInterface model(nullptr, &slots, nullptr);
    model.CreateNewPrinterObj(u"");
    model.Doc().Current().Record().size = CSize(1000, 500);
    model.CreateNewObject(kShapeTypeFirst, CRect(100, 100, 600, 300), 0, 1);
    g_labelsComposed = 0;
    model.InitPrintData();
    model.AddPrintData(CString(kCurrentLabel), 1, 1, 10, 0);
    ASSERT_TRUE(model.StartPrint(3, 0, 1, 1));
    EXPECT_EQ(model.GetLastPrintReport().outcome, PrintOutcome::kCancelled);
    EXPECT_EQ(model.GetLastPrintReport().labelsSent, 2);
    // A one-label job after it: once its page is out, the cancelled job is
    // long done, with exactly the two labels it sent.
    slots.m_pGetComposingAbortStatus = nullptr;
    model.InitPrintData();
    model.AddPrintData(CString(kCurrentLabel), 1, 1, 1, 0);
    ASSERT_TRUE(model.StartPrint(3, 0, 1, 1)) << model.GetLastPrintReport().error;
    EXPECT_EQ(model.GetLastPrintReport().outcome, PrintOutcome::kPrinted);
    std::map<fs::path, int> pagesPerJob;
    for (const fs::path& picture : WaitForPictures(3)) ++pagesPerJob[picture.parent_path()];
    std::vector<int> pages;
    for (const auto& [job, count] : pagesPerJob) pages.push_back(count);
    std::sort(pages.begin(), pages.end());
    EXPECT_EQ(pages, (std::vector<int>{1, 2}));
}

}  // namespace print_end_to_end_test
