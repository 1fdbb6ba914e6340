// GetBarCodeSize: width and height packed in 16-bit halves, module counts
// worked out from the symbologies' structures, adjustments, and the drawn
// symbol staying inside the reported box at every rotation and anchor.
#include <algorithm>

#include "barcode_test_support.h"

namespace barcodes::testing {
namespace {

using platform::gdi::DeviceContext;
using platform::gdi::kWhite;

// One row of the width table. The struct is an aggregate filled by position, so the field order
// must match the rows. The data holds the main digits followed directly by the add-on digits, and
// addOn says how many of the trailing ones belong to the add-on.
struct WidthCase {
    const char* name;
    int id;
    const char16_t* data;
    int module;
    // Ratio of wide to narrow elements in Code 39. The row with 0 expects the width of ratio 3: 2
    // * (5 * 16 - 1) = 158. With 25 a wide element is 5 units at module 2, so five characters take
    // 5 * (15 + 12 + 2) - 2 = 143, the last gap being left off.
    int ratio;
    int addOn;
    int expectedWidth;  // device units
};

// Module counts by the symbologies' structure: Code 128 11 per character and
// 13 for the stop; Code 39 at ratio 3: 15 per character and a 1-module gap;
// UPC/EAN 95, 67 and 51 modules, add-ons 9 + 20 or 9 + 47.
const WidthCase kWidths[] = {
    {"Code128EightInSetB", 8, u"Hello128", 1, 0, 0, 10 * 11 + 13},
    {"Code128TwoDigitsInSetC", 8, u"12", 2, 0, 0, 2 * (3 * 11 + 13)},
    {"Code128ThreeDigitsInSetB", 8, u"123", 1, 0, 0, 5 * 11 + 13},
    {"Code128SwitchesToSetCForEvenRun", 8, u"AB123456", 1, 0, 0, 8 * 11 + 13},
    {"Code128StaysForOddRunStart", 8, u"AB12345", 1, 0, 0, 8 * 11 + 13},
    {"Code128ForcedSetCPads", 21, u"123", 1, 0, 0, 4 * 11 + 13},
    {"Code93SixCharacters", 12, u"ABCDEF", 2, 0, 0, 2 * (9 + 6 * 9 + 2 * 9 + 10)},
    {"Code39Ratio30", 5, u"ABC", 2, 0, 0, 2 * (5 * 16 - 1)},
    {"Code39Ratio20", 5, u"ABC", 2, 20, 0, 2 * (5 * 13 - 1)},
    {"Code39Ratio25", 5, u"ABC", 2, 25, 0, 5 * (3 * 5 + 6 * 2 + 2) - 2},
    {"Code39Ratio301", 5, u"ABC", 2, 301, 0, 2 * (5 * 16 - 1)},
    {"Code39Ratio205RoundsWideDown", 5, u"ABC", 2, 205, 0, 5 * (6 * 2 + 2) - 2},
    {"Itf", 7, u"123456", 1, 0, 0, 4 + 3 * 18 + 5},
    {"Codabar", 9, u"A1234A", 1, 0, 0, 13 + 4 * 11 + 13 + 5},
    {"Msi", 11, u"1234", 1, 0, 0, 4 + 5 * 4 * 4 + 5},
    {"Ean13", 3, u"590123412345", 3, 0, 0, 3 * 95},
    {"Ean13AddOn2", 3, u"59012341234512", 1, 0, 2, 95 + 9 + 20},
    {"Ean13AddOn5", 3, u"59012341234512345", 1, 0, 5, 95 + 9 + 47},
    {"Ean8", 4, u"1234567", 2, 0, 0, 2 * 67},
    {"UpcE", 17, u"123456", 2, 0, 0, 2 * 51},
    {"UpcA", 1, u"03600029145", 2, 0, 0, 2 * 95},
};

// GoogleTest finds this overload by the argument's namespace, so it has to stay beside the type.
// Without it a failure would print the row as raw bytes.
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

class BarcodeWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(BarcodeWidth, PackedWithTheBarHeight) {
    const WidthCase& c = GetParam();
    Symbol s;
    s.id = c.id;
    s.moduleWidth = c.module;
    s.barHeight = 77;
    s.ratio = c.ratio;
    s.addOnDigits = c.addOn;
    s.textPosition = 0;  // the bar area alone
    VBarcodeInterface bc;
    const std::uint32_t h = Create(bc, s);
    // The surface is far smaller than most of the symbols: sizing measures and need not fit, so
    // EAN-13 at module 3 still reports 285 here.
    auto dc = DeviceContext::CreateImage(10, 10, 300, 300);
    // The whole word is compared, so a wrong height, a wrong width and a negative error number all
    // fail. For "12" at module 2 the value is 77 * 65536 + 92 = 5046364.
    EXPECT_EQ(bc.GetBarCodeSize(dc.get(), h, c.data, nullptr), 77u * 65536u + std::uint32_t(c.expectedWidth));
    bc.DeleteBarCode(h);
}

// The lambda turns each row's name into the test's name, so names must be unique and hold only
// letters and digits, or GoogleTest rejects them.
INSTANTIATE_TEST_SUITE_P(Symbologies, BarcodeWidth, ::testing::ValuesIn(kWidths),
                         [](const ::testing::TestParamInfo<WidthCase>& info) { return info.param.name; });

TEST(BarcodeSize, AdjustmentsGrowEveryBarAndSpace) {
    // Code 128 "12": start, one pair, check and stop have 13 bars and, without
    // the closing one, 12 spaces.
    VBarcodeInterface bc;
    Symbol s;
    s.id = 8;
    s.moduleWidth = 2;
    s.barHeight = 50;
    s.textPosition = 0;
    // Opposite signs tell the two adjustments apart: 13 bars gain a unit and 12 spaces lose one,
    // giving 93. Were they swapped, the width would be 92 - 13 + 12 = 91.
    s.barAdjust = 1;
    s.spaceAdjust = -1;
    const std::uint32_t h = Create(bc, s);
    auto dc = DeviceContext::CreateImage(10, 10);
    // The mask keeps the width half and drops the bar height. 92 is the unadjusted width, 2 * (3 *
    // 11 + 13).
    EXPECT_EQ(bc.GetBarCodeSize(dc.get(), h, u"12", nullptr) & 0xffff, 92u + 13u - 12u);
    bc.DeleteBarCode(h);
    // An adjustment that would make a bar vanish is not applied.
    s.barAdjust = -2;
    // Cleared so that the width depends on the bar adjustment alone. With module 2, an adjustment
    // of -2 would leave a one-module bar 0 units wide, so the plain 92 is expected.
    s.spaceAdjust = 0;
    const std::uint32_t h2 = Create(bc, s);
    EXPECT_EQ(bc.GetBarCodeSize(dc.get(), h2, u"12", nullptr) & 0xffff, 92u);
    bc.DeleteBarCode(h2);
}

// Each record overflows one half only. Ten letters with start, check and stop take 12 * 11 + 13 =
// 145 modules, which is 145000 units at module 1000, and a bar height of 70000 also exceeds 65535.
// Packed unchecked, the width would spill into the height half.
TEST(BarcodeSize, TooLargeForSixteenBitsIsRefused) {
    VBarcodeInterface bc;
    Symbol wide;
    wide.id = 8;
    wide.moduleWidth = 1000;
    wide.textPosition = 0;
    Symbol tall;
    tall.id = 8;
    tall.barHeight = 70000;
    tall.textPosition = 0;
    auto dc = DeviceContext::CreateImage(10, 10);
    for (const Symbol& s : {wide, tall}) {
        const std::uint32_t h = Create(bc, s);
        // Errors come back through the unsigned return value, so it is converted to signed before
        // it is compared with the error number.
        EXPECT_EQ(std::int32_t(bc.GetBarCodeSize(dc.get(), h, u"ABCDEFGHIJ", nullptr)), -18);
        bc.DeleteBarCode(h);
    }
}

// A pixel rectangle used in two ways: grown from painted pixels by InkOf, and filled directly with
// the expected box. Sharing the exclusive right and bottom lets the two be compared edge by edge.
struct Ink {
    // The start values lie beyond any real pixel, so the first painted one replaces all four
    // through min and max.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom exclusive
    // Testing one edge is enough for a scan result, since a painted pixel sets right to at least
    // 1.
    bool Empty() const { return right < 0; }
};

// Any pixel that is not exactly white counts, including the softened edges of text. The picture
// must therefore start white and hold a single symbol.
Ink InkOf(const DeviceContext& dc) {
    Ink ink;
    const auto size = dc.SurfaceSize();
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            if (dc.GetPixel(x, y) != kWhite) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                // The + 1 makes the edge exclusive: a lone pixel at x = 5 gives left 5 and right
                // 6, a width of 1.
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
    return ink;
}

// The symbol is complete except for its rotation, which the test overwrites with 0 to 3 in turn.
struct ExtentCase {
    const char* name;
    Symbol symbol;
    const char16_t* data;
};

// Builds the usual record for the extent and placement tests, with module 3 and bar height 120.
// The trailing arguments are plain ints in a fixed order, so Of(4, 2, 0, 1, 1) means no add-on and
// both quiet marks.
Symbol Of(int id, int textPosition, int addOn = 0, int rightMark = 0, int leftMark = 0, int subType = 0) {
    Symbol s;
    s.id = id;
    s.subType = subType;
    s.textPosition = textPosition;
    s.addOnDigits = addOn;
    s.rightQuietMark = rightMark;
    s.leftQuietMark = leftMark;
    s.moduleWidth = 3;
    s.barHeight = 120;
    return s;
}

// Takes the symbol by value and returns the changed copy, so it can wrap Of inside a table row.
Symbol Sized(Symbol s, int module, int barHeight, int fontSize) {
    s.moduleWidth = module;
    s.barHeight = barHeight;
    s.fontSize = fontSize;
    return s;
}

// A symbol without text, with its own options.
Symbol TwoD(int id, void (*options)(Symbol&) = nullptr) {
    Symbol s = Of(id, 0);
    // Runs last so that a row can override the defaults, as the DataBar rows do when they turn the
    // text back on. The parameter is a plain function pointer, so the lambdas in the table cannot
    // capture anything.
    if (options) options(s);
    return s;
}

const ExtentCase kExtents[] = {
    {"Code39CentredBelow", Of(5, 2), u"CODE 39"},
    {"Code39LeftAbove", Of(5, 4), u"ABC"},
    {"Code39RightBelowWiderText", Of(5, 3), u"W"},
    {"Code128NoText", Of(8, 0), u"Hello"},
    {"Code93FullAscii", Of(13, 1), u"ABC"},
    {"UpcA", Of(1, 2), u"03600029145"},
    {"UpcAAbove", Of(1, 5), u"03600029145"},
    {"UpcAAddOn5", Of(1, 2, 5), u"0360002914512345"},
    {"Ean13Marks", Of(3, 2, 0, 1), u"590123412345"},
    {"Ean13AddOn2Marks", Of(3, 2, 2, 1), u"59012341234512"},
    {"Ean8", Of(4, 2), u"9638507"},
    {"UpcE", Of(2, 2), u"03600000029"},
    {"UpcEAddOn2", Of(17, 2, 2, 1), u"12345612"},
    {"Itf14", Of(62, 2), u"1234567890123"},
    {"Isbn", Of(85, 2), u"978030640615751234"},
    {"IsbnAbove", Of(85, 5), u"978030640615751234"},
    {"Ean8Marks", Of(4, 2, 0, 1, 1), u"9638507"},
    {"Ean8AddOn5Marks", Of(4, 2, 5, 1, 1), u"963850712345"},
    {"Ean13AddOn5AboveMarks", Of(3, 5, 5, 1), u"59012341234512345"},
    {"Ean8MarkedId55", Of(55, 2), u"1234567"},
    {"UpcAThenCode128", Of(63, 2), u"03600029145ABC"},
    {"StructuredTextBelowLeft", Of(86, 1), u"A999914123456"},
    {"StructuredTextBelowCentred", Of(86, 2), u"A999914123456"},
    {"StructuredTextBelowRight", Of(86, 3), u"A999914123456"},
    {"StructuredTextAboveLeft", Of(86, 4), u"A999914123456"},
    {"StructuredTextAboveCentred", Of(86, 5), u"A999914123456"},
    {"StructuredTextAboveRight", Of(86, 6), u"A999914123456"},
    // The size once covered the text only as given, not padded to the
    // sub-type's 18 characters nor the flag characters.
    {"StructuredTextPaddedShortData", Sized(Of(86, 2, 0, 0, 0, 12), 2, 100, 30), u"AB"},
    // The add-on digits once stood on the add-on bars and the ISBN line on
    // the main digits.
    {"IsbnAboveWithAddOn", Sized(Of(85, 5, 5), 3, 44, -14), u"97825084641610802"},
    {"IsbnAboveLeft", Sized(Of(85, 4, 5), 3, 44, -14), u"97825084641610802"},
    {"IsbnBelowRight", Sized(Of(85, 3, 5), 3, 44, -14), u"97825084641610802"},
    {"Code39FullAsciiBelow", Of(6, 2), u"abc"},
    {"Interleaved2of5", Of(7, 1), u"123456"},
    {"Codabar", Of(9, 2), u"A1234B"},
    {"Msi", Of(11, 3), u"1234"},
    {"Code93", Of(12, 2), u"ABC"},
    {"Gs1128", Of(14, 2), u"0101234567890128"},
    {"Code39Plus", Of(15, 2), u"ABC"},
    {"UpcESystem1", Of(18, 2), u"123456"},
    {"Code128SetA", Of(19, 2), u"ABC"},
    {"Code128SetB", Of(20, 5), u"abc"},
    {"Code128SetC", Of(21, 2), u"1234"},
    {"Ean8Normalised", Of(57, 2), u"0009638507"},
    {"UpcANormalised", Of(58, 2), u"00036000291452"},
    {"Ean13Normalised", Of(59, 2), u"5901234123457"},
    {"Gs1128Gtin", Of(60, 2), u"1234567890123"},
    {"Ean13ThenCode128", Of(64, 2), u"590123412345XY12"},
    {"Gs1128Id65", Of(65, 2), u"10ABC"},
    {"UpcAThenCode128Id81", Of(81, 2), u"0360002914512"},
    {"Ean13ThenCode128Id82", Of(82, 2), u"590123412345Z"},
    // The symbologies with sizes of their own.
    {"Postnet", Of(10, 0), u"1234"},
    {"Planet", Of(61, 0), u"123"},
    {"Rm4scc", Of(29, 0), u"SN34RD1A"},
    {"IntelligentMail", Of(84, 0), u"01234567094987654321"},
    {"Pdf417", TwoD(16, [](Symbol& s) { s.securityLevel = 2; }), u"PDF417 extent"},
    {"MicroPdf417", TwoD(44), u"micro"},
    {"Tlc39", TwoD(53, [](Symbol& s) { s.microSize = 23; }), u"123456ABC|SERIAL*1"},
    {"Code49", TwoD(22), u"CODE49"},
    {"Code16K", TwoD(23), u"Code16K"},
    {"Code16KSetC", TwoD(26), u"123456"},
    {"MaxiCode", TwoD(27), u"54703 0000 840 001 Parcel for you"},
    {"DataMatrix", TwoD(28), u"Data Matrix"},
    {"DataMatrixId83", TwoD(83), u"Data Matrix 83"},
    {"Aztec", TwoD(30), u"Aztec extent"},
    {"AztecMesa", TwoD(31, [](Symbol& s) { s.subType = 8; }), u"ABC123|HELLO"},
    {"DataBar", TwoD(43, [](Symbol& s) { s.subType = 46; s.textPosition = 2; }), u"0061414199999"},
    {"DataBarExpanded", TwoD(66, [](Symbol& s) { s.subType = 49; s.textPosition = 2; }), u"0100614141999996" u"10ABC123"},
    {"QrCode", TwoD(54, [](Symbol& s) { s.qrModel = 2; s.qrEccLevel = 2; }), u"QR extent"},
};

void PrintTo(const ExtentCase& c, std::ostream* os) { *os << c.name; }

class BarcodeExtent : public ::testing::TestWithParam<ExtentCase> {};

// Drawn at anchor 0, everything painted lies inside the reported box, turned
// with the symbol, for every symbology.
TEST_P(BarcodeExtent, DrawingStaysInsideTheReportedBox) {
    const ExtentCase& c = GetParam();
    VBarcodeInterface bc;
    for (int rotation = 0; rotation < 4; ++rotation) {
        Symbol s = c.symbol;
        s.rotation = rotation;
        const std::uint32_t h = Create(bc, s);
        // The reference point is the middle of the picture, because a turned symbol may extend
        // from it to either side and upwards or downwards.
        auto dc = DeviceContext::CreateImage(900, 900, 300, 300);
        const std::uint32_t size = bc.GetBarCodeSize(dc.get(), h, c.data, nullptr);
        // Stops on an error number before it is unpacked, since its halves would look like a huge
        // width and height.
        ASSERT_GT(std::int32_t(size), 0);
        // W runs along the row of bars and H along their height at every rotation, so the quarter
        // turns below have to swap them.
        const int W = int(size & 0xffff), H = int(size >> 16);
        const int x0 = 450, y0 = 450;
        ASSERT_EQ(bc.DrawBarCodeToHDC(dc.get(), x0, y0, 0, h, c.data, nullptr), 0);
        bc.DeleteBarCode(h);
        Ink box;
        // The box turns counter-clockwise about the reference point. With W = 200 and H = 100,
        // rotation 1 covers x 450 to 550 and y 250 to 450, rotation 2 covers x 250 to 450 and y
        // 350 to 450, and rotation 3 covers x 350 to 450 and y 450 to 650.
        switch (rotation) {
            case 0: box = {x0, y0, x0 + W, y0 + H}; break;
            case 1: box = {x0, y0 - W, x0 + H, y0}; break;
            case 2: box = {x0 - W, y0 - H, x0, y0}; break;
            default: box = {x0 - H, y0, x0, y0 + W}; break;
        }
        // The PDF417 family places its turned bitmap right of and below the
        // reference point at every rotation.
        const int id = c.symbol.id;
        // For these ids only the sides swap on odd rotations, and the top-left corner stays at the
        // reference point.
        if (id == 16 || id == 44 || id == 53)
            box = rotation % 2 == 0 ? Ink{x0, y0, x0 + W, y0 + H} : Ink{x0, y0, x0 + H, y0 + W};
        const Ink ink = InkOf(*dc);
        // Needed before the edge checks: with nothing painted, the start values of Ink would
        // satisfy all four of them.
        ASSERT_FALSE(ink.Empty());
        EXPECT_GE(ink.left, box.left) << "rotation " << rotation;
        EXPECT_GE(ink.top, box.top) << "rotation " << rotation;
        EXPECT_LE(ink.right, box.right) << "rotation " << rotation;
        EXPECT_LE(ink.bottom, box.bottom) << "rotation " << rotation;
    }
}

INSTANTIATE_TEST_SUITE_P(Symbols, BarcodeExtent, ::testing::ValuesIn(kExtents),
                         [](const ::testing::TestParamInfo<ExtentCase>& info) { return info.param.name; });

TEST(BarcodePlacement, AnchorsPlaceTheBarArea) {
    // Without text the box is the bar area: 95 modules of 2 by 100.
    VBarcodeInterface bc;
    Symbol s = Of(3, 0);
    s.moduleWidth = 2;
    s.barHeight = 100;
    const std::uint32_t h = Create(bc, s);
    // The expected corner is the reference point (200, 150) less the part of the 190 by 100 box
    // that the anchor puts left of or above it. Anchor 0 is the top-left corner, 4 the top-right,
    // 12 the centre, 20 the bottom-left and 24 the bottom-right.
    struct AnchorCase {
        int anchor;
        int left, top;  // expected top-left of the ink
    } cases[] = {
        {0, 200, 150}, {12, 200 - 95, 150 - 50}, {24, 200 - 190, 150 - 100}, {4, 200 - 190, 150}, {20, 200, 50},
    };
    for (const AnchorCase& c : cases) {
        // A new picture for each anchor, because ink left from the previous one would widen the
        // measured rectangle.
        auto dc = DeviceContext::CreateImage(400, 300);
        ASSERT_EQ(bc.DrawBarCodeToHDC(dc.get(), 200, 150, c.anchor, h, u"590123412345", nullptr), 0);
        const Ink ink = InkOf(*dc);
        EXPECT_EQ(ink.left, c.left) << "anchor " << c.anchor;
        EXPECT_EQ(ink.top, c.top) << "anchor " << c.anchor;
        // Checking the full extent as well shows that the symbol was moved whole and not cut at an
        // edge.
        EXPECT_EQ(ink.right - ink.left, 190) << "anchor " << c.anchor;
        EXPECT_EQ(ink.bottom - ink.top, 100) << "anchor " << c.anchor;
    }
    // An origin left of or above the context moves to 0.
    auto dc = DeviceContext::CreateImage(400, 300);
    // Anchor 24 at (20, 10) would put the top-left corner at (20 - 190, 10 - 100) = (-170, -90),
    // so both coordinates are expected to be raised to 0.
    ASSERT_EQ(bc.DrawBarCodeToHDC(dc.get(), 20, 10, 24, h, u"590123412345", nullptr), 0);
    const Ink ink = InkOf(*dc);
    EXPECT_EQ(ink.left, 0);
    EXPECT_EQ(ink.top, 0);
    bc.DeleteBarCode(h);
}

TEST(BarcodePlacement, AnchorTwelveCentresEveryRotation) {
    VBarcodeInterface bc;
    for (int rotation = 0; rotation < 4; ++rotation) {
        Symbol s = Of(8, 0);
        s.moduleWidth = 2;
        s.barHeight = 60;
        s.rotation = rotation;
        const std::uint32_t h = Create(bc, s);
        auto dc = DeviceContext::CreateImage(500, 500);
        ASSERT_EQ(bc.DrawBarCodeToHDC(dc.get(), 250, 250, 12, h, u"12", nullptr), 0);  // 46 modules: 92 wide
        const Ink ink = InkOf(*dc);
        // Odd quarter turns stand the row of bars upright, so the 92 units run down the picture
        // and the 60 across it.
        const bool across = rotation % 2 == 1;
        EXPECT_EQ(ink.right - ink.left, across ? 60 : 92) << rotation;
        EXPECT_EQ(ink.bottom - ink.top, across ? 92 : 60) << rotation;
        // With an exclusive right edge the mean of the two edges is the true centre: 204 and 296
        // give 250. Dividing by 2.0 keeps a half pixel, and the tolerance allows a shift of one
        // pixel from rounding.
        EXPECT_NEAR((ink.left + ink.right) / 2.0, 250, 1.0) << rotation;
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 250, 1.0) << rotation;
        bc.DeleteBarCode(h);
    }
}

}  // namespace
}  // namespace barcodes::testing
