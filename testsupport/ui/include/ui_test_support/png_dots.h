#pragma once
// Printed pictures read back with libpng (not the drawing library that
// wrote them): each pixel darker than mid-grey is a printed dot, packed as
// raster lines are, most significant bit first.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

namespace pngdots {

using Lines = std::vector<std::vector<std::uint8_t>>;

// The picture's rows as lines of `bytesPerLine` bytes; nullopt when it
// cannot be read.
inline std::optional<Lines> ReadLines(const std::filesystem::path& file, std::size_t bytesPerLine) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_GRAY;
    std::vector<std::uint8_t> gray(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, gray.data(), 0, nullptr)) return std::nullopt;
    Lines lines(image.height, std::vector<std::uint8_t>(bytesPerLine, 0));
    for (std::uint32_t y = 0; y < image.height; ++y)
        for (std::uint32_t x = 0; x < image.width && x / 8 < bytesPerLine; ++x)
            if (gray[std::size_t{y} * image.width + x] < 128) lines[y][x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    return lines;
}

inline std::optional<std::uint32_t> Width(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
    png_image_free(&image);
    return image.width;
}

// The picture's physical size as its pHYs chunk gives it: pixels a metre
// across and down. nullopt when it cannot be read or gives none in metres.
struct PerMetre {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    bool operator==(const PerMetre&) const = default;
};
inline std::optional<PerMetre> PixelsPerMetre(const std::filesystem::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    png_uint_32 x = 0, y = 0;
    int unit = PNG_RESOLUTION_UNKNOWN;
    bool read = false;
    // libpng leaves by longjmp on a damaged file; nothing here needs unwinding.
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, in);
        png_read_info(png, info);
        read = png_get_pHYs(png, info, &x, &y, &unit) != 0;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(in);
    if (!read || unit != PNG_RESOLUTION_METER) return std::nullopt;
    return PerMetre{x, y};
}

}  // namespace pngdots
