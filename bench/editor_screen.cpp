// The editor screen in the test editor: a full repaint of the screen with a
// label of 20 objects (goal: under 50 ms), and a page of the open-file
// popup's grid with every label's thumbnail drawn anew from its file
// (goal: under 300 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "oveditor/file_popups.h"
#include "platform/device_root.h"
#include "ui_test_support/test_editor_fixture.h"

namespace {

namespace fs = std::filesystem;

// The test editor's main window as its tests have it: in a device root of
// its own, on the headless screen, over a scripted printer.
using Editor = testeditor_test::EditorWindow;

// Twenty objects on the label in five columns and four rows: texts,
// barcodes and shapes in turn.
void FillLabel(VInterface& model, int seed) {
    model.DeleteAllLabelObjects();
    CSize label;
    model.GetLabelSize(0, label);
    // The screen shows the label lying, its length across.
    const int width = std::max(label.cx, label.cy) / 5, height = std::min(label.cx, label.cy) / 4;
    for (int i = 0; i < 20; ++i) {
        const int x = (i % 5) * width, y = (i / 5) * height;
        const CRect rect(x, y, x + width * 9 / 10, y + height * 9 / 10);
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
