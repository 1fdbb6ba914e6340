// The two-dimensional component of GS1 composite symbols: the sizes and the
// choice of CC-A, CC-B or CC-C as tables, and every component taken apart
// again from its modules (row address patterns or row indicators, clusters,
// codeword counts, Reed-Solomon checks) and its data decoded by a reader of
// the general-purpose encodation written here from the standard.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gs1_composite.h"
#include "platform/pdf417/pdf417_tables.h"

namespace barcodes::gs1 {
namespace {

namespace pdf = platform::pdf417;

// The CC-A/B encoder of a column count.
CompositeStatus EncodeCcAb(std::string_view text, int columns, CompositeComponent& out) {
    switch (columns) {
    case 2: return encode_cc_2col(text, out);
    case 3: return encode_cc_3col(text, out);
    default: return encode_cc_4col(text, out);
    }
}

// ---------------------------------------------------------------- sizes

struct SizeCase {
    int columns;
    std::vector<std::pair<int, int>> ccA, ccB;  // rows and capacity in bits
};

TEST(CompositeSizes, RowsAndCapacitiesFollowTheSizeTable) {
    const SizeCase cases[] = {
        {2, {{5, 59}, {6, 78}, {7, 88}, {8, 108}, {9, 118}, {10, 138}, {12, 167}}, {{17, 208}, {20, 256}, {23, 296}, {26, 336}}},
        {3, {{4, 78}, {5, 98}, {6, 118}, {7, 138}, {8, 167}}, {{15, 208}, {20, 304}, {26, 416}, {32, 536}, {38, 648}, {44, 768}}},
        {4, {{3, 78}, {4, 108}, {5, 138}, {6, 167}, {7, 197}},
         {{10, 208}, {12, 264}, {15, 352}, {20, 496}, {26, 672}, {32, 840}, {38, 1016}, {44, 1184}}},
    };
    for (const SizeCase& c : cases) {
        std::vector<std::pair<int, int>> a, b;
        for (const CompositeSize& s : composite_sizes(c.columns))
            (s.kind == CompositeKind::A ? a : b).push_back({s.rows, s.capacityBits});
        EXPECT_EQ(a, c.ccA) << c.columns << " columns";
        EXPECT_EQ(b, c.ccB) << c.columns << " columns";
    }
    EXPECT_TRUE(composite_sizes(1).empty());
    EXPECT_TRUE(composite_sizes(5).empty());
}

// ------------------------------------------------------- taking apart

// Codeword of a 17-module pattern in a cluster, or -1.
int CodewordOf(int cluster, uint32_t pattern) {
    static std::map<uint32_t, int> reverse[3];
    if (reverse[0].empty())
        for (int k = 0; k < 3; ++k)
            for (int cw = 0; cw < 929; ++cw) reverse[k][pdf::SymbolCharacterPattern(k, cw)] = cw;
    auto it = reverse[cluster].find(pattern);
    return it == reverse[cluster].end() ? -1 : it->second;
}

uint32_t Take(const Modules& row, size_t& pos, int count) {
    uint32_t v = 0;
    for (int i = 0; i < count; ++i) v = (v << 1) | row.at(pos++);
    return v;
}

int RowAddressNumber(uint32_t pattern, bool centre) {
    for (int n = 1; n <= 52; ++n)
        if ((centre ? pdf::CentreRowAddressPattern(n) : pdf::SideRowAddressPattern(n)) == pattern) return n;
    return -1;
}

// Evaluates the codeword polynomial (first codeword the highest power) at
// 3^1 .. 3^k in GF(929): all zero for intact check codewords.
bool ChecksHold(const std::vector<int>& codewords, int k) {
    int root = 1;
    for (int i = 1; i <= k; ++i) {
        root = root * 3 % 929;
        long long value = 0;
        for (int cw : codewords) value = (value * root + cw) % 929;
        if (value != 0) return false;
    }
    return true;
}

// The codewords of a CC-A or CC-B component read from its modules, with the
// row address patterns advancing by one and the clusters cycling.
std::vector<int> ReadAddressedRows(const CompositeComponent& c) {
    std::vector<int> out;
    int firstLeft = 0, firstCentre = 0, firstRight = 0, firstCluster = -1;
    for (int r = 0; r < c.rows; ++r) {
        const Modules& row = c.rowModules.at(size_t(r));
        size_t pos = 0;
        const int left = RowAddressNumber(Take(row, pos, 10), false);
        EXPECT_GT(left, 0) << "row " << r;
        int cluster = -1, centre = 0;
        for (int col = 0; col < c.columns; ++col) {
            if ((c.columns == 3 && col == 1) || (c.columns == 4 && col == 2)) centre = RowAddressNumber(Take(row, pos, 10), true);
            const uint32_t pattern = Take(row, pos, 17);
            int cw = -1;
            for (int k = 0; k < 3 && cw < 0; ++k)
                if ((cw = CodewordOf(k, pattern)) >= 0) cluster = k;
            EXPECT_GE(cw, 0) << "row " << r << " column " << col;
            out.push_back(cw);
        }
        const int right = RowAddressNumber(Take(row, pos, 10), false);
        EXPECT_EQ(row.at(pos), 1) << "stop bar";
        EXPECT_EQ(pos + 1, row.size());
        if (r == 0) {
            firstLeft = left, firstCentre = centre, firstRight = right, firstCluster = cluster;
            continue;
        }
        EXPECT_EQ(left, (firstLeft - 1 + r) % 52 + 1);
        EXPECT_EQ(right, (firstRight - 1 + r) % 52 + 1);
        if (c.columns > 2) { EXPECT_EQ(centre, (firstCentre - 1 + r) % 52 + 1); }
        EXPECT_EQ(cluster, (firstCluster + r) % 3);
    }
    return out;
}

// The codewords of a CC-C component, with its row indicators checked.
std::vector<int> ReadPdf417Rows(const CompositeComponent& c, int level) {
    std::vector<int> out;
    for (int r = 0; r < c.rows; ++r) {
        const Modules& row = c.rowModules.at(size_t(r));
        size_t pos = 0;
        EXPECT_EQ(Take(row, pos, 17), pdf::kStartPattern);
        const int cluster = r % 3;
        std::vector<int> cws;
        for (int col = 0; col < c.columns + 2; ++col) cws.push_back(CodewordOf(cluster, Take(row, pos, 17)));
        EXPECT_EQ(Take(row, pos, 18), pdf::kStopPattern);
        EXPECT_EQ(pos, row.size());
        const int base = 30 * (r / 3);
        const int rowsPart = (c.rows - 1) / 3, levelPart = level * 3 + (c.rows - 1) % 3, colsPart = c.columns - 1;
        const int expectedLeft = base + (cluster == 0 ? rowsPart : cluster == 1 ? levelPart : colsPart);
        const int expectedRight = base + (cluster == 0 ? colsPart : cluster == 1 ? rowsPart : levelPart);
        EXPECT_EQ(cws.front(), expectedLeft) << "row " << r;
        EXPECT_EQ(cws.back(), expectedRight) << "row " << r;
        out.insert(out.end(), cws.begin() + 1, cws.end() - 1);
    }
    return out;
}

std::string BitsOfValue(unsigned __int128 v, int count) {
    std::string s;
    for (int i = count - 1; i >= 0; --i) s.push_back(((v >> i) & 1) ? '1' : '0');
    return s;
}

std::string BytesToBits(const std::vector<int>& cws, size_t from, size_t to) {
    const bool six = cws.at(from) == 924;
    EXPECT_TRUE(six || cws.at(from) == 901);
    std::string bits;
    size_t i = from + 1;
    for (; i + 5 <= to && (six || i + 5 < to || true); i += 5) {
        if (!six && i + 5 > to) break;
        unsigned __int128 v = 0;
        for (size_t k = 0; k < 5; ++k) v = v * 900 + unsigned(cws[i + k]);
        bits += BitsOfValue(v, 48);
    }
    for (; i < to; ++i) bits += BitsOfValue(unsigned(cws[i]), 8);
    return bits;
}

// ------------------------------------------- general-purpose decoding

struct BitReader {
    const std::string& bits;
    size_t pos = 0;
    size_t left() const { return bits.size() - pos; }
    int peek(int n) const { return std::stoi(bits.substr(pos, size_t(n)), nullptr, 2); }
    int take(int n) {
        int v = peek(n);
        pos += size_t(n);
        return v;
    }
};

// Method 11: the AI 90 field's number and letter, then its alpha field
// when the mode says so. Returns the AI implied after the field's FNC1 and
// sets where the general field starts.
enum GeneralMode { Numeric, Alpha, Iso };

std::string DecodeAi90(BitReader& in, std::string& out, GeneralMode& mode, bool& alphaClosedAtEnd) {
    enum { AlphanumericField, NumericField, AlphaField } field;
    if (in.take(1) == 0)
        field = AlphanumericField;
    else
        field = in.take(1) == 0 ? NumericField : AlphaField;
    std::string implied;
    if (in.take(1) == 1) implied = in.take(1) == 0 ? "21" : "8004";
    int number = in.take(5);
    char letter;
    if (number < 31) {
        letter = "BDHIJKLNPQRSTVWZ"[in.take(4)];
    } else {
        number = in.take(10);
        letter = char('A' + in.take(5));
    }
    out = "90" + (number > 0 ? std::to_string(number) : std::string()) + letter;
    mode = field == AlphanumericField ? Alpha : Numeric;
    if (field != AlphaField) return implied;
    while (in.left() >= 5) {
        const int v = in.peek(5);
        if (v == 31) {
            in.take(5);
            out += '#';
            alphaClosedAtEnd = true;  // unless anything follows
            break;
        }
        if (v < 26) {
            out += char('A' + in.take(5));
            continue;
        }
        if (in.left() < 6) break;
        out += char('0' + in.take(6) - 52);
    }
    return implied;
}

// The element string of the padded binary string, '#' for FNC1; `method`
// receives the encodation method its header names.
std::string DecodeGeneral(const std::string& bits, int* method = nullptr) {
    BitReader in{bits};
    std::string out;
    std::string implied;
    GeneralMode mode = Numeric;
    bool ai90 = false, alphaClosedAtEnd = false;
    int header = 0;
    if (in.take(1) == 1) {
        if (in.take(1) == 1) {
            header = 11;
            ai90 = true;
            implied = DecodeAi90(in, out, mode, alphaClosedAtEnd);
        } else {
            header = 10;
            const int date = in.take(16);
            const int ai = in.take(1) ? 17 : 11;
            char buf[32];
            std::snprintf(buf, sizeof buf, "%d%02d%02d%02d", ai, date / 384, (date % 384) / 32 + 1, date % 32);
            out = buf;
        }
    }
    if (method) *method = header;
    const size_t ai90End = out.size();
    const size_t dataStart = ai90 ? 0 : out.size();
    size_t fnc1AfterDigit = std::string::npos;
    const std::string isoSigns = "!\"%&'()*+,-./:;<=>?_ ";
    while (true) {
        if (mode == Numeric) {
            if (in.left() < 7) {
                if (in.left() >= 4 && in.peek(4) >= 1 && in.peek(4) <= 10) out += char('0' + in.take(4) - 1);
                break;
            }
            if (in.peek(4) == 0) {
                in.take(4);
                mode = Alpha;
                continue;
            }
            const int v = in.take(7) - 8;
            for (int d : {v / 11, v % 11}) out += d == 10 ? '#' : char('0' + d);
            if (v % 11 == 10) fnc1AfterDigit = out.size() - 1;
            continue;
        }
        if (in.left() < 5) break;
        if (in.peek(3) == 0) {
            in.take(3);
            mode = Numeric;
            continue;
        }
        if (in.peek(5) == 0b00100) {
            in.take(5);
            mode = mode == Alpha ? Iso : Alpha;
            continue;
        }
        if (in.peek(5) == 0b01111) {
            in.take(5);
            out += '#';
            mode = Numeric;
            continue;
        }
        if (in.peek(5) >= 5 && in.peek(5) <= 14) {
            out += char('0' + in.take(5) - 5);
            continue;
        }
        if (mode == Alpha) {
            if (in.left() < 6) break;
            const int v = in.take(6);
            out += v < 58 ? char('A' + v - 32) : "*,-./"[v - 58];
            continue;
        }
        if (in.left() >= 7 && in.peek(7) >= 64 && in.peek(7) <= 115) {
            const int v = in.take(7);
            out += v < 90 ? char('A' + v - 64) : char('a' + v - 90);
            continue;
        }
        if (in.left() < 8) break;
        out += isoSigns.at(size_t(in.take(8) - 232));
    }
    // A lone final digit may carry an FNC1 that ends nothing.
    if (fnc1AfterDigit != std::string::npos && fnc1AfterDigit + 1 == out.size()) out.pop_back();
    // An FNC1 that closed the alpha field at the end of the data ends nothing.
    if (alphaClosedAtEnd && out.size() == ai90End && implied.empty()) out.pop_back();
    // The AI implied after the AI 90 field stands after its FNC1.
    if (!implied.empty()) {
        const size_t fnc1 = out.find('#');
        EXPECT_NE(fnc1, std::string::npos) << "an implied AI needs the FNC1 that ends the AI 90 field";
        if (fnc1 != std::string::npos) out.insert(fnc1 + 1, implied);
    }
    // After a date the lot number follows, unless an FNC1 says there is none.
    if (dataStart > 0) {
        if (out.size() > dataStart && out[dataStart] == '#')
            out.erase(dataStart, 1);
        else
            out.insert(dataStart, "10");
    }
    return out;
}

// The element string of a component, read from its modules alone.
std::string ReadComponent(const CompositeComponent& c, int* method = nullptr) {
    if (c.kind == CompositeKind::C) {
        int level = 0;
        while ((2 << level) < c.checkCount) ++level;
        const std::vector<int> cws = ReadPdf417Rows(c, level);
        EXPECT_EQ(int(cws.size()), c.rows * c.columns);
        EXPECT_TRUE(ChecksHold(cws, c.checkCount));
        const size_t dataEnd = cws.size() - size_t(c.checkCount);
        EXPECT_EQ(cws.at(0), int(dataEnd)) << "length descriptor";
        EXPECT_EQ(cws.at(1), 920);
        size_t end = dataEnd;
        while (end > 3 && cws[end - 1] == 900) --end;
        return DecodeGeneral(BytesToBits(cws, 2, end), method);
    }
    const std::vector<int> cws = ReadAddressedRows(c);
    EXPECT_EQ(int(cws.size()), c.rows * c.columns);
    EXPECT_TRUE(ChecksHold(cws, c.checkCount));
    const size_t dataEnd = cws.size() - size_t(c.checkCount);
    if (c.kind == CompositeKind::B) {
        EXPECT_EQ(cws.at(0), 920);
        return DecodeGeneral(BytesToBits(cws, 1, dataEnd), method);
    }
    std::string bits;
    static const int kBitsIn[8] = {0, 9, 19, 29, 39, 49, 59, 69};
    for (size_t i = 0; i < dataEnd; i += 7) {
        const size_t n = std::min<size_t>(7, dataEnd - i);
        unsigned __int128 v = 0;
        for (size_t k = 0; k < n; ++k) v = v * 928 + unsigned(cws[i + k]);
        bits += BitsOfValue(v, kBitsIn[n]);
    }
    return DecodeGeneral(bits, method);
}

// ------------------------------------------------------ choice table

struct ChoiceCase {
    const char* name;
    int columns;  // 0: CC-C in 20 columns
    std::string text;
    CompositeKind kind;
    int rows;
    int method = 0;
};

std::string Digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char('0' + (i * 7 + 3) % 10);
    return s;
}

class CompositeChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(CompositeChoice, ChoosesTheSmallestSizeAndReadsBack) {
    const ChoiceCase& c = GetParam();
    CompositeComponent out;
    const CompositeStatus status = c.columns ? EncodeCcAb(c.text, c.columns, out) : encode_cc_c(c.text, 20, out);
    ASSERT_EQ(status, CompositeStatus::Ok);
    EXPECT_EQ(out.kind, c.kind);
    EXPECT_EQ(out.rows, c.rows);
    EXPECT_EQ(out.method, c.method);
    ASSERT_EQ(int(out.rowModules.size()), out.rows);
    for (const Modules& row : out.rowModules) EXPECT_EQ(row.size(), out.rowModules.front().size());
    int method = -1;
    EXPECT_EQ(ReadComponent(out, &method), c.text);
    EXPECT_EQ(method, c.method) << "the method the header names";
}

// Method 0 costs one bit and each pair of digits seven.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CompositeChoice,
    ::testing::Values(
        ChoiceCase{"EmptyTwoColumns", 2, "", CompositeKind::A, 5},
        ChoiceCase{"FourColumnsThreeRowsFull", 4, Digits(22), CompositeKind::A, 3},
        ChoiceCase{"FourColumnsSlightlyMore", 4, Digits(24), CompositeKind::A, 4},
        ChoiceCase{"FourColumnsLargestCcA", 4, Digits(56), CompositeKind::A, 7},
        ChoiceCase{"FourColumnsFirstCcB", 4, Digits(58), CompositeKind::B, 10},
        ChoiceCase{"ThreeColumnsFourRows", 3, Digits(22), CompositeKind::A, 4},
        ChoiceCase{"ThreeColumnsFiveRows", 3, Digits(24), CompositeKind::A, 5},
        ChoiceCase{"TwoColumnsLargestCcB", 2, Digits(94), CompositeKind::B, 26},
        ChoiceCase{"AlphanumericAndIso", 4, "21ABC-123/x#10lot 7", CompositeKind::A, 5},
        ChoiceCase{"DateMethod", 4, "1721123110ABC", CompositeKind::A, 3, 10},
        ChoiceCase{"DateWithoutLot", 4, "1121123121XYZ", CompositeKind::A, 3, 10},
        ChoiceCase{"DateAtTheEnd", 3, "17250101", CompositeKind::A, 4, 10},
        ChoiceCase{"NotADateTooShort", 4, "1725010", CompositeKind::A, 3, 0},
        ChoiceCase{"LowerCaseCcB", 4, "21abcdefghijklmnopqrstuvwxyz!%&'()+:;<=>?_", CompositeKind::B, 15},
        ChoiceCase{"CcCThreeRows", 0, "10ABC", CompositeKind::C, 3},
        ChoiceCase{"CcCLong", 0, Digits(600), CompositeKind::C, 13},
        ChoiceCase{"CcCByteCountMultipleOfSix", 0, Digits(34), CompositeKind::C, 3},
        // AI 90: the number and letter packed, the rest in the mode its
        // characters favour, an AI 21 or 8004 after it implied.
        ChoiceCase{"Ai90ShortLetterNothingElse", 4, "9012B", CompositeKind::A, 3, 11},
        ChoiceCase{"Ai90LongLetterNoDigits", 4, "90A", CompositeKind::A, 3, 11},
        ChoiceCase{"Ai90ThreeDigitsNumericRest", 4, "90999X12345678", CompositeKind::A, 3, 11},
        ChoiceCase{"Ai90NumberAbove30ShortLetter", 3, "9031B7", CompositeKind::A, 4, 11},
        ChoiceCase{"Ai90AlphaRest", 4, "90ABCDEFGHIJKLMNOPQ", CompositeKind::A, 4, 11},
        ChoiceCase{"Ai90AlphaRestWithDigits", 4, "907QWERTY12", CompositeKind::A, 3, 11},
        ChoiceCase{"Ai90AlphaThenAi21", 4, "907QWERTY1#21XYZ", CompositeKind::A, 3, 11},
        ChoiceCase{"Ai90AlphaThenOtherAi", 4, "90Z9ABCD#10LOT42", CompositeKind::A, 4, 11},
        ChoiceCase{"Ai90AlphanumericThenAi8004", 4, "9099Z-12#8004ABC", CompositeKind::A, 3, 11},
        ChoiceCase{"Ai90AlphanumericLowerCase", 4, "9012Bxyz#10ABC", CompositeKind::A, 3, 11},
        ChoiceCase{"Ai90NumericThenAi21", 4, "905D123#21123456", CompositeKind::A, 3, 11},
        ChoiceCase{"Ai90EmptyRestThenAi21", 2, "9012B#21A", CompositeKind::A, 5, 11},
        ChoiceCase{"Ai90CcB", 2, "90ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOP", CompositeKind::B, 20, 11},
        ChoiceCase{"Ai90CcC", 0, "9012BQRSTUV#21" + Digits(40), CompositeKind::C, 4, 11},
        // Not method 11: a leading zero, four digits, no letter, a lower-case letter.
        ChoiceCase{"Ai90LeadingZero", 4, "9005A", CompositeKind::A, 3, 0},
        ChoiceCase{"Ai90FourDigits", 4, "901234A", CompositeKind::A, 3, 0},
        ChoiceCase{"Ai90DigitsOnly", 4, "901234", CompositeKind::A, 3, 0},
        ChoiceCase{"Ai90LowerCaseLetter", 4, "9012b", CompositeKind::A, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompositeMethods, DateMethodTakesAnyDigitsOfTheDateField) {
    // The date field is not checked as a calendar date: 12 34 56 still
    // takes the date method, as year 12, month 34, day 56.
    CompositeComponent out;
    ASSERT_EQ(EncodeCcAb("1712345610ABC", 4, out), CompositeStatus::Ok);
    EXPECT_EQ(out.method, 10);
    EXPECT_EQ(out.bits.substr(0, 19), "10" + std::string("0001011001011000") + "1");  // 5720, AI 17
    ASSERT_EQ(EncodeCcAb("17A2345610ABC", 4, out), CompositeStatus::Ok);
    EXPECT_EQ(out.method, 0);
}

// The header and the packed number and letter, worked out by hand: "11",
// the mode (0 alphanumeric, 10 numeric, 11 alpha), the implied AI (0 none,
// 10 AI 21, 11 AI 8004), then 5 bits of number and 4 of letter, or 11111,
// 10 bits of number and 5 of letter.
TEST(CompositeMethods, Ai90HeaderBits) {
    struct Case {
        std::string text;
        std::string head;
    } cases[] = {
        {"9012B", "11" "10" "0" "01100" "0000"},
        {"9030Z", "11" "10" "0" "11110" "1111"},
        {"9031Z", "11" "10" "0" "11111" "0000011111" "11001"},
        {"90A", "11" "10" "0" "11111" "0000000000" "00000"},
        {"90999C", "11" "10" "0" "11111" "1111100111" "00010"},
        // alpha field: letters in 5 bits, digits as 52 + d in 6, FNC1 11111
        {"907QRS1#21X", "11" "11" "10" "00111" "1001" "10001" "10010" "110101" "11111"},
        {"905D1#8004X", "11" "10" "11" "00101" "0001" "0011101" "0000"},
        {"905DA-#10", "11" "0" "0" "00101" "0001" "100000" "111100"},
    };
    for (const Case& c : cases) {
        CompositeComponent out;
        ASSERT_EQ(EncodeCcAb(c.text, 4, out), CompositeStatus::Ok) << c.text;
        EXPECT_EQ(out.method, 11) << c.text;
        EXPECT_EQ(out.bits.substr(0, c.head.size()), c.head) << c.text;
    }
}

// An alpha field that runs to the end is closed by an FNC1 in the padding,
// cut like the padding when the size has no room for all of it. Against
// method 0 it saves about a bit per letter.
TEST(CompositeMethods, Ai90AlphaFieldSavesRowsAndClosesInThePadding) {
    CompositeComponent ai90, plain;
    ASSERT_EQ(EncodeCcAb("90ABCDEFGHIJKLMNOPQ", 4, ai90), CompositeStatus::Ok);
    ASSERT_EQ(EncodeCcAb("91ABCDEFGHIJKLMNOPQ", 4, plain), CompositeStatus::Ok);
    EXPECT_EQ(ai90.method, 11);
    EXPECT_EQ(plain.method, 0);
    EXPECT_EQ(ai90.rows, 4);  // 25 bits of header and letter, 16 letters of 5: 105 of 108
    EXPECT_EQ(plain.rows, 5);  // 1 + 7 + 4 + 17 letters of 6: 114
    EXPECT_EQ(ai90.bits.substr(105), "111");

    CompositeComponent room;
    ASSERT_EQ(EncodeCcAb("90ABCDEFGHIJKLMNOP", 4, room), CompositeStatus::Ok);
    ASSERT_EQ(room.rows, 4);  // 100 of 108 bits
    EXPECT_EQ(room.bits.substr(100), "11111" "000");
}

// zint's rows of an EAN-13 composite with a CC-A or CC-B in 4 columns, as
// module strings; the hexadecimal dump pads each row to whole digits.
std::vector<std::string> ZintCompositeRows(const std::string& bracketed) {
    const std::string command =
        "zint -b 130 --mode=1 --primary=331234567890 --dump -d '" + bracketed + "' 2>/dev/null";
    std::vector<std::string> rows;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return rows;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string bits;
        for (const char* c = line; *c; ++c) {
            int v = -1;
            if (*c >= '0' && *c <= '9') v = *c - '0';
            if (*c >= 'A' && *c <= 'F') v = *c - 'A' + 10;
            if (v >= 0)
                for (int b = 3; b >= 0; --b) bits += ((v >> b) & 1) ? '1' : '0';
        }
        rows.push_back(bits);
    }
    pclose(pipe);
    return rows;
}

// Method 11 against an independent encoder: every row of our CC-A or CC-B
// stands in the matching row of zint's symbol. The cases keep the general
// field trivial (nothing, or digits), where encoders have no choices.
TEST(CompositeMethods, Ai90RowsMatchAnIndependentEncoder) {
    if (std::system("command -v zint >/dev/null 2>&1") != 0) GTEST_SKIP() << "zint not installed";
    struct Case {
        std::string text, bracketed;
    } cases[] = {
        {"9012B", "[90]12B"},
        {"9012BQRSTUV", "[90]12BQRSTUV"},
        {"9012BQRSTUV#2112345", "[90]12BQRSTUV[21]12345"},
        {"90999X1234#80041234", "[90]999X1234[8004]1234"},
        {"90A", "[90]A"},
        {"907Q#101234", "[90]7Q[10]1234"},
        {"9030ZABCDEFGHIJKLMNOPQRSTUV", "[90]30ZABCDEFGHIJKLMNOPQRSTUV"},
    };
    for (const Case& c : cases) {
        CompositeComponent ours;
        ASSERT_EQ(EncodeCcAb(c.text, 4, ours), CompositeStatus::Ok) << c.text;
        ASSERT_EQ(ours.method, 11) << c.text;
        const std::vector<std::string> zint = ZintCompositeRows(c.bracketed);
        ASSERT_GE(zint.size(), ours.rowModules.size()) << c.text;
        for (size_t r = 0; r < ours.rowModules.size(); ++r) {
            std::string row;
            for (uint8_t m : ours.rowModules[r]) row += m ? '1' : '0';
            EXPECT_NE(zint[r].find(row), std::string::npos) << c.text << " row " << r;
        }
    }
}

// ----------------------------------------------------------- refusals

TEST(CompositeRefusals, CharactersOutsideTheSetAndTooMuchData) {
    struct Case {
        std::string text;
        int columns;
        CompositeStatus status;
    } cases[] = {
        {"10AB$C", 4, CompositeStatus::InvalidCharacter},
        {"$10ABC", 4, CompositeStatus::InvalidCharacter},  // the first character too
        {"^10ABC", 4, CompositeStatus::InvalidCharacter},
        {"10A^BC", 2, CompositeStatus::InvalidCharacter},
        {"10A|BC", 3, CompositeStatus::InvalidCharacter},
        {"10A\x80", 3, CompositeStatus::InvalidCharacter},
        {Digits(96), 2, CompositeStatus::TooLong},
        {Digits(340), 4, CompositeStatus::TooLong},
    };
    for (const Case& c : cases) {
        CompositeComponent out;
        EXPECT_EQ(EncodeCcAb(c.text, c.columns, out), c.status) << c.text;
        EXPECT_TRUE(out.rowModules.empty());
    }
    CompositeComponent out;
    EXPECT_EQ(encode_cc_c("10A$", 10, out), CompositeStatus::InvalidCharacter);
    EXPECT_EQ(encode_cc_c(Digits(2400), 30, out), CompositeStatus::TooLong);
}

// --------------------------------------------------------- CC-C shape

TEST(CompositeCcC, NarrowsAndChoosesCheckCodewords) {
    // 48 bytes of data are estimated at 40 codewords (8 checks), 49 bytes at
    // 41 (16 checks). "21" and ISO text make whole bytes predictable enough
    // to search for the boundary instead of guessing it.
    int last8 = -1, first16 = -1;
    for (int n = 80; n < 140 && first16 < 0; n += 2) {
        CompositeComponent out;
        ASSERT_EQ(encode_cc_c(Digits(n), 30, out), CompositeStatus::Ok);
        const int bytes = int(out.bits.size() + 7) / 8;
        (void)bytes;
        if (out.checkCount == 8) last8 = n;
        if (out.checkCount == 16) first16 = n;
        EXPECT_GE(4 * out.rows, out.columns + 4) << n;
        EXPECT_EQ(ReadComponent(out), Digits(n));
    }
    EXPECT_GT(last8, 0);
    EXPECT_EQ(first16, last8 + 2);

    CompositeComponent small;
    ASSERT_EQ(encode_cc_c("10A", 20, small), CompositeStatus::Ok);
    EXPECT_EQ(small.rows, 3);
    EXPECT_EQ(small.columns, 5);  // 14 codewords over 3 rows
    EXPECT_EQ(small.checkCount, 8);

    CompositeComponent wide;
    ASSERT_EQ(encode_cc_c(Digits(200), 20, wide), CompositeStatus::Ok);
    EXPECT_GE(4 * wide.rows, wide.columns + 4);
    EXPECT_LE(wide.columns, 20);
    EXPECT_EQ(ReadComponent(wide), Digits(200));

    CompositeComponent tooWide;
    ASSERT_EQ(encode_cc_c(Digits(1500), 40, tooWide), CompositeStatus::Ok);
    EXPECT_LE(tooWide.columns, 30);
    EXPECT_EQ(ReadComponent(tooWide), Digits(1500));
}

}  // namespace
}  // namespace barcodes::gs1
