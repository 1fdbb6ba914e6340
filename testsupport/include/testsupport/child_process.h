#pragma once
// A program of a test run as a child process whose output is collected by
// threads, so that the child never blocks on a full pipe.
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/spawn.h"

namespace testsupport {

namespace fs = std::filesystem;

// Whether standard error is kept with standard output (in the order they
// came) or on its own.
enum class ErrorStream { WithOutput, Apart };

class ChildProcess {
public:
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const Environment& env = {}, ErrorStream errors = ErrorStream::WithOutput);
    // A child still running is killed.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    void Signal(int signal);

    // Standard output so far (with standard error unless kept apart).
    std::string Output();
    // Standard error so far, when kept apart.
    std::string Errors();
    // True once the output holds the text.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds patience = kPatience);

    // The exit code (128 + signal when killed), or empty while it runs. Once
    // it has ended, Output() and Errors() hold all it wrote.
    std::optional<int> Wait(std::chrono::milliseconds patience = kPatience);

private:
    struct Capture {
        int fd = -1;
        std::thread reader;
        std::atomic<bool> ended{false};
        std::string text;
    };
    void StartReader(Capture& capture, int fd);
    std::string TextOf(const Capture& capture);
    bool ReadersEnded() const;

    pid_t pid_ = -1;
    std::optional<int> exitCode_;
    std::mutex lock_;
    Capture output_, errors_;
};

}  // namespace testsupport
