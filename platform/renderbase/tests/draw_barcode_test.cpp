// Barcodes of label objects drawn at printer resolutions and turned, read
// back by zxing-cpp and zbar (readers independent of our encoders); the
// drawn size follows the module width asked for.
#include "renderbase/draw_barcode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <vector>

#include "app/cstring.h"
#include "barcode_test_support/picture_readers.h"
#include "barcode_test_support/screen_modules.h"
#include "draw_probes.h"
#include "testsupport/temp_folder.h"

namespace renderbase::draw {
namespace {

namespace gdi = platform::gdi;
namespace readers = barcode_test_support;

struct Case {
    const char* name;
    int symbology;
    const char16_t* data;
    std::string text;
    std::string zxingFormat;
    std::string zbarFormat;
};

const Case kSymbols[] = {
    {"Code128", 8, u"RB-2041x", "RB-2041x", "Code128", "CODE-128"},
    {"Code39", 5, u"LABEL 42", "LABEL 42", "Code39", "CODE-39"},
    {"QR", 54, u"label model", "label model", "QRCode", "QR-Code"},
};

TEST(BarcodeDrawing, SymbolsReadBackAtEveryQuarterTurnAndResolution) {
    testsupport::TempFolder folder("barcode-drawing");
    for (const Case& c : kSymbols)
        for (int dpi : {203, 300})
            for (int angle : {0, 900, 1800, 2700}) {
                SCOPED_TRACE(std::string(c.name) + " " + std::to_string(dpi) + " dpi, " + std::to_string(angle));
                BarcodeLook look;
                look.symbology = c.symbology;
                look.data = c.data;
                look.moduleWidth = 15;
                look.barHeight = 400;
                const BarcodeSize size = MeasureBarcode(look, dpi, angle / 900);
                ASSERT_EQ(size.error, 0);
                auto dc = gdi::DeviceContext::CreateImage(size.size.cx + 80, size.size.cy + 80, dpi, dpi);
                const gdi::Rect bounds{40, 40, 40 + size.size.cx, 40 + size.size.cy};
                ASSERT_EQ(DrawBarcode(*dc, look, DeviceBox::FromBounds(bounds, angle), dpi), 0);
                // The symbol stays in the bounds it was measured to.
                const gdi::Rect ink = testing::InkBox(*dc);
                EXPECT_GE(ink.left, bounds.left);
                EXPECT_GE(ink.top, bounds.top);
                EXPECT_LE(ink.right, bounds.right);
                EXPECT_LE(ink.bottom, bounds.bottom);
                const auto png = folder / (std::string(c.name) + std::to_string(dpi) + "_" +
                                           std::to_string(angle) + ".png");
                ASSERT_TRUE(dc->WritePng(png));
                const auto zxing = readers::ZxingResults(png, "");
                EXPECT_TRUE(readers::Contains(zxing, c.zxingFormat, c.text)) << readers::Describe(zxing);
                const auto zbar = readers::ZbarResults(png);
                EXPECT_TRUE(readers::Contains(zbar, c.zbarFormat, c.text)) << readers::Describe(zbar);
            }
}

TEST(BarcodeDrawing, AQrCodeKeepsItsQuietZoneInsideItsBox) {
    testsupport::TempFolder folder("barcode-quiet-zone");
    BarcodeLook look;
    look.symbology = 54;
    look.data = u"label model";
    look.moduleWidth = 10;  // 3 pixels a module at 300 dpi
    const BarcodeSize size = MeasureBarcode(look, 300);
    ASSERT_EQ(size.error, 0);
    // The box fills the picture, as an object at the label's corner fills
    // the page's corner.
    auto dc = gdi::DeviceContext::CreateImage(size.size.cx, size.size.cy, 300, 300);
    ASSERT_EQ(DrawBarcode(*dc, look, DeviceBox::FromBounds({0, 0, size.size.cx, size.size.cy}, 0), 300), 0);
    const gdi::Rect ink = testing::InkBox(*dc);
    const int quiet = 4 * 3;
    EXPECT_EQ(ink.left, quiet);
    EXPECT_EQ(ink.top, quiet);
    EXPECT_EQ(ink.right, size.size.cx - quiet);
    EXPECT_EQ(ink.bottom, size.size.cy - quiet);
    const auto png = folder / "qr.png";
    ASSERT_TRUE(dc->WritePng(png));
    const auto zxing = readers::ZxingResults(png, "");
    EXPECT_TRUE(readers::Contains(zxing, "QRCode", "label model")) << readers::Describe(zxing);
}

TEST(BarcodeDrawing, ModulesAreWholePixelsAtPrintScaleAndShrinkBelowAPixel) {
    BarcodeLook look;
    look.symbology = 8;
    look.data = u"12345678";
    look.text = HumanReadable::None;
    look.moduleWidth = 10;  // 10 thousandths of an inch
    // At 300 dpi a module is 3 pixels; at 100 dpi 1; at 50 dpi half a pixel:
    // the symbol is half as wide as at 100 dpi.
    const int at300 = MeasureBarcode(look, 300).size.cx;
    const int at100 = MeasureBarcode(look, 100).size.cx;
    const int at50 = MeasureBarcode(look, 50).size.cx;
    EXPECT_EQ(at300, 3 * at100);
    EXPECT_NEAR(at50, at100 / 2.0, 1);
    // Bar height follows the resolution too: 0.5 inch.
    look.barHeight = 500;
    EXPECT_EQ(MeasureBarcode(look, 300).size.cy, 150);
    EXPECT_EQ(MeasureBarcode(look, 300, 1).size.cx, 150);
}

// The symbol of a case with modules of 10 thousandths of an inch, bars 0.3
// inch high and no text, as the screen tests draw it.
BarcodeLook ScreenLook(const Case& c) {
    BarcodeLook look;
    look.symbology = c.symbology;
    look.data = c.data;
    look.text = HumanReadable::None;
    look.moduleWidth = 10;
    look.barHeight = 300;
    return look;
}

// The runs of one colour along the middle row of modules of a symbol drawn
// at `module` pixels a module (or `shift` pixels beside it), across its bars
// (down them where turned), and how many of their pixels are neither black
// nor white.
struct Runs {
    std::vector<int> lengths;
    int grey = 0;
};
Runs RunsAcross(const gdi::DeviceContext& dc, const gdi::Rect& ink, bool turned, double module, int shift = 0) {
    Runs runs;
    const int start = turned ? ink.left : ink.top, extent = turned ? ink.right - ink.left : ink.bottom - ink.top;
    const int middle = start + int((std::floor(extent / 2.0 / module) + 0.5) * module) + shift;
    auto at = [&](int along) { return turned ? dc.GetPixel(middle, ink.top + along) : dc.GetPixel(ink.left + along, middle); };
    for (int along = 0; along < (turned ? ink.bottom - ink.top : ink.right - ink.left); ++along) {
        runs.grey += at(along) != gdi::kBlack && at(along) != gdi::kWhite;
        if (along == 0 || at(along) != at(along - 1))
            runs.lengths.push_back(1);
        else
            ++runs.lengths.back();
    }
    return runs;
}

// On the screen (`trueWidth`) at scales from a pixel a module to two,
// unturned and turned, against the same symbol at ten pixels a module:
// where whole pixels a module (rounded down) keep the symbol within a module
// or 4% of its width, every module of one width is the same whole number of
// pixels and ZXing reads the symbol; elsewhere the symbol has its exact width
// and every module lies within a pixel of it, modules of one width within a
// pixel of each other. Always pure black and white, no module lost or merged,
// in the middle of the size its modules measure. A symbol scaled to that size
// gives greys and runs of uneven widths; whole pixels at a pixel and a half a
// module show it a third narrower than it prints.
TEST(BarcodeDrawing, OnTheScreenModulesHaveHardEdgesInTheMiddleOfTheirSize) {
    testsupport::TempFolder folder("barcode-screen");
    constexpr double kReferenceDpi = 1000;  // with modules of 10 thousandths of an inch, 10 pixels a module
    for (const Case& c : kSymbols)
        for (double dpi : {103.0, 114.0, 150.0, 195.0, 200.0})
            for (int angle : {0, 900}) {
                const double module = 10 * dpi / 1000;
                SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpi) + " dpi, a module " +
                             std::to_string(module) + " pixels, " + std::to_string(angle));
                const BarcodeLook look = ScreenLook(c);
                auto draw = [&](double at, double scale) {
                    const gdi::Size exact = MeasureBarcode(look, kReferenceDpi, angle / 900).size;
                    const int width = int(std::lround(exact.cx * scale)), height = int(std::lround(exact.cy * scale));
                    auto dc = gdi::DeviceContext::CreateImage(width + 40, height + 40);
                    const gdi::Rect bounds{20, 20, 20 + width, 20 + height};
                    EXPECT_EQ(DrawBarcode(*dc, look, DeviceBox::FromBounds(bounds, angle), at, nullptr, true), 0);
                    return std::pair{std::move(dc), bounds};
                };
                const auto reference = draw(kReferenceDpi, 1).first;
                const Runs widths = RunsAcross(*reference, testing::InkBox(*reference), angle != 0, 10);
                const auto [dc, bounds] = draw(dpi, dpi / kReferenceDpi);
                const gdi::Rect ink = testing::InkBox(*dc);
                ASSERT_GT(ink.right, ink.left);
                EXPECT_LE(std::abs((ink.left - bounds.left) - (bounds.right - ink.right)), 1);
                EXPECT_LE(std::abs((ink.top - bounds.top) - (bounds.bottom - ink.bottom)), 1);
                const Runs runs = RunsAcross(*dc, ink, angle != 0, module);
                EXPECT_EQ(runs.grey, 0);
                std::vector<double> modules;
                for (int w : widths.lengths) modules.push_back(w / 10.0);
                const bool whole =
                    readers::WholePixelsKeepTheWidth(module, std::accumulate(modules.begin(), modules.end(), 0.0));
                // At the exact width the middle row of modules may lie a pixel
                // off the middle of the ink, which then shows the next row.
                if (whole)
                    EXPECT_EQ(readers::UnevenRuns(runs.lengths, modules, module, true), "") << "whole pixels a module";
                else
                    EXPECT_EQ(readers::UnevenRunsOfAny({runs.lengths, RunsAcross(*dc, ink, angle != 0, module, -1).lengths,
                                                        RunsAcross(*dc, ink, angle != 0, module, 1).lengths},
                                                       modules, module),
                              "")
                        << "the exact width";
                if (!whole) continue;
                const auto png =
                    folder / (std::string(c.name) + std::to_string(int(dpi)) + "_" + std::to_string(angle) + ".png");
                ASSERT_TRUE(dc->WritePng(png));
                const auto zxing = readers::ZxingResults(png, "");
                EXPECT_TRUE(readers::Contains(zxing, c.zxingFormat, c.text)) << readers::Describe(zxing);
            }
}

// On the screen at zooms where a module is under a pixel, a pixel or two
// and a fraction, or a whole number of pixels, with modules of 10, 12, 15
// and 20 mils: the symbol's bars are as wide as on the page printed at 300
// dpi (scaled to the screen), where 12 and 15 mils print at 4 and 5 dots
// (13.3 and 16.7 mils), within a module or 4% of the width, where whole
// pixels a module rounded down would draw it narrower by a third and the
// mils themselves 11% narrower than it prints; from a pixel a module up
// they keep hard edges.
TEST(BarcodeDrawing, OnTheScreenASymbolIsAsWideAsItPrints) {
    constexpr int kPrinterDpi = 300;
    for (const Case& c : kSymbols)
        for (double mils : {10.0, 12.0, 15.0, 20.0})
            for (double dpi : {80.0, 100.0, 103.0, 113.7, 141.9, 146.6, 150.0, 195.4, 200.0, 235.0, 300.0}) {
                BarcodeLook look = ScreenLook(c);
                look.moduleWidth = mils;
                // A module as the page prints it, in whole dots, on the screen.
                const double module = std::round(mils * kPrinterDpi / 1000) * dpi / kPrinterDpi;
                SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(mils) + " mils at " + std::to_string(dpi) +
                             " dpi, a printed module " + std::to_string(module) + " pixels");
                // The page's bars, in printer dots.
                const gdi::Size page = MeasureBarcode(look, kPrinterDpi).size;
                auto printed = gdi::DeviceContext::CreateImage(page.cx, page.cy, kPrinterDpi, kPrinterDpi);
                ASSERT_EQ(DrawBarcode(*printed, look, DeviceBox::FromBounds({0, 0, page.cx, page.cy}, 0), kPrinterDpi),
                          0);
                const gdi::Rect printedInk = testing::InkBox(*printed);
                // The screen's, in a box the size the page measures, as the
                // barcode's box is fitted to it.
                look.printDpi = kPrinterDpi;
                const int width = int(std::lround(page.cx * dpi / kPrinterDpi));
                const int height = int(std::lround(page.cy * dpi / kPrinterDpi));
                auto dc = gdi::DeviceContext::CreateImage(width + 40, height + 40);
                ASSERT_EQ(DrawBarcode(*dc, look, DeviceBox::FromBounds({20, 20, 20 + width, 20 + height}, 0), dpi,
                                      nullptr, true),
                          0);
                const gdi::Rect ink = testing::InkBox(*dc);
                const double expected = (printedInk.right - printedInk.left) * dpi / kPrinterDpi;
                EXPECT_NEAR(ink.right - ink.left, expected, std::max({module, 1.0, 0.04 * expected}))
                    << "drawn " << ink.right - ink.left << " pixels wide";
                if (module < 1) continue;
                int grey = 0;
                for (int y = ink.top; y < ink.bottom; ++y)
                    for (int x = ink.left; x < ink.right; ++x)
                        grey += dc->GetPixel(x, y) != gdi::kBlack && dc->GetPixel(x, y) != gdi::kWhite;
                EXPECT_EQ(grey, 0) << "pixels neither black nor white";
            }
}

// A symbol that cannot be drawn leaves an empty frame and says why (an
// empty one needs no words); what is drawn after it on the context shows.
TEST(BarcodeDrawing, ASymbolThatCannotBeDrawnLeavesAnEmptyFrameAndItsReason) {
    struct Refused {
        const char* name;
        int symbology;
        const char16_t* data;
        double moduleWidth;
        const char16_t* reason;  // a part of it
    } cases[] = {{"empty", 8, u"", 10, nullptr},
                 {"letters in UPC-A", 1, u"ABCDEFGHIJK", 10, u"cannot be encoded"},
                 {"bars of no width", 8, u"12345", 0, u"no width"},
                 {"bars of a negative width", 54, u"12345", -10, u"no width"}};
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        BarcodeLook look;
        look.symbology = c.symbology;
        look.data = c.data;
        look.moduleWidth = c.moduleWidth;
        EXPECT_NE(MeasureBarcode(look, 300).error, 0);
        auto dc = gdi::DeviceContext::CreateImage(120, 80);
        std::u16string why;
        EXPECT_NE(DrawBarcode(*dc, look, DeviceBox::FromBounds({10, 10, 110, 70}, 0), 300, &why), 0);
        if (c.reason)
            EXPECT_NE(why.find(c.reason), std::u16string::npos) << app::ToUtf8(why);
        else
            EXPECT_EQ(why, u"");
        // Frame and cross only.
        EXPECT_TRUE(testing::IsInk(dc->GetPixel(10, 40)));
        EXPECT_FALSE(testing::IsInk(dc->GetPixel(60, 20)));
        dc->FillSolidRect({0, 0, 5, 5}, gdi::kBlack);
        EXPECT_EQ(testing::InkCount(*dc, {0, 0, 5, 5}), 25);
    }
}

}  // namespace
}  // namespace renderbase::draw
