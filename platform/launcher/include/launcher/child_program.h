#pragma once
// One program of the printer started by the launcher: in a process group of
// its own (so a terminal's Ctrl-C reaches only the launcher), ended with
// SIGTERM when the launcher dies, its output and errors read line by line
// through a pipe.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace launcher {

class ChildProgram {
public:
    // Starts the program with the arguments and the environment ("NAME=value"
    // entries, replacing the launcher's). Null with the reason in `error`.
    static std::unique_ptr<ChildProgram> Start(const std::string& name, const std::filesystem::path& program,
                                               const std::vector<std::string>& args,
                                               const std::vector<std::string>& environment, std::string& error);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    const std::string& Name() const { return name_; }
    pid_t Pid() const { return pid_; }
    // Readable when output waits (for poll); -1 once the pipe has ended.
    int OutputFd() const { return outFd_; }

    // The complete lines that came since the last call (without line feeds);
    // at the pipe's end also an unfinished last line.
    std::vector<std::string> TakeLines();
    // Collects the exit status when the program has ended; true once ended.
    bool Reap();
    bool Ended() const { return exitCode_.has_value(); }
    // The exit code, or 128 + the signal that ended it.
    std::optional<int> ExitCode() const { return exitCode_; }
    // Sends the signal while the program runs.
    void Signal(int signal);
    // Sends the signal to the program and every program it started that
    // still runs (its process group), also after the program itself ended.
    void SignalGroup(int signal);

private:
    ChildProgram(std::string name, pid_t pid, int outFd) : name_(std::move(name)), pid_(pid), outFd_(outFd) {}

    std::string name_;
    pid_t pid_;
    int outFd_;
    std::string partial_;
    std::optional<int> exitCode_;
};

}  // namespace launcher
