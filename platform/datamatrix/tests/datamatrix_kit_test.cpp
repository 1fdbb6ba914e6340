// The Data Matrix kit: symbols read back by zxing-cpp (an independent
// reader), sizes as asked, and the kit's result codes.
#include <gtest/gtest.h>

#include <string>

#include "barcode_test_support/picture_readers.h"
#include "platform/datamatrix/datamatrix_kit.h"

using namespace platform::datamatrix;

namespace datamatrix_kit_test {

int Encode(const std::string& data, int rows, int columns, Symbol& out) {
    Kit kit;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
    EXPECT_EQ(kit.CheckInput(bytes, data.size()), kOk);
    EXPECT_EQ(kit.Start(), kOk);
    EXPECT_EQ(kit.Prepare(), kOk);
    return kit.EncodeEcc200(bytes, data.size(), rows, columns, out);
}

barcode_test_support::Modules Modules(const Symbol& s) {
    barcode_test_support::Modules m(static_cast<size_t>(s.rows), std::vector<bool>(static_cast<size_t>(s.columns)));
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c) m[r][c] = s.Module(r, c);
    return m;
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct ReadCase {
    const char* name;
    std::string data;
    int rows, columns;            // asked for
    int expectRows, expectColumns;  // 0: not checked
};

class DataMatrixReadBack : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DataMatrixReadBack, ZxingReadsTheSameBytes) {
    const ReadCase& c = GetParam();
    Symbol s;
    ASSERT_EQ(Encode(c.data, c.rows, c.columns, s), kOk);
    if (c.expectRows) {
        EXPECT_EQ(s.rows, c.expectRows);
        EXPECT_EQ(s.columns, c.expectColumns);
    }
    // The finder: a solid left column and bottom row, alternating top row.
    for (int r = 0; r < s.rows; ++r) EXPECT_TRUE(s.Module(r, 0));
    for (int col = 0; col < s.columns; ++col) EXPECT_TRUE(s.Module(s.rows - 1, col));
    EXPECT_TRUE(s.Module(0, 0));
    EXPECT_FALSE(s.Module(0, s.columns - 1));
    const auto png = barcode_test_support::WriteModulesPng(Modules(s), c.name, 4, 4);
    EXPECT_EQ(barcode_test_support::ZxingBytes(png, "DataMatrix"), c.data);
}

INSTANTIATE_TEST_SUITE_P(
    Data, DataMatrixReadBack,
    ::testing::Values(ReadCase{"short", "A", 0, 0, 10, 10}, ReadCase{"text", "Data Matrix ECC 200", 0, 0, 0, 0},
                      ReadCase{"digits", Repeat("0123456789", 20), 0, 0, 0, 0},
                      ReadCase{"binary", std::string("\x01\x80\xff\xfe bin \x7f", 10), 0, 0, 0, 0},
                      ReadCase{"fixed_square", "fits in 32", 32, 32, 32, 32},
                      ReadCase{"rectangle_8x18", "ABCDE", 8, 18, 8, 18},
                      ReadCase{"rectangle_16x48", Repeat("rect", 10), 16, 48, 16, 48},
                      ReadCase{"near_132", Repeat("0123456789", 250), 0, 0, 132, 132}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataMatrixKit, ResultCodes) {
    Symbol s;
    EXPECT_EQ(Encode("too long for ten by ten", 10, 10, s), kDataTooLong);
    EXPECT_EQ(Encode(Repeat("x", 2400), 0, 0, s), kDataTooLong);
    EXPECT_EQ(Encode("", 0, 0, s), kDataTooLong);
    EXPECT_EQ(Encode("no such size", 11, 11, s), kNoSuchSize);
    EXPECT_EQ(Encode("not offered", 144, 144, s), kNoSuchSize);
    EXPECT_EQ(Encode(Repeat("0123456789", 300), 0, 0, s), kDataTooLong);  // would need 144 x 144
    EXPECT_EQ(Encode("no such size", 8, 20, s), kNoSuchSize);
    Kit kit;
    EXPECT_EQ(kit.CheckInput(nullptr, 0), kOther);
    EXPECT_EQ(kit.EncodeEcc200(reinterpret_cast<const std::uint8_t*>("x"), 1, 0, 0, s), kOther);  // not started
    ASSERT_EQ(kit.Start(), kOk);
    ASSERT_EQ(kit.Prepare(), kOk);
    EXPECT_EQ(kit.EncodeEcc000To140(6, 0, 0, 0, 1, reinterpret_cast<const std::uint8_t*>("x"), 1, s), kOther);
    EXPECT_EQ(s.rows, 0);
}

TEST(DataMatrixKit, SizeTableHoldsEveryEcc200Shape) {
    const auto& sizes = Ecc200Sizes();
    ASSERT_EQ(sizes.size(), 30u);
    EXPECT_EQ(sizes.front().rows, 10);
    EXPECT_EQ(sizes[23].rows, 144);
    EXPECT_EQ(sizes[24].rows, 8);
    EXPECT_EQ(sizes[24].columns, 18);
    EXPECT_EQ(sizes.back().columns, 48);
}

}  // namespace datamatrix_kit_test
