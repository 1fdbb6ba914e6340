#include "qpx/qpx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/dot_text.h"

namespace {

using testsupport::DotText;

TEST(QpxRows, SetDotsMatchesADotByDotOracle) {
    for (std::size_t first = 0; first < 24; ++first) {
        for (std::size_t count = 0; first + count <= 40; ++count) {
            std::vector<std::uint8_t> row(5, 0);
            qpx::SetDots(row.data(), first, count);
            std::string expected(40, '.');
            for (std::size_t d = first; d < first + count; ++d) expected[d] = '#';
            ASSERT_EQ(DotText(row), expected) << first << "+" << count;
        }
    }
}

// A raw row is ESC "g", its length low byte first, then its bytes; a row
// longer than a two-byte count can say is cut there, so the bytes after it
// are never read as commands.
TEST(QpxRows, RawRowCarriesItsLengthAndIsCutAtTheLongestCount) {
    struct Case {
        std::size_t bytes;
        std::size_t sent;
        char low;
        char high;
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {3, 3, 3, 0}, {300, 300, 0x2C, 0x01}, {0xFFFF, 0xFFFF, '\xFF', '\xFF'}, {0x10005, 0xFFFF, '\xFF', '\xFF'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::vector<std::uint8_t> row(c.bytes);
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<std::uint8_t>(i * 7 + 1);
        std::string out = "before";
        qpx::AppendRawRow(out, row.data(), row.size());
        ASSERT_EQ(out.size(), 6 + 4 + c.sent);
        const std::string head = std::string("before\x1bg") + c.low + c.high;
        EXPECT_EQ(out.substr(0, 10), head);
        EXPECT_EQ(out.substr(10), std::string(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(c.sent)));
    }
}

}  // namespace
