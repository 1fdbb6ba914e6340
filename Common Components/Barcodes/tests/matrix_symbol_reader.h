#pragma once
// Test helper of the two-dimensional symbologies: draws module matrices (or
// takes a device context) to PNG in a scratch folder of the test process and
// reads them back with the independent command-line readers of the machine:
// zxing-cpp's ZXingReader and zbar's zbarimg.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gdi/device_context.h"

namespace matrix_reader {

using Modules = std::vector<std::vector<bool>>;

inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "barcodes-matrix-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        return std::filesystem::path(pattern);
    }();
    static const struct Remover {
        ~Remover() {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    } remover;
    return folder;
}

// Modules from a matrix of rows of ceil(columns / 8) bytes, most significant
// bit first.
inline Modules FromPackedRows(const std::uint8_t* matrix, int rows, int columns) {
    Modules m(static_cast<size_t>(rows), std::vector<bool>(static_cast<size_t>(columns)));
    const int stride = (columns + 7) / 8;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) m[y][x] = (matrix[y * stride + x / 8] & (0x80 >> (x % 8))) != 0;
    return m;
}

// Draws the modules `scale` pixels each (rows `rowScale` modules high) with
// a quiet zone of `quiet` modules and writes a PNG.
inline std::filesystem::path WritePng(const Modules& m, const std::string& name, int scale = 4, int quiet = 4,
                                      int rowScale = 1) {
    const int rows = static_cast<int>(m.size());
    const int columns = rows ? static_cast<int>(m.front().size()) : 0;
    auto dc = platform::gdi::DeviceContext::CreateImage((columns + 2 * quiet) * scale,
                                                        (rows * rowScale + 2 * quiet) * scale);
    dc->SelectBrush(platform::gdi::Brush::CreateSolid(platform::gdi::kBlack));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            if (m[y][x])
                dc->PatBlt((x + quiet) * scale, (y * rowScale + quiet) * scale, scale, scale * rowScale,
                           platform::gdi::RasterOp::PatCopy);
    const auto path = ScratchFolder() / (name + ".png");
    dc->WritePng(path);
    return path;
}

inline std::filesystem::path WritePng(const platform::gdi::DeviceContext& dc, const std::string& name) {
    const auto path = ScratchFolder() / (name + ".png");
    dc.WritePng(path);
    return path;
}

inline std::string Run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// The bytes ZXingReader reads, or "" when it reads nothing. `extra` adds
// options such as "-ispure".
inline std::string Zxing(const std::filesystem::path& png, const std::string& format, const std::string& extra = "") {
    return Run("ZXingReader -bytes " + extra + " -format " + format + " '" + png.string() + "' 2>/dev/null");
}

// ZXingReader's full report (content, format, error correction level ...).
inline std::string ZxingReport(const std::filesystem::path& png, const std::string& format,
                               const std::string& extra = "") {
    return Run("ZXingReader " + extra + " -format " + format + " '" + png.string() + "' 2>/dev/null");
}

// The bytes zbarimg reads from a QR Code, or "" when it reads nothing.
inline std::string ZbarQr(const std::filesystem::path& png) {
    return Run("zbarimg -q --raw -Sdisable -Sqrcode.enable -Sbinary '" + png.string() + "' 2>/dev/null");
}

}  // namespace matrix_reader
