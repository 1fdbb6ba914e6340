// Layoutdesk: the label editor, the printer's home screen, on the screen
// that PRINTER_DISPLAY picks (a window where there is a display, or the
// headless screen driven by a script: PRINTER_DISPLAY=headless:SCRIPT).
//
//   Layoutdesk              runs the editor
//   Layoutdesk --install    links the program and the resources into the
//                           device root ("\Windows\Layoutdesk.exe")
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/module_chain.h"
#include "display/program.h"
#include "layoutdesk/layoutdesk_app.h"
#include "platform/command_line.h"
#include "platform/device_root.h"

namespace {

CLayoutdeskApp theApp;

int Install(const char* self) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    const fs::path link = platform::ResolveDevicePath("\\Windows\\Layoutdesk.exe");
    fs::create_directories(link.parent_path(), ec);
    fs::remove(link, ec);
    fs::create_symlink(program.empty() ? fs::absolute(self) : program, link, ec);
    if (ec) {
        std::fprintf(stderr, "Layoutdesk: cannot link %s: %s\n", link.c_str(), ec.message().c_str());
        return 2;
    }
    if (!app::InstallResources()) {
        std::fprintf(stderr, "Layoutdesk: the resources could not be linked in\n");
        return 2;
    }
    return 0;
}

constexpr const char* kUsage =
    "usage: Layoutdesk [--install]\n"
    "  without an argument runs the label editor on the screen that PRINTER_DISPLAY picks\n"
    "  (window, or headless:SCRIPT for a scripted run without a window)\n"
    "  --install  links this program and its resources into the device root (\\Windows\\)\n";

std::size_t FirstRefused(const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "--install") return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = platform::CheckCommandLine("Layoutdesk", argc, argv, kUsage, FirstRefused)) return *status;
    if (argc == 2 && std::string(argv[1]) == "--install") return Install(argv[0]);
    return display::RunProgram(argc, argv);
}
