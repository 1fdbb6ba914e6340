// The pinyin dictionary over the shipped dictionary (bin/CHDICT, made by the
// build from the Debian pinyin data): InitializeChDict with its counts, and
// a sweep that searches every syllable of the single characters, every word
// pinyin and every input that builds a completion list (a word's first
// syllable and the initial of its second), reporting the mean and the worst
// search. Targets: worst under 10 ms, mean under 1 ms, loading under 300 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <vector>

#include "oveditor/ov_ch_dict.h"
#include "testsupport/temp_folder.h"

namespace {

bool Smoke() { return std::getenv("PRINTER_BENCH_SMOKE") != nullptr; }

// A device root of its own with the shipped dictionary linked in; false
// when the build made none.
bool Prepare() {
    static testsupport::DeviceRootFolder root("pinyin-bench");
    static const bool linked = OVCHDict::InstallShippedDictionary();
    return linked && std::filesystem::exists(root / "Windows" / "CHDICT" / "SGLCHAR");
}

void Load() {
    OVCHDict::ClearTables();
    OVCHDict::InitializeChDict(u"\\Windows\\");
}

// Every input of the sweep.
std::vector<CString> Inputs() {
    std::vector<CString> inputs(OVCHDict::asSglCharPinyinary.begin(), OVCHDict::asSglCharPinyinary.end());
    const std::set<CString> syllables(inputs.begin(), inputs.end());
    for (const CString& word : OVCHDict::asPinyinary) {
        inputs.push_back(word);
        for (int k = 1; k + 1 <= word.GetLength() - 1; ++k)
            if (syllables.count(word.Left(k))) inputs.push_back(word.Left(k + 1));
    }
    if (Smoke()) inputs.resize(std::min<std::size_t>(inputs.size(), 200));
    return inputs;
}

void InitializeChDict(benchmark::State& state) {
    if (!Prepare()) {
        state.SkipWithError("no shipped pinyin dictionary (install rime-data-pinyin-simp and build)");
        return;
    }
    for (auto _ : state) Load();
    state.counters["characters"] = double(OVCHDict::awSglCharUnicodeVal.size());
    state.counters["words"] = double(OVCHDict::awUnicodeVal.size() / 2);
}
BENCHMARK(InitializeChDict)->Unit(benchmark::kMillisecond);

void SearchSweep(benchmark::State& state) {
    if (!Prepare()) {
        state.SkipWithError("no shipped pinyin dictionary (install rime-data-pinyin-simp and build)");
        return;
    }
    Load();
    std::vector<CString> inputs = Inputs();
    double worst = 0, total = 0;
    std::size_t searches = 0;
    for (auto _ : state) {
        OVCHDict dict;
        for (CString& input : inputs) {
            const auto start = std::chrono::steady_clock::now();
            dict.SearchPinyin(input);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worst = std::max(worst, ms);
            total += ms;
            ++searches;
        }
        benchmark::DoNotOptimize(dict.GetNoofChars());
    }
    state.counters["inputs"] = double(inputs.size());
    state.counters["mean_ms"] = searches ? total / double(searches) : 0;
    state.counters["worst_ms"] = worst;
}
BENCHMARK(SearchSweep)->Unit(benchmark::kMillisecond)->Iterations(Smoke() ? 1 : 3);

}  // namespace

BENCHMARK_MAIN();
