// Rules of the linear symbologies seen through the pattern context: MSI
// against its module sequence worked out by hand, the texts the encoders
// build, check characters shown through "_", bearer bars, the UPC/EAN guard
// layout on the page, and the ISBN line.
#include <algorithm>

#include "barcode_test_support.h"
#include "barcodes/barcode_record.h"
#include "barcodes/bc_pattern.h"
#include "isbn_text.h"
#include "structured_text.h"

namespace barcodes::testing {
namespace {

using platform::gdi::DeviceContext;
using platform::gdi::kWhite;

BarcodeRecord Record(int id, int check = 0, int addOn = 0, int textPosition = 2) {
    BarcodeRecord r{};
    r.symbology = id;
    r.checkOption = check;
    r.addOnDigits = addOn;
    r.textPosition = textPosition;
    r.moduleWidth = 2;
    r.barHeight = 100;
    r.resolutionX = r.resolutionY = 300;
    const std::u16string face = u"DejaVu Sans";
    std::copy(face.begin(), face.end(), r.fontFace);
    return r;
}

struct Prepared {
    BCPattern bcp;
    Prepared(BarcodeRecord r, const char16_t* data, const char16_t* text = nullptr) { bcp.setup(r, data, text); }
};

// MSI by its rules: start = wide bar, narrow space; every bit of a digit a
// bar and a space, 1 = wide bar + narrow space, 0 = narrow bar + wide space;
// stop = narrow bar, wide space, narrow bar. "0" is a wide element in the
// pattern, "1" a narrow one.
std::u16string MsiByHand(const std::string& digitsWithChecks) {
    std::u16string p = u"01";
    for (char d : digitsWithChecks)
        for (int bit = 3; bit >= 0; --bit) p += (((d - '0') >> bit) & 1) ? u"01" : u"10";
    return p + u"101";
}

TEST(BarcodeMsi, ModuleSequenceAndCheckDigits) {
    struct MsiCase {
        const char16_t* data;
        int check;
        std::string withChecks;  // worked out by hand
        char16_t firstCheck;
    } cases[] = {
        // Odd places from the right 4, 2 -> 24 * 2 = 48 -> 4 + 8; + 3 + 1 = 16 -> 4.
        {u"1234", 0, "12344", u'4'},
        // Then over 12344: 134 * 2 = 268 -> 16; + 4 + 2 = 22 -> 8.
        {u"1234", 1, "123448", u'4'},
        // Mod 11: 4*2 + 3*3 + 2*4 + 1*5 = 30 -> 3; then mod 10 of 12343 -> 0.
        {u"1234", 2, "123430", u'3'},
        // 853 * 2 = 1706 -> 14; + 0 + 2 = 16 -> 4.
        {u"80523", 0, "805234", u'4'},
    };
    for (const auto& c : cases) {
        Prepared s(Record(11, c.check), c.data, u"[_]");
        ASSERT_EQ(s.bcp.bad(), 0);
        EXPECT_EQ(std::u16string(s.bcp.pattern.view()), MsiByHand(c.withChecks)) << c.withChecks;
        EXPECT_EQ(std::u16string(s.bcp.text.view()), u"[" + std::u16string(1, c.firstCheck) + u"]") << c.withChecks;
    }
}

TEST(BarcodeTexts, EncodersBuildTheShownText) {
    struct TextCase {
        BarcodeRecord record;
        const char16_t* data;
        const char16_t* text;
        std::u16string shown;
        std::u16string encoded;
    } cases[] = {
        {Record(62), u"1234567890123", nullptr, u"12345678901231", u"12345678901231"},
        {Record(62), u"123456789012", nullptr, u"123456789012", u"12345678901200"},
        {Record(2), u"03600000029", nullptr, u"0360290", u"03600000029"},
        {Record(2, 0, 2), u"0360000002912", nullptr, u"036029012>", u"0360000002912"},
        {Record(4), u"9638507", nullptr, u"<9638507>", u"9638507"},
        {Record(57), u"0009638507", nullptr, u"<9638507>", u"9638507"},
        {Record(4, 0, 2), u"963850712", nullptr, u"<963850712>", u"963850712"},
        {Record(1), u"0360002914", nullptr, u"03600029140>", u"03600029140"},
        {Record(3), u"5901234123457", nullptr, u"590123412345>", u"590123412345"},
        {Record(17), u"1234", nullptr, u"123400>", u"123400"},
        {Record(55), u"1234567", nullptr, u"M234567S0", u"1234567"},
        {Record(9), u"1234", nullptr, u"1234", u"A1234A"},
        {Record(9), u"B40156D", nullptr, u"B40156D", u"B40156D"},
        {Record(5, 1), u"CODE39", u"C39 _", u"C39 W", u"CODE39"},
        {Record(5), u"abc", nullptr, u"abc", u"ABC"},
        {Record(14, 2), u"00012345600012345", u"(00) _", u"(00) 2", u"00012345600012345"},
        {Record(12), u"ABC", u"same", u"same", u"ABC"},
        {Record(63), u"03600029145XYZ", nullptr, u"03600029145XYZ", u"03600029145"},
    };
    for (const TextCase& c : cases) {
        Prepared s(c.record, c.data, c.text);
        ASSERT_EQ(s.bcp.bad(), 0) << "id " << c.record.symbology;
        EXPECT_EQ(std::u16string(s.bcp.text.view()), c.shown) << "id " << c.record.symbology;
        EXPECT_EQ(std::u16string(s.bcp.data.view()), c.encoded) << "id " << c.record.symbology;
    }
    // A text equal to the data is no custom text.
    Prepared same(Record(5, 1), u"ABC", u"ABC");
    EXPECT_FALSE(same.bcp.customText);
    Prepared custom(Record(5, 1), u"ABC", u"X");
    EXPECT_TRUE(custom.bcp.customText);
}

TEST(BarcodeBearers, FrameAndQuietZoneStillRead) {
    TestFolder folder;
    struct BearerCase {
        int mode;
        int width;        // bar modules expected
        bool startsWithSpace;
        int extraHeight;  // added by horizontal bearers
    } cases[] = {
        {0, 135, false, 0},
        {1, 10 + 135 + 10, true, 2 * 2 * 3},
        {2, 3 + 10 + 135 + 10 + 3, false, 0},
        {3, 3 + 10 + 135 + 10 + 3, false, 2 * 2 * 3},
    };
    for (const BearerCase& c : cases) {
        BarcodeRecord r = Record(62);
        r.bearerMode = c.mode;
        r.bearerWidth = 3;
        r.bearerQuiet = 10;
        BCPattern bcp;
        bcp.setup(r, u"1234567890123", nullptr);
        ASSERT_EQ(bcp.bad(), 0);
        // ITF-14: start 4, seven pairs of 18 and stop 5 modules at ratio 3.
        EXPECT_EQ(bcp.width, 2 * c.width) << c.mode;
        EXPECT_EQ(bcp.height, 100 + c.extraHeight) << c.mode;
        EXPECT_EQ(bcp.patternStartsWithSpace, c.startsWithSpace) << c.mode;

        auto dc = DeviceContext::CreateImage(600, 300, 300, 300);
        bcp.draw(dc.get(), 300, 150, 12);
        if (c.mode & 1) {
            // The horizontal bearers run across the whole symbol.
            const int left = bcp.originX, top = bcp.originY;
            EXPECT_NE(dc->GetPixel(left + 1, top + 1), kWhite) << c.mode;
            EXPECT_NE(dc->GetPixel(left + bcp.width - 2, top + bcp.rowHeight - 2), kWhite) << c.mode;
        }
        const fs::path png = folder.Path() / ("bearer" + std::to_string(c.mode) + ".png");
        ASSERT_TRUE(dc->WritePng(png));
        const auto zb = ReadWithZbar(png);
        EXPECT_TRUE(Contains(zb, "I2/5", "12345678901231")) << "mode " << c.mode << ": " << Describe(zb);
    }
}

TEST(BarcodeGuardLayout, DataBarsLeaveRoomAndAddOnBarsStartLower) {
    // EAN-13 590123412345 with a 5-digit add-on, text below: the first bar
    // is a guard bar, the bar at module 6 a data bar (digit 9 in the odd
    // set, 0001011), and module 104 starts the add-on (1011).
    BCPattern bcp;
    BarcodeRecord r = Record(3, 0, 5);
    r.moduleWidth = 3;
    r.barHeight = 150;
    bcp.setup(r, u"59012341234512345", nullptr);
    ASSERT_EQ(bcp.bad(), 0);
    auto dc = DeviceContext::CreateImage(800, 400, 300, 300);
    bcp.draw(dc.get(), 100, 100, 6);  // anchor 6: the bar area's top-left
    ASSERT_GT(bcp.textBand, 10);
    auto darkRun = [&](int module) {
        const int x = 100 + module * 3 + 1;
        int top = -1, bottom = -1;
        for (int y = 100; y < 100 + bcp.rowHeight; ++y)
            if (dc->GetPixel(x, y) != kWhite) {
                if (top < 0) top = y;
                bottom = y + 1;
            }
        return std::make_pair(top - 100, bottom - 100);
    };
    EXPECT_EQ(darkRun(0), std::make_pair(0, bcp.rowHeight));
    EXPECT_EQ(darkRun(6), std::make_pair(0, bcp.rowHeight - bcp.textBand / 2));
    EXPECT_EQ(darkRun(104), std::make_pair(bcp.textBand, bcp.rowHeight));
}

TEST(BarcodeIsbn, LineHyphenatesFromTheRangeFile) {
    struct IsbnCase {
        const char16_t* data;
        char16_t check;
        std::u16string shown;
    } cases[] = {
        {u"978030640615", u'7', u"ISBN 978-0-306-40615-7"},
        {u"978186197271", u'2', u"ISBN 978-1-86197-271-2"},
        {u"978000000000", u'2', u"ISBN 978-0-00-000000-2"},
        {u"978300000000", u'5', u"ISBN 9783000000005"},  // group 3 has no registrant ranges in the file
        {u"979123456789", u'6', u"ISBN 9791234567896"},  // no 979 file
        {u"", u'0', u"ISBN 0000000000000"},
    };
    for (const IsbnCase& c : cases) EXPECT_EQ(IsbnText(BCString(c.data), c.check), c.shown);
    // Without range files: "ISBN " and the digits, never a made-up number.
    TestFolder empty;
    SetIsbnRangeFolder(empty.Path());
    EXPECT_EQ(IsbnText(BCString(u"978030640615"), u'7'), u"ISBN 9780306406157");
    SetIsbnRangeFolder({});
    EXPECT_EQ(IsbnText(BCString(u"978030640615"), u'7'), u"ISBN 978-0-306-40615-7");
}

TEST(BarcodeStructuredText, PaddedBySubTypeWithItsCheckCharacter) {
    struct PadCase {
        int subType;
        const char16_t* text;
        std::u16string padded;
    } cases[] = {
        {0, u"A999914123456", u"A99991412345600"},
        {1, u"12345", u"1234"},
        {2, u"12", u"12000000"},
        {19, u"X", u"X0000000000"},
        {24, u"unchanged", u"unchanged"},
        {30, u"also", u"also"},
    };
    for (const PadCase& c : cases) EXPECT_EQ(std::u16string(StructuredText(BCString(c.text), c.subType).view()), c.padded);
    // ISO 7064 MOD 37-2: with the check character the weighted sum
    // sum(value * 2^(n - i)) is 1 modulo 37.
    const std::u16string set = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ*";
    for (std::u16string text : {u"A999914123456", u"0", u"ZZZZ", u"G123489654321"}) {
        text += Mod37Check(text);
        long sum = 0, weight = 1;
        for (auto it = text.rbegin(); it != text.rend(); ++it) {
            sum = (sum + long(set.find(*it)) * weight) % 37;
            weight = weight * 2 % 37;
        }
        EXPECT_EQ(sum, 1) << std::string(text.begin(), text.end());
    }
}

TEST(BarcodeStructuredText, CheckBoxIsFramedAndMeasured) {
    for (int subType : {0, 2}) {
        BarcodeRecord r = Record(86, 0, 0, 1);
        r.subType = subType;
        r.fontSize = 60;  // the text reaches past the bars
        r.color = platform::gdi::Rgb(0, 0, 200);
        BCPattern plain;
        plain.setup(r, u"A999914123456", nullptr);
        r.checkBox = 1;
        BCPattern boxed;
        boxed.setup(r, u"A999914123456", nullptr);
        auto dc = DeviceContext::CreateImage(1400, 400, 300, 300);
        plain.measure(dc.get());
        boxed.measure(dc.get());
        EXPECT_GT(boxed.FullWidth(), plain.FullWidth()) << subType;  // room kept for the box
        boxed.draw(dc.get(), 20, 20, 0);
        // The frame: a run of the record's colour at least one unit thick
        // around a white inside, right of the text.
        int framed = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 1; x + 2 < 1400; ++x)
                framed += dc->GetPixel(x, y) == r.color && dc->GetPixel(x + 1, y) == kWhite &&
                          dc->GetPixel(x - 1, y) == r.color;
        EXPECT_GT(framed, 10) << subType;
    }
}

TEST(BarcodeMeasure, FontHeightFromSizeResolutionAndRotation) {
    struct FontCase {
        int fontSize;
        int resolutionX, resolutionY;
        int rotation;
        int contextDpi;
        int expectedHeight;
    } cases[] = {
        {25, 300, 300, 0, 96, 25},     // device units as given
        {-10, 300, 300, 0, 96, -42},   // 10 points at 300 dpi, rounded: a character height
        {-10, 203, 300, 1, 96, -28},   // turned a quarter: the horizontal resolution
        {-10, 0, 300, 0, 144, -20},    // no resolution: the context's pixels per inch
        {-12, 600, 0, 3, 72, -12},
    };
    for (const FontCase& c : cases) {
        BarcodeRecord r = Record(8);
        r.fontSize = c.fontSize;
        r.resolutionX = c.resolutionX;
        r.resolutionY = c.resolutionY;
        r.rotation = c.rotation;
        BCPattern bcp;
        bcp.setup(r, u"ABC", nullptr);
        auto dc = DeviceContext::CreateImage(10, 10, c.contextDpi, c.contextDpi);
        bcp.measure(dc.get());
        ASSERT_TRUE(bcp.font);
        EXPECT_EQ(bcp.font->Logical().height, c.expectedHeight) << c.fontSize << " " << c.rotation;
        EXPECT_EQ(bcp.font->Logical().escapement, 900 * c.rotation);
    }
    // Size 0: the cell height of "X" in the context's own font.
    BarcodeRecord r = Record(8);
    BCPattern bcp;
    bcp.setup(r, u"ABC", nullptr);
    auto dc = DeviceContext::CreateImage(10, 10);
    platform::gdi::LogFont own;
    own.height = 33;
    dc->SelectFont(platform::gdi::Font::Create(own));
    bcp.measure(dc.get());
    EXPECT_EQ(bcp.font->Logical().height, 33);
    EXPECT_EQ(bcp.font->Metrics().height, 33);
}

TEST(BarcodeMeasure, GuardLayoutDigitsAreAboutSixModulesWide) {
    for (int size : {-4, -10, -40}) {
        BarcodeRecord r = Record(1);
        r.moduleWidth = 4;
        r.fontSize = size;
        BCPattern bcp;
        bcp.setup(r, u"03600029145", nullptr);
        auto dc = DeviceContext::CreateImage(10, 10, 300, 300);
        bcp.measure(dc.get());
        const int g = 6 * 4;
        const int w = bcp.font->TextWidth(u"0123456789");
        EXPECT_GE(w, 8 * g - 8) << size;
        EXPECT_LE(w, 10 * g + 8) << size;
        // The text band is the digits' cell height, at most half the bars.
        EXPECT_EQ(bcp.textBand, std::min(bcp.font->Metrics().height, bcp.height / 2));
    }
}

TEST(BarcodeDrawing, LeavesTheContextAsItWas) {
    using namespace platform::gdi;
    auto dc = DeviceContext::CreateImage(600, 300, 300, 300);
    const auto brush = Brush::CreateSolid(Rgb(1, 2, 3));
    const auto font = Font::Create(LogFont{});
    dc->SelectBrush(brush);
    dc->SelectFont(font);
    dc->SetTextColour(Rgb(9, 9, 9));
    dc->SetTextAlign(text_align::kRight | text_align::kBottom);
    dc->SetBackgroundMode(BackgroundMode::Opaque);
    VBarcodeInterface bc;
    Symbol s;
    s.id = 3;
    s.color = Rgb(200, 0, 0);
    const std::uint32_t h = Create(bc, s);
    ASSERT_EQ(bc.DrawBarCodeToHDC(dc.get(), 20, 20, 0, h, u"590123412345", nullptr), 0);
    bc.DeleteBarCode(h);
    EXPECT_EQ(dc->CurrentBrush(), brush);
    EXPECT_EQ(dc->CurrentFont(), font);
    EXPECT_EQ(dc->TextColour(), Rgb(9, 9, 9));
    EXPECT_EQ(dc->TextAlign(), text_align::kRight | text_align::kBottom);
    EXPECT_EQ(dc->Background(), BackgroundMode::Opaque);
    EXPECT_FALSE(dc->Restore(-1));  // nothing left saved
    // The bars are in the record's colour.
    int red = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 600; ++x) red += dc->GetPixel(x, y) == Rgb(200, 0, 0);
    EXPECT_GT(red, 1000);
}

}  // namespace
}  // namespace barcodes::testing
