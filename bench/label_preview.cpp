// One print preview page of a 10-label serial job (goal: under 200 ms):
// as the preview panel shows a page, the label model composes the job's
// labels for the preview and the preview control draws one page into a
// window of the preview's size. The label is 4 x 2 inches with a serial
// text, a barcode and a shape.
#include <benchmark/benchmark.h>

#include "app/cframe_wnd.h"
#include "app/cpaint_dc.h"
#include "display/headless_screen.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/printer_state.h"
#include "hostlayer/scripted_printer_link.h"
#include "renderbase/label_printing.h"
#include "renderbase/vinterface.h"
#include "testsupport/temp_folder.h"

namespace {

using namespace renderbase;

void PreviewPageOfTenLabelSerialJob(benchmark::State& state) {
    testsupport::DeviceRootFolder root;
    hostlayer::SavePrinterState(hostlayer::PrinterState{});
    CEPrinter::Create(std::make_shared<hostlayer::ScriptedPrinterLink>());
    display::HeadlessScreen screen;
    {
        VInterface model(nullptr, nullptr, nullptr);
        model.CreateNewPrinterObj(u"");
        model.CreateLabel(u"");
        model.Doc().Current().Record().size = CSize(4000, 2000);
        auto* text = static_cast<VDrawRichText*>(model.CreateNewObject(kTextObjectType, CRect(200, 200, 2000, 700), 0, 0));
        text->SetPlainText(u"No. 1");
        text->Record().dataSource.kind = kDataSourceSerial;
        text->Record().dataSource.serial.labels = 10;
        auto* barcode = static_cast<VDrawBarCode*>(model.CreateNewObject(kBarcodeObjectType, CRect(200, 900, 3000, 1800), 0, 0));
        barcode->Barcode().symbologyId = 8;
        barcode->Barcode().data = u"12345";
        model.CreateNewObject(101, CRect(3200, 200, 3800, 1800), 0, 0);
        model.InitPrintData();
        model.AddPrintData(CString(kCurrentLabel), 1, 1, 10, 1);

        // The preview control's size on the editor screen.
        CFrameWnd preview;
        preview.Create(nullptr, u"preview", WS_POPUP | WS_VISIBLE, CRect(32, 83, 790, 303));
        int page = 0;
        for (auto _ : state) {
            model.UpdateSizesForPreview();
            if (!model.StartPrint(1, 1, 1, 1)) state.SkipWithError("the preview was not composed");
            CClientDC dc(&preview);
            benchmark::DoNotOptimize(model.DrawPrintPreviewPage(&dc, page++ % 10 + 1));
        }
        preview.DestroyWindow();
    }
    CEPrinter::Destroy();
}
BENCHMARK(PreviewPageOfTenLabelSerialJob)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
