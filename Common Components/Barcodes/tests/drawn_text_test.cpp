// The human-readable text drawn under a symbol, read back from the picture
// glyph by glyph, holds the digits a scanner reads from the bars: zbar and
// zxing-cpp as the decoders where they read the member, the digits worked
// out by hand where neither does (DataBar Limited).
#include <gtest/gtest.h>

#include <string>

#include "barcode_test_support.h"
#include "drawn_text_reader.h"

namespace barcodes::testing {
namespace {

std::string DigitsOf(const std::string& s) {
    std::string digits;
    for (char c : s)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

struct TextCase {
    const char* name;
    int id, subType;
    const char16_t* data;
    int addOnDigits;
    // The digits the bars hold: read by zbar as this type (its add-on after
    // it), or, with no type, given here.
    const char* zbarType;
    const char* digits;
    // The digit groups of the UPC/EAN layout are drawn in a font scaled to
    // the modules; the other texts in the record's font.
    bool digitGroups;
};

const TextCase kTexts[] = {
    {"Interleaved2of5OddCount", 7, 0, u"1234567", 0, "I2/5", nullptr, false},
    {"Interleaved2of5EvenCount", 7, 0, u"12345678", 0, "I2/5", nullptr, false},
    {"DataBar13Digits", 43, 46, u"0061414199999", 0, "DataBar", nullptr, false},
    {"DataBar14DigitsDropTheLast", 43, 46, u"00614141999995", 0, "DataBar", nullptr, false},
    {"DataBarShort", 43, 47, u"12345", 0, "DataBar", nullptr, false},
    {"DataBarWithoutItsComponent", 43, 46, u"0061414199999|10AB", 0, "DataBar", nullptr, false},
    {"DataBarComposite", 43, 39, u"0061414199999|10ABC123", 0, "DataBar", nullptr, false},
    {"DataBarStackedComposite", 43, 41, u"0061414199999|10ABC123", 0, "DataBar", nullptr, false},
    {"LimitedComposite", 43, 52, u"0061414199999|10ABC123", 0, nullptr, "0100614141999996", false},
    {"Limited", 43, 51, u"1234567890123|10AB", 0, nullptr, "0112345678901231", false},
    {"Ean13Composite", 43, 36, u"12345|10ABC", 0, "EAN-13", nullptr, true},
    {"Ean13CompositeAddOn5", 43, 36, u"590123412345|10AB", 5, "EAN-13", nullptr, true},
    {"Ean13CompositeAddOn2", 43, 36, u"59012341234512|10AB", 2, "EAN-13", nullptr, true},
    {"UpcACompositeShort", 43, 37, u"036000|21A", 0, "UPC-A", nullptr, true},
    {"Ean8Composite", 43, 35, u"12345|21A", 0, "EAN-8", nullptr, true},
};

class DrawnText : public ::testing::TestWithParam<TextCase> {};

TEST_P(DrawnText, ShowsTheDigitsTheBarsHold) {
    const TextCase& c = GetParam();
    Symbol s;
    s.id = c.id;
    s.subType = c.subType;
    s.moduleWidth = 3;
    s.barHeight = 180;
    s.fontSize = 40;  // pixels
    s.addOnDigits = c.addOnDigits;
    const Drawing d = DrawAt(s, c.data, 1400, 1000, 80, 80);
    ASSERT_EQ(d.rc, 0);
    // The digit groups stand as high as the add-on's bars begin, below the
    // composite's two-dimensional part; their font is found among the
    // heights by the glyphs of the digits and marks (any other character
    // reads as "?").
    std::string drawn;
    if (c.digitGroups) {
        std::vector<int> heights;
        for (int h = 14; h <= 60; ++h) heights.push_back(h);
        drawn = ReadDrawnText(*d.dc, s.face, heights, s.barHeight, u"0123456789<>|");
    } else {
        drawn = ReadDrawnText(*d.dc, s.face, {s.fontSize});
    }

    std::string expected = c.digits ? c.digits : "";
    if (c.zbarType) {
        TestFolder folder;
        const fs::path png = folder.Path() / "symbol.png";
        ASSERT_TRUE(d.dc->WritePng(png));
        const auto read = ReadWithZbar(png, "-Si25.min-length=4 -Sean2.enable -Sean5.enable -Supca.enable");
        for (const Decoded& r : read)
            if (r.format == c.zbarType) expected = r.text + expected;
        for (const Decoded& r : read)
            if (r.format == "EAN-2" || r.format == "EAN-5") expected += r.text;
        ASSERT_FALSE(expected.empty()) << Describe(read);
    }
    // DataBar shows its GTIN as "(01)" and 14 digits, the UPC/EAN layout its
    // digits and the quiet-zone mark ">" ("<" too for EAN-8).
    EXPECT_EQ(DigitsOf(drawn), expected) << drawn;
    EXPECT_EQ(drawn.find_first_not_of("0123456789()<>"), std::string::npos) << drawn;
}

INSTANTIATE_TEST_SUITE_P(Members, DrawnText, ::testing::ValuesIn(kTexts),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

}  // namespace
}  // namespace barcodes::testing
