// For benchmarks that print our time against another's, both measured in one
// run. A machine's speed drifts during a run (other work on it, its clock),
// so two measurements taken seconds apart can move a ratio by a third. Unless
// the command line or the environment says otherwise, every benchmark is run
// nine times with the runs of all of them in random order, and ratios are
// taken of the medians.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace side_by_side {

// benchmark::Initialize, with the repetitions above as the defaults: a flag
// given on the command line (which comes after them) or in the environment
// holds over them. argc and argv then hold what the library left unread.
inline void Initialize(int* argc, char*** argv) {
    static char repetitions[] = "--benchmark_repetitions=9";
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    std::vector<char*> defaults;
    if (!std::getenv("BENCHMARK_REPETITIONS")) defaults.push_back(repetitions);
    if (!std::getenv("BENCHMARK_ENABLE_RANDOM_INTERLEAVING")) defaults.push_back(interleaved);
    if (!std::getenv("BENCHMARK_REPORT_AGGREGATES_ONLY")) defaults.push_back(aggregatesOnly);
    // The program's name, the defaults, then the command line's own flags.
    static std::vector<char*> args;
    args.assign(*argv, *argv + 1);
    args.insert(args.end(), defaults.begin(), defaults.end());
    args.insert(args.end(), *argv + 1, *argv + *argc);
    *argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    *argv = args.data();
    benchmark::Initialize(argc, *argv);
}

// The time per iteration, in the run's unit, of a run to compare: the median
// of a repeated benchmark, or the one run of a benchmark run once.
inline std::optional<double> TimeToCompare(const benchmark::BenchmarkReporter::Run& run, bool cpuTime) {
    using Run = benchmark::BenchmarkReporter::Run;
    if (run.error_occurred || run.iterations <= 0) return std::nullopt;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
    if (!median && !single) return std::nullopt;
    return cpuTime ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
}

}  // namespace side_by_side
