#pragma once
// Page files made by hand for the engine's tests: one-bit BMP layers, LZ4
// blocks, base64 and the protocol frame, written without the job handler.
#include <cairo.h>
#include <lz4.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/frames.h"

namespace pagefixture {

namespace fs = std::filesystem;

inline std::string Base64(const std::vector<std::uint8_t>& data) {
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

inline void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A one-bit BMP of the rows (each row's bytes; padded to the stride here).
inline std::vector<std::uint8_t> Bmp(std::uint32_t width, const std::vector<std::vector<std::uint8_t>>& rows,
                                     bool topDown = true, bool blackIsOne = true) {
    const std::uint32_t stride = (width + 31) / 32 * 4;
    std::vector<std::uint8_t> b(62 + stride * rows.size(), 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, 62);
    Put32(b, 14, 40);
    Put32(b, 18, width);
    Put32(b, 22, topDown ? static_cast<std::uint32_t>(-static_cast<std::int32_t>(rows.size()))
                         : static_cast<std::uint32_t>(rows.size()));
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

inline std::vector<std::uint8_t> Lz4(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out(LZ4_compressBound(static_cast<int>(data.size())));
    const int n = LZ4_compress_default(reinterpret_cast<const char*>(data.data()), reinterpret_cast<char*>(out.data()),
                                       static_cast<int>(data.size()), static_cast<int>(out.size()));
    out.resize(n);
    return out;
}

// Written beside and renamed over, as the job handler writes its pages: an
// engine polling the folder never reads half a page.
inline void WriteFrame(const fs::path& file, const std::string& text) {
    const fs::path temporary = file.parent_path() / ("." + file.filename().string() + ".part");
    {
        std::ofstream out(temporary, std::ios::binary);
        out << testsupport::FrameOf(text);
    }
    fs::rename(temporary, file);
}

// A page document with one LZ4-compressed layer.
inline std::string PageText(std::uint32_t number, std::uint32_t width, const std::vector<std::vector<std::uint8_t>>& rows,
                            bool endOfJob = false) {
    return std::string("{") + (endOfJob ? "\"EndOfJob\": true," : "") + "\"LabelCatalog\": \"\",\"PageNumber\": " +
           std::to_string(number) + ",\"PageWidth\": " + std::to_string(width) +
           ",\"Pages\": {\"Layers\": [{\"Bitmap\": \"" + Base64(Lz4(Bmp(width, rows))) +
           "\",\"Compression\": \"lz4\"}],\"PostPrintOperations\": [{\"Cut\": \"Shear\"}],"
           "\"PrePrintOperations\": []},\"PrintFileName\": \"\"}";
}

// The dots of a PNG picture read with cairo: true for black; empty when
// the file is not a PNG.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<bool> black;
    bool Dot(int x, int y) const { return black[static_cast<std::size_t>(y) * width + x]; }
};

inline std::optional<Picture> ReadPng(const fs::path& file) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    Picture p;
    p.width = cairo_image_surface_get_width(surface);
    p.height = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, data + y * stride + x * 4, 4);
            p.black.push_back((pixel & 0xFFFFFF) == 0);
        }
    }
    cairo_surface_destroy(surface);
    return p;
}

// Whether the picture shows exactly the rows' dots (most significant bit
// first) and nothing else.
inline bool ShowsRows(const Picture& p, std::uint32_t width, const std::vector<std::vector<std::uint8_t>>& rows) {
    if (p.width != static_cast<int>(width) || p.height != static_cast<int>(rows.size())) return false;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const auto& row = rows[y];
            const bool set = static_cast<std::size_t>(x / 8) < row.size() && ((row[x / 8] >> (7 - x % 8)) & 1);
            if (p.Dot(x, y) != set) return false;
        }
    return true;
}

}  // namespace pagefixture
