// Pictures read from PNG, BMP and JPEG files written here byte by byte (BMP)
// or by the format's own writer (cairo's PNG writer, libjpeg's compressor),
// 16-bit bitmaps with their r5g6b5 memory, and damaged files refused with
// the file named.
#include <cairo.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/picture.h"
#include "testsupport/mutations.h"
#include "testsupport/temp_folder.h"

namespace platform::gdi {
namespace picture_test {

constexpr ColourRef kRed = Rgb(255, 0, 0);
constexpr ColourRef kGreen = Rgb(0, 255, 0);
constexpr ColourRef kBlue = Rgb(0, 0, 255);

// The test picture: four quadrants of 16 x 16, red, green, blue, black.
ColourRef Quadrant(int x, int y) {
    const ColourRef colours[] = {kRed, kGreen, kBlue, kBlack};
    return colours[(y / 16) * 2 + x / 16];
}

void Put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

// A BMP file of the test picture at the given depth: 8 (palette of the four
// colours), 16 (r5g6b5 masks) or 24 bits; top rows first when `topDown`.
std::vector<std::uint8_t> Bmp(int bits, bool topDown) {
    const int w = 32, h = 32;
    const std::uint32_t stride = (std::uint32_t(w * bits) + 31) / 32 * 4;
    const std::uint32_t extra = bits == 8 ? 4 * 4 : bits == 16 ? 12 : 0;
    std::vector<std::uint8_t> b = {'B', 'M'};
    Put32(b, 54 + extra + stride * h);
    Put32(b, 0);
    Put32(b, 54 + extra);
    Put32(b, 40);
    Put32(b, w);
    Put32(b, std::uint32_t(topDown ? -h : h));
    Put16(b, 1);
    Put16(b, unsigned(bits));
    Put32(b, bits == 16 ? 3 : 0);
    Put32(b, stride * h);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, bits == 8 ? 4 : 0);
    Put32(b, 0);
    const ColourRef palette[] = {kRed, kGreen, kBlue, kBlack};
    if (bits == 8)
        for (ColourRef c : palette) Put32(b, (std::uint32_t(RedOf(c)) << 16) | (GreenOf(c) << 8) | BlueOf(c));
    if (bits == 16) {
        Put32(b, 0xf800);
        Put32(b, 0x07e0);
        Put32(b, 0x001f);
    }
    for (int row = 0; row < h; ++row) {
        const int y = topDown ? row : h - 1 - row;
        const std::size_t start = b.size();
        for (int x = 0; x < w; ++x) {
            const ColourRef c = Quadrant(x, y);
            if (bits == 8) b.push_back(std::uint8_t((y / 16) * 2 + x / 16));
            if (bits == 16) Put16(b, ((RedOf(c) >> 3) << 11) | ((GreenOf(c) >> 2) << 5) | (BlueOf(c) >> 3));
            if (bits == 24) {
                b.push_back(BlueOf(c));
                b.push_back(GreenOf(c));
                b.push_back(RedOf(c));
            }
        }
        while (b.size() - start < stride) b.push_back(0);
    }
    return b;
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void WritePng(const std::filesystem::path& path) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
    cairo_t* cr = cairo_create(s);
    for (int y = 0; y < 32; y += 16)
        for (int x = 0; x < 32; x += 16) {
            const ColourRef c = Quadrant(x, y);
            cairo_set_source_rgb(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
            cairo_rectangle(cr, x, y, 16, 16);
            cairo_fill(cr);
        }
    cairo_destroy(cr);
    ASSERT_EQ(cairo_surface_write_to_png(s, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
}

void WriteJpeg(const std::filesystem::path& path) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    jpeg_stdio_dest(&info, f);
    info.image_width = 32;
    info.image_height = 32;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(32 * 3);
    while (info.next_scanline < 32) {
        for (int x = 0; x < 32; ++x) {
            const ColourRef c = Quadrant(x, int(info.next_scanline));
            row[std::size_t(3 * x)] = RedOf(c);
            row[std::size_t(3 * x + 1)] = GreenOf(c);
            row[std::size_t(3 * x + 2)] = BlueOf(c);
        }
        std::uint8_t* rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::fclose(f);
    jpeg_destroy_compress(&info);
}

bool Near(ColourRef a, ColourRef b, int tolerance) {
    return std::abs(RedOf(a) - RedOf(b)) <= tolerance && std::abs(GreenOf(a) - GreenOf(b)) <= tolerance &&
           std::abs(BlueOf(a) - BlueOf(b)) <= tolerance;
}

TEST(GdiPictures, EveryFormatReadsThePictureItHolds) {
    testsupport::TempFolder folder("pictures");
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> write;
        int tolerance;  // JPEG is lossy
    };
    const Case cases[] = {
        {"png", [](const auto& p) { WritePng(p); }, 0},
        {"jpeg", [](const auto& p) { WriteJpeg(p); }, 24},
        {"bmp 24 bottom-up", [](const auto& p) { WriteFile(p, Bmp(24, false)); }, 0},
        {"bmp 24 top-down", [](const auto& p) { WriteFile(p, Bmp(24, true)); }, 0},
        {"bmp 8 palette", [](const auto& p) { WriteFile(p, Bmp(8, false)); }, 0},
        {"bmp 16 masks", [](const auto& p) { WriteFile(p, Bmp(16, false)); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name says nothing: the contents decide.
        const auto path = folder / (std::string(c.name) + ".pic");
        c.write(path);
        std::string error;
        const auto bitmap = LoadPicture(path, &error);
        ASSERT_TRUE(bitmap) << error;
        ASSERT_EQ(bitmap->Width(), 32);
        ASSERT_EQ(bitmap->Height(), 32);
        // Pixels well inside each quadrant (JPEG blurs the edges).
        for (int y = 2; y < 32; y += 4)
            for (int x = 2; x < 32; x += 4) {
                if (x % 16 == 14 || y % 16 == 14) continue;
                ASSERT_TRUE(Near(bitmap->PixelAt(x, y), Quadrant(x, y), c.tolerance)) << x << "," << y;
            }
    }
}

// A PNG's transparency lies over white: clear pixels read white, half
// transparent red reads pink, opaque blue reads blue.
TEST(GdiPictures, PngTransparencyLiesOverWhite) {
    testsupport::TempFolder folder("pictures");
    const auto path = folder / "alpha.png";
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 1);
    cairo_t* cr = cairo_create(s);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    const double alphas[] = {0.0, 128 / 255.0, 1.0};
    for (int x = 0; x < 3; ++x) {
        cairo_set_source_rgba(cr, x == 2 ? 0 : 1, 0, x == 2 ? 1 : 0, alphas[x]);
        cairo_rectangle(cr, x, 0, 1, 1);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    ASSERT_EQ(cairo_surface_write_to_png(s, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);

    const auto bitmap = LoadPicture(path);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->PixelAt(0, 0), kWhite);
    EXPECT_TRUE(Near(bitmap->PixelAt(1, 0), Rgb(255, 127, 127), 1)) << std::hex << bitmap->PixelAt(1, 0);
    EXPECT_EQ(bitmap->PixelAt(2, 0), kBlue);
}

TEST(GdiPictures, DamagedFilesAreRefusedWithTheFileNamed) {
    testsupport::TempFolder folder("pictures");
    std::vector<std::uint8_t> cut = Bmp(24, false);
    cut.resize(cut.size() / 2);
    std::vector<std::uint8_t> rle = Bmp(8, false);
    rle[30] = 1;  // run-length compressed
    std::vector<std::uint8_t> jpeg = {0xff, 0xd8, 0xff, 0xe0, 0, 0x10, 'J', 'F', 'I', 'F', 0};
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"cut.bmp", cut}, {"rle.bmp", rle}, {"bad.jpg", jpeg}, {"text.png", {'h', 'e', 'l', 'l', 'o'}},
        {"png-head.png", {0x89, 'P', 'N', 'G', 0x0d, 0x0a}}, {"empty.bmp", {}}};
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        WriteFile(folder / name, bytes);
        std::string error;
        EXPECT_EQ(LoadPicture(folder / name, &error), nullptr);
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(LoadPicture(folder / "missing.png", &error), nullptr);
    EXPECT_NE(error.find("missing.png"), std::string::npos);
}

// Only a regular file of a picture's size is read: a folder (whose read
// threw), a pipe nobody writes to (which held the read) or /dev/zero (which
// filled the memory) in a picture's place, or a file too large for one, is
// refused before it is read, with the file named.
TEST(GdiPictures, WhatIsNoRegularFileOfAPicturesSizeIsRefusedUnread) {
    testsupport::TempFolder folder("pictures");
    std::filesystem::create_directory(folder / "folder.png");
    ASSERT_EQ(::mkfifo((folder / "fifo.png").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zero.png");
    std::ofstream(folder / "huge.png") << "\x89PNG";
    std::filesystem::resize_file(folder / "huge.png", kMostPictureFileBytes + 1);  // sparse
    for (const char* name : {"folder.png", "fifo.png", "zero.png", "huge.png"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_EQ(LoadPicture(folder / name, &error), nullptr);
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A header that promises more pixels than a label can show is refused
// before anything is allocated or decoded; a BMP height of -2^31 is no
// arithmetic fault.
TEST(GdiPictures, PicturesTooLargeOrWithImpossibleSizesAreRefusedFromTheirHeader) {
    testsupport::TempFolder folder("pictures");
    WriteJpeg(folder / "small.jpg");
    std::vector<std::uint8_t> jpeg = ReadBytes(folder / "small.jpg");
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) {  // start of frame: height, then width
            jpeg[i + 5] = jpeg[i + 7] = 0x7f;
            jpeg[i + 6] = jpeg[i + 8] = 0xff;
            break;
        }
    WritePng(folder / "small.png");
    std::vector<std::uint8_t> png = ReadBytes(folder / "small.png");
    png[16] = png[20] = 0;
    png[17] = png[21] = 1;  // 65536 x 65536
    std::vector<std::uint8_t> tall = Bmp(24, false);
    tall[22] = tall[23] = tall[24] = 0, tall[25] = 0x80;  // height -2^31
    std::vector<std::uint8_t> wide = Bmp(24, false);
    wide[18] = wide[19] = 0, wide[20] = 0, wide[21] = 0x40;  // width 2^30
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"32767x32767.jpg", jpeg}, {"65536x65536.png", png}, {"tall.bmp", tall}, {"wide.bmp", wide}};
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        WriteFile(folder / name, bytes);
        std::string error;
        EXPECT_EQ(LoadPicture(folder / name, &error), nullptr);
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_NE(error.find("more than the 24000000"), std::string::npos) << error;
    }
}

// Mutants of a good picture of every format are refused with the file
// named, or read into a bitmap of a size the header allows.
TEST(GdiPictures, DamagedPicturesAreRefusedWithTheFileNamedOrReadWithinTheLimit) {
    testsupport::TempFolder folder("pictures");
    WritePng(folder / "good.png");
    WriteJpeg(folder / "good.jpg");
    const std::pair<const char*, std::vector<std::uint8_t>> goods[] = {
        {"png", ReadBytes(folder / "good.png")}, {"jpeg", ReadBytes(folder / "good.jpg")},
        {"bmp 8", Bmp(8, false)}, {"bmp 16", Bmp(16, true)}, {"bmp 24", Bmp(24, false)}};
    std::uint32_t seed = 3912;
    for (const auto& [name, good] : goods) {
        SCOPED_TRACE(name);
        const std::string bytes(good.begin(), good.end());
        for (const auto& [index, mutant] : testsupport::Mutants(bytes, seed++, 80)) {
            SCOPED_TRACE(index);
            const auto path = folder / "mutant.pic";
            WriteFile(path, std::vector<std::uint8_t>(mutant.begin(), mutant.end()));
            std::string error;
            const auto bitmap = LoadPicture(path, &error);
            if (!bitmap) {
                EXPECT_NE(error.find("mutant.pic"), std::string::npos) << error;
                continue;
            }
            EXPECT_GT(bitmap->Width(), 0);
            EXPECT_LE(static_cast<long long>(bitmap->Width()) * bitmap->Height(), kMostPicturePixels);
        }
    }
}

TEST(GdiPictures, SixteenBitBitmapsKeepR5G6B5WordsTopRowFirst) {
    auto bitmap = Bitmap::Create(3616, 4, 16);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->BitsPerPixel(), 16);
    EXPECT_EQ(bitmap->Stride(), 3616 * 2);
    auto dc = DeviceContext::CreateMemory(nullptr);
    ASSERT_TRUE(dc->SelectBitmap(bitmap));
    dc->FillSolidRect({0, 0, 3616, 1}, kRed);
    dc->FillSolidRect({0, 1, 3616, 2}, Rgb(0x80, 0x40, 0x20));
    const auto* words = reinterpret_cast<const std::uint16_t*>(bitmap->Bits());
    EXPECT_EQ(words[0], 0xf800);
    EXPECT_EQ(words[3615], 0xf800);
    EXPECT_EQ(words[3616], (0x10 << 11) | (0x10 << 5) | 0x04);
    // Words written into the memory read back as colours, top row first.
    auto* writable = reinterpret_cast<std::uint16_t*>(bitmap->Bits());
    writable[2 * 3616 + 5] = 0x07e0;
    writable[3 * 3616 + 7] = 0x001f;
    bitmap->BitsChanged();
    EXPECT_EQ(dc->GetPixel(5, 2), kGreen);
    EXPECT_EQ(dc->GetPixel(7, 3), kBlue);
    EXPECT_EQ(dc->GetPixel(0, 1), Rgb(0x84, 0x41, 0x21));  // the low bits repeat the high ones
    // Copied to a colour context the pixels keep their colours.
    auto screen = DeviceContext::CreateImage(20, 5);
    screen->BitBlt(0, 0, 20, 4, *dc, 0, 0, RasterOp::SrcCopy);
    EXPECT_EQ(screen->GetPixel(5, 2), kGreen);
    EXPECT_EQ(screen->GetPixel(7, 3), kBlue);
    EXPECT_EQ(screen->GetPixel(19, 0), kRed);
    EXPECT_EQ(screen->GetPixel(0, 4), kWhite);
}

}  // namespace picture_test
}  // namespace platform::gdi
