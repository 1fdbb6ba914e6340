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

#include "printengine/png_writer.h"

namespace printengine {
namespace {

namespace fs = std::filesystem;

std::string Base64(const std::vector<std::uint8_t>& data) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < data.size(); i += 3) {
        std::uint32_t v = data[i] << 16;
        if (i + 1 < data.size()) v |= data[i + 1] << 8;
        if (i + 2 < data.size()) v |= data[i + 2];
        out += digits[v >> 18];
        out += digits[(v >> 12) & 63];
        out += i + 1 < data.size() ? digits[(v >> 6) & 63] : '=';
        out += i + 2 < data.size() ? digits[v & 63] : '=';
    }
    return out;
}

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A one-bit BMP of the given rows (each row's bytes, stride-padded here).
std::vector<std::uint8_t> Bmp(std::uint32_t width, const std::vector<std::vector<std::uint8_t>>& rows, bool topDown,
                              bool blackIsOne = true) {
    const std::uint32_t stride = (width + 31) / 32 * 4;
    std::vector<std::uint8_t> b(62 + stride * rows.size(), 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, 62);
    Put32(b, 14, 40);
    Put32(b, 18, width);
    Put32(b, 22, topDown ? static_cast<std::uint32_t>(-static_cast<std::int32_t>(rows.size())) : rows.size());
    b[26] = 1;
    b[28] = 1;
    const std::size_t white = blackIsOne ? 54 : 58;
    b[white] = b[white + 1] = b[white + 2] = 0xFF;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::size_t at = 62 + stride * (topDown ? r : rows.size() - 1 - r);
        for (std::size_t i = 0; i < rows[r].size(); ++i)
            b[at + i] = blackIsOne ? rows[r][i] : static_cast<std::uint8_t>(~rows[r][i]);
        if (!blackIsOne)
            for (std::size_t i = rows[r].size(); i < stride; ++i) b[at + i] = 0xFF;
    }
    return b;
}

std::vector<std::uint8_t> Lz4(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out(LZ4_compressBound(static_cast<int>(data.size())));
    const int n = LZ4_compress_default(reinterpret_cast<const char*>(data.data()), reinterpret_cast<char*>(out.data()),
                                       static_cast<int>(data.size()), static_cast<int>(out.size()));
    out.resize(n);
    return out;
}

void WriteFrame(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    const unsigned char marker[16] = {0xb3, 0xec, 0x09, 0x9a, 0x22, 0x92, 0x48, 0xfa,
                                      0x83, 0xd0, 0x06, 0x84, 0x0b, 0xc9, 0x91, 0x02};
    out.write(reinterpret_cast<const char*>(marker), 16);
    const std::uint32_t n = static_cast<std::uint32_t>(text.size());
    const char length[4] = {char(n), char(n >> 8), char(n >> 16), char(n >> 24)};
    out.write(length, 4);
    out << text;
}

class PageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/printengine-page-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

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
            EXPECT_EQ(bitmap->dots[2 * 4 + 2], 0);
        }
    }
}

TEST_F(PageFileTest, ReadsAPageDocumentWithCompressedAndPlainLayers) {
    const auto first = Bmp(16, {{0xF0, 0x0F}, {0x00, 0x00}}, true);
    const auto second = Bmp(8, {{0x01}, {0x01}, {0x01}}, true);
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
    EXPECT_EQ(page->postPrintOperations, (std::vector<std::string>{"Separator", "Cut"}));
    ASSERT_EQ(page->layers.size(), 2u);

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
    const Case cases[] = {
        {"not JSON", "not json"},
        {"a number where text belongs", "{\"PageNumber\": \"two\"}"},
        {"bad base64", "{\"Pages\": {\"Layers\": [{\"Bitmap\": \"@@@@\"}]}}"},
        {"not LZ4", "{\"Pages\": {\"Layers\": [{\"Bitmap\": \"" + Base64({1, 2, 3, 4, 5, 6}) + "\",\"Compression\": \"lz4\"}]}}"},
        {"not a BMP", "{\"Pages\": {\"Layers\": [{\"Bitmap\": \"" + Base64({1, 2, 3}) + "\"}]}}"},
    };
    for (const Case& c : cases) {
        WriteFrame(dir_ / "0", c.text);
        std::string error;
        EXPECT_FALSE(ReadPageFile(dir_ / "0", error).has_value()) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    std::string error;
    std::ofstream(dir_ / "short") << "abc";
    EXPECT_FALSE(ReadPageFile(dir_ / "short", error).has_value());
    EXPECT_FALSE(ReadPageFile(dir_ / "missing", error).has_value());
}

TEST_F(PageFileTest, PngHoldsTheDotsInBlackOnWhite) {
    const std::vector<std::vector<std::uint8_t>> rows = {{0x81, 0x80}, {0x00, 0x00}, {0x55, 0x00}};
    std::string error;
    const auto bitmap = DecodeMonoBmp(Bmp(9, rows, true), error);
    ASSERT_TRUE(bitmap.has_value()) << error;
    const fs::path png = dir_ / "out" / "0.png";
    ASSERT_TRUE(WritePng(*bitmap, png, error)) << error;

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
            std::memcpy(&pixel, data + y * stride + x * 4, 4);
            EXPECT_EQ(pixel & 0xFFFFFF, bitmap->Dot(x, y) ? 0u : 0xFFFFFFu) << x << "," << y;
        }
    }
    cairo_surface_destroy(read);
    EXPECT_FALSE(fs::exists(dir_ / "out" / ".0.png.part"));
}

}  // namespace
}  // namespace printengine
