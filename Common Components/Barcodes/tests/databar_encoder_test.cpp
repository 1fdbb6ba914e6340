#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "databar_encoder.h"
#include "gs1_reader_support.h"

namespace barcodes::gs1 {
namespace {

using barcodes::testing::paintRows;
using barcodes::testing::readWithZbar;
using barcodes::testing::readWithZxing;
using barcodes::testing::WidthRow;

int sum(const uint8_t* w, int n) { return std::accumulate(w, w + n, 0); }

WidthRow databar14Row(const DataBar14Widths& w, int height) {
    WidthRow row;
    row.widths = {1, 1};
    row.widths.insert(row.widths.end(), w.begin(), w.end());
    row.widths.insert(row.widths.end(), {1, 1});
    row.height = height;
    return row;
}

TEST(DataBarWidths, EveryValueOfACharacterSetIsDistinctAndSized) {
    // Outside odd subset of group 1: 12 modules in 4 elements, widest 8,
    // no narrow restriction; its values 0..160 must give 161 distinct
    // patterns, each summing to 12 with no element above 8.
    std::set<std::vector<uint8_t>> seen;
    for (int v = 0; v < 161; ++v) {
        auto w = databar_widths(v / 1, 12, 4, 8, true);
        if (v % 1) continue;
        EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0), 12);
        for (uint8_t e : w) EXPECT_LE(e, 8);
        seen.insert(w);
    }
    EXPECT_EQ(seen.size(), 161u);
}

TEST(DataBar14, StructureOfAllZeroAndLinkedValues) {
    DataBar14Widths w;
    ASSERT_TRUE(encode_databar14("0000000000000", false, w));
    // 16 + 15 + 15 + 16 modules of characters, two 15-module finders.
    EXPECT_EQ(sum(&w[0], 8), 16);
    EXPECT_EQ(sum(&w[8], 5), 15);
    EXPECT_EQ(sum(&w[13], 8), 15);
    EXPECT_EQ(sum(&w[21], 8), 15);
    EXPECT_EQ(sum(&w[29], 5), 15);
    EXPECT_EQ(sum(&w[34], 8), 16);
    DataBar14Widths linked;
    ASSERT_TRUE(encode_databar14("0000000000000", true, linked));
    EXPECT_NE(w, linked);
}

// Values drawn and read back by both decoders; the GTIN gains its check digit.
TEST(DataBar14, OmnidirectionalReadsBack) {
    const char* values[] = {"0061414199999", "0000000000000", "9999999999999", "2001234567890", "0012345678905"};
    for (const char* v : values) {
        DataBar14Widths w;
        ASSERT_TRUE(encode_databar14(v, false, w));
        auto img = paintRows({databar14Row(w, 33)});
        // zxing gives the 14 digits, zbar the element string with AI 01.
        std::string gtin = std::string(v) + gtin14_check_digit(v);
        auto zx = readWithZxing(img, "DataBar");
        ASSERT_EQ(zx.size(), 1u) << v;
        EXPECT_EQ(zx[0], gtin);
        auto zb = readWithZbar(img);
        ASSERT_EQ(zb.size(), 1u) << v;
        EXPECT_EQ(zb[0], "01" + gtin);
    }
}

TEST(DataBar14, TruncatedHeightReadsBack) {
    DataBar14Widths w;
    ASSERT_TRUE(encode_databar14("0061414199999", false, w));
    auto zx = readWithZxing(paintRows({databar14Row(w, 13)}), "DataBar");
    ASSERT_EQ(zx.size(), 1u);
    EXPECT_EQ(zx[0], "00614141999996");
}

TEST(Gtin14CheckDigit, Table) {
    struct Case {
        const char* digits;
        char check;
    } cases[] = {{"0061414199999", '6'}, {"0000000000000", '0'}, {"1234567890123", '1'}, {"0012345678905", '0'}};
    for (const Case& c : cases) EXPECT_EQ(gtin14_check_digit(c.digits), c.check) << c.digits;
}

TEST(DataBarLimited, RangeAndStructure) {
    DataBarLimitedWidths w;
    EXPECT_TRUE(encode_databar_limited("1999999999999", false, w));
    EXPECT_FALSE(encode_databar_limited("2000000000000", false, w));
    ASSERT_TRUE(encode_databar_limited("0000000000000", false, w));
    // Guards, two 26-module characters and the 18-module check character.
    EXPECT_EQ(w[0], 1);
    EXPECT_EQ(w[1], 1);
    EXPECT_EQ(sum(&w[2], 14), 26);
    EXPECT_EQ(sum(&w[16], 14), 18);
    EXPECT_EQ(sum(&w[30], 14), 26);
    EXPECT_EQ(w[44], 1);
    EXPECT_EQ(w[45], 1);
}

std::vector<WidthRow> expandedRow(const std::vector<DataBarPair>& pairs, int symbolChars) {
    WidthRow row;
    row.widths = {1, 1};
    for (size_t p = 0; p < pairs.size(); ++p) {
        int n = (2 * p + 1 < size_t(symbolChars)) ? 21 : 13;
        row.widths.insert(row.widths.end(), pairs[p].begin(), pairs[p].begin() + n);
    }
    // Guard: one dark and one light module after the last element, in
    // alternation with it.
    row.widths.insert(row.widths.end(), {1, 1});
    row.height = 34;
    return {row};
}

// Each case read by zxing (its human-readable form) and by zbar (the raw
// element string), where the reader handles the case: zxing does not read
// a symbol that holds AI 01 alone, and zbar stays in alphanumeric mode after
// an FNC1 there, which the symbology's rules end.
TEST(DataBarExpanded, EncodationMethodsReadBack) {
    struct Case {
        const char* text;
        const char* zxing;
        const char* zbar;
    } cases[] = {
        {"0100614141999996", nullptr, "0100614141999996"},  // method 1
        {"0100614141999996" "10ABC123", "(01)00614141999996(10)ABC123", "010061414199999610ABC123"},
        {"0100614141999996" "21123", "(01)00614141999996(21)123", "010061414199999621123"},
        {"10ABC#21abc-def", "(10)ABC(21)abc-def", nullptr},  // method 00, alphanumeric and ISO
        {"21!\"%&'()*+,-./", "(21)!\"%&'()*+,-./", "21!\"%&'()*+,-./"},
        {"10:;<=>?_z", "(10):;<=>?_z", "10:;<=>?_z"},
        {"21AB CD", "(21)AB CD", "21AB CD"},
        {"01900123456789083103001750", "(01)90012345678908(3103)001750", "01900123456789083103001750"},  // 0100
        {"01900123456789083202000156", "(01)90012345678908(3202)000156", "01900123456789083202000156"},  // 0101
        {"01900123456789083203022767", "(01)90012345678908(3203)022767", "01900123456789083203022767"},
        {"0190012345678908310200123415991231", "(01)90012345678908(3102)001234(15)991231",
         "0190012345678908310200123415991231"},  // 0111 with a date
        {"01900123456789083201012345", "(01)90012345678908(3201)012345", "01900123456789083201012345"},
        {"0190012345678908392112345", "(01)90012345678908(3921)12345", "0190012345678908392112345"},  // 01100
        {"019001234567890839319781234", "(01)90012345678908(3931)9781234", "019001234567890839319781234"},
        {"21A1B2C3D4E5F6G7H8I9", "(21)A1B2C3D4E5F6G7H8I9", "21A1B2C3D4E5F6G7H8I9"},  // alphanumeric
        {"2012", "(20)12", "2012"},
        {"21123", "(21)123", "21123"},  // a lone last digit
        {"10ABCD", "(10)ABCD", "10ABCD"},
        {"10ABCDEFGHIJ", "(10)ABCDEFGHIJ", "10ABCDEFGHIJ"},
    };
    for (const Case& c : cases) {
        std::vector<DataBarPair> pairs;
        ExpandedError err;
        int n = encode_databar_expanded(c.text, false, 0, pairs, err);
        ASSERT_GT(n, 0) << c.text;
        auto img = paintRows(expandedRow(pairs, n));
        if (c.zxing) {
            auto zx = readWithZxing(img, "DataBarExpanded");
            ASSERT_EQ(zx.size(), 1u) << c.text;
            EXPECT_EQ(zx[0], c.zxing) << c.text;
        }
        if (c.zbar) {
            auto zb = readWithZbar(img);
            ASSERT_EQ(zb.size(), 1u) << c.text;
            EXPECT_EQ(zb[0], c.zbar) << c.text;
        }
    }
}

TEST(DataBarExpanded, RefusalsAndLimits) {
    std::vector<DataBarPair> pairs;
    ExpandedError err;
    for (const char* bad : {"10AB$", "10A^B", "^10AB", "10\x7f", "10A|B"}) {
        EXPECT_EQ(encode_databar_expanded(bad, false, 0, pairs, err), 0) << bad;
        EXPECT_EQ(err, ExpandedError::InvalidCharacter);
    }
    // 74 digits need 5 + 7 x 37 = 264 bits: too many.
    EXPECT_EQ(encode_databar_expanded(std::string(74, '1'), false, 0, pairs, err), 0);
    EXPECT_EQ(err, ExpandedError::TooLong);
    EXPECT_GT(encode_databar_expanded(std::string(70, '1'), false, 0, pairs, err), 0);
}

TEST(DataBarExpanded, StackedRowsNeverEndWithOneCharacter) {
    std::vector<DataBarPair> pairs;
    ExpandedError err;
    // Find data whose plain symbol has 5 symbol characters; with 4 segments
    // per row the last row would hold one alone, so one more is added.
    int plain = encode_databar_expanded("10ABCD", false, 0, pairs, err);
    ASSERT_EQ(plain % 4, 1) << plain;
    int stacked = encode_databar_expanded("10ABCD", false, 4, pairs, err);
    EXPECT_EQ(stacked, plain + 1);
}

}  // namespace
}  // namespace barcodes::gs1
