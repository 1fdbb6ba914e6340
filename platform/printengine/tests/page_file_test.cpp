/*
 * Checks the path of a page from its file to a picture: a framed JSON document is read into
 * layers, the layers are laid over each other, and the resulting dots are written as a PNG. Input
 * comes from the fixture helpers, which build BMPs, LZ4 blocks and frames byte by byte, so the
 * reader is not tested against its own writer. Expected dots are worked out from the row bytes,
 * most significant bit leftmost. Tests share no state, as each gets its own temporary folder.
 */
#include "printengine/page_file.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <lz4.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "page_fixture.h"
#include "printengine/png_writer.h"
#include "testsupport/temp_folder.h"

namespace printengine {
namespace page_file_test {

namespace fs = std::filesystem;

using namespace pagefixture;

class PageFileTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test writes to an empty
    // path.
    void SetUp() override { ASSERT_FALSE(dir_.empty()); }
    testsupport::TempFolder folder_{"printengine-page"};
    // Initialised from folder_, so it must stay declared after it.
    const fs::path dir_ = folder_.path();
};

// Bmp encodes the same picture in all four variants, flipping the row order or inverting the bits
// along with the palette, so one set of expectations fits them all. Byte 0x40 in the second column
// of row 1 is x = 8 + 1 = 9.
TEST_F(PageFileTest, BmpRowOrderAndPaletteAreHonoured) {
    const std::vector<std::vector<std::uint8_t>> rows = {{0x80, 0x00}, {0x00, 0x40}, {0xFF, 0xC0}};
    for (bool topDown : {true, false}) {
        for (bool blackIsOne : {true, false}) {
            std::string error;
            const auto bitmap = DecodeMonoBmp(Bmp(10, rows, topDown, blackIsOne), error);
            ASSERT_TRUE(bitmap.has_value()) << error;
            EXPECT_EQ(bitmap->width, 10u);
            EXPECT_EQ(bitmap->height, 3u);
            EXPECT_TRUE(bitmap->Dot(0, 0));
            EXPECT_FALSE(bitmap->Dot(1, 0));
            EXPECT_TRUE(bitmap->Dot(9, 1));
            EXPECT_FALSE(bitmap->Dot(8, 1));
            for (std::uint32_t x = 0; x < 10; ++x) EXPECT_TRUE(bitmap->Dot(x, 2)) << x;
            // Padding bits never come out as dots, whatever the palette.
            EXPECT_EQ(bitmap->dots[2 * 4 + 1], 0xC0);
            // Rows lie 4 bytes apart, since 10 dots round up to 32 bits; byte 2 of a row starts at
            // x = 16 and is all padding.
            EXPECT_EQ(bitmap->dots[2 * 4 + 2], 0);
        }
    }
}

TEST_F(PageFileTest, ReadsAPageDocumentWithCompressedAndPlainLayers) {
    const auto first = Bmp(16, {{0xF0, 0x0F}, {0x00, 0x00}}, true);
    const auto second = Bmp(8, {{0x01}, {0x01}, {0x01}}, true);
    // The second layer has no Compression entry and must be taken as a plain BMP.
    const std::string text = std::string("{\"EndOfJob\": true,\"LabelCatalog\": \"\",\"PageNumber\": 2,\"PageWidth\": 16,") +
                             "\"Pages\": {\"Layers\": [{\"Bitmap\": \"" + Base64(Lz4(first)) +
                             "\",\"Compression\": \"lz4\"},{\"Bitmap\": \"" + Base64(second) +
                             "\"}],\"PostPrintOperations\": [{\"Separator\": \"DrawCutMarks\"},{\"Cut\": \"Shear\"}],"
                             "\"PrePrintOperations\": []},\"PrintFileName\": \"{X}\"}";
    WriteFrame(dir_ / "2", text);
    std::string error;
    const auto page = ReadPageFile(dir_ / "2", error);
    ASSERT_TRUE(page.has_value()) << error;
    EXPECT_EQ(page->pageNumber, 2u);
    EXPECT_EQ(page->pageWidth, 16u);
    EXPECT_TRUE(page->endOfJob);
    EXPECT_EQ(page->printFileName, "{X}");
    // Only the key of each operation is kept, in document order; the values DrawCutMarks and Shear
    // are not.
    EXPECT_EQ(page->postPrintOperations, (std::vector<std::string>{"Separator", "Cut"}));
    ASSERT_EQ(page->layers.size(), 2u);

    // The layers differ in size: the first sets dots 0-3 and 12-15 of row 0, the second sets dot 7
    // in three rows. Height 3 therefore comes from the taller layer, and dot 0 stays black
    // although the second layer is white there.
    const MonoBitmap composed = ComposePage(*page);
    EXPECT_EQ(composed.width, 16u);
    EXPECT_EQ(composed.height, 3u);
    EXPECT_TRUE(composed.Dot(0, 0));
    EXPECT_TRUE(composed.Dot(7, 0));  // from both layers
    EXPECT_TRUE(composed.Dot(15, 0));
    EXPECT_FALSE(composed.Dot(8, 0));
    EXPECT_TRUE(composed.Dot(7, 2));
    EXPECT_FALSE(composed.Dot(6, 2));
}

TEST_F(PageFileTest, DamagedFilesAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::string text;
    };
    const auto bmp = Bmp(8, {{0x01}}, true);
    auto lying = Lz4(bmp);
    // Only a refusal with some reason is checked, not which step refused.
    const Case cases[] = {
        {"not JSON", "not json"},
        {"a number where text belongs", "{\"PageNumber\": \"two\"}"},
        {"bad base64", "{\"Pages\": {\"Layers\": [{\"Bitmap\": \"@@@@\"}]}}"},
        {"not LZ4", "{\"Pages\": {\"Layers\": [{\"Bitmap\": \"" + Base64({1, 2, 3, 4, 5, 6}) + "\",\"Compression\": \"lz4\"}]}}"},
        {"not a BMP", "{\"Pages\": {\"Layers\": [{\"Bitmap\": \"" + Base64({1, 2, 3}) + "\"}]}}"},
    };
    for (const Case& c : cases) {
        WriteFrame(dir_ / "0", c.text);
        // Fresh for each case, so a reason left by the previous one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(ReadPageFile(dir_ / "0", error).has_value()) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    std::string error;
    // The unnamed stream closes at the end of the statement, so the three unframed bytes are on
    // disk before the read.
    std::ofstream(dir_ / "short") << "abc";
    EXPECT_FALSE(ReadPageFile(dir_ / "short", error).has_value());
    EXPECT_FALSE(ReadPageFile(dir_ / "missing", error).has_value());
}

TEST_F(PageFileTest, PngHoldsTheDotsInBlackOnWhite) {
    // Nine dots spill into a second byte: row 0 has dots 0, 7 and 8.
    const std::vector<std::vector<std::uint8_t>> rows = {{0x81, 0x80}, {0x00, 0x00}, {0x55, 0x00}};
    std::string error;
    const auto bitmap = DecodeMonoBmp(Bmp(9, rows, true), error);
    ASSERT_TRUE(bitmap.has_value()) << error;
    // Nothing here creates "out", so WritePng has to.
    const fs::path png = dir_ / "out" / "0.png";
    ASSERT_TRUE(WritePng(*bitmap, png, 300, error)) << error;

    cairo_surface_t* read = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(read), 9);
    ASSERT_EQ(cairo_image_surface_get_height(read), 3);
    const unsigned char* data = cairo_image_surface_get_data(read);
    const int stride = cairo_image_surface_get_stride(read);
    ASSERT_EQ(cairo_image_surface_get_format(read), CAIRO_FORMAT_RGB24);
    for (std::uint32_t y = 0; y < 3; ++y) {
        for (std::uint32_t x = 0; x < 9; ++x) {
            std::uint32_t pixel;
            // Rows are found by cairo's stride, which may exceed 9 * 4 bytes. An RGB24 pixel is a
            // native-endian 32-bit word whose top byte is unused, hence the mask below.
            std::memcpy(&pixel, data + y * stride + x * 4, 4);
            EXPECT_EQ(pixel & 0xFFFFFF, bitmap->Dot(x, y) ? 0u : 0xFFFFFFu) << x << "," << y;
        }
    }
    cairo_surface_destroy(read);
    EXPECT_FALSE(fs::exists(dir_ / "out" / ".0.png.part"));
}

}  // namespace page_file_test
}  // namespace printengine
