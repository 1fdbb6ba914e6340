#pragma once
// Helpers of the barcode tests: a barcode described by named fields, a
// per-test folder, drawing to a PNG, and the command-line readers of
// zxing-cpp and zbar as independent decoders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "barcode_test_support/picture_readers.h"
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
    // The options of the two-dimensional symbologies.
    int securityLevel = 0;
    int microSize = 0;
    int qrModel = 0;
    int qrEccLevel = 0;
};

inline std::uint32_t Create(VBarcodeInterface& bc, const Symbol& s) {
    return bc.CreateBarCode(s.id, s.subType, s.rotation, s.color, s.moduleWidth, s.barHeight, s.textPosition, s.face,
                            s.fontSize, s.fontStyle, s.addOnDigits, s.ratio, s.checkOption, 0, s.rightQuietMark,
                            s.leftQuietMark, s.securityLevel, 0, 0, 0, 0, s.microSize, 0, 0, 0, 0, s.resolution,
                            s.resolution, 0, 0, 0, s.qrModel, s.qrEccLevel, s.spaceAdjust, s.barAdjust);
}

// A symbol drawn with its top left corner (anchor 0) at (x, y) of a white
// picture; rc is the sizing error (and nothing is drawn) when sizing fails.
struct Drawing {
    int rc = 0;
    int width = 0, height = 0;  // as GetBarCodeSize packs them
    std::unique_ptr<platform::gdi::DeviceContext> dc;
};

inline Drawing DrawAt(const Symbol& s, const char16_t* data, int pictureWidth, int pictureHeight, int x, int y,
                      int dpi = 300) {
    VBarcodeInterface bc;
    const std::uint32_t h = Create(bc, s);
    Drawing d;
    d.dc = platform::gdi::DeviceContext::CreateImage(pictureWidth, pictureHeight, dpi, dpi);
    const std::uint32_t size = bc.GetBarCodeSize(d.dc.get(), h, data, nullptr);
    if (std::int32_t(size) < 0) {
        d.rc = std::int32_t(size);
    } else {
        d.width = size & 0xffff;
        d.height = size >> 16;
        d.rc = bc.DrawBarCodeToHDC(d.dc.get(), x, y, 0, h, data, nullptr);
    }
    bc.DeleteBarCode(h);
    return d;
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

using barcode_test_support::Contains;
using barcode_test_support::Decoded;
using barcode_test_support::Describe;
using barcode_test_support::Lines;
using barcode_test_support::Run;

// zxing-cpp's reader. (Its down-scaling pass trips an internal assertion on
// some images, so it runs without it.)
inline std::vector<Decoded> ReadWithZxing(const fs::path& png) {
    return barcode_test_support::ZxingResults(png, "-noscale");
}

// zbar's reader, with extra zbarimg options.
inline std::vector<Decoded> ReadWithZbar(const fs::path& png, const std::string& options = "") {
    return barcode_test_support::ZbarResults(png, options);
}

inline std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

}  // namespace barcodes::testing
