/*
 * Writes a page as a one-bit PNG picture that carries its resolution. WritePng copies the rows
 * into a cairo surface in cairo's own bit order, has cairo encode them into a string in memory,
 * and puts a physical-size chunk into that string. The result goes to a temporary file that is
 * then renamed, so the final name never shows a half-written picture. A failure returns false with
 * the reason in error.
 */
#include "printengine/png_writer.h"

#include <cairo.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

namespace printengine {
namespace {

// cairo's one-bit surfaces hold opacity, least significant bit first on
// this machine, and are written as grey where a set bit is white: a dot
// (black) is therefore a clear bit, and each byte is mirrored.
const std::array<std::uint8_t, 256>& WhiteMask() {
    // Built once, on first use. The rightmost dot, 0x01, is mirrored to 0x80 and inverted to 0x7F.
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

// The order of bits in cairo's one-bit format follows the byte order of the machine, so the lowest
// byte of a 1 tells which it is.
bool LeastSignificantBitFirst() {
    const std::uint16_t probe = 1;
    std::uint8_t first;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

// The CRC of a PNG chunk (ISO 3309, as the PNG format gives it), over its
// type and data.
std::uint32_t ChunkCrc(const std::string& typeAndData) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Eight steps of the bitwise CRC worked out ahead for each byte value, so that the
            // loop below needs one lookup a byte.
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : typeAndData) crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// The physical-size chunk: as many dots a metre across as down.
std::string PhysicalSizeChunk(std::uint32_t dotsPerInch) {
    constexpr double kInchesPerMetre = 1000.0 / 25.4;
    constexpr char kUnitIsTheMetre = 1;
    // 300 dots an inch come to 11811 dots a metre, rounded to the nearest.
    const auto perMetre = static_cast<std::uint32_t>(std::lround(dotsPerInch * kInchesPerMetre));
    std::string typeAndData = "pHYs";
    PutBigEndian(typeAndData, perMetre);
    PutBigEndian(typeAndData, perMetre);
    typeAndData += kUnitIsTheMetre;
    std::string chunk;
    // The length counts the data alone, without the four letters of the type: 4 + 4 + 1 = 9. The
    // CRC below covers both.
    PutBigEndian(chunk, static_cast<std::uint32_t>(typeAndData.size() - 4));
    chunk += typeAndData;
    PutBigEndian(chunk, ChunkCrc(typeAndData));
    return chunk;
}

// Cairo hands the picture over in pieces, in order; closure is the string that collects them.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool WritePng(const MonoBitmap& page, const std::filesystem::path& file, std::uint32_t dotsPerInch, std::string& error) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_A1, static_cast<int>(page.width), static_cast<int>(page.height)),
        cairo_surface_destroy);
    // Cairo reports failure through the status of the surface and not by a null pointer, so this
    // comes before the data is touched.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot make a picture of " + std::to_string(page.width) + " x " + std::to_string(page.height) + " dots";
        return false;
    }
    // Direct access to the dots has to stand between this flush and the mark_dirty call after the
    // loop, or cairo may work from stale contents.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int surfaceStride = cairo_image_surface_get_stride(surface.get());
    const bool mirror = LeastSignificantBitFirst();
    const auto& white = WhiteMask();
    const std::size_t rowBytes = (page.width + 7) / 8;
    for (std::uint32_t y = 0; y < page.height; ++y) {
        const std::uint8_t* from = page.dots.data() + std::size_t{y} * page.stride;
        unsigned char* to = data + std::size_t(y) * surfaceStride;
        // Cairo's rows may be longer than the dots need. The whole row is made white first, and
        // only the bytes that hold dots are copied over it.
        std::memset(to, 0xFF, surfaceStride);
        for (std::size_t i = 0; i < rowBytes; ++i)
            to[i] = mirror ? white[from[i]] : static_cast<unsigned char>(~from[i]);
    }
    cairo_surface_mark_dirty(surface.get());

    std::string png;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), Append, &png);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot make the picture of the page: ") + cairo_status_to_string(status);
        return false;
    }
    // The physical size goes before the dots, right after the header: the
    // signature (8 bytes) and the header chunk (25).
    constexpr std::size_t kAfterHeader = 8 + 25;
    // The 25 bytes of the header chunk are its length (4), type (4), data (13) and CRC (4).
    png.insert(kAfterHeader, PhysicalSizeChunk(dotsPerInch));

    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // "3.png" is written as ".3.png.part" in the same folder, which keeps the rename within one
    // file system.
    const std::filesystem::path temporary = file.parent_path() / ("." + file.filename().string() + ".part");
    {
        std::ofstream out(temporary, std::ios::binary);
        out.write(png.data(), static_cast<std::streamsize>(png.size()));
        // A file that could not be opened fails here as well, since the stream keeps its error
        // state. It is closed before the remains are removed.
        if (!out.flush()) {
            error = "cannot write " + temporary.string();
            out.close();
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    // Takes the place of a picture left by an earlier print of the same page.
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = "cannot name " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace printengine
