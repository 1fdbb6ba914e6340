// Starting the label model on a preferences file that lists 60,000 font
// folders (1.4 MB): the model reads the list, and the file is saved again,
// in a device folder of its own. Each should take well under a second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/device_root.h"
#include "renderbase/vinterface.h"
#include "testsupport/temp_folder.h"

namespace {

constexpr int kFolders = 60'000;

void WritePreferences(const testsupport::DeviceRootFolder& root) {
    std::filesystem::create_directories(root.Host("/Store"));
    std::ofstream file(root.Host("/Store/OrviaPrefs.ini"), std::ios::binary);
    file << "[Preferences]\r\nFontFolders=" << kFolders << "\r\n";
    for (int i = 1; i <= kFolders; ++i) file << "FontFolder" << i << "=\\Store\\Fonts\\Folder" << i << "\r\n";
}

void ReadPreferences(benchmark::State& state) {
    testsupport::DeviceRootFolder root;
    WritePreferences(root);
    for (auto _ : state) {
        VInterface model(nullptr, nullptr, nullptr);
        model.InitializePreference();
        if (model.GetPreferencesOrvia()->fontFolders.size() != std::size_t(kFolders))
            state.SkipWithError("the folders were not read whole");
    }
}
BENCHMARK(ReadPreferences)->Unit(benchmark::kMillisecond);

void SavePreferences(benchmark::State& state) {
    testsupport::DeviceRootFolder root;
    WritePreferences(root);
    VInterface model(nullptr, nullptr, nullptr);
    model.InitializePreference();
    for (auto _ : state) benchmark::DoNotOptimize(model.SaveOrviaSavedPreferences(u"\\Store"));
}
BENCHMARK(SavePreferences)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
