#pragma once
// Starting a program of a test as a child process, and awaiting its end.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/waiting.h"

namespace testsupport {

// Variables that replace or join those of this process for a child.
using Environment = std::vector<std::pair<std::string, std::string>>;

struct ChildStreams {
    bool inputFromNull = false;  // else the child shares this process's input
    int output = -1;             // descriptor for standard output; -1 shares this process's
    int errors = -1;             // likewise for standard error
};

// Starts the program (argv[0] is its path) with this process's environment
// changed by `env`; its pid, or -1 when it could not be started.
pid_t Spawn(const std::filesystem::path& program, const std::vector<std::string>& args, const Environment& env,
            const ChildStreams& streams);

// Reaps the child once it ends: its exit code (128 + signal when killed), or
// empty when it still runs when the patience runs out.
std::optional<int> AwaitExit(pid_t pid, std::chrono::milliseconds patience = kPatience);

}  // namespace testsupport
