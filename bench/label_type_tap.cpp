// From a tap on a pipe-marker label type of the label editor's home screen
// to that program's first screen: the whole printer under its launcher, the
// editor on the headless screen draws its home page, opens More Label Types
// and taps the label type's button; the started program draws its start
// panel. Timed from the editor's picture of its home page (drawn just
// before the taps) to the program's picture of its first screen, by the
// times the two pictures were written; starting and stopping the printer
// are not timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "printer_test_support/label_type_taps.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"

namespace {

using namespace testsupport;

bool Smoke() { return std::getenv("PRINTER_BENCH_SMOKE") != nullptr; }

void BM_LabelTypeTapToFirstScreen(benchmark::State& state) {
    const launcher_test::PipeMarkerType& type = launcher_test::kPipeMarkerTypes[state.range(0)];
    state.SetLabel(type.text);
    for (auto _ : state) {
        TempFolder root("bench-tap"), scripts("bench-tap-script");
        std::ofstream(scripts / "home.script") << launcher_test::TapOnLabelType(type, "home.png", "back.png");
        std::ofstream(scripts / "first.script") << launcher_test::FirstScreen("first.png");
        ChildProcess launcher(BinDir() / "printer-launcher",
                              {"--device-root", root.path().string(), "--tcp-port", "0", "--program", "layoutdesk"},
                              {{"PRINTER_DISPLAY", "headless:" + (scripts / "home.script").string()},
                               {type.display, "headless:" + (scripts / "first.script").string()}});
        const auto code = launcher.Wait(std::chrono::minutes(5));
        if (code != 0 || !fs::exists(scripts / "home.png") || !fs::exists(scripts / "first.png")) {
            state.SkipWithError((std::string(type.program) + " did not show its first screen:\n" + launcher.Output())
                                    .c_str());
            return;
        }
        const std::chrono::duration<double> elapsed =
            fs::last_write_time(scripts / "first.png") - fs::last_write_time(scripts / "home.png");
        state.SetIterationTime(elapsed.count());
    }
}
// The duct-label program and the European one (its CLP label type).
BENCHMARK(BM_LabelTypeTapToFirstScreen)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Smoke() ? 1 : 3);

}  // namespace

BENCHMARK_MAIN();
