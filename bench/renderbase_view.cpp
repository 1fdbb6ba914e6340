// A full redraw of the label view (goal: under 16 ms): a 4 x 6 inch label
// fitted to the 800 x 480 screen with 50 objects of every kind, one of them
// selected, on the headless screen.
#include <benchmark/benchmark.h>

#include "app/cframe_wnd.h"
#include "display/headless_screen.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/printer_state.h"
#include "hostlayer/scripted_printer_link.h"
#include "platform/gdi/device_context.h"
#include "renderbase/view_window.h"
#include "renderbase/vinterface.h"
#include "testsupport/temp_folder.h"

namespace {

// Times a refresh of the label view together with the screen work it sets off. The untimed setup
// goes in order: device folder, printer state, printer and screen, then a model with its label,
// picture file and objects, and last a frame window that hosts the view. The inner block ends the
// frame and the model before the printer is destroyed.
void RedrawFiftyObjects(benchmark::State& state) {
    testsupport::DeviceRootFolder root;
    hostlayer::SavePrinterState(hostlayer::PrinterState{});
    CEPrinter::Create(std::make_shared<hostlayer::ScriptedPrinterLink>());
    display::HeadlessScreen screen;
    {
        VInterface model(nullptr, nullptr, nullptr);
        model.CreateNewPrinterObj(u"");
        model.CreateLabel(u"");
        model.Doc().Current().Record().size = CSize(4000, 6000);
        std::filesystem::create_directories(root.path() / "Store");
        auto picture = platform::gdi::DeviceContext::CreateImage(200, 200);
        picture->FillSolidRect({0, 0, 100, 200}, platform::gdi::kBlack);
        picture->WritePng(root.path() / "Store" / "logo.png");

        // Ten rows of five: texts, barcodes, pictures and two kinds of shape.
        for (int i = 0; i < 50; ++i) {
            // Steps of 760 by 580 leave gaps of 60 and 80 between the objects. The last one, i =
            // 49, spans (3140, 5320) to (3840, 5820), still inside the 4000 by 6000 label.
            const int x = 100 + (i % 5) * 760, y = 100 + (i / 5) * 580;
            const CRect rect(x, y, x + 700, y + 500);
            switch (i % 5) {
                case 0: {
                    auto* text = static_cast<VDrawRichText*>(model.CreateNewObject(kTextObjectType, rect, 0, 0));
                    // Just multiples of 5 come here, and their ten letters all differ: i = 25
                    // gives Z, i = 30 wraps round to E.
                    text->SetPlainText(u"Text " + std::u16string(1, char16_t(u'A' + i % 26)));
                    break;
                }
                case 1: {
                    auto* barcode = static_cast<VDrawBarCode*>(model.CreateNewObject(kBarcodeObjectType, rect, 0, 0));
                    barcode->Barcode().symbologyId = 8;
                    barcode->Barcode().data = u"12345";
                    break;
                }
                case 2: {
                    auto* pic = static_cast<VDrawPicture*>(model.CreateNewObject(kPictureObjectType, rect, 0, 0));
                    pic->Picture().file = u"\\Store\\logo.png";
                    break;
                }
                case 3: model.CreateNewObject(103, rect, 0, 0); break;
                default: model.CreateNewObject(106, rect, 0, 0); break;
            }
        }
        CFrameWnd frame;
        frame.Create(nullptr, u"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 480));
        model.SetupView(0, 0, 800, 480, &frame, true);
        model.ZoomLabelToFitWindow(1.0);
        model.Select(model.GetHeadObject(), 0);
        // Drains what the setup left pending, so the first timed pass does not pay for it.
        screen.RunUntilIdle();
        for (auto _ : state) {
            model.RefreshView(0, 0);
            // Inside the loop so that work the refresh leaves pending is timed with it and does
            // not pile up between passes.
            screen.RunUntilIdle();
        }
        frame.DestroyWindow();
    }
    CEPrinter::Destroy();
}
BENCHMARK(RedrawFiftyObjects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
