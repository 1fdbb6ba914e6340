#include "jobhandler/qpx_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "testsupport/dot_text.h"

namespace {

using testsupport::DotText;

TEST(QpxRows, EachRunByteGivesItsLengthAndColour) {
    struct Case {
        std::uint8_t run;
        std::size_t length;
        bool set;
    };
    const Case cases[] = {{0x85, 6, true}, {0x00, 1, false}, {0x7F, 128, false}, {0xFF, 128, true}, {0x80, 1, true}};
    for (const Case& c : cases) {
        // The run followed by one set dot shows where the run ends.
        const std::uint8_t runs[] = {c.run, 0x80};
        std::vector<std::uint8_t> row(20, 0);
        DecodeRuns(runs, 2, row.data(), row.size());
        std::string expected(c.length, c.set ? '#' : '.');
        expected += '#';
        expected.resize(160, '.');
        EXPECT_EQ(DotText(row), expected) << int(c.run);
    }
}

TEST(QpxRows, RunsPastTheRowAreDropped) {
    const std::uint8_t runs[] = {0xFF, 0xFF};
    std::vector<std::uint8_t> row(3, 0);  // 24 dots of 256
    DecodeRuns(runs, 2, row.data(), row.size());
    EXPECT_EQ(DotText(row), std::string(24, '#'));
}

// Random runs of every length against a dot-by-dot decoding, for row sizes
// that end inside, at and past the runs' dots and at odd byte counts (the
// decoder works a 64-bit word at a time): the dots match and no byte past
// the row is touched.
TEST(QpxRows, RunsMatchADotByDotOracleForAnyRowSize) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<std::uint8_t> runs(random() % 40);
        for (auto& r : runs) r = static_cast<std::uint8_t>(trial % 3 == 0 ? random() : (random() & 0x87));
        std::string dots;
        for (std::uint8_t r : runs) dots.append((r & 0x7F) + 1u, (r & 0x80) ? '#' : '.');
        for (std::size_t rowBytes : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{9},
                                     dots.size() / 8, dots.size() / 8 + 1, std::size_t{150}, std::size_t{700}}) {
            std::vector<std::uint8_t> row(rowBytes + 1, 0);
            row.back() = 0xA5;  // guard
            DecodeRuns(runs.data(), runs.size(), row.data(), rowBytes);
            ASSERT_EQ(row.back(), 0xA5) << "trial " << trial << " bytes " << rowBytes;
            row.pop_back();
            std::string expected = dots;
            expected.resize(rowBytes * 8, '.');
            ASSERT_EQ(DotText(row), expected) << "trial " << trial << " bytes " << rowBytes;
        }
    }
}

// The decoder gathers a word of 64 dots: runs that end on a word's edge,
// fill whole words, or start in one word and end two further on, each at
// row sizes that end inside, on and past those edges.
TEST(QpxRows, RunsAcrossWordEdgesMatchADotByDotOracle) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> runs;
    };
    const Case cases[] = {
        {"one run of a whole word", {0xBF, 0x80}},
        {"set runs that end on the word's edge", {0x9F, 0x9F, 0x80}},
        {"clear runs that end on the word's edge", {0x1F, 0x1F, 0x80}},
        {"the longest runs back to back", {0xFF, 0x7F, 0xFF, 0x80}},
        {"a longest run from inside a word", {0x82, 0xFF, 0x00, 0x80}},
        {"a longest run from the last dot of a word", {0x3E, 0xFF, 0x80}},
        {"single dots across the edge", std::vector<std::uint8_t>(70, 0x80)},
        {"alternating single dots", {0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80}},
    };
    for (const Case& c : cases) {
        std::string dots;
        for (std::uint8_t r : c.runs) dots.append((r & 0x7F) + 1u, (r & 0x80) ? '#' : '.');
        for (std::size_t rowBytes : {1, 7, 8, 9, 15, 16, 17, 24, 33, 40}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(rowBytes) + " bytes");
            std::vector<std::uint8_t> row(rowBytes + 1, 0);
            row.back() = 0xA5;  // guard
            DecodeRuns(c.runs.data(), c.runs.size(), row.data(), rowBytes);
            EXPECT_EQ(row.back(), 0xA5);
            row.pop_back();
            std::string expected = dots;
            expected.resize(rowBytes * 8, '.');
            EXPECT_EQ(DotText(row), expected);
        }
    }
}

TEST(QpxRows, EncodedRowTakesOffsetWidthAndStride) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> runs;
        std::uint32_t x;
        std::uint32_t width;
        std::uint32_t stride;
        std::string expected;
    };
    const Case cases[] = {
        {"plain", {0x83, 0x01}, 0, 32, 4, "####..." + std::string(25, '.')},
        {"offset of two bytes", {0x82}, 2, 32, 4, std::string(16, '.') + "###" + std::string(13, '.')},
        // W = 8 keeps (8 / 8) + 1 = 2 bytes of the decoded row: dots past 16 go.
        {"width keeps W/8+1 bytes", {0xFF}, 0, 8, 4, std::string(16, '#') + std::string(16, '.')},
        {"stride cuts the row", {0xFF}, 1, 1200, 2, std::string(8, '.') + std::string(8, '#')},
        {"offset past the stride", {0xFF}, 9, 1200, 8, std::string(64, '.')},
        {"no run bytes gives a blank row", {}, 0, 1200, 4, std::string(32, '.')},
        // One run byte decodes at most 16 bytes: the rest is zero padding.
        {"short decode buffer", {0xFF}, 0, 1200, 24, std::string(128, '#') + std::string(64, '.')},
    };
    for (const Case& c : cases) {
        // One guard byte past the stride shows that nothing is written there.
        std::vector<std::uint8_t> row(c.stride + 1, 0);
        row.back() = 0x5A;
        DecodeEncodedRow(c.runs.data(), c.runs.size(), c.x, c.width, c.stride, row.data());
        EXPECT_EQ(row.back(), 0x5A) << c.name;
        row.pop_back();
        ASSERT_EQ(row.size(), c.stride) << c.name;
        EXPECT_EQ(DotText(row), c.expected) << c.name;
    }
}

}  // namespace
