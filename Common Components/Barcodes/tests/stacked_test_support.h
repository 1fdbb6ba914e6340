#pragma once
// Helpers of the Code 16K and Code 49 tests: a symbol drawn through the
// exported interface and read back line by line as module strings, and the
// same data encoded by zint's command-line program as an independent
// encoder of both symbologies.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "barcode_test_support.h"
#include "barcodes/vbarcode_interface.h"
#include "platform/gdi/device_context.h"

namespace barcodes::testing {

constexpr int kLineModules = 81;

struct StackedDrawing {
    int rc = 0;  // size or drawing error, else 0
    int width = 0, height = 0;
    // Top to bottom: separator, row, separator, ..., row, separator; each
    // line 81 characters, '1' a bar module.
    std::vector<std::string> lines;
};

inline Symbol StackedSymbol(int id, int moduleWidth = 2, int barHeight = 6, int rotation = 0) {
    Symbol s;
    s.id = id;
    s.moduleWidth = moduleWidth;
    s.barHeight = barHeight;
    s.rotation = rotation;
    s.textPosition = 0;
    return s;
}

// Draws at (10, 10), anchor 0, rotation 0, and reads every module at its
// centre.
inline StackedDrawing DrawStacked(int id, const std::u16string& data, int moduleWidth = 2, int barHeight = 6) {
    const Drawing drawn = DrawAt(StackedSymbol(id, moduleWidth, barHeight), data.c_str(), kLineModules * moduleWidth + 20,
                                 17 * (barHeight + moduleWidth) + 40, 10, 10);
    StackedDrawing d;
    d.rc = drawn.rc;
    d.width = drawn.width;  // 0 by 0 when sizing failed: no lines
    d.height = drawn.height;
    const platform::gdi::DeviceContext* dc = drawn.dc.get();
    int y = 10;
    bool separator = true;
    while (y < 10 + d.height) {
        const int lineHeight = separator ? moduleWidth : barHeight;
        std::string line;
        for (int m = 0; m < kLineModules; ++m)
            line += (dc->GetPixel(10 + m * moduleWidth + moduleWidth / 2, y + lineHeight / 2) & 0xff) < 128 ? '1' : '0';
        d.lines.push_back(line);
        y += lineHeight;
        separator = !separator;
    }
    return d;
}

// The rows (without separators) of a drawing.
inline std::vector<std::string> Rows(const StackedDrawing& d) {
    std::vector<std::string> rows;
    for (std::size_t k = 1; k < d.lines.size(); k += 2) rows.push_back(d.lines[k]);
    return rows;
}

// zint's rows of the symbol (type 23 Code 16K, 24 Code 49), each the 70
// modules between the quiet zone and the closing space; empty when zint
// refuses the data or is missing.
inline std::vector<std::string> ZintRows(int zintType, const std::string& data, const fs::path& folder) {
    const fs::path input = folder / "zint-input.txt";
    {
        std::ofstream out(input, std::ios::binary);
        out << data;
    }
    std::vector<std::string> rows;
    for (const std::string& line : Lines(Run("zint -b " + std::to_string(zintType) + " --dump -i '" + input.string() +
                                             "' 2>/dev/null"))) {
        std::string bits;
        for (char c : line) {
            if (c == ' ') continue;
            const int v = std::stoi(std::string(1, c), nullptr, 16);
            for (int b = 3; b >= 0; --b) bits += ((v >> b) & 1) ? '1' : '0';
        }
        if (bits.size() < 70) return {};
        rows.push_back(bits.substr(0, 70));
    }
    return rows;
}

// The widths of the elements of a module string, from its first module.
inline std::string Widths(const std::string& modules) {
    std::string w;
    std::size_t k = 0;
    while (k < modules.size()) {
        std::size_t r = 1;
        while (k + r < modules.size() && modules[k + r] == modules[k]) ++r;
        w += std::to_string(r);
        k += r;
    }
    return w;
}

}  // namespace barcodes::testing
