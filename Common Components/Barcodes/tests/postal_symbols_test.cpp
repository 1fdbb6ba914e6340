// The postal symbols drawn through the exported interface and read back
// from the picture's pixels bar by bar (no reader here reads them): each
// bar's top and bottom against the sequences worked out from the rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "barcode_test_support.h"
#include "barcodes/vbarcode_interface.h"
#include "platform/gdi/device_context.h"

namespace barcodes {
namespace {

using testing::Symbol;

Symbol Postal(int id, int barHeight = 0, int rotation = 0) {
    Symbol s;
    s.id = id;
    s.barHeight = barHeight;
    s.rotation = rotation;
    s.textPosition = 0;
    return s;
}

using Drawn = testing::Drawing;

Drawn Draw(const Symbol& s, const char16_t* data, int dpi = 300) {
    return testing::DrawAt(s, data, 1400, 400, 20, 20, dpi);
}

bool Dark(const platform::gdi::DeviceContext& dc, int x, int y) { return (dc.GetPixel(x, y) & 0xff) < 128; }

// Top and bottom rows (inclusive) of the dark run in column x, or -1.
std::pair<int, int> Column(const platform::gdi::DeviceContext& dc, int x) {
    int top = -1, bottom = -1;
    for (int y = 0; y < 400; ++y)
        if (Dark(dc, x, y)) {
            if (top < 0) top = y;
            bottom = y;
        }
    return {top, bottom};
}

// Reads `count` bars spread evenly over the symbol at (20, 20) and names
// each by its extent: top reaching the top row, bottom reaching the bottom.
std::string ReadBars(const Drawn& d, int count, int module, char full, char top, char bottom, char middle) {
    std::string s;
    const int span = d.width - module;
    for (int k = 0; k < count; ++k) {
        const int x = 20 + int(std::lround(double(span) * k / (count - 1))) + module / 2;
        auto [t, b] = Column(*d.dc, x);
        if (t < 0) {
            s += '?';
            continue;
        }
        const bool reachesTop = t == 20, reachesBottom = b == 20 + d.height - 1;
        s += reachesTop && reachesBottom ? full : reachesTop ? top : reachesBottom ? bottom : middle;
    }
    return s;
}

TEST(PostalSymbols, SizesAt300DotsPerInch) {
    struct Case {
        int id;
        const char16_t* data;
        int barHeight;
        int width, height;
    } cases[] = {
        // PLANET: 11 digits, (11 x 240 + 308) thousandths; full bar 125.
        {61, u"123", 0, (300 * 2948 + 500) / 1000, 38},
        // POSTNET 1234 -> 12340: (5 x 240 + 308) x 2 thousandths.
        {10, u"1234", 0, (300 * 3016 + 500) / 1000, 75},
        // RM4SCC: (n x 192 + 260) x 2, 400 high.
        {29, u"SN34RD1A", 0, (300 * 3592 + 500) / 1000, 120},
        // Intelligent Mail: 3.092 inch; bar height limited to 134..230.
        {84, u"01234567094987654321", 100, (300 * 3092 + 500) / 1000, (300 * 134 + 500) / 1000},
        {84, u"01234567094987654321", 300, (300 * 3092 + 500) / 1000, (300 * 230 + 500) / 1000},
        {84, u"01234567094987654321", 180, (300 * 3092 + 500) / 1000, (300 * 180 + 500) / 1000},
    };
    for (const Case& c : cases) {
        Drawn d = Draw(Postal(c.id, c.barHeight), c.data);
        ASSERT_EQ(d.rc, 0) << c.id;
        EXPECT_EQ(d.width, c.width) << c.id;
        EXPECT_EQ(d.height, c.height) << c.id;
    }
}

TEST(PostalSymbols, ResolutionsSwapWhenTurned) {
    VBarcodeInterface bc;
    auto dc = platform::gdi::DeviceContext::CreateImage(8, 8, 300, 200);
    for (int rotation : {0, 1}) {
        const std::uint32_t h = testing::Create(bc, Postal(61, 0, rotation));
        const std::uint32_t size = bc.GetBarCodeSize(dc.get(), h, u"123", nullptr);
        bc.DeleteBarCode(h);
        // Width along the bars: horizontal resolution unturned, vertical turned.
        const int dpiW = rotation ? 200 : 300, dpiH = rotation ? 300 : 200;
        EXPECT_EQ(int(size & 0xffff), (dpiW * 2948 + 500) / 1000) << rotation;
        EXPECT_EQ(int(size >> 16), (dpiH * 125 + 500) / 1000) << rotation;
    }
}

TEST(PostalSymbols, PostnetAndPlanetBarsFromThePicture) {
    struct Case {
        int id;
        const char16_t* data;
        const char* bars;  // F full, h half; frame, digits, check, frame
    } cases[] = {
        // 1234 -> 12340, check 0.
        {10, u"1234", "F" "hhhFF" "hhFhF" "hhFFh" "hFhhF" "FFhhh" "FFhhh" "F"},
        // PLANET 123 -> 12300000000, check 4.
        {61, u"123",
         "F" "FFFhh" "FFhFh" "FFhhF" "hhFFF" "hhFFF" "hhFFF" "hhFFF" "hhFFF" "hhFFF" "hhFFF" "hhFFF" "FhFFh" "F"},
    };
    for (const Case& c : cases) {
        Drawn d = Draw(Postal(c.id), c.data);
        ASSERT_EQ(d.rc, 0);
        const int module = c.id == 61 ? 6 : 12;
        EXPECT_EQ(ReadBars(d, int(std::string(c.bars).size()), module, 'F', '!', 'h', '!'), c.bars) << c.id;
    }
}

TEST(PostalSymbols, Rm4sccBarsFromThePicture) {
    // Start (ascender), "0" TTFF, "Z" FFTT, check "1" TDAF... worked from the
    // table: "0Z" rows 1+6 = 7 -> 1, columns 1+6 = 7 -> 1: check "0" TTFF.
    Drawn d = Draw(Postal(29), u"0z");
    ASSERT_EQ(d.rc, 0);
    EXPECT_EQ(ReadBars(d, 14, 12, 'F', 'A', 'D', 'T'), "A" "TTFF" "FFTT" "TTFF" "F");
}

TEST(PostalSymbols, IntelligentMailPublishedExampleFromThePicture) {
    Drawn d = Draw(Postal(84, 200), u"0123456709498765432101234567891");
    ASSERT_EQ(d.rc, 0);
    std::string read;
    const int span = d.width - 6;
    for (int i = 0; i < 65; ++i) {
        const int x = 20 + int(std::lround(double(span) * i / 65)) + 3;
        auto [t, b] = Column(*d.dc, x);
        const bool top = t == 20, bottom = b == 20 + d.height - 1;
        read += top && bottom ? 'F' : top ? 'A' : bottom ? 'D' : 'T';
    }
    EXPECT_EQ(read, "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA");
}

TEST(PostalSymbols, Refusals) {
    struct Case {
        int id;
        const char16_t* data;
        int rotation;
        int error;
    } cases[] = {
        {10, u"12A45", 0, -9},
        {61, u"1234-", 0, -9},
        {29, u"AB-1", 0, -9},
        {29, u"A\u00c41", 0, -9},
        {84, u"0123456709498765432", 0, -9},      // 19 digits
        {84, u"05234567094987654321", 0, -9},     // barcode identifier 5
        {84, u"012345670949876543211", 0, -9},    // routing of 1 digit
        {84, u"0123456709498765432X", 0, -9},
        {10, u"12345", 4, -11},
        {84, u"01234567094987654321", -1, -11},
    };
    for (const Case& c : cases) {
        Drawn d = Draw(Postal(c.id, 180, c.rotation), c.data);
        EXPECT_EQ(d.rc, c.error) << c.id << " " << std::string(c.data, c.data + std::char_traits<char16_t>::length(c.data));
    }
    // RM4SCC data past its 1600 bars.
    Drawn d = Draw(Postal(29), std::u16string(399, u'A').c_str());
    EXPECT_EQ(d.rc, -9);
}

}  // namespace
}  // namespace barcodes
