// The matrix symbol adapters through the exported interface: QR Code,
// Data Matrix and MaxiCode drawn on a device context, written
// as PNG and read back by zxing-cpp (and zbar for QR Code).
#include <gtest/gtest.h>

#include <string>

#include "barcodes/barcode_record.h"
#include "barcodes/bc_pattern.h"
#include "barcodes/vbarcode_interface.h"
#include "matrix_barcode_options.h"
#include "matrix_symbol_reader.h"

namespace {

using matrix_options::Drawn;
using matrix_options::Narrow;
using matrix_options::Options;
using platform::gdi::DeviceContext;

// Draws centred (anchor 12) on a white field with room for a quiet zone.
Drawn Draw(const Options& o, const std::u16string& data, int field = 900) {
    // The anchor point is the middle of the field, so a field of 900 puts it at (450, 450). The
    // sixth value of the canvas, its dpi, is left out and keeps the default of 300.
    return matrix_options::Draw(o, data, {field, field, field / 2, field / 2, 12});
}

}  // namespace

TEST(QrAdapter, EveryLevelAndRotationReadsBack) {
    // Indexed by qrEccLevel, whose order is neither alphabetical nor by strength: 0 must be
    // reported as Q and 2 as M. Reordering this list would make the report check below fail for
    // symbols that are right.
    const char* levels[4] = {"Q", "H", "M", "L"};  // qrEccLevel 0..3
    for (int level = 0; level < 4; ++level) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            Options o;
            o.id = 54;
            o.qrEccLevel = level;
            o.rotation = rotation;
            const std::u16string data = u"QR adapter 0123456789 level";
            const Drawn d = Draw(o, data);
            ASSERT_EQ(d.result, 0);
            // Level and rotation both go into the file name, "qr21" for level 2 and rotation 1, so
            // that no combination overwrites the picture of another.
            const auto png = matrix_reader::WritePng(*d.dc, "qr" + std::to_string(level) + std::to_string(rotation));
            EXPECT_EQ(matrix_reader::ZxingBytes(png, "QRCode"), Narrow(data)) << level << " " << rotation;
            // The bytes alone would read back at whatever level was drawn, so the level is looked
            // up in the reader's text report. The spaces after the colon belong to the searched
            // text and must match that report exactly.
            EXPECT_NE(matrix_reader::ZxingReport(png, "QRCode").find(std::string("EC Level:   ") + levels[level]),
                      std::string::npos);
            // Only the upright symbol goes to the second reader; the turned ones rest on zxing
            // alone.
            if (rotation == 0) {
                EXPECT_EQ(matrix_reader::ZbarQrBytes(png), Narrow(data));
            }
        }
    }
}

TEST(QrAdapter, SizeIsSideTimesModuleAndOptionsAreChecked) {
    Options o;
    o.id = 54;
    o.moduleWidth = 5;
    o.qrEccLevel = 2;  // M
    const Drawn d = Draw(o, u"12345678");  // version 1
    // The size packs two pixel extents into 16 bits each. Eight digits fit version 1, 21 modules a
    // side, so both halves are 21 * 5 = 105 and the whole is 6881385. As the symbol is square,
    // this check can't tell which half is the width.
    EXPECT_EQ(d.size, (21u * 5) << 16 | (21u * 5));
    struct Case {
        const char* name;
        int model, level, rotation, module;
        std::u16string data;
        int expected;
    } cases[] = {
        {"model 3", 3, 0, 0, 4, u"x", -9},
        {"model 0", 0, 0, 0, 4, u"x", -9},
        {"level 4", 2, 4, 0, 4, u"x", -9},
        {"rotation 4", 2, 0, 4, 4, u"x", -11},
        {"module width 0", 2, 0, 0, 0, u"x", -9},
        {"unit above 255", 2, 0, 0, 4, u"x\u0100", -9},
        {"model 1 draws", 1, 0, 0, 4, u"MODEL 1", 0},
    };
    // Every case starts from default options and sets all four fields itself, so nothing carries
    // over. Each refused row has a single bad value, which ties the code to that value: -11 for
    // the rotation, -9 for the others.
    for (const auto& c : cases) {
        Options q;
        q.id = 54;
        q.qrModel = c.model;
        q.qrEccLevel = c.level;
        q.rotation = c.rotation;
        q.moduleWidth = c.module;
        EXPECT_EQ(Draw(q, c.data).result, c.expected) << c.name;
    }
}

TEST(DataMatrixAdapter, ReadsBackThroughTheInterface) {
    // Both ids must give a symbol that the same Data Matrix reader accepts, in all four rotations.
    for (int id : {28, 83}) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            Options o;
            o.id = id;
            o.rotation = rotation;
            o.moduleWidth = 6;
            const std::u16string data = u"Data Matrix through the adapter 0123456789";
            const Drawn d = Draw(o, data);
            ASSERT_EQ(d.result, 0);
            const auto png = matrix_reader::WritePng(*d.dc, "dm" + std::to_string(id) + std::to_string(rotation));
            EXPECT_EQ(matrix_reader::ZxingBytes(png, "DataMatrix"), Narrow(data)) << id << " " << rotation;
        }
    }
}

// Binary data of 789 to 900 bytes (Base 256 in a 104 x 104 or 120 x 120
// symbol) is drawn and reads back, as a standard encoder holds it.
TEST(DataMatrixAdapter, BinaryDataOfSomeEightHundredBytesFits) {
    for (size_t length : {789u, 850u, 900u}) {
        SCOPED_TRACE(length);
        std::u16string data;
        // Units run from 1 to 255: a zero would end the string early, as the data is passed on by
        // c_str(), and more than 255 would not fit a byte. Since 167 and 255 share no factor, any
        // 255 units in a row are all different. For length 789 the first is 1 + 789 % 255 = 25 and
        // the second 1 + 956 % 255 = 192.
        for (size_t i = 0; i < length; ++i) data.push_back(char16_t(1 + (i * 167 + length) % 255));
        Options o;
        o.id = 28;
        o.moduleWidth = 3;
        const Drawn d = Draw(o, data);
        ASSERT_EQ(d.result, 0);
        // The low half of the packed size is one side in pixels; at 3 pixels a module, 120 modules
        // make at most 360.
        EXPECT_LE(d.size & 0xffff, 120u * 3);
        const auto png = matrix_reader::WritePng(*d.dc, "dm_binary" + std::to_string(length));
        EXPECT_EQ(matrix_reader::ZxingBytes(png, "DataMatrix"), Narrow(data));
    }
}

TEST(DataMatrixAdapter, RecordChecksAndShapes) {
    // The record is taken by value, while the pattern belongs to the caller, who reads its height
    // and width after setup has returned.
    const auto setup = [](barcodes::BarcodeRecord r, const std::u16string& data, barcodes::BCPattern& bcp) {
        bcp.setup(r, data.c_str(), nullptr);
        return bcp.bad();
    };
    // Zeroed first, so rows and columns of 0 leave the choice of size to the encoder, and rotation
    // is 0. The cases change a copy of this record, one aspect at a time.
    barcodes::BarcodeRecord base{};
    base.symbology = 28;
    base.moduleWidth = 3;
    base.kitOption = 1;
    base.matrixFormat = 6;
    base.matrixEcc = 26;
    struct Case {
        const char* name;
        void (*change)(barcodes::BarcodeRecord&);
        std::u16string data;
        long expected;
        // Counted in modules and compared only when setup succeeds; refused cases carry 0, 0 as
        // filler. Twenty digits, for instance, pack in pairs into ten codewords, which 8 x 32 just
        // holds, giving 24 by 96 pixels.
        int rows, columns;
    } cases[] = {
        {"square automatic", [](barcodes::BarcodeRecord&) {}, u"12345678", 0, 12, 12},
        {"rectangle 8x18 holds eight digits", [](barcodes::BarcodeRecord& r) { r.matrixRectangular = 1; },
         u"12345678", 0, 8, 18},
        {"next rectangle", [](barcodes::BarcodeRecord& r) { r.matrixRectangular = 1; }, u"12345678901234567890", 0,
         8, 32},
        {"fits no rectangle", [](barcodes::BarcodeRecord& r) { r.matrixRectangular = 1; },
         std::u16string(200, u'x'), -16, 0, 0},
        {"format 15", [](barcodes::BarcodeRecord& r) { r.matrixFormat = 15; }, u"x", -40, 0, 0},
        {"kit option 16", [](barcodes::BarcodeRecord& r) { r.kitOption = 16; }, u"x", -41, 0, 0},
        {"ecc 13", [](barcodes::BarcodeRecord& r) { r.matrixEcc = 13; }, u"x", -30, 0, 0},
        {"ecc 000-140 is not offered", [](barcodes::BarcodeRecord& r) { r.matrixEcc = 5; }, u"x", -9, 0, 0},
        {"no such size", [](barcodes::BarcodeRecord& r) { r.rows = 11; r.columns = 11; }, u"x", -44, 0, 0},
        {"too long for the size", [](barcodes::BarcodeRecord& r) { r.rows = 10; r.columns = 10; },
         u"much too long for ten by ten", -16, 0, 0},
        {"empty", [](barcodes::BarcodeRecord&) {}, u"", -16, 0, 0},
        {"unit above 255", [](barcodes::BarcodeRecord&) {}, u"\u0100", -9, 0, 0},
        {"rotation 4", [](barcodes::BarcodeRecord& r) { r.rotation = 4; }, u"x", -11, 0, 0},
    };
    for (const auto& c : cases) {
        barcodes::BarcodeRecord r = base;
        c.change(r);
        barcodes::BCPattern bcp;
        EXPECT_EQ(setup(r, c.data, bcp), c.expected) << c.name;
        if (c.expected == 0) {
            EXPECT_EQ(bcp.height, c.rows * 3) << c.name;
            EXPECT_EQ(bcp.width, c.columns * 3) << c.name;
        }
    }
}

TEST(MaxiCodeAdapter, DrawnUnrotatedReadsFieldByField) {
    struct Case {
        const char* name;
        std::u16string data;
        // Fields are separated by the byte 0x1d. The literals are split after it where a digit
        // follows, because a hex escape swallows every hex digit that comes next: "\x1d840" would
        // be one oversized character.
        std::string expected;
    } cases[] = {
        {"mode2", u"54703 0000 840 001 Parcel for you", "547030000\x1d" "840\x1d" "001\x1dParcel for you"},
        {"mode3", u"SW1A1A 826 002 Numbers 123456789012", "SW1A1A\x1d" "826\x1d" "002\x1dNumbers 123456789012"},
    };
    for (const auto& c : cases) {
        Options o;
        o.id = 27;
        const Drawn d = Draw(o, c.data, 500);
        ASSERT_EQ(d.result, 0) << c.name;
        // 300 x 300 dpi whatever was asked: 30 hexagon pitches of 10 wide
        // (the size it is drawn at), 300 high.
        EXPECT_EQ(d.size, 300u << 16 | 300u);
        const auto png = matrix_reader::WritePng(*d.dc, std::string("maxi_") + c.name);
        EXPECT_EQ(matrix_reader::ZxingBytes(png, "MaxiCode", "-ispure"), c.expected) << c.name;
    }
}

TEST(MaxiCodeAdapter, HexagonsAreNineWideAndTenHighAt300Dpi) {
    Options o;
    o.id = 27;
    // Drawn without the Draw helper, at (0, 0) with anchor 0, so that pixel positions follow
    // directly from row and column: column 28 at a pitch of 10 starts at x 280.
    barcodes::VBarcodeInterface bc;
    const std::uint32_t h = matrix_options::Create(bc, o);
    auto dc = DeviceContext::CreateImage(400, 400, 300, 300);
    ASSERT_EQ(bc.DrawBarCodeToHDC(dc.get(), 0, 0, 0, h, u"54703 0000 840 001 HEX", nullptr), 0);
    bc.DeleteBarCode(h);
    // The fixed dark module at row 0, column 28: x 280 + 1 .. 289, y 1 .. 10.
    // Its last row (y 10) is shared with the tips of the next row's hexagons,
    // so only its own three pixels are checked there.
    const int widths[9] = {3, 5, 7, 9, 9, 9, 9, 7, 5};
    for (int x = 284; x < 287; ++x) EXPECT_NE(dc->GetPixel(x, 10), platform::gdi::kWhite);
    for (int row = 0; row < 9; ++row) {
        int dark = 0, first = -1;
        // The scan starts one pixel left of the hexagon, so a shape shifted to x 280 shows up in
        // both the count and the first dark position.
        for (int x = 280; x < 290; ++x)
            if (dc->GetPixel(x, 1 + row) != platform::gdi::kWhite) {
                ++dark;
                if (first < 0) first = x;
            }
        EXPECT_EQ(dark, widths[row]) << "row " << row;
        // Each row is centred in the nine pixels from x 281: a width of 3 starts at 281 + 3 = 284,
        // a width of 5 at 283 and a width of 9 at 281.
        EXPECT_EQ(first, 280 + 1 + (9 - widths[row]) / 2) << "row " << row;
    }
    // x 285 is the middle column of the hexagon, so white at y 0 and y 11 limits its height to the
    // ten rows between.
    EXPECT_EQ(dc->GetPixel(285, 0), platform::gdi::kWhite);
    EXPECT_EQ(dc->GetPixel(285, 11), platform::gdi::kWhite);
}

TEST(MaxiCodeAdapter, RefusedMessagesAndRotations) {
    Options o;
    o.id = 27;
    EXPECT_EQ(Draw(o, u"not a carrier message").result, -9);
    EXPECT_EQ(Draw(o, u"54703 0000 276 001 wrong country").result, -9);
    // The message that goes with this rotation is a valid one, so -11 can only come from the
    // rotation.
    o.rotation = 9;
    EXPECT_EQ(Draw(o, u"54703 0000 840 001 x").result, -11);
    // The same options are reused, and each pass replaces the refused rotation. Turned symbols are
    // checked for being drawn, not read back.
    for (int rotation = 1; rotation < 4; ++rotation) {
        o.rotation = rotation;
        EXPECT_EQ(Draw(o, u"54703 0000 840 001 turned").result, 0) << rotation;
    }
}
