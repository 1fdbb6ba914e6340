// PDF417, MicroPDF417 and TLC39 through the exported interface: PDF417 read
// back by zxing-cpp; the record fields the adapter writes back; the linear
// part of TLC39 cropped and read; the refusals.
#include <gtest/gtest.h>

#include <string>

#include "barcodes/barcode_record.h"
#include "barcodes/vbarcode_interface.h"
#include "matrix_barcode_options.h"
#include "matrix_symbol_reader.h"
#include "tlc39_text.h"

namespace pdf417_family_test {

using matrix_options::Drawn;
using matrix_options::Narrow;
using matrix_options::Options;
using platform::gdi::DeviceContext;

Drawn Draw(const Options& o, const std::u16string& data, int x = 60, int y = 60, int anchor = 0, int dpi = 300) {
    return matrix_options::Draw(o, data, {1400, 1000, x, y, anchor, dpi});
}

TEST(Pdf417Adapter, ReadsBackAtSeveralLevelsShapesAndRotations) {
    struct Case {
        const char* name;
        int level, rows, columns, truncated, rotation, module;
    } cases[] = {
        {"level0", 0, 0, 0, 0, 0, 2}, {"level5", 5, 0, 0, 0, 0, 2}, {"level8", 8, 0, 0, 0, 0, 2},
        {"four_columns", 2, 0, 4, 0, 0, 2}, {"twelve_rows", 2, 12, 0, 0, 0, 2}, {"truncated", 3, 0, 0, 1, 0, 3},
        {"turned_1", 2, 0, 0, 0, 1, 2}, {"turned_2", 2, 0, 0, 0, 2, 2}, {"turned_3", 2, 0, 0, 0, 3, 2},
    };
    const std::u16string data = u"PDF417 through the adapter: 0123456789012345 and text.";
    for (const auto& c : cases) {
        Options o;
        o.id = 16;
        o.securityLevel = c.level;
        o.rows = c.rows;
        o.columns = c.columns;
        o.truncated = c.truncated;
        o.rotation = c.rotation;
        o.moduleWidth = c.module;
        const Drawn d = Draw(o, data);
        ASSERT_EQ(d.result, 0) << c.name;
        const auto png = matrix_reader::WritePng(*d.dc, std::string("pdf417_") + c.name);
        EXPECT_EQ(matrix_reader::ZxingBytes(png, "PDF417"), Narrow(data)) << c.name;
        // The two shape counts come back in kitOption: rows * 256 + columns.
        const int columns = d.after.kitOption & 0xff, rows = d.after.kitOption >> 8;
        if (c.columns) {
            EXPECT_EQ(columns, c.columns) << c.name;
        }
        if (c.rows) {
            EXPECT_EQ(rows, c.rows) << c.name;
        }
        // The size: 17 modules a column plus start, indicators and stop, rows 3 modules high.
        const int width = c.module * (17 * columns + (c.truncated ? 35 : 69));
        const int height = c.module * 3 * rows;
        EXPECT_EQ(d.size & 0xffff, static_cast<std::uint32_t>(width)) << c.name;
        EXPECT_EQ(d.size >> 16, static_cast<std::uint32_t>(height)) << c.name;
    }
}

TEST(Pdf417Adapter, RecordFieldsAndRefusals) {
    Options o;
    o.id = 16;
    o.aspectRatio = 0;
    Drawn d = Draw(o, u"aspect");
    EXPECT_EQ(d.result, 0);
    EXPECT_EQ(d.after.aspectRatio, 3);
    o.aspectRatio = 3;
    o.securityLevel = 9;
    EXPECT_EQ(Draw(o, u"x").result, -30);
    o.securityLevel = 2;
    o.moduleWidth = 0;
    EXPECT_EQ(Draw(o, u"x").result, -9);
    o.moduleWidth = 2;
    EXPECT_EQ(Draw(o, u"caf\u00e9").result, 0);
    EXPECT_EQ(Draw(o, u"\u20ac").result, -9);  // above 255: refused, not cut
    o.rotation = 4;
    EXPECT_EQ(Draw(o, u"x").result, -11);
}

TEST(Pdf417Adapter, ResolutionZeroTakesTheDeviceContexts) {
    Options o;
    o.id = 16;
    o.moduleWidth = 2;
    o.resolutionX = 0;
    o.resolutionY = 0;
    const Drawn d = Draw(o, u"no resolution", 60, 60, 0, 600);
    ASSERT_EQ(d.result, 0);
    Options same = o;
    same.resolutionX = same.resolutionY = 600;
    EXPECT_EQ(Draw(same, u"no resolution").size, d.size);
    // With a taller vertical resolution the rows grow.
    Options tall = o;
    tall.resolutionX = 300;
    tall.resolutionY = 600;
    EXPECT_EQ(Draw(tall, u"no resolution").size >> 16, 2 * (d.size >> 16));
}

TEST(MicroPdf417Adapter, SizesFieldsAndRefusals) {
    Options o;
    o.id = 44;
    o.microSize = 30;  // 4 columns x 26 rows
    o.microAspectRatio = 0;
    o.moduleWidth = 2;
    const Drawn d = Draw(o, u"MicroPDF417 data");
    ASSERT_EQ(d.result, 0);
    EXPECT_EQ(d.after.microAspectRatio, 1);
    EXPECT_EQ(d.after.kitOption, 0);
    EXPECT_EQ(d.size & 0xffff, 2u * (10 + 4 * 17 + 10 + 10 + 1));
    EXPECT_EQ(d.size >> 16, 2u * 2 * 26);
    o.microSize = 34;
    EXPECT_EQ(Draw(o, u"x").result, -51);
    o.microSize = 0;  // 1 x 11: four data codewords
    EXPECT_EQ(Draw(o, u"far too much data for the smallest size").result, -9);
    o.microSize = 33;
    o.readerInit = 1;
    EXPECT_EQ(Draw(o, u"reader init").result, 0);
}

TEST(Tlc39Adapter, LinearPartHoldsSixDigitsAndReads) {
    Options o;
    o.id = 53;
    o.microSize = 23;
    o.moduleWidth = 2;
    o.barHeight = 120;
    o.ratio = 30;
    const Drawn d = Draw(o, u"123456ABC|SERIAL*1", 40, 40);
    ASSERT_EQ(d.result, 0);
    EXPECT_EQ(d.after.kitOption, 0);
    // Crop the Code 39 part: from the symbol's left edge to the gap.
    const int linearWidth = 8 * (3 * 6 + 6 * 2) + 7 * 2;  // 8 characters, narrow 2, wide 6
    auto crop = DeviceContext::CreateImage(linearWidth + 80, 200, 300, 300);
    crop->BitBlt(40, 40, linearWidth, 120, *d.dc, 40, 40, platform::gdi::RasterOp::SrcCopy);
    EXPECT_EQ(matrix_reader::ZxingBytes(matrix_reader::WritePng(*crop, "tlc39_linear"), "Code39"), "123456");
    EXPECT_EQ(Draw(o, u"12345A|X").result, -9);
    EXPECT_EQ(Draw(o, u"123456 no bar").result, -9);
    EXPECT_EQ(Draw(o, u"123456|" + std::u16string(300, u'A')).result, -9);
    o.microSize = 22;
    EXPECT_EQ(Draw(o, u"123456|X").result, -51);
}

TEST(Tlc39Adapter, TextConversion) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"AB1CD", "AB<CD"},
        {"SERIAL1", "SERIAL1"},
        {"1AB", "1AB"},
        {"A0B1C2D3E4F5G6H7I8J9K", "A;B<C>D@E[F\\G]H_I`J~K"},
        {"A12B3C", "A12B@C"},
        {"X\x1dY", "X*Y"},
        {"a1b", "a1b"},
    };
    for (const auto& c : cases) EXPECT_EQ(barcodes::ConvertTlc39Text(c.in), c.out) << c.in;
}

// The truncated form at 600 dpi, module 4, level 3: one start pattern, the
// left row indicator and a one-module stop bar, rows three modules high, as
// libzint draws the same shape pixel for pixel. zxing-cpp reads it at every
// rotation and at several shapes, the eight-column one included, which it
// misses without its down-scaled pass on libzint's drawing as on ours.
TEST(Pdf417Adapter, TruncatedAt600DpiReadsBack) {
    const std::u16string data = u"3D;I(af w$m}%k_jnW|\\N;}[z@X?Z>%j_A4e weu{Ps!<Si)(fbV~]/z~g7V#9>`W";
    struct Case {
        int aspect, rotation, columns;
    } cases[] = {{6, 0, 8}, {6, 1, 8}, {6, 2, 8}, {6, 3, 8}, {3, 0, 0}, {1, 3, 0}, {10, 0, 0}};
    for (const auto& c : cases) {
        Options o;
        o.id = 16;
        o.securityLevel = 3;
        o.truncated = 1;
        o.moduleWidth = 4;
        o.aspectRatio = c.aspect;
        o.rotation = c.rotation;
        o.resolutionX = o.resolutionY = 600;
        const std::string name = "truncated600_" + std::to_string(c.aspect) + "_" + std::to_string(c.rotation);
        const Drawn d = matrix_options::Draw(o, data, {1600, 1600, 60, 60, 0, 600});
        ASSERT_EQ(d.result, 0) << name;
        const int columns = d.after.kitOption & 0xff, rows = d.after.kitOption >> 8;
        if (c.columns) {
            EXPECT_EQ(columns, c.columns) << name;
        }
        EXPECT_EQ(d.size & 0xffff, 4u * (17 * columns + 35)) << name;
        EXPECT_EQ(d.size >> 16, 4u * 3 * rows) << name;
        EXPECT_EQ(matrix_reader::ZxingBytes(matrix_reader::WritePng(*d.dc, name), "PDF417"), Narrow(data)) << name;
    }
}

}  // namespace pdf417_family_test
