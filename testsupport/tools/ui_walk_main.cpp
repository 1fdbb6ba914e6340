// ui-walk: a gallery of every screen a person reaches by taps in one of the
// printer's programs, for a reviewer to leaf through.
//
//   ui-walk --program layoutdesk OUT     map.txt, NNN.png and NNN.txt in OUT
#include <cstdio>
#include <cstdlib>
#include <string>

#include "testsupport/built_programs.h"
#include "testsupport/ui_walk.h"

namespace {

constexpr const char* kUsage =
    "usage: ui-walk --program NAME [--depth N] [--jobs N] [--language NAME] OUT\n"
    "  walks the program's screens by taps on the headless screen and writes OUT/map.txt\n"
    "  (the screens, the taps that lead to each and where each control led), and per\n"
    "  screen OUT/NNN.png and OUT/NNN.txt (its windows: template, id, rectangle, kind,\n"
    "  text and back colour, caption)\n"
    "  NAME: layoutdesk, euroductlabel, ductlabel or selftest; --depth: taps from a start\n"
    "  state (default 3); --jobs: programs run at once (default 2); --language: the\n"
    "  printer's language as its language list names it (German; default English)\n";

// Status 0 means help was asked for and prints to stdout; any other status marks a bad command
// line and prints to stderr. The status comes back so main can return it directly.
int Usage(int status) {
    std::fputs(kUsage, status == 0 ? stdout : stderr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::string name, out;
    testsupport::WalkOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last fails its own branch and, starting with a
        // dash, ends in the usage error: "ui-walk OUT --depth" returns 2.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") return Usage(0);
        if (arg == "--program" && hasValue) {
            name = argv[++i];
        } else if (arg == "--depth" && hasValue) {
            options.depth = std::atoi(argv[++i]);
        } else if (arg == "--jobs" && hasValue) {
            // atoi gives 0 for text without a leading number, which the check after the loop turns
            // down because jobs must be at least 1.
            options.jobs = std::atoi(argv[++i]);
        } else if (arg == "--language" && hasValue) {
            options.language = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && out.empty()) {
            // Only the first bare argument is taken, before or after the options; a second one
            // finds out already filled and ends in the usage error.
            out = arg;
        } else {
            return Usage(2);
        }
    }
    if (name.empty() || out.empty() || options.depth < 0 || options.jobs < 1) return Usage(2);
    const testsupport::WalkProgram program = testsupport::WalkProgramNamed(name);
    // An empty binary path marks a name that the lookup did not resolve.
    if (program.binary.empty()) {
        std::fprintf(stderr, "ui-walk: no program \"%s\" (layoutdesk, euroductlabel, ductlabel, selftest)\n",
                     name.c_str());
        return 2;
    }
    options.out = out;
    options.resources = testsupport::BinDir() / "resources";
    const testsupport::WalkResult walk = testsupport::WalkUserInterface(program, options);
    std::printf("ui-walk: %zu screens of %s in %d runs; the map is %s/map.txt\n", walk.screens.size(), name.c_str(),
                walk.runs, out.c_str());
    // Problems met during the walk go to stderr and leave the exit status at 0; status 2 is kept
    // for a bad command line or program name.
    for (const std::string& problem : walk.problems) std::fprintf(stderr, "ui-walk: %s\n", problem.c_str());
    return 0;
}
