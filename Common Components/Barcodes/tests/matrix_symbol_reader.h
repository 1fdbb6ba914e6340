#pragma once
// Test helper of the two-dimensional symbologies: module matrices (or a
// device context) written to PNG in the scratch folder of the test process
// and read back with the independent command-line readers of the machine.
#include <cstdint>
#include <filesystem>
#include <string>

#include "barcode_test_support/picture_readers.h"
#include "platform/gdi/device_context.h"

namespace matrix_reader {

using barcode_test_support::Modules;
using barcode_test_support::ZbarQrBytes;
using barcode_test_support::ZxingBytes;
using barcode_test_support::ZxingReport;

// Modules from a matrix of rows of ceil(columns / 8) bytes, most significant
// bit first.
inline Modules FromPackedRows(const std::uint8_t* matrix, int rows, int columns) {
    Modules m(static_cast<size_t>(rows), std::vector<bool>(static_cast<size_t>(columns)));
    const int stride = (columns + 7) / 8;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) m[y][x] = (matrix[y * stride + x / 8] & (0x80 >> (x % 8))) != 0;
    return m;
}

// Modules `scale` pixels each (rows `rowScale` modules high) with a quiet
// zone of `quiet` modules.
inline std::filesystem::path WritePng(const Modules& m, const std::string& name, int scale = 4, int quiet = 4,
                                      int rowScale = 1) {
    return barcode_test_support::WriteModulesPng(m, name, scale, quiet, rowScale);
}

inline std::filesystem::path WritePng(const platform::gdi::DeviceContext& dc, const std::string& name) {
    const auto path = barcode_test_support::ScratchFolder() / (name + ".png");
    dc.WritePng(path);
    return path;
}

}  // namespace matrix_reader
