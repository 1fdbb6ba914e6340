// The Aztec Code encoder: its export read back by zxing-cpp, and the mode
// planner's costs and the size rule worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../src/aztec_encoder.h"
#include "barcodes/matrix_exports.h"
#include "matrix_symbol_reader.h"

namespace aztec_code_test {

struct Encoded {
    int rows = 0;
    int columns = 0;
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(kAztecMatrixBufferBytes, 0xAB);
    matrix_reader::Modules modules;
};

Encoded Encode(const std::u16string& data, int readerInit = 0) {
    Encoded e;
    EXPECT_EQ(Aztec(data.c_str(), e.buffer.data(), 300, 300, &e.rows, &e.columns, readerInit), 0);
    if (e.rows > 0) e.modules = matrix_reader::FromPackedRows(e.buffer.data(), e.rows, e.columns);
    return e;
}

std::u16string Wide(const std::string& s) {
    std::u16string w;
    for (unsigned char c : s) w.push_back(c);
    return w;
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

std::string Bytes(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>(0x80 + (i * 37) % 128));
    return out;
}

// Compact symbols have an orientation mark where full-range symbols have the
// light ring around their larger bullseye.
bool IsCompact(const matrix_reader::Modules& m) {
    const int c = static_cast<int>(m.size()) / 2;
    return m[c - 5][c - 5];
}

struct ReadCase {
    const char* name;
    std::string data;
    int readerInit;
    int side;       // expected side, 0 = not checked
    bool compact;
};

class AztecReadBack : public ::testing::TestWithParam<ReadCase> {};

TEST_P(AztecReadBack, ZxingReadsTheSameBytes) {
    const ReadCase& c = GetParam();
    const Encoded e = Encode(Wide(c.data), c.readerInit);
    ASSERT_GT(e.rows, 0);
    EXPECT_EQ(e.rows, e.columns);
    if (c.side) { EXPECT_EQ(e.rows, c.side); }
    EXPECT_EQ(IsCompact(e.modules), c.compact);
    const auto png = matrix_reader::WritePng(e.modules, c.name, e.rows > 100 ? 3 : 4);
    EXPECT_EQ(matrix_reader::ZxingBytes(png, "Aztec"), c.data);
}

INSTANTIATE_TEST_SUITE_P(
    Data, AztecReadBack,
    ::testing::Values(
        ReadCase{"one_upper", "A", 0, 15, true}, ReadCase{"three_lower", "abc", 0, 15, true},
        ReadCase{"digits", "0123456789012345", 0, 0, true},
        ReadCase{"punct_pairs", "Hello, World. Mixed: text\r\nand {braces}!", 0, 0, true},
        ReadCase{"mixed_controls", std::string("tab\there\x01\x1b@\\^_`|~\x7f end"), 0, 0, true},
        ReadCase{"lower_with_upper_shift", "aBcDeFgh. and 12 digits", 0, 0, true},
        ReadCase{"short_binary_run", "caf\xe9 cr\xe8me", 0, 0, true},
        ReadCase{"long_binary_run", Bytes(40), 0, 0, true},
        ReadCase{"very_long_binary_run", Bytes(300), 0, 0, false},
        ReadCase{"full_range", Repeat("The quick brown fox 0123456789. ", 30), 0, 0, false},
        ReadCase{"largest_layers", Repeat("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 112), 0, 151, false},
        ReadCase{"reader_init_22_layers", Repeat("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 60), 1, 109, false},
        ReadCase{"reader_init_compact", "INIT", 1, 15, true},
        ReadCase{"reader_init_full_range", Repeat("READER INIT ", 4), 1, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Aztec, PlanCostsFollowTheModeTables) {
    struct Case {
        std::string data;
        int cost;
    } cases[] = {
        {"A", 5},                 // one Upper code
        {"abc", 20},              // Lower latch and three codes
        {"12345", 25},            // Digit latch and five 4-bit codes
        {"ab. cd", 5 + 10 + 10 + 10},  // ". " by a Punct shift inside Lower text
        {"\xe9", 10 + 8},         // binary shift of one byte
    };
    for (const auto& c : cases) {
        const barcodes::aztec::Plan plan = barcodes::aztec::plan_aztec_modes(c.data);
        ASSERT_TRUE(plan.ok) << c.data;
        EXPECT_EQ(plan.cost, c.cost) << c.data << " plan " << plan.text;
        // The stream the plan writes is exactly as long as its cost.
        EXPECT_EQ(static_cast<int>(barcodes::aztec::BuildBitStream(c.data, plan.text).size()), c.cost) << c.data;
    }
    // A binary run of 32 bytes and more uses the long length form (11 bits more).
    const auto p31 = barcodes::aztec::plan_aztec_modes(Bytes(31));
    const auto p32 = barcodes::aztec::plan_aztec_modes(Bytes(32));
    EXPECT_EQ(p31.cost, 10 + 31 * 8);
    EXPECT_EQ(p32.cost, 10 + 32 * 8 + 11);
}

TEST(Aztec, SizeRuleAndStuffing) {
    EXPECT_EQ(barcodes::aztec::RequiredBits(5), 29);
    // Words of all zeros or all ones are stuffed; the last one is padded with ones.
    barcodes::aztec::BitStream zeros;
    zeros.Put(0, 6);
    EXPECT_EQ(barcodes::aztec::PackCodewords(zeros, 6), (std::vector<int>{0b000001, 0b011111}));
    barcodes::aztec::BitStream ones;
    ones.Put(0b11111, 5);
    // Five ones and one padding one make all ones: the word ends in 0 and the
    // pushed-out padding bit is dropped.
    EXPECT_EQ(barcodes::aztec::PackCodewords(ones, 6), (std::vector<int>{0b111110}));
}

TEST(Aztec, CopiesTwiceTheMatrixAndNothingMore) {
    const Encoded e = Encode(u"COPY");
    ASSERT_EQ(e.rows, 15);
    const int bytes = 15 * 2;  // 15 rows of 2 bytes
    for (int i = bytes; i < 2 * bytes; ++i) EXPECT_EQ(e.buffer[i], 0) << i;
    for (int i = 2 * bytes; i < 2 * bytes + 64; ++i) EXPECT_EQ(e.buffer[i], 0xAB) << i;
}

TEST(Aztec, RefusedDataLeavesRowsAndColumnsZero) {
    struct Case {
        const char* name;
        std::u16string data;
        int readerInit;
    } cases[] = {
        {"empty", u"", 0},
        {"unit above 255", u"AB\u0100CD", 0},
        {"too long for 32 layers", Wide(Repeat("\x80\x81\x82", 800)), 0},
        {"reader init beyond 22 layers", Wide(Repeat("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 70)), 1},
    };
    for (const auto& c : cases) {
        int rows = -1, columns = -1;
        std::vector<std::uint8_t> buffer(kAztecMatrixBufferBytes, 0xAB);
        EXPECT_EQ(Aztec(c.data.c_str(), buffer.data(), 0, 0, &rows, &columns, c.readerInit), 0) << c.name;
        EXPECT_EQ(rows, 0) << c.name;
        EXPECT_EQ(columns, 0) << c.name;
        EXPECT_EQ(buffer[0], 0xAB) << c.name;
    }
    int rows = -1, columns = -1;
    std::vector<std::uint8_t> buffer(kAztecMatrixBufferBytes);
    Aztec(nullptr, buffer.data(), 0, 0, &rows, &columns, 0);
    EXPECT_EQ(rows, 0);
}

}  // namespace aztec_code_test
