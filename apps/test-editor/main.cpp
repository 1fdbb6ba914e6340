// test-editor: the smallest editor program, on the screen that
// PRINTER_DISPLAY picks.
//
//   test-editor [LABEL]        opens the label file LABEL (a device path,
//                              e.g. "\Store\SavedFiles\serial.lbl") and
//                              prints it from its print button
//   test-editor --install      links this program and its resources into the
//                              device root as "\Windows\TestEditor.exe" and
//                              "\Windows\resources\"
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/module_chain.h"
#include "display/program.h"
#include "platform/command_line.h"
#include "platform/device_root.h"
#include "test_editor/test_editor.h"

namespace {

CTestEditorApp theApp;

int Install(const char* self) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    const fs::path link = platform::ResolveDevicePath("\\Windows\\TestEditor.exe");
    fs::create_directories(link.parent_path(), ec);
    fs::remove(link, ec);
    fs::create_symlink(program.empty() ? fs::absolute(self) : program, link, ec);
    if (ec) {
        std::fprintf(stderr, "test-editor: cannot link %s: %s\n", link.c_str(), ec.message().c_str());
        return 2;
    }
    if (!app::InstallResources()) {
        std::fprintf(stderr, "test-editor: the resources could not be linked in\n");
        return 2;
    }
    return 0;
}

constexpr const char* kUsage =
    "usage: test-editor [LABEL | --install]\n"
    "  LABEL      the label file to open, a device path such as \"\\Store\\SavedFiles\\a.lbl\"\n"
    "  --install  links this program and its resources into the device root (\\Windows\\)\n";

// At most one argument.
std::size_t FirstRefused(const std::vector<std::string>& args) { return args.size() <= 1 ? args.size() : 1; }

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = platform::CheckCommandLine("test-editor", argc, argv, kUsage, FirstRefused))
        return *status;
    if (argc == 2 && std::string(argv[1]) == "--install") return Install(argv[0]);
    return display::RunProgram(argc, argv);
}
