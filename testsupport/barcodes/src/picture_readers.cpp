/*
 * Draws module matrices as PNG files and has the command-line readers ZXingReader and zbarimg
 * decode them. A test usually passes the path from WriteModulesPng to one of the reader functions,
 * then checks the answer with Contains and prints it with Describe. The reader functions all build
 * a shell command for Run and work on its standard output alone. Error output is dropped and exit
 * codes are not looked at, so a reader that is not installed gives the same empty result as a
 * picture it cannot read.
 */
#include "barcode_test_support/picture_readers.h"

#include <cairo.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace barcode_test_support {

namespace fs = std::filesystem;

const fs::path& ScratchFolder() {
    // The static is set up once, even with several threads calling. If mkdtemp fails, the
    // exception leaves it unset and the next call tries again. mkdtemp writes the final name into
    // the pattern itself, hence the mutable string.
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "barcode-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        return fs::path(pattern);
    }();
    // Constructed after folder and so destroyed before it, which keeps the path valid while the
    // tree is removed. The error code overload keeps the destructor from throwing at exit.
    static const struct Remover {
        ~Remover() {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } remover;
    return folder;
}

fs::path WriteModulesPng(const Modules& modules, const std::string& name, int scale, int quiet, int rowScale) {
    const int rows = static_cast<int>(modules.size());
    const int columns = rows ? static_cast<int>(modules.front().size()) : 0;
    // The quiet zone is not stretched by rowScale. For 10 rows of 21 modules with scale 4, quiet 4
    // and rowScale 3, the picture is (21 + 8) * 4 = 116 pixels wide and (30 + 8) * 4 = 152 high.
    // The first row sets the width, so every row must be at least as long.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, (columns + 2 * quiet) * scale,
                                                          (rows * rowScale + 2 * quiet) * scale);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The rectangles gather in one path that a single fill paints. Their edges lie on whole
    // pixels, so no grey appears between modules.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            if (modules[y][x])
                cairo_rectangle(cr, (x + quiet) * scale, (y * rowScale + quiet) * scale, scale, scale * rowScale);
    cairo_fill(cr);
    const fs::path path = ScratchFolder() / (name + ".png");
    // The status is kept and both cairo objects are released before the throw, so a failed write
    // leaks nothing.
    const cairo_status_t written = cairo_surface_write_to_png(surface, path.c_str());
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    if (written != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path.string());
    return path;
}

// Output is appended by count, so zero bytes in a symbol's data survive. The pipe is closed by
// pclose, which also waits for the command to end. A failed popen gives "".
std::string Run(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), n);
    return out;
}

// "a\n\nb" gives "a" and "b": the empty stretch between the breaks is skipped, and a last line
// needs no line break.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

namespace {

// The quotes let a path hold spaces; the path must not hold a single quote itself. Options go into
// the commands unquoted, so one string can carry several.
std::string Quoted(const fs::path& picture) { return "'" + picture.string() + "'"; }

}  // namespace

std::string ZxingBytes(const fs::path& picture, const std::string& format, const std::string& options) {
    return Run("ZXingReader -bytes " + options + " -format " + format + " " + Quoted(picture) + " 2>/dev/null");
}

std::string ZxingReport(const fs::path& picture, const std::string& format, const std::string& options) {
    return Run("ZXingReader " + options + " -format " + format + " " + Quoted(picture) + " 2>/dev/null");
}

std::string ZbarQrBytes(const fs::path& picture) {
    // The order of the switches counts: all symbologies are turned off first, then QR Code alone
    // is turned on. With --raw the type name before the data is left out.
    return Run("zbarimg -q --raw -Sdisable -Sqrcode.enable -Sbinary " + Quoted(picture) + " 2>/dev/null");
}

// ZXingReader with -1 prints one result per line: "<file> <format> "<text>"".
std::vector<Decoded> ZxingResults(const fs::path& picture, const std::string& options) {
    std::vector<Decoded> out;
    const std::string prefix = picture.string() + " ";
    for (const std::string& line : Lines(Run("ZXingReader " + options + " -1 " + Quoted(picture) + " 2>/dev/null"))) {
        // For the picture /tmp/x.png, the line /tmp/x.png QRCode "A B" loses its prefix, splits at
        // the next space into QRCode and "A B", and then loses the outer quotes. Later spaces stay
        // in the text.
        if (line.rfind(prefix, 0) != 0) continue;
        const std::string rest = line.substr(prefix.size());
        const size_t space = rest.find(' ');
        if (space == std::string::npos) continue;
        std::string text = rest.substr(space + 1);
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
        out.push_back({rest.substr(0, space), text});
    }
    return out;
}

// zbarimg prints one result per line: "<TYPE>:<data>".
std::vector<Decoded> ZbarResults(const fs::path& picture, const std::string& options) {
    std::vector<Decoded> out;
    for (const std::string& line : Lines(Run("zbarimg -q " + options + " " + Quoted(picture) + " 2>/dev/null"))) {
        // Only the first colon splits, so QR-Code:A:B gives the text A:B. A line without a colon
        // is passed over.
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        out.push_back({line.substr(0, colon), line.substr(colon + 1)});
    }
    return out;
}

// Both strings must match exactly, and the format is spelled as the reader that produced the
// results spells it.
bool Contains(const std::vector<Decoded>& results, const std::string& format, const std::string& text) {
    for (const Decoded& d : results)
        if (d.format == format && d.text == text) return true;
    return false;
}

std::string Describe(const std::vector<Decoded>& results) {
    std::string s;
    for (const Decoded& d : results) s += "[" + d.format + " \"" + d.text + "\"] ";
    // An entry with empty text still prints its brackets, so "(nothing)" appears only for an empty
    // list.
    return s.empty() ? "(nothing)" : s;
}

}  // namespace barcode_test_support
