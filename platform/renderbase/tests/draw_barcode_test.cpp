// Barcodes of label objects drawn at printer resolutions and turned, read
// back by zxing-cpp and zbar (readers independent of our encoders); the
// drawn size follows the module width asked for.
#include "renderbase/draw_barcode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "app/cstring.h"
#include "barcode_test_support/picture_readers.h"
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

// On the screen (`trueWidth`) at a scale where a module is a pixel and a
// half or nine tenths of one, unturned and turned: every module is the same
// whole number of pixels, pure black or white, the symbol lies in the middle
// of the size its modules measure at that scale, and ZXing reads it. A
// symbol scaled to that size gives greys and runs of uneven widths.
TEST(BarcodeDrawing, OnTheScreenModulesAreWholePixelsInTheMiddleOfTheirSize) {
    testsupport::TempFolder folder("barcode-screen");
    const struct {
        Case symbol;
        double dpi;  // with modules of 10 thousandths of an inch
        bool matrix;
    } cases[] = {{kSymbols[1], 150, false}, {kSymbols[0], 150, false}, {kSymbols[2], 150, true},
                 {kSymbols[2], 90, true}};
    for (const auto& c : cases)
        for (int angle : {0, 900}) {
            SCOPED_TRACE(std::string(c.symbol.name) + " at " + std::to_string(int(c.dpi)) + " dpi, " +
                         std::to_string(angle));
            BarcodeLook look;
            look.symbology = c.symbol.symbology;
            look.data = c.symbol.data;
            look.text = HumanReadable::None;
            look.moduleWidth = 10;
            look.barHeight = 300;
            // The size the modules measure: at 1000 dpi a module is 10 pixels.
            const gdi::Size exact = MeasureBarcode(look, 1000, angle / 900).size;
            const int width = int(std::lround(exact.cx * c.dpi / 1000)), height = int(std::lround(exact.cy * c.dpi / 1000));
            auto dc = gdi::DeviceContext::CreateImage(width + 40, height + 40);
            const gdi::Rect bounds{20, 20, 20 + width, 20 + height};
            ASSERT_EQ(DrawBarcode(*dc, look, DeviceBox::FromBounds(bounds, angle), c.dpi, nullptr, true), 0);
            const gdi::Rect ink = testing::InkBox(*dc);
            ASSERT_GT(ink.right, ink.left);
            EXPECT_LE(std::abs((ink.left - bounds.left) - (bounds.right - ink.right)), 1);
            EXPECT_LE(std::abs((ink.top - bounds.top) - (bounds.bottom - ink.bottom)), 1);
            // The runs of one colour across the bars, from the first bar on.
            std::vector<int> runs;
            int grey = 0;
            for (int along = 0; along < (angle ? ink.bottom - ink.top : ink.right - ink.left); ++along) {
                const int middle = angle ? (ink.left + ink.right) / 2 : (ink.top + ink.bottom) / 2;
                const gdi::ColourRef colour = angle ? dc->GetPixel(middle, ink.top + along)
                                                    : dc->GetPixel(ink.left + along, middle);
                grey += colour != gdi::kBlack && colour != gdi::kWhite;
                const gdi::ColourRef before = along == 0 ? colour
                                              : angle    ? dc->GetPixel(middle, ink.top + along - 1)
                                                         : dc->GetPixel(ink.left + along - 1, middle);
                if (along == 0 || colour != before)
                    runs.push_back(1);
                else
                    ++runs.back();
            }
            EXPECT_EQ(grey, 0);
            const int module = *std::min_element(runs.begin(), runs.end());
            int uneven = 0;
            for (int run : runs) uneven += run % module != 0;
            EXPECT_EQ(uneven, 0) << "runs not whole modules of " << module << " pixels";
            if (!c.matrix) {
                EXPECT_EQ(std::set<int>(runs.begin(), runs.end()).size(), c.symbol.symbology == 5 ? 2u : 4u)
                    << "widths of bars and spaces";
            }
            const auto png = folder / (std::string(c.symbol.name) + std::to_string(int(c.dpi)) + "_" +
                                       std::to_string(angle) + ".png");
            ASSERT_TRUE(dc->WritePng(png));
            const auto zxing = readers::ZxingResults(png, "");
            EXPECT_TRUE(readers::Contains(zxing, c.symbol.zxingFormat, c.symbol.text)) << readers::Describe(zxing);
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
