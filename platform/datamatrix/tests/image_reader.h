#pragma once
// Test helper: writes a one-bit image as a PNG file (with a white quiet
// zone, each pixel scaled up) and reads it back with the independent
// command-line readers installed on the machine (zxing-cpp's ZXingReader).
#include <cairo.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace image_reader {

using Image = std::vector<std::vector<bool>>;

// A temporary folder of this test process, removed at exit.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "datamatrix-test-XXXXXX").string();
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

inline std::filesystem::path WritePng(const Image& image, const std::string& name, int scale = 2, int quiet = 20) {
    const int h = static_cast<int>(image.size());
    const int w = h ? static_cast<int>(image.front().size()) : 0;
    const int width = (w + 2 * quiet) * scale;
    const int height = (h + 2 * quiet) * scale;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (image[y][x]) cairo_rectangle(cr, (x + quiet) * scale, (y + quiet) * scale, scale, scale);
    cairo_fill(cr);
    const auto path = ScratchFolder() / (name + ".png");
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return path;
}

// Runs a command and returns its standard output.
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

// The bytes ZXingReader reads from the picture, or "" when it reads nothing.
inline std::string ZxingBytes(const std::filesystem::path& png, const std::string& format) {
    return Run("ZXingReader -bytes -format " + format + " '" + png.string() + "' 2>/dev/null");
}

}  // namespace image_reader
