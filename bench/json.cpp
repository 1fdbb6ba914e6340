// Reading and writing JSON: our reader and writer side by side with
// nlohmann-json (which also builds ordered maps) and RapidJSON (the fastest
// reference), on a typical property message and on a 1 MB document. After
// the run the ratios to both are printed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <string>

#include "framework/json_reader.h"
#include "framework/json_writer.h"
#include "framework/property_vocabulary.h"
#include "framework/protocol_message.h"
#include "side_by_side.h"

namespace {

// A "PropertyGetResponses" message of 50 items, as a component sends when
// it joins the hub.
std::string PropertyMessageText() {
    std::vector<PropertyResponseItem> items;
    // Counts across passes over the block, so a property that comes round again still gets a new
    // value.
    int n = 0;
    // The block is walked again from its start until 50 items exist, however many properties it
    // has; it must hold at least one, or the loop would not end.
    while (items.size() < 50) {
        for (const VocabularyProperty& p : vocabulary::engine_properties::ParameterBlock) {
            if (items.size() == 50) break;
            // The value grows by 37 per item: 1000, 1037, 1074 and so on up to 2813 for the
            // fiftieth (n = 49), so every value has four digits.
            items.emplace_back(vocabulary::components::FirmwareDriver.identifier,
                               vocabulary::components::FirmwareDriver.name, p.group.identifier, p.group.name,
                               p.identifier, p.name, std::to_string(1000 + 37 * n++));
        }
    }
    ProtocolMessage message;
    message.AddGetResponses(std::move(items));
    return message.Text();
}

// About 1 MB of records with texts, integers, floats, booleans and nesting.
std::string LargeDocumentText() {
    std::string text = "{\"records\": [";
    // The size is tested before a record is added, so the last record carries the text just past
    // 1,000,000 bytes. A record is longer than 100 bytes, which keeps i below 10,000 and i * 7919
    // well inside an int.
    for (int i = 0; text.size() < 1'000'000; ++i) {
        if (i) text += ',';
        // For i = 3 the record has id 23757, ratio 3.25000000, active true (odd numbers), x 3 and
        // y 3. x starts again at 0 after 639 and y after 479.
        text += "{\"id\": " + std::to_string(i * 7919) + ",\"name\": \"record number " + std::to_string(i) +
                "\",\"ratio\": " + std::to_string(i) + ".25000000,\"active\": " + (i % 2 ? "true" : "false") +
                ",\"tags\": [\"alpha\",\"beta\",\"gamma\"],\"size\": {\"x\": " + std::to_string(i % 640) +
                ",\"y\": " + std::to_string(i % 480) + "},\"note\": null}";
    }
    return text + "]}";
}

// Both texts are built on the first call, whichever is asked for, and live until the program ends,
// so the reference stays valid. The benchmarks call this before their timed loops, which keeps the
// building out of the measured time. Any number but 0 gives the large document.
const std::string& Input(int which) {
    static const std::string message = PropertyMessageText();
    static const std::string large = LargeDocumentText();
    return which == 0 ? message : large;
}

const char* InputName(int which) { return which == 0 ? "property message" : "1 MB document"; }

void ReadOurs(benchmark::State& state) {
    const std::string& text = Input(int(state.range(0)));
    // The parsed value is a temporary, so freeing it is timed along with the parsing.
    for (auto _ : state) benchmark::DoNotOptimize(ParseJsonString(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.SetLabel(InputName(int(state.range(0))));
}

void ReadNlohmann(benchmark::State& state) {
    const std::string& text = Input(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.SetLabel(InputName(int(state.range(0))));
}

void ReadRapidJson(benchmark::State& state) {
    const std::string& text = Input(int(state.range(0)));
    for (auto _ : state) {
        // A new document per iteration makes its allocation and release part of the time, as with
        // the temporaries of the other two readers.
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.SetLabel(InputName(int(state.range(0))));
}

void WriteOurs(benchmark::State& state) {
    // Parsed once before the loop, so only the writing is timed.
    const JsonValue value = ParseJsonString(Input(int(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(JsonValueText(value));
    state.SetLabel(InputName(int(state.range(0))));
}

void WriteNlohmann(benchmark::State& state) {
    const nlohmann::json value = nlohmann::json::parse(Input(int(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(value.dump());
    state.SetLabel(InputName(int(state.range(0))));
}

void WriteRapidJson(benchmark::State& state) {
    rapidjson::Document document;
    const std::string& text = Input(int(state.range(0)));
    document.Parse(text.data(), text.size());
    for (auto _ : state) {
        // Starting from an empty buffer each time counts its growth too, just as the other writers
        // build a new string per iteration.
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetLabel(InputName(int(state.range(0))));
}

// The function name and argument form the run name, such as "ReadOurs/0". PrintRatios builds the
// same names, so renaming a function or changing its arguments drops its line from the ratios.
BENCHMARK(ReadOurs)->Arg(0)->Arg(1);
BENCHMARK(ReadNlohmann)->Arg(0)->Arg(1);
BENCHMARK(ReadRapidJson)->Arg(0)->Arg(1);
BENCHMARK(WriteOurs)->Arg(0)->Arg(1);
BENCHMARK(WriteNlohmann)->Arg(0)->Arg(1);
BENCHMARK(WriteRapidJson)->Arg(0)->Arg(1);

// Keeps the time per iteration of every run, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Runs for which TimeToCompare gives no time are left out; a later run of the same name
        // replaces the earlier time.
        for (const Run& run : runs)
            if (const auto time = side_by_side::TimeToCompare(run, false)) times_[run.run_name.str()] = *time;
        // The base class still prints the usual table.
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        std::printf("\nTime of ours divided by time of the reference (below 1: ours is faster)\n");
        for (const char* operation : {"Read", "Write"}) {
            for (const char* arg : {"0", "1"}) {
                const double ours = Time(std::string(operation) + "Ours/" + arg);
                const double nlohmann = Time(std::string(operation) + "Nlohmann/" + arg);
                const double rapid = Time(std::string(operation) + "RapidJson/" + arg);
                // Time gives 0 for a run that is not in the map, for example one left out by a
                // filter, so the line is skipped rather than divided by zero.
                if (ours <= 0 || nlohmann <= 0 || rapid <= 0) continue;
                // With 2 ms for ours and 4 ms for the reference the ratio is 0.50. The digit
                // character turns into the number InputName expects: '1' - '0' is 1.
                std::printf("  %-5s %-16s vs nlohmann-json: %5.2f   vs RapidJSON: %5.2f\n", operation,
                            InputName(arg[0] - '0'), ours / nlohmann, ours / rapid);
            }
        }
    }

private:
    double Time(const std::string& name) const {
        const auto found = times_.find(name);
        return found == times_.end() ? 0.0 : found->second;
    }

    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    // Runs first so that whatever is left in argv afterwards can be reported as unrecognized.
    side_by_side::Initialize(&argc, &argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
