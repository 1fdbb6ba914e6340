// Converting QPX print data into job folders: a 300-dpi label 4 inches wide
// and 6 inches long, sent as raw rows and as run-length rows, beside the
// bare cost of what every page needs at least (LZ4 block compression and
// base64 of its bitmap). Megabytes are megabytes of one-bit raster. The
// converter's figures include everything a job costs: its thread, the job
// folder, "MetaData", each page file written under a temporary name and
// renamed, and "TransferDone"; the "StoreInMemory" runs put the job folders
// on a memory file system to show how much of that is the disk's, and a job
// without pages shows what a job folder costs before its first page. A last
// run converts a 100-page job and reports the most heap it held at once.
#include <benchmark/benchmark.h>
#include <lz4.h>
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <new>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "framework/byte_stream.h"
#include "framework/property.h"
#include "framework/thread_factory.h"
#include "jobhandler/base64.h"
#include "jobhandler/peek_stream.h"
#include "jobhandler/qpx_converter.h"
#include "jobhandler/raster_page.h"
#include "platform/device_root.h"
#include "side_by_side.h"

// Heap accounting for the 100-page run: every allocation of the program
// goes through these.
namespace heap {
std::atomic<std::int64_t> current{0};
std::atomic<std::int64_t> peak{0};
void Add(std::int64_t n) {
    const std::int64_t now = current.fetch_add(n) + n;
    std::int64_t seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
}
}  // namespace heap

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    heap::Add(static_cast<std::int64_t>(malloc_usable_size(p)));
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    heap::Add(-static_cast<std::int64_t>(malloc_usable_size(p)));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

namespace fs = std::filesystem;
constexpr std::uint32_t kWidth = 1200;      // 4 inches at 300 dpi
constexpr std::uint32_t kRows = 1800;       // 6 inches
constexpr std::uint32_t kRowBytes = kWidth / 8;

using Bitmap = std::vector<std::vector<std::uint8_t>>;

// A label-like picture: margins, lines of glyph-like blocks, a barcode and
// a frame, so that it compresses as a real label does.
Bitmap MakeLabel() {
    Bitmap rows(kRows, std::vector<std::uint8_t>(kRowBytes, 0));
    std::mt19937 random(42);
    auto set = [&](std::uint32_t x, std::uint32_t y) { rows[y][x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8)); };
    for (std::uint32_t x = 30; x < kWidth - 30; ++x) {
        for (std::uint32_t t = 0; t < 6; ++t) {
            set(x, 30 + t);
            set(x, kRows - 36 + t);
        }
    }
    for (std::uint32_t line = 0; line < 12; ++line) {
        const std::uint32_t top = 100 + line * 60;
        for (std::uint32_t glyph = 0; glyph < 40; ++glyph) {
            const std::uint32_t left = 60 + glyph * 26;
            const std::uint32_t shape = random();
            for (std::uint32_t cy = 0; cy < 8; ++cy)
                for (std::uint32_t cx = 0; cx < 4; ++cx)
                    if ((shape >> ((cy * 4 + cx) % 32)) & 1)
                        for (std::uint32_t y = 0; y < 5; ++y)
                            for (std::uint32_t x = 0; x < 5; ++x) set(left + cx * 5 + x, top + cy * 5 + y);
        }
    }
    std::uint32_t x = 100;
    while (x < kWidth - 100) {
        const std::uint32_t bar = 3 + random() % 9;
        const std::uint32_t gap = 3 + random() % 9;
        for (std::uint32_t y = 1000; y < 1400; ++y)
            for (std::uint32_t b = 0; b < bar && x + b < kWidth - 100; ++b) set(x + b, y);
        x += bar + gap;
    }
    return rows;
}

std::string RawRows(const Bitmap& label) {
    std::string qpx;
    for (const auto& row : label) {
        qpx += "\x1bG";
        qpx += static_cast<char>(row.size());
        qpx.append(row.begin(), row.end());
    }
    return qpx;
}

std::string RunLengthRows(const Bitmap& label) {
    std::string qpx;
    for (const auto& row : label) {
        std::string runs;
        std::uint32_t dot = 0;
        auto at = [&](std::uint32_t d) { return (row[d / 8] >> (7 - d % 8)) & 1; };
        while (dot < kWidth) {
            const int colour = at(dot);
            std::uint32_t length = 1;
            while (dot + length < kWidth && length < 128 && at(dot + length) == colour) ++length;
            runs += static_cast<char>((colour ? 0x80 : 0) | (length - 1));
            dot += length;
        }
        qpx += "\x1bh";
        qpx += static_cast<char>(runs.size() & 0xFF);
        qpx += static_cast<char>(runs.size() >> 8);
        qpx += runs;
    }
    return qpx;
}

// The print data of a job of `pages` copies of the label.
std::string Job(const std::string& pageRows, int pages) {
    std::string qpx("\x1bM\x01\x00", 4);  // both bytes of the cut mode
    for (int p = 0; p < pages; ++p) qpx += pageRows + "\x1b" "E";
    return qpx + "\x1b" "D";
}

// The connection: the job's bytes, handed out as a socket would.
class JobBytes : public ByteStream {
public:
    explicit JobBytes(const std::string& bytes) : bytes_(bytes) {}
    std::int32_t Read(void* buffer, std::int32_t count) override {
        if (at_ >= bytes_.size()) return kStreamClosed;
        const std::size_t n = std::min(static_cast<std::size_t>(count), bytes_.size() - at_);
        std::memcpy(buffer, bytes_.data() + at_, n);
        at_ += n;
        return static_cast<std::int32_t>(n);
    }
    std::int32_t Write(const void*, std::int32_t count) override { return count; }
    void Close() override {}

private:
    const std::string& bytes_;
    std::size_t at_ = 0;
};

// Where the job folders go: the usual temporary folder (a disk file system
// here), or a memory file system, which leaves out the cost of the disk
// file system's file creation and journal (a printer's job store may be
// either; the converter's own work is the same).
fs::path MemoryFileSystem() {
    std::error_code ec;
    return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::path();
}

struct Rig {
    explicit Rig(fs::path base = fs::temp_directory_path()) {
        root = base / ("bench-qpx-" + std::to_string(::getpid()));
        fs::create_directories(root);
        platform::SetDeviceRoot(root);
        threads = std::make_shared<ThreadFactory>(253);
        pathToJobs = MakeStringProperty(vocabulary::properties::PathToJobs, "/JobStore");
        pageWidth = MakeUIntProperty(vocabulary::engine_properties::PageWidthInDots, kWidth);
        cutPosition = MakeUIntProperty(vocabulary::properties::SubstrateCutPosition, 0);
    }
    ~Rig() {
        threads.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Converts one job; its folder is removed outside the timing.
    void Convert(const std::string& job, benchmark::State* state = nullptr) {
        QPXConverterLinks links{nullptr, threads, pathToJobs, {}, {}, {}, {}, pageWidth, cutPosition};
        // Every connection reaches its handler through a peek stream.
        auto converter = std::make_shared<QPXConverter>(std::make_shared<PeekStream>(std::make_shared<JobBytes>(job)), links);
        converter->Start();
        char head[20];
        converter->Read(head, sizeof head);  // returns once the job has ended
        const fs::path folder = converter->JobFolder();
        converter.reset();
        if (state) state->PauseTiming();
        std::error_code ec;
        fs::remove_all(folder, ec);
        if (state) state->ResumeTiming();
    }

    fs::path root;
    std::shared_ptr<ThreadFactory> threads;
    std::shared_ptr<StringProperty> pathToJobs;
    std::shared_ptr<UIntProperty> pageWidth, cutPosition;
};

const Bitmap& Label() {
    static const Bitmap label = MakeLabel();
    return label;
}

constexpr int kPagesPerJob = 4;
constexpr std::int64_t kRasterBytesPerPage = std::int64_t{kRowBytes} * kRows;

void Converter(benchmark::State& state, const std::string& pageRows) {
    Rig rig;
    const std::string job = Job(pageRows, kPagesPerJob);
    for (auto _ : state) rig.Convert(job, &state);
    state.SetBytesProcessed(state.iterations() * kPagesPerJob * kRasterBytesPerPage);
}

void BM_ConverterRawRows(benchmark::State& state) { Converter(state, RawRows(Label())); }
void BM_ConverterRunLengthRows(benchmark::State& state) { Converter(state, RunLengthRows(Label())); }

void ConverterInMemory(benchmark::State& state, const std::string& pageRows) {
    if (MemoryFileSystem().empty()) {
        state.SkipWithError("no memory file system at /dev/shm");
        return;
    }
    Rig rig(MemoryFileSystem());
    const std::string job = Job(pageRows, kPagesPerJob);
    for (auto _ : state) rig.Convert(job, &state);
    state.SetBytesProcessed(state.iterations() * kPagesPerJob * kRasterBytesPerPage);
}

void BM_ConverterRawRowsStoreInMemory(benchmark::State& state) { ConverterInMemory(state, RawRows(Label())); }
void BM_ConverterRunLengthRowsStoreInMemory(benchmark::State& state) {
    ConverterInMemory(state, RunLengthRows(Label()));
}

// A job with no page: what every job costs whatever its pages, its thread,
// its folder, "MetaData" and "TransferDone", on each file system.
void BM_JobWithoutPages(benchmark::State& state) {
    Rig rig;
    const std::string job = Job("", 0);
    for (auto _ : state) rig.Convert(job, &state);
}
void BM_JobWithoutPagesStoreInMemory(benchmark::State& state) {
    if (MemoryFileSystem().empty()) {
        state.SkipWithError("no memory file system at /dev/shm");
        return;
    }
    Rig rig(MemoryFileSystem());
    const std::string job = Job("", 0);
    for (auto _ : state) rig.Convert(job, &state);
}

// The floor: each page's bitmap (as the page file carries it) compressed as
// one LZ4 block and written in base64.
void BM_FloorLz4AndBase64(benchmark::State& state) {
    RasterBitmap bitmap(kWidth, 0);
    for (const auto& row : Label()) bitmap.AddRow(row.data(), row.size());
    const std::span<const std::uint8_t> bmp = bitmap.FileBytes();
    std::vector<char> block(LZ4_compressBound(static_cast<int>(bmp.size())));
    for (auto _ : state) {
        for (int p = 0; p < kPagesPerJob; ++p) {
            const int n = LZ4_compress_default(reinterpret_cast<const char*>(bmp.data()), block.data(),
                                               static_cast<int>(bmp.size()), static_cast<int>(block.size()));
            std::string text = Base64Encode(reinterpret_cast<const std::uint8_t*>(block.data()), static_cast<std::size_t>(n));
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetBytesProcessed(state.iterations() * kPagesPerJob * kRasterBytesPerPage);
}

// A 100-page job: the most heap the conversion held at once, against one
// page's bitmap. A job keeps at most two pages in memory.
void BM_HundredPageJobPeakHeap(benchmark::State& state) {
    Rig rig;
    const int pages = std::getenv("PRINTER_BENCH_SMOKE") ? 5 : 100;
    const std::string job = Job(RawRows(Label()), pages);
    std::int64_t peak = 0;
    for (auto _ : state) {
        const std::int64_t before = heap::current.load();
        heap::peak.store(before);
        rig.Convert(job);
        peak = heap::peak.load() - before;
    }
    const double pageBitmap = static_cast<double>(kRasterBytesPerPage);
    state.counters["pages"] = pages;
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["peak_in_page_bitmaps"] = static_cast<double>(peak) / pageBitmap;
    state.SetBytesProcessed(state.iterations() * pages * kRasterBytesPerPage);
}

// The conversion runs on the job's own writer thread: its cost is the CPU
// time of every thread of the process (wall time would also count how busy
// the machine is).
BENCHMARK(BM_ConverterRawRows)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ConverterRunLengthRows)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ConverterRawRowsStoreInMemory)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ConverterRunLengthRowsStoreInMemory)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_JobWithoutPages)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_JobWithoutPagesStoreInMemory)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_FloorLz4AndBase64)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_HundredPageJobPeakHeap)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1)->Repetitions(1);

// Prints, after the table, each converter's time against the floor's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (const auto seconds = side_by_side::TimeToCompare(run, true))
                seconds_[run.run_name.str()] = *seconds / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double floor = seconds_["BM_FloorLz4AndBase64/process_time"];
        if (floor <= 0) return;
        const double megabytes = kPagesPerJob * kRasterBytesPerPage / 1e6;
        for (const char* name : {"BM_ConverterRawRows/process_time", "BM_ConverterRunLengthRows/process_time",
                                 "BM_ConverterRawRowsStoreInMemory/process_time",
                                 "BM_ConverterRunLengthRowsStoreInMemory/process_time"}) {
            const double seconds = seconds_[name];
            if (seconds > 0)
                std::printf("%s: %.1f MB/s, floor %.1f MB/s: %.2fx the floor's time (target: within 3x)\n", name,
                            megabytes / seconds, megabytes / floor, seconds / floor);
        }
        // What a job costs before its first page, against the floor of a
        // whole job's pages.
        for (const char* name : {"BM_JobWithoutPages/process_time", "BM_JobWithoutPagesStoreInMemory/process_time"}) {
            const double seconds = seconds_[name];
            if (seconds > 0)
                std::printf("%s: %.3f ms, %.2fx the floor's time for the %d pages of a job\n", name, seconds * 1e3,
                            seconds / floor, kPagesPerJob);
        }
    }

private:
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    side_by_side::Initialize(&argc, &argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
