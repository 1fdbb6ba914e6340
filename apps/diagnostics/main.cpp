// selftest: the printer's diagnostics program, on the screen that
// PRINTER_DISPLAY picks.
//
//   selftest                   runs the diagnostics menu
//   selftest --set-passcode    reads a new six-digit technician passcode
//                              from standard input and stores its hash
//   selftest --install         links this program and its resources into the
//                              device root as "\Windows\Selftest.exe" and
//                              "\Windows\resources\", and stores the default
//                              passcode's hash when none is stored
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/module_chain.h"
#include "diagnostics/menu_dialogs.h"
#include "diagnostics/passcode_store.h"
#include "display/program.h"
#include "platform/command_line.h"
#include "platform/device_root.h"

namespace {

CSelftestApp theApp;

int SetPasscode() {
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!diagnostics::IsPasscodeForm(app::Utf8ToUtf16(line))) {
        std::fprintf(stderr, "selftest: the passcode is six decimal digits\n");
        return 1;
    }
    if (!diagnostics::WritePasscode(CString(line.c_str()))) {
        std::fprintf(stderr, "selftest: the passcode could not be stored\n");
        return 2;
    }
    return 0;
}

int Install(const char* self) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    const fs::path link = platform::ResolveDevicePath("\\Windows\\Selftest.exe");
    fs::create_directories(link.parent_path(), ec);
    fs::remove(link, ec);
    fs::create_symlink(program.empty() ? fs::absolute(self) : program, link, ec);
    if (ec) {
        std::fprintf(stderr, "selftest: cannot link %s: %s\n", link.c_str(), ec.message().c_str());
        return 2;
    }
    if (!app::InstallResources()) {
        std::fprintf(stderr, "selftest: the resources could not be linked in\n");
        return 2;
    }
    fs::create_directories(platform::ResolveDevicePath("\\Boot"), ec);
    if (!diagnostics::InstallDefaultPasscode()) {
        std::fprintf(stderr, "selftest: the passcode could not be stored\n");
        return 2;
    }
    return 0;
}

}  // namespace

constexpr const char* kUsage =
    "usage: selftest [--set-passcode | --install]\n"
    "  without an argument runs the diagnostics menu on the screen that PRINTER_DISPLAY picks\n"
    "  --set-passcode  reads a new six-digit technician passcode from standard input\n"
    "  --install       links this program and its resources into the device root (\\Windows\\) and\n"
    "                  stores the default passcode's hash when none is stored\n";

// At most one of the two options.
std::size_t FirstRefused(const std::vector<std::string>& args) {
    if (args.size() == 1 && (args[0] == "--set-passcode" || args[0] == "--install")) return 1;
    return 0;
}

int main(int argc, char** argv) {
    if (const auto status = platform::CheckCommandLine("selftest", argc, argv, kUsage, FirstRefused)) return *status;
    if (argc == 2 && std::string(argv[1]) == "--set-passcode") return SetPasscode();
    if (argc == 2 && std::string(argv[1]) == "--install") return Install(argv[0]);
    return display::RunProgram(argc, argv);
}
