// The Data Matrix kit: symbols read back by zxing-cpp (an independent
// reader), sizes as asked, and the kit's result codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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
                      ReadCase{"near_132", Repeat("0123456789", 250), 0, 0, 132, 132},
                      // Each encodation, and the mode changes between them.
                      ReadCase{"c40", "DATA MATRIX 2024 C40 ENCODED TEXT", 0, 0, 0, 0},
                      ReadCase{"c40_ending_on_two_values", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, 0, 0, 0},
                      ReadCase{"c40_ending_on_one_value", "ABCDEFGHIJKLMNOPQRSTUVWXY", 0, 0, 0, 0},
                      ReadCase{"text_mode", "lower case text goes in text mode, mostly", 0, 0, 0, 0},
                      ReadCase{"x12", "ABC*123>XYZ\r456*DEF>GHI*", 0, 0, 0, 0},
                      ReadCase{"edifact", "ABC.DEF;GHI=JKL<MNO^PQR.STU;VWX:YZ", 0, 0, 0, 0},
                      ReadCase{"edifact_then_ascii", "ABC.DEF;GHI=JKL<MNO^PQR.STU;VWX:YZabc", 0, 0, 0, 0},
                      ReadCase{"base256", std::string("\x80\x81\x82\xff\xfe\xfd\xa0\xb0\xc0\xd0", 10), 0, 0, 0, 0},
                      ReadCase{"mixed", "Part 12345678 LOT:ABC-99 \xe9t\xe9 *X12*X12*X12* upper CASE lower", 0, 0, 0,
                               0},
                      ReadCase{"c40_in_a_given_size", "ABCDEFGHIJKLMNOPQRSTUVWX", 18, 18, 18, 18},
                      // EDIFACT left for the last two digits two codewords
                      // before the symbol's end, which a reader takes as
                      // ASCII: no unlatch there.
                      ReadCase{"edifact_until_two_codewords_before_the_end",
                               "B:A:,03-F==:G:D1B^,0;B-BG^^EA/BI02H > ^2<CE=G<?.=G.DJC1I;<B0^-G0FF3B^: ?F,A-ID1-2332G "
                               "J.:=J:B A/::AFGBAB=IG;ID0>CB2?2:CCC1;,?/B:>;^BA/F2/B;/BED=J^G30",
                               0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The smallest symbol the encodations allow, worked out by hand: the
// latch, then two codewords per three C40 values, or the Base 256 length
// field and one codeword per byte.
TEST(DataMatrixKit, SmallestSymbolForTheEncodation) {
    struct Case {
        const char* name;
        std::string data;
        int rows;
    } cases[] = {
        // Latch, 8 triplets, unlatch: 18 codewords, 18 x 18 (ASCII: 24, 20 x 20).
        {"upper_case_in_c40", "ABCDEFGHIJKLMNOPQRSTUVWX", 18},
        // Latch, 17 triplets, unlatch: 36 codewords, 24 x 24 (Text; ASCII: 51, 32 x 32).
        {"lower_case_in_text", Repeat("abcdefghijklmnopq", 3), 24},
        // Latch, a length field, 200 bytes: 202 codewords, 52 x 52 (ASCII: 400, 80 x 80).
        {"bytes_in_base256", std::string(200, '\xc8'), 52},
        // 100 digit pairs: 100 codewords, 40 x 40.
        {"digit_pairs", Repeat("0123456789", 20), 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Symbol s;
        ASSERT_EQ(Encode(c.data, 0, 0, s), kOk);
        EXPECT_EQ(s.rows, c.rows);
    }
}

// Random bytes of 789 to 900: each fits, in no larger a symbol than plain
// Base 256 needs (latch, two-codeword length field, the bytes); a few read
// back.
TEST(DataMatrixKit, RandomBinaryFits) {
    std::mt19937 random(20260316);
    const auto& sizes = Ecc200Sizes();
    for (int i = 0; i < 600; ++i) {
        SCOPED_TRACE(i);
        std::string data(789 + random() % 112, '\0');
        for (char& c : data) c = static_cast<char>(random() & 0xff);
        Symbol s;
        ASSERT_EQ(Encode(data, 0, 0, s), kOk);
        const int base256 = static_cast<int>(data.size()) + 3;
        // 104 x 104 holds 816 codewords, 120 x 120 1050.
        EXPECT_LE(s.rows, base256 <= 816 ? 104 : 120);
        EXPECT_TRUE(std::any_of(sizes.begin(), sizes.end(), [&s](const SymbolSize& z) { return z.rows == s.rows; }));
        if (i % 150 == 0) {
            const auto png = barcode_test_support::WriteModulesPng(Modules(s), "random" + std::to_string(i), 2, 2);
            EXPECT_EQ(barcode_test_support::ZxingBytes(png, "DataMatrix"), data);
        }
    }
}

// Data only the largest symbol holds fills it, its ten blocks of check
// words interleaved, and reads back.
TEST(DataMatrixKit, TheLargestSymbolHoldsWhatNoSmallerOneDoes) {
    std::mt19937 random(14400);
    std::string bytes(1400, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    const struct {
        const char* name;
        std::string data;
    } cases[] = {
        {"3000 digits in 1500 pairs", Repeat("0123456789", 300)},
        {"3116 digits filling every data word", Repeat("0123456789", 311) + "012345"},
        {"1400 random bytes", bytes},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Symbol s;
        ASSERT_EQ(Encode(c.data, 0, 0, s), kOk);
        EXPECT_EQ(s.rows, 144);
        EXPECT_EQ(s.columns, 144);
        const auto png = barcode_test_support::WriteModulesPng(Modules(s), "largest" + std::to_string(n++), 3, 2);
        EXPECT_EQ(barcode_test_support::ZxingBytes(png, "DataMatrix"), c.data);
    }
}

// Random texts over the alphabets of each encodation and their mixtures,
// of every length up to 60, then of some lengths up to 400: the mode
// changes and the ends of the data inside C40, Text, X12 and EDIFACT (which
// depend on the room left in the symbol) all read back.
TEST(DataMatrixKit, RandomTextsOfEachAlphabetReadBack) {
    const std::string alphabets[] = {
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ",
        "abcdefghijklmnopqrstuvwxyz0123456789 ",
        "ABCXYZ0189*> \r",
        "ABCDEFGHIJ.,;:=<>?^-/ 0123",
        "ABCDEFabcdef0123456789*>\r.,;!\x80\xe9\xff",
    };
    std::mt19937 random(16022);
    int n = 0;
    for (const std::string& alphabet : alphabets) {
        for (int length = 1; length <= 400; length += length < 60 ? 1 : 7) {
            std::string data;
            for (int i = 0; i < length; ++i) data += alphabet[random() % alphabet.size()];
            SCOPED_TRACE(::testing::PrintToString(data));
            Symbol s;
            ASSERT_EQ(Encode(data, 0, 0, s), kOk);
            const auto png = barcode_test_support::WriteModulesPng(Modules(s), "alphabet" + std::to_string(n++), 4, 2);
            EXPECT_EQ(barcode_test_support::ZxingBytes(png, "DataMatrix"), data);
            // A given size the data fills to the last codeword or nearly.
            for (const SymbolSize& size : {SymbolSize{8, 18}, SymbolSize{12, 12}, SymbolSize{8, 32}, SymbolSize{16, 16},
                                           SymbolSize{12, 36}, SymbolSize{20, 20}}) {
                if (Encode(data, size.rows, size.columns, s) != kOk) continue;
                const std::string name = "given" + std::to_string(n++);
                const auto given = barcode_test_support::WriteModulesPng(Modules(s), name, 4, 2);
                EXPECT_EQ(barcode_test_support::ZxingBytes(given, "DataMatrix"), data)
                    << size.rows << "x" << size.columns;
                break;
            }
        }
    }
}

// Every symbol size, square and rectangular, filled and read back.
TEST(DataMatrixKit, EverySizeReadsBack) {
    for (const SymbolSize& size : Ecc200Sizes()) {
        SCOPED_TRACE(std::to_string(size.rows) + "x" + std::to_string(size.columns));
        // The longest text of mixed letters and digits the size takes.
        const auto text = [](size_t n) {
            std::string t;
            for (size_t i = 0; i < n; ++i)
                t += static_cast<char>(i % 3 == 0 ? 'a' + i % 26 : i % 3 == 1 ? '0' + i % 10 : 'A' + i % 26);
            return t;
        };
        Symbol s;
        size_t fits = 0, refused = 4000;
        while (refused - fits > 1) {
            const size_t n = (fits + refused) / 2;
            (Encode(text(n), size.rows, size.columns, s) == kOk ? fits : refused) = n;
        }
        const std::string fitting = text(fits);
        ASSERT_FALSE(fitting.empty());
        ASSERT_EQ(Encode(fitting, size.rows, size.columns, s), kOk);
        EXPECT_EQ(s.rows, size.rows);
        EXPECT_EQ(s.columns, size.columns);
        const auto png = barcode_test_support::WriteModulesPng(
            Modules(s), "size" + std::to_string(size.rows) + "x" + std::to_string(size.columns), 3, 2);
        EXPECT_EQ(barcode_test_support::ZxingBytes(png, "DataMatrix"), fitting);
    }
}

TEST(DataMatrixKit, ResultCodes) {
    Symbol s;
    EXPECT_EQ(Encode("too long for ten by ten", 10, 10, s), kDataTooLong);
    EXPECT_EQ(Encode(Repeat("x", 2400), 0, 0, s), kDataTooLong);
    EXPECT_EQ(Encode("", 0, 0, s), kDataTooLong);
    EXPECT_EQ(Encode("no such size", 11, 11, s), kNoSuchSize);
    EXPECT_EQ(Encode(Repeat("0123456789", 312) + "0", 0, 0, s), kDataTooLong);  // 1561 codewords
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
