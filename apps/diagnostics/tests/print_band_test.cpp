// The print test's band: its raster lines against the checkerboard written
// out here (square (i, j) black when i + j is even, with i along the head
// and j along the feed, and only whole squares drawn), dot 0 being the
// bitmap's bottom row and the most significant bit of byte 0.
#include <gtest/gtest.h>

#include "diagnostics/print_band.h"

namespace {

// Whether the checkerboard has a black pixel at column x (feed), row y.
bool Black(int x, int y, int size, int height) {
    const int i = y / size;
    const int j = x / size;
    if ((i + 1) * size > height) return false;                       // no partial rows of squares
    if ((j + 1) * size > CPrintBand::kBandLength) return false;      // nor partial squares along the feed
    return (i + j) % 2 == 0;
}

bool DotSet(const BYTE* line, int dot) { return (line[dot / 8] >> (7 - dot % 8)) & 1; }

TEST(PrintBand, RasterLinesFollowTheCheckerboardBitForBit) {
    constexpr int kHeight = 16;
    for (const int size : {1, 3, 8}) {
        SCOPED_TRACE(size);
        CPrintBand band;
        ASSERT_TRUE(band.Create(kHeight));
        EXPECT_EQ(band.LineBytes(), 2);
        EXPECT_EQ(band.m_rect, CRect(0, 0, 3615, 15));
        band.m_blockSize = size;
        band.Draw();
        for (const int row : {0, 1, 2, 3, 7, 8, 15, 16, 17, 100, 3600, 3601}) {
            SCOPED_TRACE(row);
            // Odd rows come from the even row before them.
            const BYTE* line = band.GetRasterLine(row % 2 == 0 ? row : row - 1);
            if (row % 2 == 1) line = band.GetRasterLine(row);
            for (int dot = 0; dot < kHeight; ++dot) {
                ASSERT_EQ(DotSet(line, dot), Black(row, kHeight - 1 - dot, size, kHeight)) << "dot " << dot;
            }
        }
    }
}

TEST(PrintBand, PixelSizeOneStartsWithTheBottomRowOfColumnZero) {
    CPrintBand band;
    ASSERT_TRUE(band.Create(16));
    band.m_blockSize = 1;
    band.Draw();
    const BYTE* line = band.GetRasterLine(0);
    // Row H - 1 = 15 is odd: it starts white, so the first dot is clear and
    // every other one after it is set.
    EXPECT_EQ(line[0], 0x55);
    EXPECT_EQ(line[1], 0x55);
    EXPECT_EQ(band.GetRasterLine(1)[0], 0xAA);
}

TEST(PrintBand, AWidthNotAMultipleOfEightPadsWithClearBits) {
    CPrintBand band;
    ASSERT_TRUE(band.Create(12));
    ASSERT_EQ(band.LineBytes(), 2);
    band.m_blockSize = 2;
    band.Draw();
    for (const int row : {0, 2, 4}) {
        SCOPED_TRACE(row);
        const BYTE* line = band.GetRasterLine(row);
        EXPECT_EQ(line[1] & 0x0F, 0) << "bits past the last dot";
        for (int dot = 0; dot < 12; ++dot) EXPECT_EQ(DotSet(line, dot), Black(row, 11 - dot, 2, 12)) << dot;
    }
}

TEST(PrintBand, ABlockLargerThanTheHeadLeavesTheBandWhite) {
    CPrintBand band;
    ASSERT_TRUE(band.Create(1200));
    band.m_blockSize = 1248;
    band.Draw();
    const BYTE* line = band.GetRasterLine(0);
    EXPECT_EQ(std::count(line, line + band.LineBytes(), BYTE(0)), 150);
}

TEST(PrintBand, NoBitmapWithoutDots) {
    CPrintBand band;
    EXPECT_FALSE(band.Create(0));
    EXPECT_FALSE(band.Create(-8));
    EXPECT_EQ(band.GetDC(), nullptr);
    EXPECT_EQ(band.GetRasterLine(0), nullptr);
}

TEST(FitRectKeepAspect, KeepsTheSourceShapeCentredInTheRectangle) {
    const struct {
        const char* name;
        int x1, y1, x2, y2;
        CRect given;
        CRect expected;
    } cases[] = {
        {"wide source: full width, centred vertically", 0, 0, 1200, 928, CRect(0, 0, 400, 400),
         CRect(0, 200 - 154, 400, 200 + 154)},
        {"a 3-inch preview on a 1200-dot head", 0, 0, 928, 1200, CRect(0, 0, 400, 400),
         CRect(200 - 154, 0, 200 + 154, 400)},
        {"tall source: full height, centred across", 0, 0, 100, 400, CRect(0, 0, 400, 200),
         CRect(200 - 25, 0, 200 + 25, 200)},
        {"same aspect: unchanged", 0, 0, 20, 10, CRect(10, 10, 50, 30), CRect(10, 10, 50, 30)},
        {"offset rectangle", 0, 0, 300, 100, CRect(100, 50, 400, 350), CRect(100, 200 - 50, 400, 200 + 50)},
        {"odd height halves down", 0, 0, 2, 1, CRect(0, 0, 10, 11), CRect(0, 5 - 2, 10, 5 + 2)},
        {"empty source leaves it", 5, 5, 5, 9, CRect(0, 0, 10, 10), CRect(0, 0, 10, 10)},
        {"empty rectangle leaves it", 0, 0, 10, 10, CRect(3, 3, 3, 9), CRect(3, 3, 3, 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRect rect = c.given;
        FitRectKeepAspect(c.x1, c.y1, c.x2, c.y2, rect);
        EXPECT_EQ(rect, c.expected);
    }
}

}  // namespace
