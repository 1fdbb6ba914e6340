/*
 * Checks, byte by byte, the one-bit BMP file that RasterBitmap builds from added rows. The tests
 * read header fields at fixed offsets and the dots from byte 62 on. One test finishes a
 * RasterLayer of fixed height, and the last one undoes EncodeBitmap's Base64 and LZ4 steps to get
 * the same file back.
 */
#include "jobhandler/raster_page.h"

#include <gtest/gtest.h>
#include <lz4.h>

#include <span>

#include "jobhandler/base64.h"

namespace {

// Reads low byte first, so FD FF FF FF gives 0xFFFFFFFD, the unsigned form of -3. The top byte is
// widened before the shift because 0xFF shifted by 24 does not fit a signed int.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

TEST(RasterBitmap, HeaderOfATenDotLayerWithThreeRows) {
    RasterBitmap bitmap(10, 0);
    const std::uint8_t row[] = {0xFF, 0xC0};
    for (int i = 0; i < 3; ++i) bitmap.AddRow(row, sizeof row);
    const auto& bmp = bitmap.FileBytes();

    // 14 + 40 + 8 header bytes make 62, and three rows of 4 make 12: ten dots fill 2 bytes, padded
    // to a multiple of four.
    ASSERT_EQ(bmp.size(), 74u);
    struct Field {
        const char* name;
        std::size_t offset;
        int size;
        std::uint32_t value;
    };
    // With a constructor height of 0 the height field follows the rows added, and its minus sign
    // marks them as stored from the top down.
    const Field fields[] = {
        {"file size", 2, 4, 74},       {"reserved", 6, 4, 0},         {"pixel offset", 10, 4, 62},
        {"header size", 14, 4, 40},    {"width", 18, 4, 10},          {"height", 22, 4, static_cast<std::uint32_t>(-3)},
        {"planes", 26, 2, 1},          {"bits per dot", 28, 2, 1},    {"compression", 30, 4, 0},
        {"image size", 34, 4, 0},      {"x dots per metre", 38, 4, 3780}, {"y dots per metre", 42, 4, 3780},
        {"colours used", 46, 4, 0},    {"important colours", 50, 4, 0},
        {"colour 0 (white)", 54, 4, 0x00FFFFFF}, {"colour 1 (black)", 58, 4, 0},
    };
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    for (const Field& f : fields) {
        EXPECT_EQ(f.size == 4 ? U32(bmp, f.offset) : U16(bmp, f.offset), f.value) << f.name;
    }
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(bmp[62 + 4 * r], 0xFF);
        EXPECT_EQ(bmp[63 + 4 * r], 0xC0);
        EXPECT_EQ(bmp[64 + 4 * r], 0);
        EXPECT_EQ(bmp[65 + 4 * r], 0);
    }
}

TEST(RasterBitmap, RowsAreCutOrPaddedToTheStride) {
    // 33 dots need 5 bytes, rounded up to a multiple of four.
    RasterBitmap bitmap(33, 0);  // stride 8
    ASSERT_EQ(bitmap.Stride(), 8u);
    std::vector<std::uint8_t> longRow(20, 0xAB);
    bitmap.AddRow(longRow.data(), longRow.size());
    bitmap.AddRow(nullptr, 0);
    const auto& bmp = bitmap.FileBytes();
    ASSERT_EQ(bmp.size(), 62u + 16u);
    EXPECT_EQ(std::vector<std::uint8_t>(bmp.begin() + 62, bmp.begin() + 70), std::vector<std::uint8_t>(8, 0xAB));
    EXPECT_EQ(std::vector<std::uint8_t>(bmp.begin() + 70, bmp.end()), std::vector<std::uint8_t>(8, 0));
}

TEST(RasterBitmap, AFixedHeightIsFilledWhenTheLayerIsFinished) {
    RasterLayer layer(16, 5, {});
    const std::uint8_t row[] = {1, 2};
    layer.bitmap.AddRow(row, 2);
    layer.Finish();
    // A second call must add nothing: one row given and four filled in stay five.
    layer.Finish();
    EXPECT_EQ(layer.bitmap.Rows(), 5u);
    EXPECT_EQ(U32(layer.bitmap.FileBytes(), 22), 5u);
}

TEST(RasterBitmap, TheLz4BlockDecodesToTheBmpBytes) {
    RasterBitmap bitmap(1200, 0);
    std::vector<std::uint8_t> row(150);
    // The pattern repeats every five rows, so LZ4 finds long matches and the block comes out
    // smaller than the file.
    for (std::uint32_t r = 0; r < 300; ++r) {
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<std::uint8_t>((i * 7 + r) % 5 == 0 ? 0xF0 : 0);
        bitmap.AddRow(row.data(), row.size());
    }
    const auto& bmp = bitmap.FileBytes();
    const EncodedBitmap encoded = EncodeBitmap(bmp);
    ASSERT_TRUE(encoded.compressed);
    const auto block = Base64Decode(encoded.base64);
    ASSERT_TRUE(block.has_value());
    EXPECT_LT(block->size(), bmp.size());
    std::vector<char> decoded(bmp.size());
    // An LZ4 block does not carry its decoded size, so the buffer takes it from the original file.
    // A malformed block gives a negative result.
    const int n = LZ4_decompress_safe(reinterpret_cast<const char*>(block->data()), decoded.data(),
                                      static_cast<int>(block->size()), static_cast<int>(decoded.size()));
    ASSERT_EQ(n, static_cast<int>(bmp.size()));
    EXPECT_TRUE(std::equal(bmp.begin(), bmp.end(), reinterpret_cast<const std::uint8_t*>(decoded.data())));
}

}  // namespace
