// The QR Code encoder: model 2 read back by zxing-cpp and zbar, model 1
// (which no reader here reads) against its structure: format information,
// codeword places, extension patterns and capacity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../src/qr_encoder.h"
#include "barcodes/library_lock.h"
#include "matrix_symbol_reader.h"

namespace qr_code_test {

using barcodes::qr::Mode;

std::u16string Wide(const std::string& s) {
    std::u16string w;
    for (unsigned char c : s) w.push_back(c);
    return w;
}

matrix_reader::Modules Encode(int selector, const std::string& level, const std::string& data, int* side) {
    std::lock_guard guard(barcodes::LibraryLock());
    barcodes::qr::SetModelSelector(selector);
    *side = barcodes::qr::encode_qr(Wide(level + "," + data).c_str());
    matrix_reader::Modules m;
    if (*side <= 0) return m;
    m.assign(static_cast<size_t>(*side), std::vector<bool>(static_cast<size_t>(*side)));
    for (int r = 0; r < *side; ++r)
        for (int c = 0; c < *side; ++c) m[r][c] = barcodes::qr::ModuleAt(r, c);
    return m;
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The 15 format bits of the first copy, bit 0 first as the symbology places them.
int ReadFormat(const matrix_reader::Modules& m) {
    int bits = 0;
    const auto put = [&](int i, int x, int y) { bits |= (m[y][x] ? 1 : 0) << i; };
    for (int i = 0; i <= 5; ++i) put(i, 8, i);
    put(6, 8, 7);
    put(7, 8, 8);
    put(8, 7, 8);
    for (int i = 9; i < 15; ++i) put(i, 14 - i, 8);
    return bits;
}

// Remainder of a BCH(15,5) word under the generator 0x537.
int BchRemainder(int word) {
    for (int i = 14; i >= 10; --i)
        if ((word >> i) & 1) word ^= 0x537 << (i - 10);
    return word;
}

struct ReadCase {
    const char* name;
    const char* level;
    std::string data;
    int side;  // 0: not checked
};

class QrModel2ReadBack : public ::testing::TestWithParam<ReadCase> {};


TEST_P(QrModel2ReadBack, ZxingAndZbarReadTheSameBytes) {
    const ReadCase& c = GetParam();
    int side = 0;
    const auto m = Encode(1, c.level, c.data, &side);
    ASSERT_GT(side, 0);
    if (c.side) {
        EXPECT_EQ(side, c.side);
    }
    const auto png = matrix_reader::WritePng(m, c.name, side > 100 ? 3 : 4);
    EXPECT_EQ(matrix_reader::ZxingBytes(png, "QRCode"), c.data);
    EXPECT_EQ(matrix_reader::ZbarQrBytes(png), c.data);
    // The level the reader reports is the one asked for.
    EXPECT_NE(matrix_reader::ZxingReport(png, "QRCode").find(std::string("EC Level:   ") + c.level),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, QrModel2ReadBack,
    ::testing::Values(ReadCase{"numeric_version_1", "M", "12345678", 21},
                      ReadCase{"level_L", "L", "Level L text", 0}, ReadCase{"level_M", "M", "Level M text", 0},
                      ReadCase{"level_Q", "Q", "Level Q text", 0}, ReadCase{"level_H", "H", "Level H text", 0},
                      ReadCase{"alphanumeric_merge", "Q", "1A2B3C4D5E6F", 0},
                      ReadCase{"mixed_segments", "M", "HTTP://EXAMPLE.COM/1234567890123456/abc?x=1&y=2", 0},
                      ReadCase{"lower_case_bytes", "L", "the lower case text is bytes", 0},
                      ReadCase{"binary", "M", std::string("\x01\xff\x80\x00\x7f", 5).substr(0, 3) + "\xc3\xa9", 0},
                      ReadCase{"kanji", "M", "\x93\xfa\x96\x7b\x8c\xea", 0},
                      ReadCase{"version_7_with_version_info", "H", Repeat("VERSION SEVEN ", 6) + "AB", 45},
                      ReadCase{"full_version_1", "M", Repeat("1234567890", 4).substr(0, 34), 21},
                      ReadCase{"one_past_version_1", "M", Repeat("1234567890", 4).substr(0, 35), 25},
                      ReadCase{"largest_data_level_H", "H", Repeat("bytes!", 170) + "abcde", 0},
                      ReadCase{"largest_data_level_L", "L", Repeat("x", 1025), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QrCode, SegmentationFollowsTheCostRules) {
    struct Case {
        std::string data;
        std::vector<Mode> modes;
    } cases[] = {
        {"12345678", {Mode::Numeric}},
        {"1A2B3C", {Mode::Alphanumeric}},
        {"lower case", {Mode::Byte}},
        {"0123456789012345678901234567890abc", {Mode::Numeric, Mode::Byte}},
        {"\x93\xfa\x96\x7b", {Mode::Kanji}},
    };
    for (const auto& c : cases) {
        const auto segments = barcodes::qr::split_qr_segments(c.data, 0);
        std::vector<Mode> modes;
        for (const auto& s : segments) modes.push_back(s.mode);
        EXPECT_EQ(modes, c.modes) << c.data;
    }
}

TEST(QrCode, RefusalsAndLimits) {
    std::lock_guard guard(barcodes::LibraryLock());
    barcodes::qr::SetModelSelector(2);
    EXPECT_EQ(barcodes::qr::encode_qr(u"M,12345"), barcodes::qr::kErrModel);
    barcodes::qr::SetModelSelector(1);
    EXPECT_EQ(barcodes::qr::encode_qr(u"M,AB\u0100"), barcodes::qr::kErrNotAByte);
    EXPECT_EQ(barcodes::qr::encode_qr(Wide("L," + Repeat("x", 1027)).c_str()), barcodes::qr::kErrNotAByte);
    // The largest data the buffer takes still makes a symbol (it is far above version 30).
    EXPECT_GT(barcodes::qr::encode_qr(Wide("H," + Repeat("x", 1025)).c_str()), 17 + 4 * 30);
    EXPECT_EQ(barcodes::qr::encode_qr(u"X,levelless"), barcodes::qr::kErrTooLong);
}

// Model 1 ------------------------------------------------------------------

TEST(QrModel1, BlockLayoutHoldsTheTablesCodewords) {
    // Totals of the model 1 tables: data and check codewords of all blocks.
    const int totals[15] = {0, 26, 46, 72, 100, 134, 170, 212, 256, 306, 358, 416, 476, 540, 609};
    for (int version = 1; version <= 14; ++version) {
        EXPECT_EQ(barcodes::qr::TotalCodewords(1, version), totals[version]) << version;
        for (int level = 0; level < 4; ++level)
            EXPECT_LE(barcodes::qr::DataCodewords(1, version, level), totals[version]);
        // Every codeword has a place; the two largest versions keep one or
        // two spare places, which carry zero bits.
        const int places = barcodes::qr::Model1CodewordPlaces(version);
        if (version <= 12) {
            EXPECT_EQ(places, totals[version]) << version;
        } else {
            EXPECT_GE(places, totals[version]) << version;
            EXPECT_LE(places, totals[version] + 2) << version;
        }
    }
}

TEST(QrModel1, FormatInformationCarriesLevelAndModelMask) {
    const struct {
        const char* level;
        int bits;
    } levels[] = {{"L", 1}, {"M", 0}, {"Q", 3}, {"H", 2}};
    for (const auto& l : levels) {
        int side = 0;
        const auto m = Encode(0, l.level, "MODEL ONE", &side);
        ASSERT_EQ(side, 21) << l.level;
        const int format = ReadFormat(m) ^ 0x2825;  // model 1's mask
        EXPECT_EQ(BchRemainder(format), 0) << l.level;
        EXPECT_EQ(format >> 13, l.bits) << l.level;
        // The second copy, along the bottom of column 8 and the right of row 8.
        int second = 0;
        for (int i = 0; i < 8; ++i) second |= (m[8][side - 1 - i] ? 1 : 0) << i;
        for (int i = 8; i < 15; ++i) second |= (m[side - 15 + i][8] ? 1 : 0) << i;
        EXPECT_EQ(second, ReadFormat(m)) << l.level;
    }
}

TEST(QrModel1, ExtensionPatternsAndCornerStandUnmasked) {
    int side = 0;
    const auto m = Encode(0, "M", Repeat("EXTENSION ", 8), &side);
    ASSERT_GT(side, 25);
    const int c = side - 1;
    // The corner: dark corner module, three light ones.
    EXPECT_TRUE(m[c][c]);
    EXPECT_FALSE(m[c][c - 1]);
    EXPECT_FALSE(m[c - 1][c]);
    EXPECT_FALSE(m[c - 1][c - 1]);
    // The first extension pattern on the right edge: rows c-11..c-8, a dark
    // right column beside a light one (the fixed byte 0xAA).
    for (int y = c - 11; y <= c - 8; ++y) {
        EXPECT_TRUE(m[y][c]) << y;
        EXPECT_FALSE(m[y][c - 1]) << y;
    }
    // On the bottom edge: columns c-11..c-8, a dark bottom row under a light one (0xF0).
    for (int x = c - 11; x <= c - 8; ++x) {
        EXPECT_TRUE(m[c][x]) << x;
        EXPECT_FALSE(m[c - 1][x]) << x;
    }
    // No alignment pattern: model 1 has none where model 2 puts its first.
    int darkAround = 0;
    for (int y = c - 8; y <= c - 4; ++y)
        for (int x = c - 8; x <= c - 4; ++x) darkAround += m[y][x];
    EXPECT_LT(darkAround, 25);
}

TEST(QrModel1, VersionChoiceCountsLeadingBitsAndTerminator) {
    // Version 1 at level L holds 19 codewords = 152 bits. Numeric data:
    // 4 leading zero bits + 4 mode + 10 count + data + 4 terminator.
    // 38 digits: 4 + 4 + 10 + 127 + 4 = 149 bits: fits version 1.
    // 39 digits: 4 + 4 + 10 + 130 + 4 = 152 bits: still fits.
    // 40 digits: 4 + 4 + 10 + 134 + 4 = 156 bits: version 2.
    int side = 0;
    Encode(0, "L", Repeat("1234567890", 4).substr(0, 39), &side);
    EXPECT_EQ(side, 21);
    Encode(0, "L", Repeat("1234567890", 4), &side);
    EXPECT_EQ(side, 25);
    // Data beyond version 14 is refused, never cut.
    Encode(0, "L", Repeat("x", 600), &side);
    EXPECT_EQ(side, barcodes::qr::kErrTooLong);
    const int v14 = barcodes::qr::DataCodewords(1, 14, 0);  // bytes in version 14, level L
    // Byte data: 4 + 4 + 16 + 8n + 4 bits.
    const int most = (v14 * 8 - 28) / 8;
    Encode(0, "L", Repeat("y", most), &side);
    EXPECT_EQ(side, 17 + 4 * 14);
    Encode(0, "L", Repeat("y", most + 1), &side);
    EXPECT_EQ(side, barcodes::qr::kErrTooLong);
}

}  // namespace qr_code_test
