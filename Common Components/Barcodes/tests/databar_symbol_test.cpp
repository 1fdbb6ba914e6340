/*
 * Checks DataBar symbols as rows of modules, before any device drawing. build_databar turns a
 * kind, its data and a number of segments into rows with a height and an offset; the tests compare
 * their sizes, paint them as a grey image for zxing and zbar to read, and hold the separator rows
 * against the bar rows beside them. The separator exports are tested apart from that, on element
 * widths expanded into modules, where 1 is dark and 0 is light.
 */
#include <gtest/gtest.h>

#include "databar_encoder.h"
#include "databar_symbol.h"
#include "barcodes/databar_separators.h"
#include "gs1_reader_support.h"

namespace barcodes::gs1 {
namespace {

using barcodes::testing::ModuleRow;
using barcodes::testing::paintModuleRows;
using barcodes::testing::readWithZbar;
using barcodes::testing::readWithZxing;

// Keeps each row's height and offset, so separators one unit high and shifted rows reach the
// readers as they were built.
testing::GreyImage paint(const DataBarSymbol& s, int scale = 3) {
    std::vector<ModuleRow> rows;
    for (const SymbolRow& r : s.rows) rows.push_back({r.modules, r.height, r.offset});
    return paintModuleRows(rows, scale);
}

// The readers report fourteen digits, so the expected text needs the check digit: 0061414199999
// becomes 00614141999996.
std::string gtin(const char* digits13) { return std::string(digits13) + gtin14_check_digit(digits13); }

TEST(DataBarSymbol, SizesOfEachKind) {
    struct Case {
        DataBarKind kind;
        int width, height, rows;
    } cases[] = {
        {DataBarKind::Omnidirectional, 96, 33, 1},
        {DataBarKind::Truncated, 96, 13, 1},
        {DataBarKind::Stacked, 50, 13, 3},
        {DataBarKind::StackedOmnidirectional, 50, 69, 5},
        {DataBarKind::Limited, 74, 10, 1},
    };
    for (const Case& c : cases) {
        DataBarSymbol s;
        ASSERT_EQ(build_databar(c.kind, "0061414199999", false, 0, s), 0);
        EXPECT_EQ(s.widthModules(), c.width) << int(c.kind);
        EXPECT_EQ(s.heightUnits(), c.height) << int(c.kind);
        EXPECT_EQ(s.rows.size(), size_t(c.rows)) << int(c.kind);
        // Every separator begins and ends with four light modules.
        const Modules& t = s.topSeparator;
        // Eight modules are needed for the two ends of four not to overlap, and for the index from
        // the right not to run below zero.
        ASSERT_GE(t.size(), 8u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(t[i], 0);
            EXPECT_EQ(t[t.size() - 1 - i], 0);
        }
    }
}

TEST(DataBarSymbol, LinearFormsReadBack) {
    const char* values[] = {"0061414199999", "0000000000001", "9999999999999"};
    for (const char* v : values) {
        for (DataBarKind kind : {DataBarKind::Omnidirectional, DataBarKind::Truncated}) {
            DataBarSymbol s;
            ASSERT_EQ(build_databar(kind, v, false, 0, s), 0);
            auto img = paint(s);
            auto zx = readWithZxing(img, "DataBar");
            ASSERT_EQ(zx.size(), 1u) << v;
            EXPECT_EQ(zx[0], gtin(v));
            auto zb = readWithZbar(img);
            ASSERT_EQ(zb.size(), 1u) << v;
            // zbar puts the application identifier 01 before the number, where zxing gives the
            // number alone.
            EXPECT_EQ(zb[0], "01" + gtin(v));
        }
    }
}

TEST(DataBarSymbol, StackedOmnidirectionalReadsBack) {
    DataBarSymbol s;
    ASSERT_EQ(build_databar(DataBarKind::StackedOmnidirectional, "0061414199999", false, 0, s), 0);
    auto zx = readWithZxing(paint(s), "DataBar");
    ASSERT_EQ(zx.size(), 1u);
    EXPECT_EQ(zx[0], "00614141999996");
}

// The '#' ends the variable-length field 10, so that 21 is read as a new field. Stacking must not
// alter the content: 4, 6 and 8 segments per row give several rows but the same text as the single
// row.
TEST(DataBarSymbol, ExpandedOneRowAndStackedReadBack) {
    const char* data = "0100614141999996" "10ABC123#21XYZ789";
    DataBarSymbol one;
    ASSERT_EQ(build_databar(DataBarKind::Expanded, data, false, 0, one), 0);
    ASSERT_EQ(one.rows.size(), 1u);
    auto zx = readWithZxing(paint(one), "DataBarExpanded");
    ASSERT_EQ(zx.size(), 1u);
    EXPECT_EQ(zx[0], "(01)00614141999996(10)ABC123(21)XYZ789");
    for (int segments : {4, 6, 8}) {
        DataBarSymbol s;
        ASSERT_EQ(build_databar(DataBarKind::Expanded, data, false, segments, s), 0);
        EXPECT_GT(s.rows.size(), 1u);
        auto zxs = readWithZxing(paint(s), "DataBarExpanded");
        ASSERT_EQ(zxs.size(), 1u) << segments;
        EXPECT_EQ(zxs[0], "(01)00614141999996(10)ABC123(21)XYZ789") << segments;
    }
}

// A separator row takes the colours of its row exchanged (single
// alternating modules over the finders): none of its dark modules stands on
// a dark module of the row, rows read from the right included.
TEST(DataBarSymbol, SeparatorsLieAgainstTheirRows) {
    struct Case {
        DataBarKind kind;
        const char* data;
        int segments;
    } cases[] = {
        {DataBarKind::StackedOmnidirectional, "0061414199999", 0},
        {DataBarKind::Expanded, "0100614141999996" "10ABC123#21XYZ789", 4},
        {DataBarKind::Expanded, "0100614141999996" "10ABC123#21XYZ789", 6},
        {DataBarKind::Expanded, "0100614141999996" "10ABC123#21XYZ789#30123", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segments);
        DataBarSymbol s;
        ASSERT_EQ(build_databar(c.kind, c.data, false, c.segments, s), 0);
        int separators = 0;
        for (size_t i = 0; i < s.rows.size(); ++i) {
            // Separators are recognised by their height of one unit; the taller rows are the bars.
            if (s.rows[i].height != 1) continue;
            const SymbolRow* row = nullptr;
            if (i > 0 && s.rows[i - 1].height > 1) row = &s.rows[i - 1];
            if (i + 1 < s.rows.size() && s.rows[i + 1].height > 1) row = &s.rows[i + 1];
            // In the five rows of the stacked omnidirectional symbol, the row at index 2 has a
            // separator on both sides and so no bar row to be compared with.
            if (!row) continue;  // the alternating middle row
            ++separators;
            const Modules& sep = s.rows[i].modules;
            // Equal lengths are required first, since both rows are read with the same index
            // below.
            ASSERT_EQ(sep.size(), row->modules.size());
            int dark = 0;
            for (size_t m = 0; m < sep.size(); ++m) {
                EXPECT_FALSE(sep[m] && row->modules[m]) << "row " << i << " module " << m;
                dark += sep[m];
            }
            // An entirely light separator would pass the overlap check, so a minimum of dark
            // modules is asked for: more than 6 in a row of 50.
            EXPECT_GT(dark, int(sep.size()) / 8) << "row " << i;
        }
        // Makes sure the loop really compared something, with at least one separator for each of
        // two rows.
        EXPECT_GE(separators, 2);
    }
}

// Data out of range and a character outside the set share one number; too much data has its own.
TEST(DataBarSymbol, RefusalNumbers) {
    DataBarSymbol s;
    EXPECT_EQ(build_databar(DataBarKind::Limited, "2000000000000", false, 0, s), kDataBarRefused);
    EXPECT_EQ(build_databar(DataBarKind::Expanded, "10A$", false, 0, s), kDataBarRefused);
    EXPECT_EQ(build_databar(DataBarKind::Expanded, std::string(80, '1'), false, 0, s), kDataBarTooLong);
}

// Separator exports, checked module by module against the rules: colours
// exchanged, four light modules at each end, alternation over finders.
TEST(DataBarSeparators, ExportsFollowTheirRows) {
    DataBar14Widths w;
    encode_databar14("0061414199999", false, w);
    unsigned char out[128];
    // The return value is the number of widths written to out. The buffer is reused by each later
    // call, so the widths are expanded into modules before the next one.
    int n = cnvRSSSeparator(42, w.data(), out, 0);
    Modules sep = modules_from_widths(out, n, false);
    // The 42 widths hold no guards, so these are added by hand: one light and one dark module
    // before, and the same after. The body starts light and, with an even number of elements, ends
    // dark, which keeps the colours alternating.
    Modules row = {0, 1};
    Modules body = modules_from_widths(w.data(), 42, false);
    row.insert(row.end(), body.begin(), body.end());
    row.push_back(0);
    row.push_back(1);
    ASSERT_EQ(sep.size(), row.size());
    // The finder follows the guard and the first character of eight elements, so it starts at 2 +
    // 16 = 18 and covers modules 18 to 32.
    int leftFinder = 2;
    for (int i = 0; i < 8; ++i) leftFinder += w[i];
    for (size_t i = 0; i < sep.size(); ++i) {
        if (i < 4 || i + 4 >= sep.size()) {
            EXPECT_EQ(sep[i], 0) << i;
        } else if (int(i) >= leftFinder && int(i) < leftFinder + 15) {
            if (row[i]) {
                // Over a finder, a dark module needs a light one in the separator. A light module
                // that follows another light one must differ from its neighbour.
                EXPECT_EQ(sep[i], 0) << i;
            } else if (!row[i - 1]) {
                EXPECT_NE(sep[i], sep[i - 1]) << i;  // alternating
            }
        } else if (int(i) < leftFinder) {
            EXPECT_NE(sep[i], row[i]) << i;
        }
    }
    // A finder 3, 8, 2, 1, 1 alone: no light run in the separator above its
    // wide light element is longer than one module.
    const unsigned char finderRow[] = {2, 3, 8, 2, 1, 1, 2};
    n = cnvRSSSeparator(7, finderRow, out, 0);
    Modules f = modules_from_widths(out, n, false);
    // Row modules: guards 2, then 2 light, 3 dark, 8 light: modules 7..14.
    for (int i = 7; i < 14; ++i) EXPECT_NE(f[i], f[i + 1]) << i;
    // The first light module after a dark one starts the alternation with dark, so modules 7 to 14
    // run 1, 0, 1, 0 and so on.
    EXPECT_EQ(f[7], 1);

    // separator14L: the Limited row exchanged, light ends.
    DataBarLimitedWidths lw;
    encode_databar_limited("0061414199999", false, lw);
    n = separator14L(lw.data(), out);
    Modules l = modules_from_widths(out, n, false);
    // The 46 Limited widths already include both guards, so unlike the row above nothing is added
    // here.
    Modules lrow = modules_from_widths(lw.data(), 46, false);
    ASSERT_EQ(l.size(), lrow.size());
    for (size_t i = 4; i + 4 < l.size(); ++i) EXPECT_NE(l[i], lrow[i]) << i;

    // separator14S over a stacked symbol: where the rows agree the separator
    // takes the other colour.
    n = separator14S(w.data(), out);
    Modules s = modules_from_widths(out, n, false);
    // The 42 widths are split into two rows of 21 elements. As 21 is odd, the second half begins
    // with a dark element, hence the true.
    Modules top = modules_from_widths(w.data(), 21, false), bottom = modules_from_widths(w.data() + 21, 21, true);
    ASSERT_EQ(s.size(), top.size() + 4);
    // The separator has two guard modules in front, hence i + 2. The bounds keep the comparison
    // clear of the four light modules at each end, and places where the two rows differ are not
    // checked.
    for (size_t i = 2; i + 4 < top.size(); ++i)
        if (top[i] == bottom[i]) {
            EXPECT_NE(s[i + 2], top[i]) << i;
        }
}

}  // namespace
}  // namespace barcodes::gs1
