// The label editor headless: its start to the idle home page with the
// shipped label types (goal: under 2 s), and a keystroke into the text
// being edited on the text panel to the repainted screen, the deferred
// refresh of the controls included (goal: under 50 ms a keystroke; an
// iteration types one character and deletes it again).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_container_controls.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace {

namespace fs = std::filesystem;

// The editor's main dialog as its tests make it, with the label types that
// ship in the program folder and the pictures of both bitmap libraries.
class Editor : public layoutdesk_test::LayoutdeskTest {
public:
    Editor() {
        layoutdesk_test::CopyResources("DKBitmaps", "DKBitmaps/resources/DKBitmaps");
        layoutdesk_test::CopyResources("OVBitmaps", "OVBitmaps/resources/OVBitmaps");
        fs::copy(fs::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/Applications",
                 hostlayer::HostFileOf(OrviaSettings()->ApplicationFolder), fs::copy_options::recursive);
    }
    void TestBody() override {}
    using LayoutdeskTest::Open;
    using LayoutdeskTest::screen;
};

void StartToTheIdleHomePage(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            Editor editor;
            state.ResumeTiming();
            layoutdesk_test::RecordingDlg& dlg = editor.Open();
            state.PauseTiming();
            if (!dlg.Controls() || dlg.Controls()->GetActivePanelID() != CLayoutdeskDlg::kLauncherPanel)
                state.SkipWithError("the home page did not show");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(StartToTheIdleHomePage)->Unit(benchmark::kMillisecond);

void KeystrokeOnTheTextPanel(benchmark::State& state) {
    Editor editor;
    layoutdesk_test::RecordingDlg& dlg = editor.Open();
    dlg.typeTexts = true;
    // The first key on the home page starts the text; the text panel shows.
    editor.screen.Text(u"A");
    editor.screen.Wait(300);
    if (!dlg.Controls() || dlg.Controls()->GetActivePanelID() != CLayoutdeskDlg::kTextPanel)
        state.SkipWithError("the text panel did not show");
    // A character and its deletion keep the text as it was.
    for (auto _ : state) {
        editor.screen.Text(u"B");
        editor.screen.Wait(250);
        editor.screen.Key(VK_BACK);
        editor.screen.Wait(250);
    }
    // An iteration is two keystrokes.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(KeystrokeOnTheTextPanel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
