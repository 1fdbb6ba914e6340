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

namespace side_by_side {

// Call before benchmark::Initialize: its flags read these as their defaults.
inline void RepeatInterleaved() {
    setenv("BENCHMARK_REPETITIONS", "9", 0);
    setenv("BENCHMARK_ENABLE_RANDOM_INTERLEAVING", "true", 0);
    setenv("BENCHMARK_REPORT_AGGREGATES_ONLY", "true", 0);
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
