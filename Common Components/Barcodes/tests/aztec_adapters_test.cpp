// The Aztec Code and Aztec Mesa adapters through the exported interface,
// drawn on a device context and read back by zxing-cpp (Aztec Mesa: its
// linear part, cropped).
#include <gtest/gtest.h>

#include <string>

#include "barcodes/vbarcode_interface.h"
#include "matrix_barcode_options.h"
#include "matrix_symbol_reader.h"

namespace {

using matrix_options::Drawn;
using matrix_options::Narrow;
using matrix_options::Options;
using platform::gdi::DeviceContext;

// On a square field: centred for anchor 12, else anchored at (40, 40).
Drawn Draw(const Options& o, const std::u16string& data, int field = 900, int anchor = 12) {
    const int at = anchor == 12 ? field / 2 : 40;
    return matrix_options::Draw(o, data, {field, field, at, at, anchor});
}

}  // namespace

TEST(AztecAdapter, ReadsBackInEveryRotationWithReaderInitialisation) {
    for (int rotation = 0; rotation < 4; ++rotation) {
        for (int readerInit = 0; readerInit < 2; ++readerInit) {
            Options o;
            o.id = 30;
            o.rotation = rotation;
            o.readerInit = readerInit;
            o.moduleWidth = 5;
            const std::u16string data = u"Aztec adapter, \u00e9t\u00e9 12345";
            const Drawn d = Draw(o, data);
            ASSERT_EQ(d.result, 0);
            const auto png = matrix_reader::WritePng(*d.dc, "aztec" + std::to_string(rotation) + std::to_string(readerInit));
            EXPECT_EQ(matrix_reader::ZxingBytes(png, "Aztec"), Narrow(data)) << rotation << " " << readerInit;
        }
    }
    Options o;
    o.id = 30;
    EXPECT_EQ(Draw(o, u"").result, -9);
    EXPECT_EQ(Draw(o, u"\u0394").result, -9);
    o.rotation = 7;
    EXPECT_EQ(Draw(o, u"ok").result, -11);
}


TEST(AztecMesaAdapter, LinearPartFromTheDataBeforeTheBar) {
    Options o;
    o.id = 31;
    o.subType = 8;  // Code 128
    o.moduleWidth = 3;
    const Drawn d = Draw(o, u"ABC123|HELLO", 900, 0);
    ASSERT_EQ(d.result, 0);
    const int width = d.size & 0xffff, height = d.size >> 16;
    // Code 128 of six characters and the check: 11 * 9 + 4 columns, cells 3 wide and 6 high.
    EXPECT_EQ(width, 3 * (11 * 9 + 4));
    EXPECT_EQ(height % 6, 0);
    // The bars are the bottom five rows (30 pixels): crop them with a quiet zone.
    auto crop = DeviceContext::CreateImage(width + 80, 30 + 80, 300, 300);
    crop->BitBlt(40, 40, width, 30, *d.dc, 40, 40 + height - 30, platform::gdi::RasterOp::SrcCopy);
    EXPECT_EQ(matrix_reader::ZxingBytes(matrix_reader::WritePng(*crop, "mesa_linear"), "Code128"), "ABC123");
    // Without "|" the data is the linear part only; a 49-character linear text is -2.
    EXPECT_EQ(Draw(o, u"ABC123").result, 0);
    EXPECT_EQ(Draw(o, std::u16string(49, u'A') + u"|X").result, -2);
    EXPECT_EQ(Draw(o, u"ABC\u0100|X").result, -9);  // above 255: refused, not cut
    o.subType = 99;
    EXPECT_EQ(Draw(o, u"ABC|X").result, -9);
    o.subType = 8;
    o.mesaTwoSided = 1;
    EXPECT_EQ(Draw(o, u"ABC|X").result, -9);  // result 3: fewer than 9 rows
    o.mesaTwoSided = 0;
    o.mesaSeparatorRows = -2;
    EXPECT_EQ(Draw(o, u"ABC|X").result, -9);
}
