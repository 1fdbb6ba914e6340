// Loading every template and string file of the user interface's modules:
// a generated set the size of the system's (about 120 dialogs of 25
// controls, 500 strings, an English and a German language library per
// module), opened through the module chain as a program does at start, and
// the template reader alone on the largest file.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/module_chain.h"
#include "app/resource_files.h"
#include "testsupport/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// One module's share of the generated set. Dialogs are numbered from firstId and strings from
// firstId + 200, so OVEditor has dialogs 9000 to 9031 and strings 9200 to 9474. A new row must
// keep its ranges clear of the others for an id to lead to one module.
struct ModuleSize {
    const char* name;
    int firstId;
    int dialogs;
    int strings;
};
// The counts of the system's modules.
constexpr ModuleSize kModules[] = {
    {"OVControls", 6090, 5, 3},   {"OVEditor", 9000, 32, 275}, {"OVDialogs", 7000, 39, 52},
    {"Layoutdesk", 100, 3, 6},    {"OVAppRes", 1000, 2, 9},    {"EuroDuctlabel", 130, 15, 63},
    {"Selftest", 1100, 12, 27},
};
constexpr int kControlsPerDialog = 25;

std::string Templates(const ModuleSize& m, const std::string& captionPrefix) {
    std::string text;
    for (int d = 0; d < m.dialogs; ++d) {
        text += "dialog " + std::to_string(m.firstId + d) + " 534 296 WS_POPUP|WS_VISIBLE 8 \"Tahoma\" \"" + captionPrefix +
                " dialog " + std::to_string(d) + "\"\n";
        for (int c = 0; c < kControlsPerDialog; ++c) {
            static const char* kinds[] = {"static", "button", "edit", "listbox", "check", "radio"};
            // Controls fill a grid of five columns, and their ids start again at 1000 in each
            // dialog. Control 7 is a button with id 1007 at x 210, y 60.
            text += std::string("  ") + kinds[c % 6] + " " + std::to_string(1000 + c) + " " + std::to_string(10 + (c % 5) * 100) +
                    " " + std::to_string(10 + (c / 5) * 50) + " 90 14 WS_TABSTOP \"" + captionPrefix + " control " +
                    std::to_string(c) + "\"\n";
        }
    }
    return text;
}

std::string Strings(const ModuleSize& m, const std::string& prefix) {
    std::string text;
    for (int s = 0; s < m.strings; ++s) {
        // The doubled backslash writes a backslash and an n, not a line break, so each string
        // stays on one line of the file. The %d and %s are written as they stand.
        text += std::to_string(m.firstId + 200 + s) + "\t" + prefix + " text %d of %s with a line\\nbreak " + std::to_string(s) + "\n";
    }
    return text;
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // Binary mode keeps the line ends the same on every platform. The temporary stream closes at
    // the end of the statement, so the text is flushed before anything reads the file.
    std::ofstream(file, std::ios::binary) << text;
}

// The generated modules, written once for the whole run.
const fs::path& ResourceRoot() {
    static testsupport::TempFolder folder("ui-resources");
    // The initialiser runs on the first call only and needs the folder declared above it.
    // Benchmarks call this ahead of their timed loops, which keeps the writing out of the
    // measurements.
    static bool written = [] {
        for (const ModuleSize& m : kModules) {
            fs::path module = folder / m.name;
            Write(module / "templates.txt", Templates(m, "English"));
            Write(module / "strings.txt", Strings(m, "English"));
            Write(module / "lang/EN_.txt", Strings(m, "English"));
            Write(module / "lang/DE_.txt", Strings(m, "Deutsch"));
            Write(module / "lang/DE_.templates.txt", Templates(m, "Deutsch"));
        }
        return true;
    }();
    (void)written;
    return folder.path();
}

void BM_LoadEveryModule(benchmark::State& state) {
    const fs::path root = ResourceRoot();
    for (auto _ : state) {
        // Built anew in each iteration, so setting up and destroying the chain are timed along
        // with the loading.
        app::ModuleChain chain([&] { return root; });
        chain.AddProgram("Layoutdesk");
        for (const ModuleSize& m : kModules) {
            // Layoutdesk is already in the chain as the program, so it is not opened again as an
            // extension.
            if (std::string(m.name) != "Layoutdesk") chain.AddToSearch(chain.OpenExtension(m.name));
            chain.Load(app::Utf8ToUtf16(std::string("EN_") + m.name + ".dll"));
            chain.Load(app::Utf8ToUtf16(std::string("DE_") + m.name + ".dll"));
        }
        // Dialog 9013 is one of OVEditor's.
        benchmark::DoNotOptimize(chain.FindTemplate(9013));
    }
}
BENCHMARK(BM_LoadEveryModule)->Unit(benchmark::kMillisecond);

void BM_ParseLargestTemplateFile(benchmark::State& state) {
    // Entry 2 is OVDialogs, which has the most dialogs: 39, with 975 controls. Reordering the
    // table would change what is measured here.
    const std::string text = Templates(kModules[2], "English");
    for (auto _ : state) benchmark::DoNotOptimize(app::ParseTemplates(text, "OVDialogs/templates.txt"));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_ParseLargestTemplateFile)->Unit(benchmark::kMicrosecond);

void BM_LookUpStringThroughTheChain(benchmark::State& state) {
    const fs::path root = ResourceRoot();
    // Set up once outside the loop, so that only the lookup is timed.
    app::ModuleChain chain([&] { return root; });
    chain.AddProgram("Layoutdesk");
    for (const ModuleSize& m : kModules) {
        if (std::string(m.name) != "Layoutdesk") chain.AddToSearch(chain.OpenExtension(m.name));
        chain.Load(app::Utf8ToUtf16(std::string("EN_") + m.name + ".dll"));
    }
    for (auto _ : state) benchmark::DoNotOptimize(chain.FindString(1100 + 200 + 5));  // in the last module searched
}
BENCHMARK(BM_LookUpStringThroughTheChain);

}  // namespace

BENCHMARK_MAIN();
