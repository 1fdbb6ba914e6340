// The editor screen in the test editor: a full repaint of the screen with a
// label of 20 objects (goal: under 50 ms), and a page of the open-file
// popup's grid with every label's thumbnail drawn anew from its file
// (goal: under 300 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/cwin_app.h"
#include "app/module_chain.h"
#include "app/module_entry.h"
#include "display/headless_screen.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/ini_document.h"
#include "hostlayer/printer_state.h"
#include "hostlayer/scripted_printer_link.h"
#include "ovcontrols/ov_category_list.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/file_popups.h"
#include "platform/device_root.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"
#include "test_editor/test_editor.h"
#include "testsupport/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The test editor's main window on the headless screen, in a device root of
// its own, over a scripted printer.
struct Editor {
    Editor() {
        app::InstallResources();
        fs::create_directories(root / "Store");
        link = std::make_shared<hostlayer::ScriptedPrinterLink>();
        link->SetValues([](hostlayer::PrinterState&) {});
        hostlayer::IniDocument state;
        state.Load(hostlayer::PrinterStatePath());
        state.Set("Link", "Kind", "scripted");
        state.Save(hostlayer::PrinterStatePath());
        app::AttachModules();
        test_editor::AddTestEditorModule();
        window.emplace();
        CEPrinter::Create(link);
        app.m_pMainWnd = &*window;
        window->Create(TestEditorMainWnd::kTemplateId, nullptr);
        screen.RunUntilIdle();
    }
    ~Editor() {
        if (window->GetSafeHwnd()) window->DestroyWindow();
        screen.RunUntilIdle();
        window.reset();
        app.m_pMainWnd = nullptr;
        CEPrinter::Destroy();
        app::DetachModules();
    }
    VInterface& Model() { return *window->Renderbase()->GetVInterface(); }

    testsupport::DeviceRootFolder root{"bencheditor"};
    display::HeadlessScreen screen;
    CWinApp app;
    std::shared_ptr<hostlayer::ScriptedPrinterLink> link;
    std::optional<TestEditorMainWnd> window;
};

// A 4 x 2 inch label of 20 objects: texts, barcodes and shapes in a grid.
void FillLabel(VInterface& model, int seed) {
    model.DeleteAllLabelObjects();
    model.Doc().Current().Record().size = CSize(4000, 2000);
    for (int i = 0; i < 20; ++i) {
        const int x = 50 + (i % 5) * 780, y = 50 + (i / 5) * 480;
        const CRect rect(x, y, x + 700, y + 400);
        if (i % 3 == 0) {
            auto* text = static_cast<VDrawRichText*>(model.CreateNewObject(kTextObjectType, rect, 0, 0));
            text->SetPlainText(u"Text " + std::u16string(1, char16_t(u'A' + (i + seed) % 26)));
        } else if (i % 3 == 1) {
            auto* barcode = static_cast<VDrawBarCode*>(model.CreateNewObject(kBarcodeObjectType, rect, 0, 0));
            barcode->Barcode().symbologyId = 8;
            barcode->Barcode().data = u"12345" + std::u16string(1, char16_t(u'0' + (i + seed) % 10));
        } else {
            model.CreateNewObject(101, rect, 0, 0);
        }
    }
}

// Marks a window and every window under it for painting.
void InvalidateAll(CWnd* window) {
    window->Invalidate();
    for (CWnd* child = window->GetTopWindow(); child; child = child->GetNextWindow()) InvalidateAll(child);
}

void FullRepaintOfTheEditorScreenWith20Objects(benchmark::State& state) {
    Editor editor;
    FillLabel(editor.Model(), 0);
    editor.screen.RunUntilIdle();
    for (auto _ : state) {
        InvalidateAll(&*editor.window);
        editor.screen.RunUntilIdle();
    }
}
BENCHMARK(FullRepaintOfTheEditorScreenWith20Objects)->Unit(benchmark::kMillisecond);

void OpenFileGridPageOfLabelThumbnails(benchmark::State& state) {
    Editor editor;
    OVSettings* settings = OrviaSettings();
    // Two categories of 24 labels each; showing one and then the other
    // draws a page of thumbnails from the label files each time.
    const CString categories[] = {u"Bench A", u"Bench B"};
    for (int c = 0; c < 2; ++c) {
        for (int n = 0; n < 24; ++n) {
            FillLabel(editor.Model(), c * 24 + n);
            const CString path = settings->SavedFilesFolder + u"\\" + categories[c] + u"\\Label " +
                                 CString(std::to_string(n).c_str()) + u".lbl";
            fs::create_directories(platform::ResolveDevicePath(app::ToUtf8(path.View())).parent_path());
            if (!editor.Model().SaveToFile(path)) state.SkipWithError("a label was not saved");
        }
    }
    editor.Model().DeleteAllLabelObjects();
    settings->LastLabelCategory = categories[0];
    PopupOpenFile popup(false, &*editor.window);
    popup.Create(PopupFileBase::kTemplateId, &*editor.window);
    editor.screen.RunUntilIdle();
    int shown = 0;
    for (auto _ : state) {
        shown = 1 - shown;
        popup.Categories()->SelectedString(categories[shown], true);
        editor.screen.RunUntilIdle();
    }
    if (popup.Grid()->ButtonCount() == 0) state.SkipWithError("the grid shows no label");
    popup.DestroyWindow();
    editor.screen.RunUntilIdle();
}
BENCHMARK(OpenFileGridPageOfLabelThumbnails)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
