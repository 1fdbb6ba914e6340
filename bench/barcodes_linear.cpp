// Per symbol: create the description, measure it and draw it on a 300-dpi
// surface, as a label editor does for every barcode on a label.
#include <benchmark/benchmark.h>

#include <string>

#include "barcodes/vbarcode_interface.h"
#include "platform/gdi/device_context.h"

namespace {

// One benchmark input: the symbology id and add-on length go to CreateBarCode, while the data goes
// to the measure and draw calls.
struct Case {
    const char* name;
    int id;
    // Digits of the supplement, 0 for none. They stand at the end of data with no separator:
    // "0360002914512345" is the 11 digits 03600029145 followed by the add-on 12345.
    int addOn;
    const char16_t* data;
};

const Case kCases[] = {
    {"UPC-A", 1, 0, u"03600029145"},
    {"UPC-A+5", 1, 5, u"0360002914512345"},
    {"UPC-E", 2, 0, u"03600000029"},
    {"EAN-13", 3, 0, u"590123412345"},
    {"EAN-8", 4, 0, u"9638507"},
    {"Code39", 5, 0, u"LABEL-0123456789"},
    {"Code39FullAscii", 6, 0, u"label-0123456789"},
    {"Interleaved2of5", 7, 0, u"0123456789012345"},
    {"Code128", 8, 0, u"Label 0123456789"},
    {"Codabar", 9, 0, u"A0123456789A"},
    {"MSI", 11, 0, u"0123456789"},
    {"Code93", 12, 0, u"LABEL-0123456789"},
    {"Code93FullAscii", 13, 0, u"label-0123456789"},
    {"GS1-128", 14, 0, u"0101234567890128"},
    {"Code39Plus", 15, 0, u"LABEL01234"},
    {"UPC-E0", 17, 0, u"123456"},
    {"Code128C", 21, 0, u"01234567890123456789"},
    {"EAN-8M", 55, 0, u"1234567"},
    {"GS1-128-01", 60, 0, u"1234567890123"},
    {"ITF-14", 62, 0, u"1234567890123"},
    {"UPC-A+128", 63, 0, u"03600029145ABC123"},
    {"EAN-13+128", 64, 0, u"590123412345XY12"},
    {"ISBN", 85, 5, u"978030640615751234"},
    {"Code128Structured", 86, 0, u"A999914123456"},
};

// The surface and the interface are made once, outside the timed loop; each iteration then pays
// for a full create, measure, draw and delete.
void CreateMeasureDraw(benchmark::State& state, const Case& c) {
    // 1800 x 600 dots at 300 dpi give a surface of 6 x 2 inches.
    auto dc = platform::gdi::DeviceContext::CreateImage(1800, 600, 300, 300);
    barcodes::VBarcodeInterface bc;
    for (auto _ : state) {
        const std::uint32_t h = bc.CreateBarCode(c.id, 0, 0, 0, 4, 200, 2, u"DejaVu Sans", -10, 0, c.addOn, 0, 0, 0,
                                                 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 300, 300, 0, 0, 0, 0, 0, 0, 0);
        const std::uint32_t size = bc.GetBarCodeSize(dc.get(), h, c.data, nullptr);
        const int rc = bc.DrawBarCodeToHDC(dc.get(), 20, 20, 0, h, c.data, nullptr);
        // Deleted in every iteration, so descriptions don't pile up in bc however many iterations
        // are run.
        bc.DeleteBarCode(h);
        // The size is unsigned, so a refusal shows as a set top bit, which the cast turns into a
        // negative number.
        if (rc != 0 || std::int32_t(size) < 0) state.SkipWithError("the symbol was refused");
        benchmark::DoNotOptimize(size);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The lambda keeps a reference to its case and runs only later, in RunSpecifiedBenchmarks;
    // this holds because kCases has static storage.
    for (const Case& c : kCases)
        benchmark::RegisterBenchmark((std::string("CreateMeasureDraw/") + c.name).c_str(),
                                     [&c](benchmark::State& state) { CreateMeasureDraw(state, c); })
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
