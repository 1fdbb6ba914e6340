// A label printed through the whole printer run by its launcher (hub,
// print engine, job handler, spooler) over the printer object's live link:
// the printed pictures equal the preview rasters dot for dot, a serial text
// gives one printed page per label, and the printed barcode reads back.
#include <gtest/gtest.h>

#include "barcode_test_support/picture_readers.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/live_printer_link.h"
#include "platform/device_root.h"
#include "png_dots.h"
#include "renderbase/vinterface.h"
#include "testsupport/launched_printer.h"
#include "testsupport/waiting.h"

namespace {

using namespace renderbase;
using testsupport::WaitUntil;
namespace fs = std::filesystem;

std::vector<fs::path> PrintedPictures(const fs::path& root) {
    std::vector<fs::path> pictures;
    std::error_code error;
    if (!fs::exists(root / "Printed", error)) return pictures;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Printed", error))
        if (entry.path().extension() == ".png") pictures.push_back(entry.path());
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

// The preview raster as the head prints it: its dots from the head's
// first dot, the rest of the head blank.
pngdots::Lines HeadLines(const MonoRaster& raster, std::size_t bytes) {
    pngdots::Lines lines(static_cast<std::size_t>(raster.Height()), std::vector<std::uint8_t>(bytes, 0));
    for (int y = 0; y < raster.Height(); ++y)
        std::copy(raster.Row(y), raster.Row(y) + raster.Stride(), lines[static_cast<std::size_t>(y)].begin());
    return lines;
}

TEST(PrintEndToEnd, SerialLabelsPrintAsTheirPreviews) {
    testsupport::LaunchedPrinter printer;
    ASSERT_TRUE(printer.WaitUntilReady()) << printer.Launcher().Output();
    platform::SetDeviceRoot(printer.Root());
    auto link = std::make_shared<hostlayer::LivePrinterLink>();
    CEPrinter::Create(link);
    ASSERT_TRUE(WaitUntil([&] { return link->Connected(); })) << printer.Launcher().Output();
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
        ASSERT_TRUE(WaitUntil([&] { return PrintedPictures(printer.Root()).size() >= std::size_t(kLabels); }))
            << printer.Launcher().Output();
        const auto pictures = PrintedPictures(printer.Root());
        ASSERT_EQ(pictures.size(), std::size_t(kLabels));
        const std::size_t bytes = 1200 / 8;
        for (int page = 0; page < kLabels; ++page) {
            SCOPED_TRACE(page);
            const auto printed = pngdots::ReadLines(pictures[std::size_t(page)], bytes);
            ASSERT_TRUE(printed);
            EXPECT_TRUE(*printed == HeadLines(previews[std::size_t(page)], bytes));
        }
        // The printed barcode reads back as the object's data.
        const auto found = barcode_test_support::ZxingResults(pictures[0], "");
        EXPECT_TRUE(barcode_test_support::Contains(found, "Code128", "RB-2041x")) << barcode_test_support::Describe(found);
    }
    CEPrinter::Destroy();
    platform::SetDeviceRoot({});
}

}  // namespace
