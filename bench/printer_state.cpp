// The printer state file as a damaged one can be: 100,000 empty sections
// (about 1 MB, under the size limit) before the printer's own values. Every
// program reads the state again and again (each printer value a screen
// asks for), and the print engine counts each page into it. A read of an
// unchanged file should take microseconds, a count a few milliseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "hostlayer/printer_state.h"
#include "testsupport/temp_folder.h"

namespace {

constexpr int kEmptySections = 100'000;

void WriteStateFile() {
    {
        std::ofstream file(hostlayer::PrinterStatePath(), std::ios::binary);
        for (int i = 0; i < kEmptySections; ++i) file << "[Empty" << i << "]\r\n";
        file << "[Printer]\r\nDPI=300\r\n";
    }
    // Written a while ago, as the printer's state file mostly is: one
    // written a moment ago is compared byte for byte.
    std::filesystem::last_write_time(hostlayer::PrinterStatePath(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
}

void ReadUnchanged(benchmark::State& state) {
    testsupport::DeviceRootFolder root;
    WriteStateFile();
    for (auto _ : state) benchmark::DoNotOptimize(hostlayer::LoadPrinterState().dpi);
}
BENCHMARK(ReadUnchanged)->Unit(benchmark::kMicrosecond);

void CountAPage(benchmark::State& state) {
    testsupport::DeviceRootFolder root;
    WriteStateFile();
    hostlayer::LifetimeCounter counter;
    for (auto _ : state) benchmark::DoNotOptimize(counter.Add(1200, 1));
}
BENCHMARK(CountAPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
