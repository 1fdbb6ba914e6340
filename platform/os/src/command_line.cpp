/*
 * Looks for a help request among all arguments first, so "bad --help" still prints the usage and
 * gives 0.
 */
#include "platform/command_line.h"

#include <cstdio>

namespace platform {

std::optional<int> CheckCommandLine(const std::string& program, int argc, char** argv, const char* usage,
                                    const std::function<std::size_t(const std::vector<std::string>&)>& firstRefused) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
    }
    const std::size_t refused = firstRefused(args);
    // With NoArguments, which returns 0, an empty list goes on (0 >= 0) and one argument is
    // refused (0 < 1).
    if (refused >= args.size()) return std::nullopt;
    std::fprintf(stderr, "%s: unknown argument '%s'\n%s", program.c_str(), args[refused].c_str(), usage);
    return 2;
}

}  // namespace platform
