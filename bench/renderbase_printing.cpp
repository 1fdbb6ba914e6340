// Composing a 4 x 6 inch label with a text, a barcode, a picture and a shape
// at 300 dots per inch into its print data (raster and QPX rows), and a
// serial print job of 100 such labels through the label model to a
// scripted printer, with the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "hostlayer/ce_printer.h"
#include "hostlayer/printer_state.h"
#include "hostlayer/scripted_printer_link.h"
#include "platform/gdi/device_context.h"
#include "renderbase/label_printing.h"
#include "renderbase/qpx_writer.h"
#include "renderbase/vinterface.h"
#include "testsupport/temp_folder.h"

namespace {

using namespace renderbase;

// A printer and a 4 x 6 inch label in a device folder of their own.
struct Rig {
    Rig() {
        hostlayer::SavePrinterState(hostlayer::PrinterState{});
        CEPrinter::Create(link);
        model.CreateNewPrinterObj(u"");
        std::filesystem::create_directories(root / "Store");
        auto picture = platform::gdi::DeviceContext::CreateImage(300, 300);
        picture->FillSolidRect({0, 0, 150, 300}, platform::gdi::kBlack);
        picture->WritePng(root / "Store" / "logo.png");

        model.Doc().Current().Record().size = CSize(4000, 6000);
        auto* text = dynamic_cast<VDrawRichText*>(model.CreateNewObject(kTextObjectType, CRect(200, 200, 3800, 900), 0, 0));
        text->SetPlainText(u"No. 1");
        text->Record().dataSource.kind = kDataSourceSerial;
        text->Record().dataSource.serial.start = u"1";
        auto* barcode = dynamic_cast<VDrawBarCode*>(model.CreateNewObject(kBarcodeObjectType, CRect(200, 1200, 3800, 2600), 0, 0));
        barcode->Barcode().data = u"ABC-1234567";
        auto* picture2 = dynamic_cast<VDrawPicture*>(model.CreateNewObject(kPictureObjectType, CRect(200, 3000, 2000, 4800), 0, 0));
        picture2->Picture().file = u"\\Store\\logo.png";
        model.CreateNewObject(kShapeTypeFirst, CRect(2200, 3000, 3800, 5800), 0, 0);
    }
    ~Rig() { CEPrinter::Destroy(); }

    testsupport::DeviceRootFolder root;
    std::shared_ptr<hostlayer::ScriptedPrinterLink> link = std::make_shared<hostlayer::ScriptedPrinterLink>();
    VInterface model{nullptr, nullptr, nullptr};
};

void ComposeLabel(benchmark::State& state) {
    Rig rig;
    const Label& label = rig.model.Doc().Current();
    const DataSourceTexts texts;
    int number = 0;
    for (auto _ : state) {
        const MonoRaster raster = PrintRaster(LabelForNumber(label, number++, texts), {.dpi = 300, .printableDots = 1200});
        benchmark::DoNotOptimize(QpxLabel(raster, 1200));
    }
}
BENCHMARK(ComposeLabel)->Unit(benchmark::kMillisecond);

void SerialJobOf100Labels(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        rig.model.InitPrintData();
        rig.model.AddPrintData(CString(kCurrentLabel), 1, 1, 100, 0);
        if (!rig.model.StartPrint(3, 0, 1, 1)) state.SkipWithError("the job failed");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(SerialJobOf100Labels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
