// The symbol a size call keeps for the draw call after it: a draw with other
// data or text, on a device context of another resolution, after the record
// changed, or on a handle freed and made again draws what a fresh handle
// draws, never the kept symbol.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcodes/barcode_record.h"
#include "barcodes/vbarcode_interface.h"
#include "matrix_barcode_options.h"

namespace {

using matrix_options::Options;
using platform::gdi::DeviceContext;

struct Picture {
    std::uint32_t size = 0;
    int result = 0;
    std::vector<platform::gdi::ColourRef> pixels;

    bool operator==(const Picture&) const = default;
};

constexpr int kSide = 700;

std::unique_ptr<DeviceContext> Canvas(int dpi) { return DeviceContext::CreateImage(kSide, kSide, dpi, dpi); }

Picture Draw(barcodes::VBarcodeInterface& bc, std::uint32_t h, DeviceContext& dc, const char16_t* data,
             const char16_t* text) {
    Picture p;
    p.result = bc.DrawBarCodeToHDC(&dc, 20, 20, 0, h, data, text);
    p.size = bc.GetBarCodeSize(&dc, h, data, text);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) p.pixels.push_back(dc.GetPixel(x, y));
    return p;
}

// What a handle made for this one call draws.
Picture Fresh(const Options& o, const char16_t* data, const char16_t* text, int dpi = 300) {
    barcodes::VBarcodeInterface bc;
    const std::uint32_t h = matrix_options::Create(bc, o);
    auto dc = Canvas(dpi);
    Picture p = Draw(bc, h, *dc, data, text);
    bc.DeleteBarCode(h);
    return p;
}

// Sizes with the first data and text on a context of `sizeDpi`, then draws.
Picture SizedThenDrawn(barcodes::VBarcodeInterface& bc, std::uint32_t h, const char16_t* sizedData,
                       const char16_t* sizedText, const char16_t* data, const char16_t* text, int sizeDpi = 300,
                       int dpi = 300) {
    auto sizing = Canvas(sizeDpi);
    bc.GetBarCodeSize(sizing.get(), h, sizedData, sizedText);
    auto dc = Canvas(dpi);
    return Draw(bc, h, *dc, data, text);
}

struct Case {
    const char* name;
    int id;
    const char16_t* data;
    const char16_t* otherData;
};

const Case kCases[] = {
    {"Code128", 8, u"Label 01", u"Label 02"},
    {"EAN-13", 3, u"590123412345", u"590123412346"},
    {"Code16K", 23, u"Label 0123", u"Label 0124"},
    {"PDF417", 16, u"PDF417 cache", u"PDF417 cachf"},
    {"QR", 54, u"QR cache", u"QR cachf"},
    {"Aztec", 30, u"Aztec cache", u"Aztec cachf"},
};

Options OptionsOf(const Case& c) {
    Options o;
    o.id = c.id;
    o.moduleWidth = 3;
    o.barHeight = 120;
    o.resolutionX = o.resolutionY = 0;  // the device context's, so that its resolution counts
    o.aspectRatio = 0;                  // PDF417 writes 3 back into the record
    return o;
}

}  // namespace

TEST(SymbolCache, DrawsWhatAFreshHandleDraws) {
    for (const Case& c : kCases) {
        const Options o = OptionsOf(c);
        barcodes::VBarcodeInterface bc;
        const std::uint32_t h = matrix_options::Create(bc, o);
        // The same data and text: the kept symbol, drawn as a fresh one.
        EXPECT_TRUE(SizedThenDrawn(bc, h, c.data, nullptr, c.data, nullptr) == Fresh(o, c.data, nullptr)) << c.name;
        // Other data, another text, a context of another resolution.
        EXPECT_TRUE(SizedThenDrawn(bc, h, c.data, nullptr, c.otherData, nullptr) == Fresh(o, c.otherData, nullptr))
            << c.name;
        EXPECT_TRUE(SizedThenDrawn(bc, h, c.data, u"one", c.data, u"two") == Fresh(o, c.data, u"two")) << c.name;
        EXPECT_TRUE(SizedThenDrawn(bc, h, c.data, nullptr, c.data, nullptr, 300, 600) ==
                    Fresh(o, c.data, nullptr, 600))
            << c.name;
        // A changed record.
        auto sizing = Canvas(300);
        bc.GetBarCodeSize(sizing.get(), h, c.data, nullptr);
        barcodes::BarcodeRecord record;
        ASSERT_TRUE(barcodes::LookUpBarcodeRecord(h, record));
        record.moduleWidth = 4;
        record.rotation = 1;
        ASSERT_TRUE(barcodes::ReplaceBarcodeRecord(h, record));
        Options changed = o;
        changed.moduleWidth = 4;
        changed.rotation = 1;
        auto dc = Canvas(300);
        EXPECT_TRUE(Draw(bc, h, *dc, c.data, nullptr) == Fresh(changed, c.data, nullptr)) << c.name;
        bc.DeleteBarCode(h);

        // A handle freed and made again with another record.
        const std::uint32_t first = matrix_options::Create(bc, o);
        bc.GetBarCodeSize(sizing.get(), first, c.data, nullptr);
        bc.DeleteBarCode(first);
        const std::uint32_t again = matrix_options::Create(bc, changed);
        auto dc2 = Canvas(300);
        EXPECT_TRUE(Draw(bc, again, *dc2, c.data, nullptr) == Fresh(changed, c.data, nullptr)) << c.name;
        bc.DeleteBarCode(again);
    }
}

TEST(SymbolCache, PdfRecordWrittenBackOnceAndShapeKept) {
    // The size call writes the shape counts and the replaced aspect ratio
    // back; the draw that reuses the symbol leaves the record as a fresh
    // size and draw would.
    const Options o = OptionsOf(kCases[3]);
    barcodes::VBarcodeInterface bc;
    const std::uint32_t h = matrix_options::Create(bc, o);
    SizedThenDrawn(bc, h, kCases[3].data, nullptr, kCases[3].data, nullptr);
    barcodes::BarcodeRecord cached;
    ASSERT_TRUE(barcodes::LookUpBarcodeRecord(h, cached));
    bc.DeleteBarCode(h);
    const matrix_options::Drawn fresh = matrix_options::Draw(o, kCases[3].data, {700, 700, 20, 20, 0, 300});
    EXPECT_TRUE(cached == fresh.after);
    EXPECT_EQ(cached.aspectRatio, 3);
    EXPECT_NE(cached.kitOption, 1);
}
