#include "printengine/png_writer.h"

#include <cairo.h>

#include <array>
#include <cstring>
#include <memory>
#include <system_error>

namespace printengine {
namespace {

// cairo's one-bit surfaces hold opacity, least significant bit first on
// this machine, and are written as grey where a set bit is white: a dot
// (black) is therefore a clear bit, and each byte is mirrored.
const std::array<std::uint8_t, 256>& WhiteMask() {
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> t{};
        for (unsigned v = 0; v < 256; ++v) {
            unsigned mirrored = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (v & (1u << bit)) mirrored |= 0x80u >> bit;
            t[v] = static_cast<std::uint8_t>(~mirrored);
        }
        return t;
    }();
    return table;
}

bool LeastSignificantBitFirst() {
    const std::uint16_t probe = 1;
    std::uint8_t first;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

}  // namespace

bool WritePng(const MonoBitmap& page, const std::filesystem::path& file, std::string& error) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_A1, static_cast<int>(page.width), static_cast<int>(page.height)),
        cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot make a picture of " + std::to_string(page.width) + " x " + std::to_string(page.height) + " dots";
        return false;
    }
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int surfaceStride = cairo_image_surface_get_stride(surface.get());
    const bool mirror = LeastSignificantBitFirst();
    const auto& white = WhiteMask();
    const std::size_t rowBytes = (page.width + 7) / 8;
    for (std::uint32_t y = 0; y < page.height; ++y) {
        const std::uint8_t* from = page.dots.data() + std::size_t{y} * page.stride;
        unsigned char* to = data + std::size_t(y) * surfaceStride;
        std::memset(to, 0xFF, surfaceStride);
        for (std::size_t i = 0; i < rowBytes; ++i)
            to[i] = mirror ? white[from[i]] : static_cast<unsigned char>(~from[i]);
    }
    cairo_surface_mark_dirty(surface.get());

    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temporary = file.parent_path() / ("." + file.filename().string() + ".part");
    const cairo_status_t status = cairo_surface_write_to_png(surface.get(), temporary.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + temporary.string() + ": " + cairo_status_to_string(status);
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = "cannot name " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace printengine
