#pragma once
// Processes of the printer: programs started by their device path, their
// exit codes, and the list of the programs that run in this printer (this
// device root).
//
// A device path names a file under the device root, usually a link to one
// of the built programs ("/boot/Refitview.exe" -> <bin>/refitview). A bare
// name ("keelwright.exe") is taken from the device's "\Windows" folder; the
// host's search path is never used. The started program gets the device
// root in PRINTER_DEVICE_ROOT, its device path in PRINTER_PROCESS_IMAGE and
// its command line, as one text, in PRINTER_COMMAND_LINE (also split at
// white space into its arguments).
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::processes {

// The exit code of a program that is still running.
inline constexpr std::uint32_t kStillActive = 259;

class Process {
public:
    // Starts the program; null with the last error set when it cannot start
    // (kErrorFileNotFound for a missing file, kErrorAccessDenied for one that
    // cannot be run).
    static std::unique_ptr<Process> Start(std::string_view devicePath, std::string_view commandLine);

    // Lets go of the process; a program still running goes on.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t Id() const { return pid_; }
    // True once the program has ended; waits at most timeoutMs (none:
    // without limit).
    bool WaitForExit(std::optional<std::uint32_t> timeoutMs = std::nullopt);
    // The exit code: kStillActive while it runs; 128 + the signal number for
    // a program ended by a signal.
    std::uint32_t ExitCode();

private:
    explicit Process(pid_t pid, int exitFd);
    bool Reap(bool block);

    pid_t pid_;
    int exitFd_;  // readable once the program has ended; -1 when unavailable
    std::optional<std::uint32_t> exitCode_;
};

struct ProcessEntry {
    pid_t id;
    // The device path the program was started with.
    std::string imageName;
};

// The programs running in this printer: those started with this device root
// (by Process::Start, or by hand with PRINTER_DEVICE_ROOT and
// PRINTER_PROCESS_IMAGE set).
std::vector<ProcessEntry> Snapshot();

// The host file that a device path of a program stands for.
std::string ProgramHostPath(std::string_view devicePath);

}  // namespace platform::processes
