// The pipe-marker wizard's lists: the picture chooser opening on a category
// of 300 pictures and paging through all of it (goal: under 500 ms), the
// legend page opening with its list filled from a legend file of 5000
// entries per language (goal: under 200 ms), and one type-ahead step of
// the chemical name over that list (goal: under 20 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "oveditor/get_editor_vinterface.h"
#include "ovappres/dialog_picture_select.h"
#include "ovappres/vres_interface.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "pipe_marker/dialog_legend.h"
#include "platform/device_root.h"
#include "renderbase/vinterface.h"
#include "testsupport/files.h"
#include "ui_test_support/editor_fixture.h"

namespace {

constexpr int kPictures = 300;
constexpr int kLegendEntries = 5000;

// An editor main window on the headless screen with the program's and the
// resource library's resources, and a resource interface on its model.
class Program : public oveditor_test::EditorTest {
public:
    Program()
        : EditorTest({{"OVAppRes", "OVAppRes/resources/OVAppRes"},
                      {"EuroDuctlabel", "apps/pipe-marker/resources/EuroDuctlabel"}}) {
        app::Modules().AddProgram("EuroDuctlabel");
        OpenMainWindow();
        model = GetEditorVInterface();
        res = std::make_unique<VResInterface>(model);
        res->SetPictureBaseDirectory(u"\\Graphics");
    }
    void TestBody() override {}
    using EditorTest::main;
    using EditorTest::screen;
    static void Write(const CString& devicePath, const std::string& bytes) {
        testsupport::WriteFile(platform::ResolveDevicePath(app::ToUtf8(devicePath.View())), bytes);
    }
    // A tap on a control of an open dialog.
    void Tap(CWnd& dialog, int id) {
        CRect r;
        dialog.GetDlgItem(id)->GetWindowRect(&r);
        screen.Tap(r.CenterPoint().x, r.CenterPoint().y);
        screen.RunUntilIdle();
    }

    VInterface* model = nullptr;
    std::unique_ptr<VResInterface> res;
};

// A 2 x 2 picture of 24-bit pixels.
std::string SmallBmp() {
    auto le32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto le16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::string pixels(2 * 8, '\x40');
    return "BM" + le32(54 + std::uint32_t(pixels.size())) + le32(0) + le32(54) + le32(40) + le32(2) + le32(2) +
           le16(1) + le16(24) + le32(0) + le32(std::uint32_t(pixels.size())) + le32(2835) + le32(2835) + le32(0) +
           le32(0) + pixels;
}

void PictureChooserOpensAndPagesACategoryOf300Pictures(benchmark::State& state) {
    Program program;
    const CString folder = OrviaSettings()->ProgramFolder + u"Graphics\\Bench";
    const std::string picture = SmallBmp();
    for (int i = 0; i < kPictures; ++i) {
        CString name;
        name.Format(u"\\picture %03d.bmp", i);
        Program::Write(folder + name, picture);
    }
    for (auto _ : state) {
        DialogPictureSelect chooser(&*program.main);
        chooser.PrepareMultiple(u"Bench", {});
        chooser.KeepChoice(true);
        chooser.Create(DialogPictureSelect::kTemplateId, &*program.main);
        program.screen.RunUntilIdle();
        if (chooser.Files().size() != std::size_t(kPictures)) state.SkipWithError("the category was not listed");
        for (int page = 0; page < kPictures / DialogPictureSelect::kThumbnails; ++page)
            program.Tap(chooser, DialogPictureSelect::kPageForwardId);
        chooser.DestroyWindow();
        program.screen.RunUntilIdle();
    }
}
BENCHMARK(PictureChooserOpensAndPagesACategoryOf300Pictures)->Unit(benchmark::kMillisecond);

// A legend file with a section of `count` entries for two languages.
CString WriteLegendFile() {
    std::string text;
    for (const char* language : {"German", "English"}) {
        text += std::string("$$Language=") + language + "\r\n";
        for (int i = 0; i < kLegendEntries; ++i) text += "Substance " + std::to_string(100000 + i) + "\r\n";
    }
    const CString path = OrviaSettings()->ProgramFolder + u"Substance-bench.dat";
    Program::Write(path, text);
    return path;
}

void LegendPageOpensOnALegendFileOf5000Entries(benchmark::State& state) {
    Program program;
    program.model->SetLanguage(u"English");
    const CString file = WriteLegendFile();
    for (auto _ : state) {
        CDialogLegend page(&*program.main, {}, false, pipemarker::Variant::kEuro);
        page.LegendFile(file);
        page.Create(CDialogLegend::kTemplateId, &*program.main);
        program.screen.RunUntilIdle();
        if (page.List()->Items().GetSize() != kLegendEntries) state.SkipWithError("the list was not filled");
        page.DestroyWindow();
        program.screen.RunUntilIdle();
    }
}
BENCHMARK(LegendPageOpensOnALegendFileOf5000Entries)->Unit(benchmark::kMillisecond);

void TypeAheadStepOverALegendListOf5000Entries(benchmark::State& state) {
    Program program;
    program.model->SetLanguage(u"English");
    CDialogLegend page(&*program.main, {}, false, pipemarker::Variant::kEuro);
    page.LegendFile(WriteLegendFile());
    page.Create(CDialogLegend::kTemplateId, &*program.main);
    program.screen.RunUntilIdle();
    CWnd* name = page.GetDlgItem(CDialogLegend::kFirstEditId);
    int step = 0;
    for (auto _ : state) {
        // A name found near the end of the list, a different one each time.
        const std::string typed = "Substance 10" + std::to_string(4000 + step++ % 999);
        name->SetWindowText(CString(typed.c_str()));
        program.screen.RunUntilIdle();
    }
    if (page.SelectedIndex() < 0) state.SkipWithError("the typed name was not found");
    page.DestroyWindow();
    program.screen.RunUntilIdle();
}
BENCHMARK(TypeAheadStepOverALegendListOf5000Entries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
