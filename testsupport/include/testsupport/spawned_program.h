#pragma once
// A program of a test run as a child process whose standard output and
// error go to a file, so that programs it starts in turn, which inherit
// them, never hold a test's pipe open. Its input is empty.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/spawn.h"

namespace testsupport {

namespace fs = std::filesystem;

class SpawnedProgram {
public:
    SpawnedProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                   const std::filesystem::path& outputFile, const Environment& env = {});
    // A child still running is killed.
    ~SpawnedProgram();
    SpawnedProgram(const SpawnedProgram&) = delete;
    SpawnedProgram& operator=(const SpawnedProgram&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Standard output and error together so far.
    std::string Output() const;
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds patience = kPatience) const;
    // The exit code (128 + signal when killed), or empty while it runs.
    std::optional<int> Wait(std::chrono::milliseconds patience = kPatience);

private:
    std::filesystem::path outputFile_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace testsupport
