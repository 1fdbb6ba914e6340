// Per symbology: the barcode library's create, measure and draw at a module
// of one dot beside libzint's encode and buffer of the same data at scale 1,
// the reference a label editor's drawing is held against. After the runs a
// table gives both times and the library's time over libzint's.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "barcodes/vbarcode_interface.h"
#include "platform/gdi/device_context.h"
#include "side_by_side.h"

namespace {

struct Case {
    const char* name;
    int id;          // the library's symbology id
    int subType;
    int addOn;
    int zintSymbology;
    int zintOption1;  // libzint's option_1 (security level and the like), -1 for its default
    std::string data;     // what both encode
    std::string zintData;  // where libzint is given the data otherwise (GS1 brackets), else empty
    // The device context's resolution. The postal symbols are sized in
    // inches, not modules: at 300 dpi POSTNET's bars are 12 dots wide and the
    // symbol 1769 x 75 dots, some twenty times the pixels of libzint's at
    // scale 1 (2-pixel bars, 246 x 24). At 50 dpi its bars are 2 dots wide,
    // as libzint's are, and the symbol 295 x 13 dots: like for like.
    int dpi = 300;
};

std::string Repeat(const std::string& s, std::size_t n) {
    std::string out;
    while (out.size() < n) out += s;
    out.resize(n);
    return out;
}

const std::string kText150 = Repeat("Label printing 0123456789, ", 150);

// 850 bytes of every value but 0 (the library's data ends at a NUL), in an
// order with no runs: what a Data Matrix of binary data (Base 256) holds.
std::string Bytes(std::size_t n) {
    std::string out(n, '\0');
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>(1 + (i * 167 + 13) % 255);
    return out;
}
const std::string kBytes850 = Bytes(850);

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"Code128", 8, 0, 0, BARCODE_CODE128, -1, "Label 0123456789", ""},
        {"EAN-13", 3, 0, 0, BARCODE_EANX, -1, "590123412345", ""},
        {"UPC-A", 1, 0, 0, BARCODE_UPCA, -1, "03600029145", ""},
        {"Code39", 5, 0, 0, BARCODE_CODE39, -1, "LABEL-0123456789", ""},
        {"Code93", 12, 0, 0, BARCODE_CODE93, -1, "LABEL-0123456789", ""},
        {"Interleaved2of5", 7, 0, 0, BARCODE_C25INTER, -1, "0123456789012345", ""},
        {"Codabar", 9, 0, 0, BARCODE_CODABAR, -1, "A0123456789A", ""},
        {"GS1-128", 14, 0, 0, BARCODE_GS1_128, -1, "0101234567890128", "[01]01234567890128"},
        {"ITF-14", 62, 0, 0, BARCODE_ITF14, -1, "1234567890123", ""},
        {"POSTNET", 10, 0, 0, BARCODE_POSTNET, -1, "12345678901", "", 50},
        {"Code16K", 23, 0, 0, BARCODE_CODE16K, -1, "Label 0123456789 label", ""},
        {"Code49", 22, 0, 0, BARCODE_CODE49, -1, "LABEL 0123456789", ""},
        {"QR-150", 54, 0, 0, BARCODE_QRCODE, -1, kText150, ""},
        {"DataMatrix-150", 28, 0, 0, BARCODE_DATAMATRIX, -1, kText150, ""},
        {"DataMatrix-bin-850", 28, 0, 0, BARCODE_DATAMATRIX, -1, kBytes850, ""},
        {"PDF417-150", 16, 0, 0, BARCODE_PDF417, 2, kText150, ""},
        {"Aztec-150", 30, 0, 0, BARCODE_AZTEC, -1, kText150, ""},
    };
    return cases;
}

// Each byte one character, the bytes above 127 too.
std::u16string Wide(const std::string& s) {
    std::u16string out;
    for (unsigned char c : s) out.push_back(c);
    return out;
}

void Library(benchmark::State& state, const Case& c) {
    auto dc = platform::gdi::DeviceContext::CreateImage(1200, 1200, c.dpi, c.dpi);
    barcodes::VBarcodeInterface bc;
    const std::u16string data = Wide(c.data);
    for (auto _ : state) {
        const std::uint32_t h =
            bc.CreateBarCode(c.id, c.subType, 0, 0, 1, 50, 2, u"DejaVu Sans", -8, 0, c.addOn, 0, 0, 0, 1, 1, 2, 0, 0,
                             0, 0, 0, 0, 0, 0, 0, 300, 300, 0, 0, 0, 2, 3, 0, 0);
        const std::uint32_t size = bc.GetBarCodeSize(dc.get(), h, data.c_str(), nullptr);
        const int rc = bc.DrawBarCodeToHDC(dc.get(), 10, 10, 0, h, data.c_str(), nullptr);
        bc.DeleteBarCode(h);
        if (rc != 0 || std::int32_t(size) < 0) {
            state.SkipWithError("the symbol was refused");
            break;
        }
        benchmark::DoNotOptimize(size);
    }
}

void Zint(benchmark::State& state, const Case& c) {
    const std::string& data = c.zintData.empty() ? c.data : c.zintData;
    for (auto _ : state) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = c.zintSymbology;
        symbol->scale = 1.0f;
        if (c.zintOption1 >= 0) symbol->option_1 = c.zintOption1;
        const int rc = ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char*>(data.data()),
                                                  int(data.size()), 0);
        benchmark::DoNotOptimize(symbol->bitmap);
        ZBarcode_Delete(symbol);
        if (rc >= ZINT_ERROR) {
            state.SkipWithError("libzint refused the symbol");
            break;
        }
    }
}

// Prints the usual lines and keeps each run's time per iteration, so that
// the table can follow.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (const auto time = side_by_side::TimeToCompare(run, false)) times_[run.run_name.str()] = *time;
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-18s %14s %14s %8s\n", "symbology", "library (us)", "libzint (us)", "ratio");
        for (const Case& c : Cases()) {
            const auto ours = times_.find(std::string("Library/") + c.name);
            const auto zint = times_.find(std::string("libzint/") + c.name);
            if (ours == times_.end() || zint == times_.end()) continue;
            std::printf("%-18s %14.1f %14.1f %8.2f\n", c.name, ours->second, zint->second,
                        ours->second / zint->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    for (const Case& c : Cases()) {
        benchmark::RegisterBenchmark((std::string("Library/") + c.name).c_str(),
                                     [&c](benchmark::State& state) { Library(state, c); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("libzint/") + c.name).c_str(),
                                     [&c](benchmark::State& state) { Zint(state, c); })
            ->Unit(benchmark::kMicrosecond);
    }
    side_by_side::Initialize(&argc, &argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
