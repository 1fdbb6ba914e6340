#pragma once
// Helpers of the GS1 DataBar, composite and stacked tests: rows of element
// widths or modules painted into a grey picture (PGM), read back by the
// command-line readers of zxing-cpp and zbar.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "barcode_test_support.h"

namespace barcodes::testing {

struct WidthRow {
    std::vector<int> widths;  // modules per element
    bool firstDark = false;
    int height = 1;  // in modules
    int offset = 0;  // modules from the symbol's left edge
};

// Rows of modules (1 dark), each `height` modules high, shifted by `offset`.
struct ModuleRow {
    std::vector<uint8_t> modules;
    int height = 1;
    int offset = 0;
};

struct GreyImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // 0 black, 255 white
};

inline GreyImage paintRows(const std::vector<WidthRow>& rows, int scale = 3, int quiet = 12) {
    int modulesWide = 0, modulesHigh = 0;
    for (const WidthRow& r : rows) {
        int w = r.offset;
        for (int e : r.widths) w += e;
        modulesWide = std::max(modulesWide, w);
        modulesHigh += r.height;
    }
    GreyImage img;
    img.width = (modulesWide + 2 * quiet) * scale;
    img.height = (modulesHigh + 2 * quiet) * scale;
    img.pixels.assign(size_t(img.width) * img.height, 255);
    int y = quiet;
    for (const WidthRow& r : rows) {
        int x = quiet + r.offset;
        bool dark = r.firstDark;
        for (int e : r.widths) {
            if (dark)
                for (int py = y * scale; py < (y + r.height) * scale; ++py)
                    for (int px = x * scale; px < (x + e) * scale; ++px) img.pixels[size_t(py) * img.width + px] = 0;
            x += e;
            dark = !dark;
        }
        y += r.height;
    }
    return img;
}

inline GreyImage paintModuleRows(const std::vector<ModuleRow>& rows, int scale = 3, int quiet = 12) {
    std::vector<WidthRow> widthRows;
    for (const ModuleRow& r : rows) {
        WidthRow w;
        w.height = r.height;
        w.offset = r.offset;
        uint8_t colour = 0;
        int run = 0;
        for (uint8_t m : r.modules) {
            if (m == colour) {
                ++run;
                continue;
            }
            w.widths.push_back(run);
            colour = m;
            run = 1;
        }
        w.widths.push_back(run);
        widthRows.push_back(w);
    }
    return paintRows(widthRows, scale, quiet);
}

inline fs::path writePgm(const GreyImage& img, const fs::path& folder) {
    static int counter = 0;
    fs::path path = folder / ("symbol" + std::to_string(counter++) + ".pgm");
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << img.width << " " << img.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(img.pixels.data()), std::streamsize(img.pixels.size()));
    return path;
}

// zxing-cpp's reader in its mode for a clean picture of one symbol: the
// general mode looks for several symbols and trips an internal assertion on
// stacked ones.
inline std::vector<Decoded> ReadPureWithZxing(const fs::path& picture) {
    return barcode_test_support::ZxingResults(picture, "-ispure");
}

// The texts that zxing-cpp reads in a picture, of the given format.
inline std::vector<std::string> readWithZxing(const GreyImage& img, const std::string& format) {
    TestFolder folder;
    std::vector<std::string> texts;
    for (const Decoded& d : ReadPureWithZxing(writePgm(img, folder.Path())))
        if (d.format == format) texts.push_back(d.text);
    return texts;
}

// The texts that zbar reads in a picture.
inline std::vector<std::string> readWithZbar(const GreyImage& img) {
    TestFolder folder;
    std::vector<std::string> texts;
    for (const Decoded& d : ReadWithZbar(writePgm(img, folder.Path()))) texts.push_back(d.text);
    return texts;
}

}  // namespace barcodes::testing
