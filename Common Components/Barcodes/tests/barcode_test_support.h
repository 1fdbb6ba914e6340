#pragma once
// Helpers of the barcode tests: a barcode described by named fields, a
// per-test folder, drawing to a PNG, and the command-line readers of
// zxing-cpp and zbar as independent decoders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "barcodes/vbarcode_interface.h"
#include "platform/gdi/device_context.h"

namespace barcodes::testing {

namespace fs = std::filesystem;

// A barcode with the CreateBarCode arguments that the linear tests vary.
struct Symbol {
    int id = 5;
    int subType = 0;
    int rotation = 0;
    std::uint32_t color = 0;
    int moduleWidth = 3;
    int barHeight = 150;
    int textPosition = 2;
    const char16_t* face = u"DejaVu Sans";
    int fontSize = 0;
    int fontStyle = 0;
    int addOnDigits = 0;
    int ratio = 0;
    int checkOption = 0;
    int rightQuietMark = 0;
    int leftQuietMark = 0;
    int resolution = 300;
    int spaceAdjust = 0;
    int barAdjust = 0;
};

inline std::uint32_t Create(VBarcodeInterface& bc, const Symbol& s) {
    return bc.CreateBarCode(s.id, s.subType, s.rotation, s.color, s.moduleWidth, s.barHeight, s.textPosition, s.face,
                            s.fontSize, s.fontStyle, s.addOnDigits, s.ratio, s.checkOption, 0, s.rightQuietMark,
                            s.leftQuietMark, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, s.resolution, s.resolution, 0, 0, 0, 0, 0,
                            s.spaceAdjust, s.barAdjust);
}

// A folder of this test, removed when the object goes.
class TestFolder {
public:
    TestFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        path_ = fs::temp_directory_path() / ("barcodes-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TestFolder() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

inline std::string Run(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), n);
    return out;
}

inline std::vector<std::string> Lines(const std::string& text) {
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

struct Decoded {
    std::string format;
    std::string text;
};

// zxing-cpp's reader: one result per line, "<file> <format> "<text>"".
// (Its down-scaling pass trips an internal assertion on some images, so it
// runs without it.)
inline std::vector<Decoded> ReadWithZxing(const fs::path& png) {
    std::vector<Decoded> out;
    for (const std::string& line : Lines(Run("ZXingReader -noscale -1 '" + png.string() + "' 2>/dev/null"))) {
        const std::string prefix = png.string() + " ";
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

// zbar's reader: one result per line, "<TYPE>:<data>".
inline std::vector<Decoded> ReadWithZbar(const fs::path& png, const std::string& options = "") {
    std::vector<Decoded> out;
    for (const std::string& line : Lines(Run("zbarimg -q " + options + " '" + png.string() + "' 2>/dev/null"))) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        out.push_back({line.substr(0, colon), line.substr(colon + 1)});
    }
    return out;
}

inline bool Contains(const std::vector<Decoded>& results, const std::string& format, const std::string& text) {
    for (const Decoded& d : results)
        if (d.format == format && d.text == text) return true;
    return false;
}

inline std::string Describe(const std::vector<Decoded>& results) {
    std::string s;
    for (const Decoded& d : results) s += "[" + d.format + " \"" + d.text + "\"] ";
    return s.empty() ? "(nothing)" : s;
}

inline std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

}  // namespace barcodes::testing
