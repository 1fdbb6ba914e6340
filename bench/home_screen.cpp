// From the main command (the printer's launcher) to the home screen drawn:
// the print side comes up (the job handler alone gives the print engine 5 s),
// then the label editor starts on the headless screen and, once it has
// nothing left to do, draws its home page into a picture. Timed from the
// launcher's start until that picture exists; the printer's stop is not
// timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"

namespace {

using namespace testsupport;

bool Smoke() { return std::getenv("PRINTER_BENCH_SMOKE") != nullptr; }

void BM_MainCommandToHomeScreen(benchmark::State& state) {
    for (auto _ : state) {
        TempFolder root("bench-home"), scripts("bench-home-script");
        std::ofstream(scripts / "home.script") << "idle\nshot home.png\n";
        const auto start = std::chrono::steady_clock::now();
        ChildProcess launcher(BinDir() / "printer-launcher",
                              {"--device-root", root.path().string(), "--tcp-port", "0"},
                              {{"PRINTER_DISPLAY", "headless:" + (scripts / "home.script").string()}});
        const auto deadline = start + std::chrono::minutes(5);
        while (!fs::exists(scripts / "home.png") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        const auto code = launcher.Wait(std::chrono::minutes(2));
        if (!fs::exists(scripts / "home.png") || code != 0) {
            state.SkipWithError(("the home screen was not drawn:\n" + launcher.Output()).c_str());
            return;
        }
        state.SetIterationTime(elapsed.count());
    }
}
BENCHMARK(BM_MainCommandToHomeScreen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Smoke() ? 1 : 3);

}  // namespace

BENCHMARK_MAIN();
