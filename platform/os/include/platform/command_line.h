#pragma once
// The one way the printer's programs read a command line they refuse:
// "--help" answered with the usage, a wrong argument named with it.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Reads a program's command line before it does anything: "--help" or "-h"
// writes the usage to standard output (exit status 0); the first argument
// that `firstRefused` finds (its index; the count of arguments when all are
// fine) is named on standard error with the usage (2). Empty when the
// program goes on.
std::optional<int> CheckCommandLine(const std::string& program, int argc, char** argv, const char* usage,
                                    const std::function<std::size_t(const std::vector<std::string>&)>& firstRefused);

// For a program that takes no arguments: the first one is refused.
inline std::size_t NoArguments(const std::vector<std::string>&) { return 0; }

}  // namespace platform
