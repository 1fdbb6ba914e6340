// Code 49: the values of the data as a table (digit groups, Full ASCII
// pairs, numeric shifts, starting modes), row counts and the limits, the
// rows read back with their start and stop, the row check values and the
// symbol check words worked out here, and whole symbols against zint.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "barcodes/library_lock.h"
#include "barcodes/linear_work_area.h"
#include "code49_encoder.h"
#include "stacked_test_support.h"

namespace barcodes {
namespace code49_test {

using testing::DrawStacked;
using testing::Rows;

struct Analysed {
    int rc = 0;
    int rows = 0;
    int mode = -1;
    std::vector<int> data;
    std::vector<std::array<int, 8>> grid;
};

// Runs the encoder alone and hands back what it worked out. The encoder leaves its mode, data
// values and row values in shared state, which the code49 accessors read without any argument, so
// the lock stays held from the reset until the copies are made. On a refusal only rc is
// meaningful: mode stays -1 and both vectors stay empty.
Analysed Analyse(const std::u16string& data) {
    std::lock_guard guard(LibraryLock());
    WorkArea().Reset();
    Analysed a;
    a.rc = encode_code49(-1, a.rows, data);
    if (a.rc != 0) return a;
    a.mode = code49::Mode();
    a.data = code49::DataValues();
    a.grid = code49::RowValues();
    return a;
}

// The values are those of the data alone; the pads that fill a row are tested with the row
// structure.
struct ValueCase {
    const char* name;
    std::u16string data;
    int mode;
    std::vector<int> values;
};

class Code49Values : public ::testing::TestWithParam<ValueCase> {};

TEST_P(Code49Values, DataBecomesTheseValues) {
    const ValueCase& c = GetParam();
    const Analysed a = Analyse(c.data);
    ASSERT_EQ(a.rc, 0);
    EXPECT_EQ(a.mode, c.mode);
    EXPECT_EQ(a.data, c.values);
}

// Digits in a run of five or more go in groups: five digits make three values, a rest of three
// makes two, and a rest of four makes three after 100000 is added, which is why 1234567 is worked
// out as 101234 and 567. Value 48 enters and leaves digit mode inside other data. Outside it 43
// and 44 are the shifts, so 'a' is 44 followed by 10, the value of 'A'. The NUL case passes its
// length because the literal would otherwise end at its first character.
INSTANTIATE_TEST_SUITE_P(
    Table, Code49Values,
    ::testing::Values(
        // 12345 = 5·2304 + 17·48 + 9
        ValueCase{"FiveDigitsMode2", u"12345", 2, {5, 17, 9}},
        // 101234 = 43·2304 + 45·48 + 2; 567 = 11·48 + 39
        ValueCase{"SevenDigitsMode6", u"1234567", 6, {43, 45, 2, 11, 39}},
        ValueCase{"SixDigitsGroupAndSingle", u"123456", 2, {5, 17, 9, 6}},
        ValueCase{"ShortDigitRunStaysAlphanumeric", u"12AB", 0, {1, 2, 10, 11}},
        ValueCase{"NumericShiftInAndOut", u"A1234567B", 0, {10, 48, 43, 45, 2, 11, 39, 48, 11}},
        // 99999 = 43·2304 + 19·48 + 15, then 888 = 18·48 + 24
        ValueCase{"EightDigitsFiveAndThree", u"99999888", 2, {43, 19, 15, 18, 24}},
        ValueCase{"LowerCaseShift2", u"ab", 0, {44, 10, 44, 11}},
        ValueCase{"NulAndDel", std::u16string(u"\0\x7f", 2), 0, {43, 38, 44, 38}},
        ValueCase{"ControlAndPunctuation", u"\x01!;~", 0, {43, 10, 43, 6, 44, 1, 44, 42}},
        ValueCase{"OwnValueSigns", u"-. $/+%", 0, {36, 37, 38, 39, 40, 41, 42}},
        ValueCase{"FunctionCodePoints", u"\x80\x81\x82\x83\x84\x85", 0, {43, 44, 45, 46, 47, 48}}),
    [](const auto& info) { return std::string(info.param.name); });

std::u16string Repeat(char16_t c, int n) { return std::u16string(static_cast<std::size_t>(n), c); }

struct RowCase {
    const char* name;
    std::u16string data;
    int rows;  // 0: refused with -34
};

class Code49Rows : public ::testing::TestWithParam<RowCase> {};

TEST_P(Code49Rows, RowCountAndLimits) {
    const RowCase& c = GetParam();
    const testing::StackedDrawing d = DrawStacked(22, c.data, 3, 9);
    if (c.rows == 0) {
        EXPECT_EQ(d.rc, -34);
        return;
    }
    ASSERT_EQ(d.rc, 0);
    // Data rows alternate with separators, and one separator lies above the first row and one
    // below the last, so r rows give 2r + 1 lines. With modules of 3 and rows of 9, two rows are 3
    // · 3 + 2 · 9 = 27 high.
    EXPECT_EQ(d.lines.size(), std::size_t(2 * c.rows + 1));
    EXPECT_EQ(d.width, 81 * 3);
    EXPECT_EQ(d.height, (c.rows + 1) * 3 + c.rows * 9);
}

// Each row but the bottom one holds seven values, and the bottom one adds two while there are at
// most six rows: 7 + 2 = 9 for two rows, 35 + 2 = 37 for six, then 42 for seven and 49 for eight.
// The limit counts values, not characters: 81 digits are sixteen groups of three values and one
// single digit, exactly 49, while 25 lower case letters need 50.
INSTANTIATE_TEST_SUITE_P(
    Table, Code49Rows,
    ::testing::Values(RowCase{"EmptyTwoRows", u"", 2}, RowCase{"NineValuesTwoRows", Repeat(u'A', 9), 2},
                      RowCase{"TenValuesThreeRows", Repeat(u'A', 10), 3},
                      RowCase{"ThirtySevenValuesSixRows", Repeat(u'A', 37), 6},
                      RowCase{"ThirtyEightValuesSevenRows", Repeat(u'A', 38), 7},
                      RowCase{"FortyNineValuesEightRows", Repeat(u'A', 49), 8},
                      RowCase{"FiftyValuesRefused", Repeat(u'A', 50), 0},
                      RowCase{"EightyOneDigitsFit", Repeat(u'5', 81), 8},
                      RowCase{"EightyTwoCharactersRefused", Repeat(u'5', 82), 0},
                      RowCase{"ShiftedPairsOverflow", Repeat(u'a', 25), 0},
                      RowCase{"CodePointAbove133Refused", u"A\x86", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The check values worked out here from the symbology's rules: the row
// check is the sum of the row's seven values mod 49; X, Y and Z weigh every
// word (first × 49 + second) by its position, and the row-count and mode
// indicator by 20, 16 and 38, mod 2401.
const int kWeightX[32] = {1,  9,  31, 26, 2,  12, 17, 23, 37, 18, 22, 6,  27, 44, 15, 43,
                          39, 11, 13, 5,  41, 33, 36, 8,  4,  32, 3,  19, 40, 25, 29, 10};
const int kWeightY[32] = {9,  31, 26, 2,  12, 17, 23, 37, 18, 22, 6,  27, 44, 15, 43, 39,
                          11, 13, 5,  41, 33, 36, 8,  4,  32, 3,  19, 40, 25, 29, 10, 24};
const int kWeightZ[32] = {31, 26, 2,  12, 17, 23, 37, 18, 22, 6,  27, 44, 15, 43, 39, 11,
                          13, 5,  41, 33, 36, 8,  4,  32, 3,  19, 40, 25, 29, 10, 24, 30};

class Code49Structure : public ::testing::TestWithParam<std::u16string> {};

TEST_P(Code49Structure, RowsCarryTheirChecks) {
    const std::u16string data = GetParam();
    const Analysed a = Analyse(data);
    ASSERT_EQ(a.rc, 0);
    const int r = a.rows;
    ASSERT_EQ(a.grid.size(), std::size_t(r));
    // The data in reading order, then the pads.
    std::vector<int> laid;
    // The eighth value of a row is its check and no data, so only seven are taken.
    for (int k = 0; k + 1 < r; ++k) laid.insert(laid.end(), a.grid[k].begin(), a.grid[k].begin() + 7);
    // From seven rows on, the first two places of the bottom row hold check word Z instead of
    // data.
    if (r <= 6) laid.insert(laid.end(), a.grid[r - 1].begin(), a.grid[r - 1].begin() + 2);
    ASSERT_GE(laid.size(), a.data.size());
    EXPECT_TRUE(std::equal(a.data.begin(), a.data.end(), laid.begin()));
    for (std::size_t k = a.data.size(); k < laid.size(); ++k) EXPECT_EQ(laid[k], 48) << "pad " << k;

    const auto& bottom = a.grid[r - 1];
    // Two rows in mode 0 give 0. The largest case, eight rows in mode 6, gives 7 · 6 + 6 = 48,
    // which still fits one value.
    const int indicator = 7 * (r - 2) + a.mode;
    EXPECT_EQ(bottom[6], indicator);
    for (const auto& row : a.grid) {
        int sum = 0;
        for (int j = 0; j < 7; ++j) sum += row[j];
        // The bottom row is included, so its check also covers the symbol check words and the
        // indicator.
        EXPECT_EQ(row[7], sum % 49);
    }
    // The fourth word of a row pairs its seventh value with the row check, so the row checks enter
    // the symbol check words too. A word is at most 48 · 49 + 48 = 2400, which matches the modulus
    // 2401.
    std::vector<int> words;
    for (int k = 0; k + 1 < r; ++k)
        for (int w = 0; w < 4; ++w) words.push_back(a.grid[k][2 * w] * 49 + a.grid[k][2 * w + 1]);
    // Z, Y and X have to be worked out in this order, because each word is appended before the
    // next sum is formed. Eight rows give 28 words for Z, 29 for Y and 30 for X, within the 32
    // weights.
    long z = 38L * indicator;
    for (std::size_t p = 0; p < words.size(); ++p) z += long(kWeightZ[p]) * words[p];
    const int first = bottom[0] * 49 + bottom[1];
    // With fewer rows this word is data or pads, so there is nothing to compare, but it still
    // counts in Y and X below.
    if (r >= 7) { EXPECT_EQ(first, z % 2401); }
    words.push_back(first);
    long y = 16L * indicator;
    for (std::size_t p = 0; p < words.size(); ++p) y += long(kWeightY[p]) * words[p];
    EXPECT_EQ(bottom[2] * 49 + bottom[3], y % 2401);
    words.push_back(bottom[2] * 49 + bottom[3]);
    long x = 20L * indicator;
    for (std::size_t p = 0; p < words.size(); ++p) x += long(kWeightX[p]) * words[p];
    EXPECT_EQ(bottom[4] * 49 + bottom[5], x % 2401);

    // The drawing: separators, and every row's quiet zone, start and stop.
    const testing::StackedDrawing d = DrawStacked(22, data);
    ASSERT_EQ(d.rc, 0);
    ASSERT_EQ(d.lines.size(), std::size_t(2 * r + 1));
    EXPECT_EQ(d.lines.front(), std::string(81, '1'));
    EXPECT_EQ(d.lines.back(), std::string(81, '1'));
    // Even lines are the separators. The inner ones leave the ten modules on the left and the one
    // on the right light, unlike the outer two, which run the full 81.
    for (std::size_t k = 2; k + 1 < d.lines.size(); k += 2)
        EXPECT_EQ(d.lines[k], std::string(10, '0') + std::string(70, '1') + "0");
    for (const std::string& row : Rows(d)) {
        // A row is ten quiet modules, the start "10", four words of sixteen, the stop "1111" and
        // one quiet module: 12 + 64 + 5 = 81.
        EXPECT_EQ(row.substr(0, 12), "000000000010");
        EXPECT_EQ(row.substr(76), "11110");
        // Each word: four bars and four spaces in sixteen modules.
        for (int w = 0; w < 4; ++w) EXPECT_EQ(testing::Widths(row.substr(12 + 16 * w, 16)).size(), 8u);
    }
}

INSTANTIATE_TEST_SUITE_P(Data, Code49Structure,
                         ::testing::Values(u"A", u"12345", u"1234567", u"Code 49 stacked", Repeat(u'Q', 40),
                                           Repeat(u'7', 81), Repeat(u'M', 49)));

// Whole symbols from an independent encoder (its starting modes differ from
// ours for data that begins with a shifted character or with exactly seven
// digits, so those stay out).
class Code49AgainstZint : public ::testing::TestWithParam<std::string> {};

TEST_P(Code49AgainstZint, RowsMatch) {
    testing::TestFolder folder;
    const std::string data = GetParam();
    const std::vector<std::string> expected = testing::ZintRows(24, data, folder.Path());
    ASSERT_FALSE(expected.empty()) << "zint is needed";
    const testing::StackedDrawing d = DrawStacked(22, testing::U16(data));
    ASSERT_EQ(d.rc, 0);
    const std::vector<std::string> rows = Rows(d);
    ASSERT_EQ(rows.size(), expected.size());
    // Only the 70 modules from start to stop are compared, so our quiet zones are cut off first.
    for (std::size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k].substr(10, 70), expected[k]) << "row " << k;
}

INSTANTIATE_TEST_SUITE_P(Data, Code49AgainstZint,
                         ::testing::Values("A", "ABC123", "CODE 49", "12345", "1234567890", "Hello World",
                                           "A1234567B", std::string(40, 'Q'), std::string(49, 'M'),
                                           std::string(81, '7'), "MULTIPLE ROWS OF CODE 49 WITH $/+% SIGNS"));

}  // namespace code49_test
}  // namespace barcodes
