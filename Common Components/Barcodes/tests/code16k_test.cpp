// Code 16K: the code set choice as a table of symbol characters, the rows
// drawn and read back module by module (start and stop patterns, the row
// indicator and the check characters worked out here from the symbology's
// rules), and whole symbols against zint's encoder.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "barcodes/library_lock.h"
#include "barcodes/linear_work_area.h"
#include "code16k_encoder.h"
#include "stacked_test_support.h"

namespace barcodes {
namespace {

using testing::DrawStacked;
using testing::Rows;
using testing::Widths;

// The Code 128 character patterns (bar first, first module in the highest
// bit); Code 16K draws them with bars and spaces exchanged.
const unsigned short kCode128[106] = {
    0x6CC, 0x66C, 0x666, 0x498, 0x48C, 0x44C, 0x4C8, 0x4C4, 0x464, 0x648, 0x644, 0x624, 0x59C, 0x4DC, 0x4CE,
    0x5CC, 0x4EC, 0x4E6, 0x672, 0x65C, 0x64E, 0x6E4, 0x674, 0x76E, 0x74C, 0x72C, 0x726, 0x764, 0x734, 0x732,
    0x6D8, 0x6C6, 0x636, 0x518, 0x458, 0x446, 0x588, 0x468, 0x462, 0x688, 0x628, 0x622, 0x5B8, 0x58E, 0x46E,
    0x5D8, 0x5C6, 0x476, 0x776, 0x68E, 0x62E, 0x6E8, 0x6E2, 0x6EE, 0x758, 0x746, 0x716, 0x768, 0x762, 0x71A,
    0x77A, 0x642, 0x78A, 0x530, 0x50C, 0x4B0, 0x486, 0x42C, 0x426, 0x590, 0x584, 0x4D0, 0x4C2, 0x434, 0x432,
    0x612, 0x650, 0x7BA, 0x614, 0x47A, 0x53C, 0x4BC, 0x49E, 0x5E4, 0x4F4, 0x4F2, 0x7A4, 0x794, 0x792, 0x6DE,
    0x6F6, 0x7B6, 0x578, 0x51E, 0x45E, 0x5E8, 0x5E2, 0x7A8, 0x7A2, 0x5DE, 0x5EE, 0x75E, 0x7AE, 0x684, 0x690,
    0x69C,
};

const char* const kStartStop[8] = {"3211", "2221", "2122", "1411", "1132", "1231", "1114", "3112"};

// The value of an 11-module character read from a row (space first), or -1.
int CharacterValue(const std::string& modules) {
    unsigned bits = 0;
    for (char c : modules) bits = (bits << 1) | (c == '1' ? 1u : 0u);
    if (bits == 0x147) return 106;
    const unsigned code128 = ~bits & 0x7FFu;
    for (int v = 0; v < 106; ++v)
        if (kCode128[v] == code128) return v;
    return -1;
}

// The symbol characters of a drawing, row by row.
std::vector<int> ReadValues(const testing::StackedDrawing& d) {
    std::vector<int> values;
    for (const std::string& row : Rows(d))
        for (int k = 0; k < 5; ++k) values.push_back(CharacterValue(row.substr(18 + 11 * k, 11)));
    return values;
}

// The two check characters of the symbology, worked out here: weights from
// 2 (first) and from 1 (second) rising by one per character over every
// character before them; the first check character is weighed into the
// second with the next weight.
std::pair<int, int> CheckCharacters(const std::vector<int>& v) {
    const std::size_t n = v.size();
    long c1 = 0, c2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        c1 += long(i + 2) * v[i];
        c2 += long(i + 1) * v[i];
    }
    c1 %= 107;
    c2 = (c2 + long(n + 1) * c1) % 107;
    return {int(c1), int(c2)};
}

struct Analysed {
    int rc = 0;
    int rows = 0;
    int mode = -1;
    std::vector<int> data;  // the symbol characters after the indicator, before the pads
};

Analysed Analyse(int id, const std::u16string& data) {
    std::lock_guard guard(LibraryLock());
    WorkArea().Reset();
    WorkArea().forcedCodeSet = id - 23;
    Analysed a;
    a.rc = encode_code16k(-1, a.rows, data);
    if (a.rc != 0) return a;
    a.mode = code16k::Mode();
    std::vector<int> v = code16k::SymbolValues();
    v.resize(v.size() - 2);
    while (!v.empty() && v.back() == 103) v.pop_back();
    a.data.assign(v.begin() + 1, v.end());
    return a;
}

struct ModeCase {
    const char* name;
    int id;
    std::u16string data;
    int mode;
    std::vector<int> values;
};

class Code16kModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(Code16kModes, SymbolCharactersFollowTheCodeSetRules) {
    const ModeCase& c = GetParam();
    const Analysed a = Analyse(c.id, c.data);
    ASSERT_EQ(a.rc, 0);
    EXPECT_EQ(a.mode, c.mode);
    EXPECT_EQ(a.data, c.values);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Code16kModes,
    ::testing::Values(
        ModeCase{"OneLetter", 23, u"A", 1, {33}},
        ModeCase{"FiveDigitsFirstInB", 23, u"12345", 5, {17, 23, 45}},
        ModeCase{"SixDigitsThreePairsAfterShift", 23, u"123456", 1, {106, 12, 34, 56}},
        ModeCase{"EightDigitsInC", 23, u"12345678", 2, {12, 34, 56, 78}},
        ModeCase{"ControlCharacterShiftedIntoA", 23, u"a\tb", 1, {65, 98, 73, 66}},
        ModeCase{"TwoControlCharactersIntoA", 23, u"a\t\rb", 1, {65, 104, 73, 77, 66}},
        ModeCase{"LowerCaseShiftedIntoB", 23, u"\tb\t", 0, {73, 98, 66, 73}},
        ModeCase{"LowerCaseAheadChangesToB", 23, u"\tAb", 0, {73, 100, 33, 66}},
        ModeCase{"FourDigitsTwoPairsInC", 23, u"AB1234CD", 1, {33, 34, 105, 12, 34, 35, 36}},
        ModeCase{"OneLetterAfterPairs", 23, u"12345678a", 2, {12, 34, 56, 78, 104, 65}},
        ModeCase{"LetterAndOddRunMode6", 23, u"X1234567", 6, {56, 17, 23, 45, 67}},
        ModeCase{"LetterAndEvenRunMode5", 23, u"X123456", 5, {56, 12, 34, 56}},
        ModeCase{"TwoLettersAndEvenRunMode6", 23, u"XY123456", 6, {56, 57, 12, 34, 56}},
        ModeCase{"LongLetterRunChangesToB", 23, u"12345678ABCD", 2, {12, 34, 56, 78, 100, 33, 34, 35, 36}},
        ModeCase{"ControlLeadStaysOutOfB", 23, u"\t123456", 0, {73, 106, 12, 34, 56}},
        ModeCase{"Fnc1LeadInB", 23, u"\x81" u"0112345678", 5, {102, 1, 12, 34, 56, 78}},
        ModeCase{"PadCodePoint", 23, u"A\x85" u"B", 1, {33, 103, 34}},
        ModeCase{"DataShiftCodePointInB", 25, u"a\x80\tb", 1, {65, 98, 73, 66}},
        ModeCase{"ForcedA", 24, u"AB\t", 0, {33, 34, 73}},
        ModeCase{"ForcedBKeepsDigits", 25, u"a1234", 1, {65, 17, 18, 19, 20}},
        ModeCase{"ForcedCEven", 26, u"1234", 2, {12, 34}},
        ModeCase{"ForcedCOddFirstInB", 26, u"123", 5, {17, 23}},
        ModeCase{"Fnc4InA", 24, u"A\x84", 0, {33, 101}},
        ModeCase{"Fnc4InB", 25, u"a\x84", 1, {65, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RowCase {
    const char* name;
    int id;
    std::u16string data;
    int rows;  // 0: refused with -34
};

std::u16string Repeat(char16_t c, int n) { return std::u16string(static_cast<std::size_t>(n), c); }

class Code16kRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(Code16kRows, RowCountAndLimits) {
    const RowCase& c = GetParam();
    const testing::StackedDrawing d = DrawStacked(c.id, c.data);
    if (c.rows == 0) {
        EXPECT_EQ(d.rc, -34);
        return;
    }
    ASSERT_EQ(d.rc, 0);
    EXPECT_EQ(d.lines.size(), std::size_t(2 * c.rows + 1));
    EXPECT_EQ(d.width, 81 * 2);
    EXPECT_EQ(d.height, (c.rows + 1) * 2 + c.rows * 6);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Code16kRows,
    ::testing::Values(RowCase{"OneLetterTwoRows", 23, u"A", 2}, RowCase{"SevenCharactersTwoRows", 23, u"ABCDEFG", 2},
                      RowCase{"EightCharactersThreeRows", 23, u"ABCDEFGH", 3},
                      RowCase{"Digits154FitSixteenRows", 23, Repeat(u'7', 154), 16},
                      RowCase{"Digits155Refused", 23, Repeat(u'7', 155), 0},
                      RowCase{"Letters155Refused", 25, Repeat(u'x', 155), 0},
                      RowCase{"SeventySevenCharactersFit", 25, Repeat(u'~', 77), 16},
                      RowCase{"SeventyEightCharactersNeedSeventeenRows", 25, Repeat(u'~', 78), 0},
                      RowCase{"ForcedAWithLowerCaseRefused", 24, u"Ab", 0},
                      RowCase{"ForcedCWithLetterRefused", 26, u"12A4", 0},
                      RowCase{"CharacterAbove138Refused", 23, u"A\x8b", 0},
                      RowCase{"Fnc2InCodeSetCRefused", 26, u"12\x82" u"3", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Every row read back from the picture: the quiet zone, the start and stop
// patterns that give the row's number, the separators, the indicator of
// rows and mode in the first character and the check characters in the
// last two.
class Code16kStructure : public ::testing::TestWithParam<std::u16string> {};

TEST_P(Code16kStructure, RowsCarryTheirPatternsAndChecks) {
    const std::u16string data = GetParam();
    const Analysed a = Analyse(23, data);
    ASSERT_EQ(a.rc, 0);
    const testing::StackedDrawing d = DrawStacked(23, data);
    ASSERT_EQ(d.rc, 0);
    ASSERT_EQ(d.lines.size(), std::size_t(2 * a.rows + 1));
    const std::string full(81, '1');
    const std::string inner = std::string(10, '0') + std::string(70, '1') + "0";
    EXPECT_EQ(d.lines.front(), full);
    EXPECT_EQ(d.lines.back(), full);
    for (std::size_t k = 2; k + 1 < d.lines.size(); k += 2) EXPECT_EQ(d.lines[k], inner) << "separator " << k;

    const std::vector<std::string> rows = Rows(d);
    for (int k = 0; k < a.rows; ++k) {
        const std::string& row = rows[std::size_t(k)];
        EXPECT_EQ(row.substr(0, 10), std::string(10, '0'));
        EXPECT_EQ(Widths(row.substr(10, 7)), kStartStop[k % 8]) << "row " << k;
        EXPECT_EQ(row[17], '1');
        EXPECT_EQ(row[18], '0');  // characters begin with a space
        EXPECT_EQ(Widths(row.substr(73, 7)), kStartStop[k < 8 ? k : (k - 4) % 8]) << "row " << k;
        EXPECT_EQ(row[73], '0');
        EXPECT_EQ(row[80], '0');
    }
    const std::vector<int> values = ReadValues(d);
    for (int v : values) ASSERT_GE(v, 0);
    EXPECT_EQ(values[0], 7 * (a.rows - 2) + a.mode);
    EXPECT_TRUE(std::equal(a.data.begin(), a.data.end(), values.begin() + 1));
    for (std::size_t k = 1 + a.data.size(); k + 2 < values.size(); ++k) EXPECT_EQ(values[k], 103) << "pad " << k;
    const std::vector<int> checked(values.begin(), values.end() - 2);
    const auto [c1, c2] = CheckCharacters(checked);
    EXPECT_EQ(values[values.size() - 2], c1);
    EXPECT_EQ(values[values.size() - 1], c2);
}

INSTANTIATE_TEST_SUITE_P(Data, Code16kStructure,
                         ::testing::Values(u"A", u"12345", u"Code 16K\tstacked", u"12345678901234567890abc",
                                           Repeat(u'9', 154), Repeat(u'z', 60)));

// Worked out by hand: "A" is mode 1 in two rows, so the characters are the
// indicator 7 × 0 + 1, 33, six pads and the checks
// 2·1 + 3·33 + 103·(4+5+...+9) = 4118 → 52 and 1 + 2·33 + 103·(3+...+8) + 9·52 = 3934 → 82.
TEST(Code16kChecks, OneLetterByHand) {
    const testing::StackedDrawing d = DrawStacked(23, u"A");
    ASSERT_EQ(d.rc, 0);
    const std::vector<int> values = ReadValues(d);
    EXPECT_EQ(values, (std::vector<int>{1, 33, 103, 103, 103, 103, 103, 103, 52, 82}));
}

// The same symbols from an independent encoder: rows of modules equal
// wherever both make the same choice of code sets.
class Code16kAgainstZint : public ::testing::TestWithParam<std::string> {};

TEST_P(Code16kAgainstZint, RowsMatch) {
    testing::TestFolder folder;
    const std::string data = GetParam();
    const std::vector<std::string> expected = testing::ZintRows(23, data, folder.Path());
    ASSERT_FALSE(expected.empty()) << "zint is needed";
    const testing::StackedDrawing d = DrawStacked(23, testing::U16(data));
    ASSERT_EQ(d.rc, 0);
    const std::vector<std::string> rows = Rows(d);
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k].substr(10, 70), expected[k]) << "row " << k;
}

INSTANTIATE_TEST_SUITE_P(Data, Code16kAgainstZint,
                         ::testing::Values("A", "ABC", "12345678", "Hello World", "abcdefghijklmnopqrstuvwxyz",
                                           "1234567890123456789012345678901234567890"));

}  // namespace
}  // namespace barcodes
