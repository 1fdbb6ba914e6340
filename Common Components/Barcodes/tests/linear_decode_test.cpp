// Every linear symbology drawn to PNG and read back by zxing-cpp and zbar,
// at two module widths, in all four quarter turns and at several anchors.
// The expected texts (check digits included) are worked out from the
// symbologies' rules, not from our encoders.
#include <algorithm>

#include "barcode_test_support.h"

namespace barcodes::testing {
namespace {

// One symbol to draw and what each reader must report for it. Rows in kCases fill the fields by
// position, so a field added or moved here shifts the meaning of the rows. An empty format makes
// the test skip that reader, so such a row does not prove that the reader fails.
struct DecodeCase {
    const char* name;
    Symbol symbol;
    const char16_t* data;
    std::string zxingFormat;  // empty: zxing does not read it
    std::string zxingText;
    std::string zbarFormat;   // empty: zbar does not read it
    std::string zbarText;
    // A second symbol of the same picture (add-ons in zbar, the Code 128
    // part of the two-part symbols).
    std::string zbarFormat2 = "";
    // The four trailing fields have defaults so that a row with a single symbol can stop after
    // zbarText. The zbar pair comes before the zxing pair, the reverse of the first four strings.
    std::string zbarText2 = "";
    // For add-ons zxing gives one joined result, so this pair repeats the main format with the
    // longer text, such as "UPC-A" with "036000291452 12". For the two-part symbols it holds the
    // separate Code 128 result.
    std::string zxingFormat2 = "";
    std::string zxingText2 = "";
};

// Test names stay the same from run to run.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

// The arguments are positional: With(5, 0, 1) sets check option 1, while With(5, 0, 0, 25) sets
// the ratio. The other fields keep the defaults of Symbol until the tests fill in module, height
// and rotation.
Symbol With(int id, int addOn = 0, int check = 0, int ratio = 0) {
    Symbol s;
    s.id = id;
    s.addOnDigits = addOn;
    s.checkOption = check;
    s.ratio = ratio;
    return s;
}

// An expected text can be recomputed by hand. CODE39 has the values 12 + 24 + 13 + 14 + 3 + 9 =
// 75, and 75 mod 43 = 32, which is W. For ITF 1234567, weights 3 and 1 from the right give 60, so
// the check digit is 0. UPC-A appears in zbar as EAN-13 with a zero in front, and UPC-E as its
// expanded number in the same form.
const DecodeCase kCases[] = {
    // Code 39 family: zbar and zxing return Full ASCII as raw pairs.
    {"Code39", With(5), u"ABC-123", "Code39", "ABC-123", "CODE-39", "ABC-123"},
    {"Code39LowerCaseIsUpperCased", With(5), u"abc", "Code39", "ABC", "CODE-39", "ABC"},
    {"Code39WithCheck", With(5, 0, 1), u"CODE39", "Code39", "CODE39W", "CODE-39", "CODE39W"},
    {"Code39Ratio25", With(5, 0, 0, 25), u"R25", "Code39", "R25", "CODE-39", "R25"},
    {"Code39Ratio301", With(5, 0, 0, 301), u"R31", "Code39", "R31", "CODE-39", "R31"},
    {"Code39FullAscii", With(6), u"a!", "Code39", "+A/A", "CODE-39", "+A/A"},
    {"Code39Plus", With(15), u"ABC", "Code39", "+ABC", "CODE-39", "+ABC"},
    // Code 93: the readers check and drop C and K.
    {"Code93", With(12), u"HELLO93", "Code93", "HELLO93", "CODE-93", "HELLO93"},
    {"Code93FullAscii", With(13), u"hello!", "Code93", "hello!", "CODE-93", "hello!"},
    // Codabar: zxing drops the start and stop characters, zbar keeps them.
    {"CodabarGetsStartAndStop", With(9), u"1234", "Codabar", "1234", "Codabar", "A1234A"},
    {"CodabarOwnStartAndStop", With(9), u"B40156D", "Codabar", "40156", "Codabar", "B40156D"},
    {"CodabarMod16", With(9, 0, 1), u"A1234A", "Codabar", "12346", "Codabar", "A12346A"},
    // Interleaved 2 of 5.
    {"Interleaved2of5", With(7), u"123456", "ITF", "123456", "I2/5", "123456"},
    {"Interleaved2of5OddGetsLeadingZero", With(7), u"12345", "ITF", "012345", "I2/5", "012345"},
    {"Interleaved2of5Short", With(7), u"123", "", "", "I2/5", "0123"},  // zxing reads six digits or more
    {"Interleaved2of5WithCheck", With(7, 0, 1), u"1234567", "ITF", "12345670", "I2/5", "12345670"},
    {"Itf14", With(62), u"1234567890123", "ITF", "12345678901231", "I2/5", "12345678901231"},
    // Code 128.
    {"Code128Auto", With(8), u"Hello128", "Code128", "Hello128", "CODE-128", "Hello128"},
    {"Code128AutoDigitRun", With(8), u"AB123456", "Code128", "AB123456", "CODE-128", "AB123456"},
    {"Code128AutoOddDigitRun", With(8), u"AB12345", "Code128", "AB12345", "CODE-128", "AB12345"},
    {"Code128ControlCharacter", With(8), u"A\tB", "Code128", "A<HT>B", "CODE-128", "A\tB"},
    {"Code128SetA", With(19), u"ABC", "Code128", "ABC", "CODE-128", "ABC"},
    {"Code128SetB", With(20), u"abc", "Code128", "abc", "CODE-128", "abc"},
    {"Code128SetCPadsOddRun", With(21), u"123", "Code128", "0123", "CODE-128", "0123"},
    {"Code128StructuredText", With(86), u"A999914123456", "Code128", "A999914123456", "CODE-128", "A999914123456"},
    // GS1-128.
    {"Gs1128", With(14), u"0101234567890128", "Code128", "0101234567890128", "CODE-128", "0101234567890128"},
    {"Gs1128Id65", With(65), u"10ABC", "Code128", "10ABC", "CODE-128", "10ABC"},
    {"Gs1128Sscc", With(14, 0, 2), u"00012345600012345", "Code128", "000123456000123452", "CODE-128",
     "000123456000123452"},
    {"Gs1128Gtin", With(60, 0, 2), u"1234567890123", "Code128", "0112345678901231", "CODE-128", "0112345678901231"},
    // UPC and EAN.
    {"UpcAPadded", With(1), u"0360002914", "UPC-A", "036000291407", "EAN-13", "0036000291407"},
    {"UpcAAddOn2", With(1, 2), u"0360002914512", "UPC-A", "036000291452", "EAN-13", "0036000291452", "EAN-2", "12",
     "UPC-A", "036000291452 12"},
    {"UpcANormalised", With(58), u"00036000291452", "UPC-A", "036000291452", "EAN-13", "0036000291452"},
    {"UpcEFromUpcA", With(2), u"03600000029", "UPC-E", "03602900", "EAN-13", "0036000000290"},
    {"UpcESystem0", With(17), u"123456", "UPC-E", "01234565", "EAN-13", "0012345000065"},
    {"UpcESystem0AddOn2", With(17, 2), u"12345612", "UPC-E", "01234565", "EAN-13", "0012345000065", "EAN-2", "12",
     "UPC-E", "01234565 12"},
    {"UpcESystem1", With(18), u"123456", "UPC-E", "11234562", "", ""},
    {"Ean13", With(3), u"590123412345", "EAN-13", "5901234123457", "EAN-13", "5901234123457"},
    {"Ean13AddOn5", With(3, 5), u"59012341234552495", "EAN-13", "5901234123457", "EAN-13", "5901234123457", "EAN-5",
     "52495", "EAN-13", "5901234123457 52495"},
    {"Ean13Normalised", With(59), u"5901234123457", "EAN-13", "5901234123457", "EAN-13", "5901234123457"},
    {"Ean8", With(4), u"9638507", "EAN-8", "96385074", "EAN-8", "96385074"},
    {"Ean8AddOn5", With(4, 5), u"963850712345", "EAN-8", "96385074", "EAN-8", "96385074", "EAN-5", "12345", "EAN-8",
     "96385074 12345"},
    {"Ean8Normalised", With(57), u"0009638507", "EAN-8", "96385074", "EAN-8", "96385074"},
    {"Ean8Marked", With(55), u"1234567", "EAN-8", "12345670", "EAN-8", "12345670"},
    {"Isbn", With(85), u"978030640615751234", "EAN-13", "9780306406157 51234", "EAN-13", "9780306406157", "EAN-5",
     "51234"},
    {"UpcAThenCode128", With(63), u"03600029145ABC", "UPC-A", "036000291452", "EAN-13", "0036000291452", "CODE-128",
     "ABC", "Code128", "ABC"},
    {"UpcAThenCode128Id81", With(81), u"0360002914512", "UPC-A", "036000291452", "EAN-13", "0036000291452",
     "CODE-128", "12", "Code128", "12"},
    {"Ean13ThenCode128", With(64), u"590123412345XY12", "EAN-13", "5901234123457", "EAN-13", "5901234123457",
     "CODE-128", "XY12", "Code128", "XY12"},
    {"Ean13ThenCode128Id82", With(82), u"590123412345Z", "EAN-13", "5901234123457", "EAN-13", "5901234123457",
     "CODE-128", "Z", "Code128", "Z"},
};

// Carries the table row as the test parameter and holds no state, so each case builds its own
// folder and interface.
class BarcodeLinearDecode : public ::testing::TestWithParam<DecodeCase> {};

// Each row yields eight pictures, two module widths times four rotations, and each picture goes to
// every reader the row names.
TEST_P(BarcodeLinearDecode, ReadsBackAtEveryRotationModuleAndAnchor) {
    const DecodeCase& c = GetParam();
    TestFolder folder;
    VBarcodeInterface bc;
    // The index (rotation + module) % 5 picks 24, 8, 16, 0 for module 2 and 16, 0, 12, 24 for
    // module 4. The eight pictures therefore reach all five anchors without a third loop.
    const int anchors[] = {0, 12, 24, 8, 16};
    int picture = 0;
    for (int module : {2, 4}) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            Symbol s = c.symbol;
            s.moduleWidth = module;
            // The height grows with the module, 120 or 240, so the bars keep their proportions at
            // both widths.
            s.barHeight = 60 * module;
            s.rotation = rotation;
            const std::uint32_t h = Create(bc, s);
            ASSERT_NE(h, 0u);
            // Measure on a scratch context, then draw in the middle of a
            // picture big enough for any anchor.
            auto scratch = platform::gdi::DeviceContext::CreateImage(8, 8, 300, 300);
            // The result packs two 16-bit extents into one word, and a negative value when read as
            // signed is an error code. The checks below must come before the split, or an error
            // would pass for a huge picture size.
            const std::uint32_t size = bc.GetBarCodeSize(scratch.get(), h, c.data, nullptr);
            ASSERT_LT(std::int32_t(size), 0x7fffffff);
            ASSERT_GE(std::int32_t(size), 0) << "error " << std::int32_t(size);
            // Drawing starts at the centre, so whichever way the anchor and rotation send the
            // symbol it needs one full extent on that side. Extents of 300 and 120 give a side of
            // 680 with the centre at 340, which leaves 40 pixels of white even at the far edge.
            const int side = 2 * std::max<int>(size & 0xffff, size >> 16) + 80;
            auto dc = platform::gdi::DeviceContext::CreateImage(side, side, 300, 300);
            const int anchor = anchors[(rotation + module) % 5];
            ASSERT_EQ(bc.DrawBarCodeToHDC(dc.get(), side / 2, side / 2, anchor, h, c.data, nullptr), 0);
            bc.DeleteBarCode(h);
            // The running number gives each picture its own file, p0.png to p7.png.
            const fs::path png = folder.Path() / ("p" + std::to_string(picture++) + ".png");
            ASSERT_TRUE(dc->WritePng(png));

            const std::string where =
                " (module " + std::to_string(module) + ", rotation " + std::to_string(rotation) + ", anchor " +
                std::to_string(anchor) + ")";
            // The picture is read once and both expected pairs are looked up in the same result
            // list. The second pair is reached only when the first format is set.
            if (!c.zxingFormat.empty()) {
                const auto zx = ReadWithZxing(png);
                EXPECT_TRUE(Contains(zx, c.zxingFormat, c.zxingText)) << "zxing read " << Describe(zx) << where;
                if (!c.zxingFormat2.empty()) {
                    EXPECT_TRUE(Contains(zx, c.zxingFormat2, c.zxingText2)) << "zxing read " << Describe(zx) << where;
                }
            }
            if (!c.zbarFormat.empty()) {
                // The minimum length of 4 lets zbar report the short Interleaved 2 of 5 text 0123.
                // The EAN-2 and EAN-5 decoders are off by default and have to be enabled for the
                // add-on rows.
                const auto zb = ReadWithZbar(png, "-Si25.min-length=4 -Sean2.enable -Sean5.enable");
                EXPECT_TRUE(Contains(zb, c.zbarFormat, c.zbarText)) << "zbar read " << Describe(zb) << where;
                if (!c.zbarFormat2.empty()) {
                    EXPECT_TRUE(Contains(zb, c.zbarFormat2, c.zbarText2)) << "zbar read " << Describe(zb) << where;
                }
            }
        }
    }
}

// The row name becomes the test name, so it must be unique and made of letters, digits or
// underscores, or GoogleTest rejects it.
INSTANTIATE_TEST_SUITE_P(Symbologies, BarcodeLinearDecode, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

// The ISBN symbol with its text above and a short bar height once had its
// add-on digits drawn over the add-on bars, so that no reader found the
// add-on. Drawn at its own geometry, both parts read at every quarter turn.
TEST(BarcodeLinearDecode, IsbnWithTheTextAboveKeepsItsAddOnReadable) {
    TestFolder folder;
    VBarcodeInterface bc;
    int picture = 0;
    for (int position : {4, 5, 6}) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            // The trace adds the position and rotation to each failure in this scope, including
            // those from the ASSERT lines.
            SCOPED_TRACE("text position " + std::to_string(position) + ", rotation " + std::to_string(rotation));
            // The add-on length is given explicitly here, unlike the Isbn row in kCases, which
            // leaves it at 0.
            Symbol s = With(85, 5);
            s.moduleWidth = 3;
            s.barHeight = 44;
            s.textPosition = position;
            // A negative size is in points: 14 points at 300 dpi ask for about 58 units, more than
            // the 44-unit bars, which puts the text layout under pressure.
            s.fontSize = -14;
            s.rotation = rotation;
            const std::uint32_t h = Create(bc, s);
            auto dc = platform::gdi::DeviceContext::CreateImage(900, 900, 300, 300);
            // The 17 digits are 12 for the main symbol and 5 for the add-on. The check digit is
            // computed: 37 + 3 * 23 = 106, which gives the 4 that ends 9782508464164.
            ASSERT_EQ(bc.DrawBarCodeToHDC(dc.get(), 450, 450, 12, h, u"97825084641610802", nullptr), 0);
            bc.DeleteBarCode(h);
            const fs::path png = folder.Path() / ("p" + std::to_string(picture++) + ".png");
            ASSERT_TRUE(dc->WritePng(png));
            const auto zb = ReadWithZbar(png, "-Sean5.enable");
            EXPECT_TRUE(Contains(zb, "EAN-13", "9782508464164")) << "zbar read " << Describe(zb);
            EXPECT_TRUE(Contains(zb, "EAN-5", "10802")) << "zbar read " << Describe(zb);
            const auto zx = ReadWithZxing(png);
            // zxing joins the two parts with a space, so this one text needs both the main symbol
            // and the add-on, where zbar is checked for each separately.
            EXPECT_TRUE(Contains(zx, "EAN-13", "9782508464164 10802")) << "zxing read " << Describe(zx);
        }
    }
}

}  // namespace
}  // namespace barcodes::testing
