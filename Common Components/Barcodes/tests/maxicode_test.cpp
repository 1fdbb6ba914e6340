// The MaxiCode encoder: SetupMetrics as a table, the layout rules, the
// secondary message codewords worked out by hand, and the grid read back by
// zxing-cpp from a hexagon drawing of our own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../src/maxicode_encoder.h"
#include "barcodes/library_lock.h"
#include "barcodes/matrix_exports.h"
#include "matrix_symbol_reader.h"

namespace {

using barcodes::maxicode::Message;

std::u16string Wide(const std::string& s) {
    std::u16string w;
    for (unsigned char c : s) w.push_back(c);
    return w;
}

std::vector<int> Secondary(const std::string& input) {
    Message m;
    EXPECT_TRUE(barcodes::maxicode::parse_maxicode_data(input, m)) << input;
    std::vector<int> cw;
    EXPECT_TRUE(barcodes::maxicode::encode_maxicode(m, cw, nullptr)) << input;
    if (cw.size() != 144) return {};
    return std::vector<int>(cw.begin() + 20, cw.begin() + 104);
}

// A simple hexagon-like drawing of the grid: odd rows shifted half a pitch,
// the bullseye as six rings; tight on a white field as the reader wants it.
std::filesystem::path DrawGrid(const std::uint8_t* grid, const std::string& name) {
    const int p = 10, q = 9, margin = 0;
    auto dc = platform::gdi::DeviceContext::CreateImage(30 * p, 33 * q + 3);
    dc->SelectBrush(platform::gdi::Brush::CreateSolid(platform::gdi::kBlack));
    for (int r = 0; r < 33; ++r)
        for (int c = 0; c < 30; ++c)
            if (grid[r * 30 + c] == 2)
                dc->PatBlt(margin + c * p + (r % 2) * p / 2 + 1, margin + r * q, p - 2, q + 2,
                           platform::gdi::RasterOp::PatCopy);
    const int cx = 14 * p + p, cy = 16 * q + 6;
    dc->SelectPen(platform::gdi::Pen::Create(platform::gdi::PenStyle::Null, 0, 0));
    for (int k = 0; k < 6; ++k) {
        const int rad = 36 - k * 6;
        dc->SelectBrush(platform::gdi::Brush::CreateSolid(k % 2 ? platform::gdi::kWhite : platform::gdi::kBlack));
        dc->Ellipse(cx - rad, cy - rad, cx + rad, cy + rad);
    }
    return matrix_reader::WritePng(*dc, name);
}

}  // namespace

TEST(SetupMetrics, GeometryPerResolution) {
    // Worked by hand from the rules: pitch (x * 1004 / 30 + 500) / 1000; row
    // pitch and hexagon height from v = y * 1004 / 30 over sqrt(3), grown or
    // shrunk by one when 32 rows miss 0.905 .. 1.015 inch; width 30 pitches
    // rounded up to 16. 203 dpi: v 6793, row pitch 6.38 -> 6, hexagon 8.34 -> 8.
    // 600 dpi: v 20080, row pitch 17.89 -> 17, hexagon 23.69 -> 23, 544 > 543.
    struct Case {
        int x, y;
        int expected[6];  // height, width, pitch, hexagon height, row pitch, odd-row offset
    } cases[] = {
        {300, 300, {300, 304, 10, 12, 9, 5}},
        {203, 203, {200, 224, 7, 8, 6, 3}},
        {600, 600, {567, 608, 20, 23, 17, 10}},
        {100, 100, {100, 96, 3, 4, 3, 1}},
        {300, 200, {200, 304, 10, 8, 6, 5}},
    };
    for (const auto& c : cases) {
        std::int32_t m[12];
        for (auto& v : m) v = -7;
        EXPECT_EQ(SetupMetrics(m, c.x, c.y), c.x);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(m[i], c.expected[i]) << c.x << "x" << c.y << " dpi, field " << i;
        for (int i = 6; i < 12; ++i) EXPECT_EQ(m[i], 0);
    }
}

TEST(MaxiCode, LayoutChoosesModeAndRefusesWhatFitsNone) {
    struct Case {
        std::string input;
        int result;  // 0 or 1
        int mode;
    } cases[] = {
        {"54703 0000 840 000 MESSAGE", 0, 2},
        {"54703 0000 630 123 ", 0, 2},
        {"54703 0000 276 000 MESSAGE", 1, 0},  // mode 2 layout for a country other than 840 or 630
        {"W1A1AA 276 001 MESSAGE", 0, 3},
        {"W1A1AA 840 001 MESSAGE", 1, 0},      // mode 3 layout for the United States
        {"W1A1AA 2X6 001 MESSAGE", 1, 0},      // country with a non-digit
        {"no layout at all", 1, 0},
        {"", 1, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> grid(990, 0x55);
        EXPECT_EQ(MaxiCode(Wide(c.input).c_str(), grid.data()), c.result) << c.input;
        if (c.result == 0) {
            Message m;
            ASSERT_TRUE(barcodes::maxicode::parse_maxicode_data(c.input, m));
            EXPECT_EQ(m.mode, c.mode) << c.input;
        } else {
            EXPECT_EQ(grid[0], 0x55) << "grid untouched: " << c.input;
        }
    }
    Message m;
    ASSERT_TRUE(barcodes::maxicode::parse_maxicode_data("54703 0000 840 000 MESSAGE", m));
    EXPECT_EQ(m.postalValue, 547030000);
    EXPECT_EQ(m.postalLength, 9);
    EXPECT_EQ(m.country, 840);
    EXPECT_EQ(m.serviceClass, 0);
    EXPECT_EQ(m.text, "MESSAGE");
}

TEST(MaxiCode, SecondaryMessageCodewords) {
    const std::string head = "54703 0000 840 000 ";
    struct Case {
        const char* name;
        std::string message;
        std::vector<int> first;  // leading codewords
    } cases[] = {
        {"nine digits: one numeric shift", "123456789", {31, 7, 22, 60, 52, 21, 63, 33}},
        {"lower case run latches B", "ab", {63, 1, 2, 63, 33}},
        {"one lower case letter shifts B", "AbC", {1, 59, 2, 3, 63, 33}},
        {"exclamation mark is 53 in B", "!", {59, 53, 63, 33}},
        {"three upper case from B: triple shift", "abcDEFgh", {63, 1, 2, 3, 57, 4, 5, 6, 7, 8}},
        {"four upper case from B latch A", "abcDEFGH", {63, 1, 2, 3, 63, 4, 5, 6, 7, 8}},
        {"set C run of four locks in", "\xc0\xc1\xc2\xc3", {60, 60, 0, 1, 2, 3}},
        {"set E single shift", "A\x01" "B", {1, 62, 1, 2}},
    };
    for (const auto& c : cases) {
        const std::vector<int> cw = Secondary(head + c.message);
        ASSERT_EQ(cw.size(), 84u) << c.name;
        EXPECT_EQ(std::vector<int>(cw.begin(), cw.begin() + static_cast<long>(c.first.size())), c.first) << c.name;
    }
    // Padding: 63 once, then 33 up to codeword 84.
    const std::vector<int> cw = Secondary(head + "A");
    EXPECT_EQ(cw[1], 63);
    for (int i = 2; i < 84; ++i) EXPECT_EQ(cw[i], 33) << i;
}

TEST(MaxiCode, MessagesThatDoNotFitAreRefusedNeverCut) {
    const std::string head = "54703 0000 840 000 ";
    std::vector<std::uint8_t> grid(990);
    EXPECT_EQ(MaxiCode(Wide(head + std::string(84, 'A')).c_str(), grid.data()), 0);
    EXPECT_EQ(MaxiCode(Wide(head + std::string(85, 'A')).c_str(), grid.data()), 1);
    // Shifts take room: 42 lower case letters between upper case ones need 84 shifts more.
    std::string shifted;
    for (int i = 0; i < 42; ++i) shifted += "Ab";
    EXPECT_EQ(MaxiCode(Wide(head + shifted).c_str(), grid.data()), 1);
    // Digits in numeric shifts fit far more than 84 characters.
    EXPECT_EQ(MaxiCode(Wide(head + std::string(126, '7')).c_str(), grid.data()), 0);
    // A unit above 255 is refused, not cut to its low byte.
    EXPECT_EQ(MaxiCode((Wide(head) + u"\u0141").c_str(), grid.data()), 1);
    EXPECT_EQ(MaxiCode(Wide(head + std::string(1100, '1')).c_str(), grid.data()), 1);
}

TEST(MaxiCode, GridHasTheFixedModulesAndEveryCodewordBit) {
    std::vector<std::uint8_t> grid(990);
    ASSERT_EQ(MaxiCode(u"54703 0000 840 000 GRID", grid.data()), 0);
    const int dark[][2] = {{0, 28}, {0, 29}, {9, 10}, {9, 11}, {10, 11}, {15, 7}, {16, 8},
                           {16, 20}, {17, 20}, {22, 10}, {23, 10}, {22, 17}, {23, 17}};
    const int light[][2] = {{9, 17}, {10, 17}, {10, 18}, {16, 7}, {16, 21}, {22, 11}, {23, 16}};
    for (const auto& d : dark) EXPECT_EQ(grid[d[0] * 30 + d[1]], 2) << d[0] << "," << d[1];
    for (const auto& l : light) EXPECT_EQ(grid[l[0] * 30 + l[1]], 0) << l[0] << "," << l[1];
    int modules = 0, none = 0;
    for (int r = 0; r < 33; ++r) {
        EXPECT_EQ(grid[r * 30 + 29] == 3, r % 2 == 1) << "odd rows have no column 29, row " << r;
        for (int c = 0; c < 30; ++c) (grid[r * 30 + c] == 3 ? none : modules)++;
    }
    EXPECT_EQ(modules, 864 + 20);  // 144 codewords of 6 bits and the orientation modules
}

TEST(MaxiCode, ZxingReadsTheFields) {
    struct Case {
        const char* name;
        std::string input;
        std::string expected;  // as zxing separates the fields
    } cases[] = {
        {"mode2", "54703 0000 840 001 HELLO WORLD", "547030000\x1d" "840\x1d" "001\x1dHELLO WORLD"},
        {"mode2_lower_and_digits", "12345 6789 630 999 Parcel 123456789 of 2", "123456789\x1d" "630\x1d" "999\x1dParcel 123456789 of 2"},
        {"mode3", "W1A1AA 826 001 London parcel", "W1A1AA\x1d" "826\x1d" "001\x1dLondon parcel"},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> grid(990);
        ASSERT_EQ(MaxiCode(Wide(c.input).c_str(), grid.data()), 0) << c.name;
        const auto png = DrawGrid(grid.data(), c.name);
        EXPECT_EQ(matrix_reader::ZxingBytes(png, "MaxiCode", "-ispure"), c.expected) << c.name;
    }
}
