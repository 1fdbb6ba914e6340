// The whole printer on loopback, run by its launcher under a private device
// root: QPX jobs of 4 x 6 inch labels sent over 1 or 16 TCP connections at
// once, timed from the first byte sent until the print engine has printed
// the last page. Reports jobs and raster megabytes per second, and the peak
// memory of each program of the printer. The publishing period of every
// program is lowered to one tick (250 ms), as the hand-over of each job
// waits for the engine's job request to go out.
#include <benchmark/benchmark.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/property.h"
#include "framework/settings_file.h"
#include "launcher/qpx_sample.h"
#include "testsupport/launched_printer.h"
#include "testsupport/socket_client.h"
#include "testsupport/waiting.h"

namespace {

namespace fs = std::filesystem;
using testsupport::LaunchedPrinter;

bool Smoke() { return std::getenv("PRINTER_BENCH_SMOKE") != nullptr; }

// Every program publishes each tick (250 ms).
void PublishEveryTick(const fs::path& root) {
    const std::string line =
        PropertyKeyText(*MakeUIntProperty(vocabulary::properties::PropertyPublishingPeriod, 0)) + "=250\n";
    fs::create_directories(root / "Store");
    for (const char* file : {"JobwardenProperties.ini", "JobHandlerProperties.ini", "PrintEngineProperties.ini"})
        WriteSettingsFile(root / "Store" / file, line);
}

class Printer {
public:
    Printer() : printer_({}, PublishEveryTick, "bench-printer") {
        ready_ = printer_.WaitUntilReady();
        port_ = printer_.TcpPort();
    }
    ~Printer() { printer_.Stop(SIGINT, std::chrono::minutes(2)); }
    bool Ready() const { return ready_ && port_ > 0; }
    std::string Output() { return printer_.Launcher().Output(); }

    bool Send(const std::string& bytes) const { return testsupport::SendOverTcp(port_, bytes); }
    // Pages printed so far: the engine says "<job>: printed N pages to" per job.
    std::size_t PrintedPages() {
        std::istringstream lines(printer_.Launcher().Output());
        std::size_t pages = 0;
        const std::string marker = ": printed ";
        for (std::string line; std::getline(lines, line);) {
            const std::size_t at = line.find(marker);
            if (line.rfind("print-engine: ", 0) == 0 && at != std::string::npos && line.find(" to ", at) != std::string::npos)
                pages += std::stoul(line.substr(at + marker.size()));
        }
        return pages;
    }
    // Peak resident memory of each program, in kB.
    std::map<std::string, long> PeakMemory() {
        std::map<std::string, long> peaks;
        std::istringstream lines(printer_.Launcher().Output());
        const std::string started = "printer-launcher: started ";
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(started, 0) != 0) continue;
            const std::size_t space = line.find(" (pid ", started.size());
            if (space == std::string::npos) continue;
            const std::string name = line.substr(started.size(), space - started.size());
            std::ifstream status("/proc/" + std::to_string(std::stol(line.substr(space + 6))) + "/status");
            for (std::string field; std::getline(status, field);)
                if (field.rfind("VmHWM:", 0) == 0) peaks[name] = std::stol(field.substr(6));
        }
        return peaks;
    }

private:
    LaunchedPrinter printer_;
    bool ready_ = false;
    std::uint16_t port_ = 0;
};

Printer& ThePrinter() {
    static Printer printer;
    return printer;
}

void BM_WholePrinter(benchmark::State& state) {
    const int connections = static_cast<int>(state.range(0));
    const int jobs = Smoke() ? connections : 16;
    Printer& printer = ThePrinter();
    if (!printer.Ready()) {
        state.SkipWithError(("the printer did not start:\n" + printer.Output()).c_str());
        return;
    }
    // One 4 x 6 inch label per job, each with its own text.
    std::vector<std::string> perConnection(connections);
    std::vector<qpxsample::Page> pages;
    for (int j = 0; j < jobs; ++j) {
        pages.push_back(qpxsample::TextLabel("LABEL " + std::to_string(j), 1200, 1800, 12));
        perConnection[j % connections] += qpxsample::Job({pages.back()});
    }
    const double rasterBytes = static_cast<double>(qpxsample::RasterBytes(pages));

    for (auto _ : state) {
        const std::size_t before = printer.PrintedPages();
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> senders;
        std::atomic<int> failed{0};
        for (const std::string& stream : perConnection)
            senders.emplace_back([&, stream] {
                if (!printer.Send(stream)) ++failed;
            });
        for (auto& sender : senders) sender.join();
        const bool printed = testsupport::WaitUntil(
            [&] { return printer.PrintedPages() >= before + static_cast<std::size_t>(jobs); }, std::chrono::minutes(10));
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (failed || !printed) {
            state.SkipWithError("not every job was sent and printed");
            return;
        }
        state.SetIterationTime(elapsed.count());
    }
    state.counters["jobs_per_s"] = benchmark::Counter(jobs * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
    state.counters["raster_MB_per_s"] = benchmark::Counter(
        rasterBytes * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
    for (const auto& [name, kb] : printer.PeakMemory()) state.counters["peak_kB_" + name] = static_cast<double>(kb);
}
BENCHMARK(BM_WholePrinter)
    ->ArgName("connections")
    ->Arg(1)
    ->Arg(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Smoke() ? 1 : 3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    // Peak memory of each program over the whole run.
    std::printf("\nPeak resident memory of each program of the printer:\n");
    for (const auto& [name, kb] : ThePrinter().PeakMemory()) std::printf("  %-14s %8ld kB\n", name.c_str(), kb);
    benchmark::Shutdown();
    return 0;
}
