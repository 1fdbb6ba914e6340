// The two pipe-marker programs, on the screen that PRINTER_DISPLAY picks (a
// window where there is a display, or the headless screen driven by a script:
// PRINTER_DISPLAY=headless:SCRIPT). This one source builds both: with
// PIPE_MARKER_EURO=1 the European program EuroDuctlabel, otherwise the
// duct-label program Ductlabel (US, Canadian and Australian norms).
//
//   PROGRAM [SWITCH...]   runs the program; its switches, each with or
//                         without a leading "/" or "-":
//       FileExt EXT         the label documents' extension (Ductlabel:
//                           default "pm"; EuroDuctlabel: "cpm", labels with
//                           CLP signal words)
//       TemplatePath FOLDER the document type's folder
//       SavedFile CPATH     opens a saved marker: CPATH is its ".pmd"
//                           behind one character, "%^" for each space
//       ThumbNail, MultiFile  accepted; change nothing
//   PROGRAM --install     links the program and the resources into the
//                         device root ("\Windows\PROGRAM.exe")
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/module_chain.h"
#include "display/program.h"
#include "hostlayer/cini_file.h"
#include "ovcontrols/ov_settings.h"
#include "platform/command_line.h"
#include "platform/device_root.h"

#if PIPE_MARKER_EURO
#include "pipe_marker/euro_app.h"
#else
#include "pipe_marker/duct_app.h"
#endif

namespace {

// What tells the two programs apart on the command line.
struct Variant {
    const char* name;
    const char* link;       // where --install puts the program
    const char* what;       // what the program is, for the usage text
    const char* extension;  // the FileExt switch's description
};

#if PIPE_MARKER_EURO
CEuroDuctlabelApp theApp;
constexpr Variant kVariant{"EuroDuctlabel", "\\Windows\\EuroDuctlabel.exe", "pipe-marker program",
                           "cpm: labels with CLP signal words"};
#else
CDuctlabelApp theApp;
constexpr Variant kVariant{"Ductlabel", "\\Windows\\Ductlabel.exe", "duct-label pipe-marker program",
                           "default pm"};
#endif

int Install(const char* self) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    const fs::path link = platform::ResolveDevicePath(kVariant.link);
    fs::create_directories(link.parent_path(), ec);
    fs::remove(link, ec);
    fs::create_symlink(program.empty() ? fs::absolute(self) : program, link, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot link %s: %s\n", kVariant.name, link.c_str(), ec.message().c_str());
        return 2;
    }
    if (!app::InstallResources()) {
        std::fprintf(stderr, "%s: the resources could not be linked in\n", kVariant.name);
        return 2;
    }
    return 0;
}

// The label types shipped beside the programs (with these programs' button
// faces) and the program folder's data (the picture categories and their
// texts) are linked into the program folder, as the label editor does at its
// start, so that a program started alone finds them too.
void LinkShippedData() {
    namespace fs = std::filesystem;
    const fs::path shipped = app::ShippedResourceRoot().parent_path();
    const fs::path applications = hostlayer::HostFileOf(OrviaSettings()->ApplicationFolder);
    std::error_code ec;
    fs::create_directories(applications, ec);
    app::LinkFolders(shipped / "Applications", applications);
    app::LinkFolders(shipped / "ProgramFolder", hostlayer::HostFileOf(OrviaSettings()->ProgramFolder));
}

std::string Usage() {
    return std::string("usage: ") + kVariant.name + " [--install | SWITCH...]\n" +
           "  without an argument runs the " + kVariant.what + " on the screen that PRINTER_DISPLAY picks\n"
           "  (window, or headless:SCRIPT for a scripted run without a window)\n"
           "  FileExt EXT         the label documents' extension (" + kVariant.extension + ")\n"
           "  TemplatePath DIR    the document type's folder\n"
           "  SavedFile CPATH     opens a saved marker (its .pmd behind one character, %^ for a space)\n"
           "  ThumbNail, MultiFile  accepted, no effect\n"
           "  --install  links this program and its resources into the device root (\\Windows\\)\n";
}

// The switches are the program's own; "--install" stands alone.
std::size_t FirstRefused(const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "--install") return 1;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (args[i].rfind("--", 0) == 0) return i;
    return args.size();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string usage = Usage();
    if (const auto status = platform::CheckCommandLine(kVariant.name, argc, argv, usage.c_str(), FirstRefused))
        return *status;
    if (argc == 2 && std::string(argv[1]) == "--install") return Install(argv[0]);
    LinkShippedData();
    return display::RunProgram(argc, argv);
}
