// Ductlabel: the duct-label pipe-marker program (US, Canadian and
// Australian norms), on the screen that PRINTER_DISPLAY picks (a window
// where there is a display, or the headless screen driven by a script:
// PRINTER_DISPLAY=headless:SCRIPT).
//
//   Ductlabel [SWITCH...]   runs the program; its switches, each with or
//                           without a leading "/" or "-":
//       FileExt EXT         the label documents' extension (default "pm")
//       TemplatePath FOLDER the document type's folder
//       SavedFile CPATH     opens a saved marker: CPATH is its ".pmd"
//                           behind one character, "%^" for each space
//       ThumbNail, MultiFile  accepted; change nothing
//   Ductlabel --install     links the program and the resources into the
//                           device root ("\Windows\Ductlabel.exe")
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/module_chain.h"
#include "display/program.h"
#include "pipe_marker/duct_app.h"
#include "platform/command_line.h"
#include "platform/device_root.h"

namespace {

CDuctlabelApp theApp;

int Install(const char* self) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    const fs::path link = platform::ResolveDevicePath("\\Windows\\Ductlabel.exe");
    fs::create_directories(link.parent_path(), ec);
    fs::remove(link, ec);
    fs::create_symlink(program.empty() ? fs::absolute(self) : program, link, ec);
    if (ec) {
        std::fprintf(stderr, "Ductlabel: cannot link %s: %s\n", link.c_str(), ec.message().c_str());
        return 2;
    }
    if (!app::InstallResources()) {
        std::fprintf(stderr, "Ductlabel: the resources could not be linked in\n");
        return 2;
    }
    return 0;
}

constexpr const char* kUsage =
    "usage: Ductlabel [--install | SWITCH...]\n"
    "  without an argument runs the duct-label pipe-marker program on the screen that PRINTER_DISPLAY picks\n"
    "  (window, or headless:SCRIPT for a scripted run without a window)\n"
    "  FileExt EXT         the label documents' extension (default pm)\n"
    "  TemplatePath DIR    the document type's folder\n"
    "  SavedFile CPATH     opens a saved marker (its .pmd behind one character, %^ for a space)\n"
    "  ThumbNail, MultiFile  accepted, no effect\n"
    "  --install  links this program and its resources into the device root (\\Windows\\)\n";

// The switches are the program's own; "--install" stands alone.
std::size_t FirstRefused(const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "--install") return 1;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (args[i].rfind("--", 0) == 0) return i;
    return args.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = platform::CheckCommandLine("Ductlabel", argc, argv, kUsage, FirstRefused))
        return *status;
    if (argc == 2 && std::string(argv[1]) == "--install") return Install(argv[0]);
    return display::RunProgram(argc, argv);
}
