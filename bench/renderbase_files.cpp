// Opening and saving a label of 500 objects (texts, barcodes, pictures and
// shapes in turn) through the label model, in a device folder of its own.
#include <benchmark/benchmark.h>

#include "platform/device_root.h"
#include "renderbase/vinterface.h"
#include "testsupport/temp_folder.h"

namespace {

// Two benchmarks share one label builder. Saving times the write of a label already in memory;
// opening writes that label once, untimed, then reads it back again and again. In both, the device
// folder is declared before the model, so it outlives the model that works in it.
constexpr int kObjects = 500;
constexpr const char16_t* kPath = u"\\Store\\Labels\\bench.lbl";

void BuildLabel(VInterface& model) {
    const int types[] = {kTextObjectType, kBarcodeObjectType, kPictureObjectType, kShapeTypeFirst};
    for (int i = 0; i < kObjects; ++i) {
        // Cells of 200 units hold objects of 180, twenty to a row, so none overlap: i = 23 falls
        // in column 3, row 1 and gets (600, 200, 780, 380).
        CRect rect(i % 20 * 200, i / 20 * 200, i % 20 * 200 + 180, i / 20 * 200 + 180);
        VDrawObj* object = model.CreateNewObject(types[i % 4], rect, 0, 0);
        if (auto* text = dynamic_cast<VDrawRichText*>(object)) text->SetPlainText(u"Object text 0123456789");
        if (auto* barcode = dynamic_cast<VDrawBarCode*>(object)) barcode->Barcode().data = u"ABC-1234567";
        if (auto* picture = dynamic_cast<VDrawPicture*>(object)) picture->Picture().file = u"\\Store\\Graphics\\a.png";
    }
}

void SaveLabel(benchmark::State& state) {
    testsupport::DeviceRootFolder root;
    VInterface model(nullptr, nullptr, nullptr);
    BuildLabel(model);
    for (auto _ : state) benchmark::DoNotOptimize(model.SaveToFile(kPath));
}
BENCHMARK(SaveLabel)->Unit(benchmark::kMillisecond);

void OpenLabel(benchmark::State& state) {
    testsupport::DeviceRootFolder root;
    VInterface model(nullptr, nullptr, nullptr);
    BuildLabel(model);
    model.SaveToFile(kPath);
    for (auto _ : state) benchmark::DoNotOptimize(model.CreateLabel(kPath));
    // Checked once after the loop, so the count costs no measured time.
    if (model.GetLabelObjectCount() != kObjects) state.SkipWithError("the label did not open whole");
}
BENCHMARK(OpenLabel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
