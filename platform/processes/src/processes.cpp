/*
 * Starts programs with posix_spawn, follows each through its pid and a process descriptor, and
 * finds the running ones by reading environments under /proc. Start turns the device path into a
 * host path, builds arguments and environment, spawns, and hands back a Process that owns the
 * descriptor. Waiting, asking for the exit code and destruction go through Reap, which collects
 * the exit status once and keeps it. A Process destroyed while its program runs leaves the pid in
 * a shared list guarded by orphanLock; the next Start or Snapshot collects those that have ended.
 */
#include "platform/processes.h"

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "platform/device_root.h"
#include "platform/last_error.h"
#include "platform/system_programs.h"

namespace fs = std::filesystem;

namespace platform::processes {
namespace {

constexpr std::uint32_t kErrorBadExeFormat = 193;
constexpr const char* kRootVariable = "PRINTER_DEVICE_ROOT";
constexpr const char* kImageVariable = "PRINTER_PROCESS_IMAGE";

// Programs let go of while still running; reaped whenever this module is
// used again, so that they do not stay behind as zombies.
std::mutex orphanLock;
// The caller must hold orphanLock. The vector is allocated once and never deleted, so a Process
// destroyed during static destruction can still add to it.
std::vector<pid_t>& Orphans() {
    static auto* orphans = new std::vector<pid_t>;
    return *orphans;
}

void ReapOrphans() {
    std::lock_guard<std::mutex> hold(orphanLock);
    auto& orphans = Orphans();
    orphans.erase(std::remove_if(orphans.begin(), orphans.end(),
                                 [](pid_t pid) {
                                     // Waits for this one pid rather than for any child, so the
                                     // exit status of a program that still has a Process is not
                                     // taken away from it. A result of 0 means still running and
                                     // keeps the entry; ECHILD means there is nothing left to
                                     // collect, so the entry goes too.
                                     int status = 0;
                                     const pid_t result = ::waitpid(pid, &status, WNOHANG);
                                     return result == pid || (result < 0 && errno == ECHILD);
                                 }),
                  orphans.end());
}

// The command line's arguments: split at white space; a double-quoted run
// keeps its spaces.
std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
    std::vector<std::string> arguments;
    std::string current;
    bool inQuotes = false;
    // Tells an empty quoted argument from no argument at all: a "" b gives three arguments, the
    // second empty, while a run of spaces gives none. Quotes may also open inside a word, so x"y
    // z" becomes the single argument xy z. An unclosed quote runs to the end of the text.
    bool pending = false;
    for (char c : commandLine) {
        if (c == '"') {
            inQuotes = !inQuotes;
            pending = true;
        } else if (!inQuotes && std::isspace(static_cast<unsigned char>(c))) {
            if (pending) arguments.push_back(std::move(current));
            current.clear();
            pending = false;
        } else {
            current.push_back(c);
            pending = true;
        }
    }
    if (pending) arguments.push_back(std::move(current));
    return arguments;
}

bool IsBareName(std::string_view path) { return path.find_first_of("/\\") == std::string_view::npos; }

std::uint32_t ExitCodeOf(int status) {
    // An exit status holds 8 bits, so codes stay within 0 to 255 and cannot be mistaken for
    // kStillActive (259). A program killed by signal 9 gives 137, which looks the same as one that
    // exits with 137 itself.
    if (WIFEXITED(status)) return static_cast<std::uint32_t>(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return 128u + static_cast<std::uint32_t>(WTERMSIG(status));
    return 1;
}

bool SameFolder(const fs::path& a, const std::string& b) {
    if (b.empty()) return false;
    // The comparison by text needs no file access; only when the spellings differ does the file
    // system decide, which also matches a root reached through a link. An error there counts as a
    // different folder.
    if (a.lexically_normal() == fs::path(b).lexically_normal()) return true;
    std::error_code ec;
    return fs::equivalent(a, fs::path(b), ec);
}

// posix_spawn returns once the program's image has replaced the copy of
// ours, but before the kernel has laid out the program's environment. Until
// then its environment reads empty and Snapshot would leave it out, so a
// caller that looks right after starting a program would not find it. Waits
// for the environment, or for the program to end; a program that empties
// its environment at once is given up on after a second.
void AwaitEnvironment(pid_t pid, int exitFd) {
    if (exitFd < 0) return;  // whether it has ended cannot be told
    const fs::path environment = "/proc/" + std::to_string(pid) + "/environ";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        std::ifstream in(environment, std::ios::binary);
        // A file that cannot be opened reads as ended as well, so this goes on to the checks below
        // instead of returning.
        if (in.peek() != std::ifstream::traits_type::eof()) return;
        pollfd ended{exitFd, POLLIN, 0};
        if (::poll(&ended, 1, 0) != 0 || std::chrono::steady_clock::now() >= deadline) return;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

}  // namespace

std::string ProgramHostPath(std::string_view devicePath) {
    const std::string path = IsBareName(devicePath) ? "\\Windows\\" + std::string(devicePath) : std::string(devicePath);
    return ResolveDevicePath(path).string();
}

Process::Process(pid_t pid, int exitFd) : pid_(pid), exitFd_(exitFd) {}

std::unique_ptr<Process> Process::Start(std::string_view devicePath, std::string_view commandLine) {
    ReapOrphans();
    std::string hostPath;
    try {
        // An empty path has no separator and would pass for a bare name, resolving to the program
        // folder itself, so it is refused first.
        if (devicePath.empty()) throw DevicePathError("no program named");
        hostPath = ProgramHostPath(devicePath);
    } catch (const std::exception&) {
        SetLastError(kErrorPathNotFound);
        return nullptr;
    }
    std::error_code ec;
    // Follows links, so a link whose target is gone is reported as a missing file, and so is a
    // folder.
    if (!fs::is_regular_file(hostPath, ec)) {
        SetLastError(kErrorFileNotFound);
        return nullptr;
    }

    std::vector<std::string> argStore{hostPath};
    for (auto& argument : SplitCommandLine(commandLine)) argStore.push_back(std::move(argument));
    // The pointers go straight into the strings of argStore, so it must be complete before the
    // first one is taken: a later push_back could move the strings. The same holds for envStore
    // below.
    std::vector<char*> argv;
    for (auto& argument : argStore) argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStore = ProgramEnvironment(devicePath, commandLine, CurrentEnvironment());
    std::vector<char*> envp;
    for (auto& entry : envStore) envp.push_back(entry.data());
    envp.push_back(nullptr);

    pid_t pid = -1;
    // Takes the path as it is, without a search through PATH. The error comes back as the result,
    // not in errno. With no file actions given, the program shares our standard input and output.
    const int result = ::posix_spawn(&pid, hostPath.c_str(), nullptr, nullptr, argv.data(), envp.data());
    if (result != 0) {
        SetLastError(result == ENOEXEC ? kErrorBadExeFormat : ErrorFromErrno(result));
        return nullptr;
    }
    // Unreaped, the pid cannot be reused before the descriptor refers to it.
    const int exitFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    AwaitEnvironment(pid, exitFd);
    SetLastError(kErrorSuccess);
    return std::unique_ptr<Process>(new Process(pid, exitFd));
}

Process::~Process() {
    // Reap(false) returning false means the program still runs; only then does its pid go to the
    // orphans.
    if (!exitCode_ && !Reap(false)) {
        std::lock_guard<std::mutex> hold(orphanLock);
        Orphans().push_back(pid_);
    }
    if (exitFd_ >= 0) ::close(exitFd_);
}

bool Process::Reap(bool block) {
    // Once the status is collected the system may give the pid to another process, so waitpid must
    // not be called for it again.
    if (exitCode_) return true;
    int status = 0;
    pid_t result;
    do {
        result = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == pid_) {
        exitCode_ = ExitCodeOf(status);
        return true;
    }
    if (result < 0) {
        // Reaped elsewhere: it has ended, with a code nobody can tell.
        exitCode_ = 1;
        return true;
    }
    return false;
}

bool Process::WaitForExit(std::optional<std::uint32_t> timeoutMs) {
    if (Reap(false)) return true;
    if (exitFd_ >= 0) {
        pollfd ready{exitFd_, POLLIN, 0};
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            int waitMs = -1;
            if (timeoutMs) {
                const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now() - start).count();
                // Worked out anew on each round, so a signal that interrupts poll does not restart
                // the wait: with a limit of 100 ms and 40 ms spent, 60 ms remain. Never below 0,
                // since a negative value would make poll wait without limit.
                waitMs = static_cast<int>(std::max<std::int64_t>(0, std::int64_t(*timeoutMs) - spent));
            }
            const int result = ::poll(&ready, 1, waitMs);
            // The descriptor is readable only once the program has ended, so the blocking wait
            // returns promptly.
            if (result > 0) return Reap(true);
            if (result == 0) return false;
            if (errno != EINTR) break;
        }
    }
    // Without a process descriptor: look at it every few milliseconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs.value_or(0));
    while (!Reap(false)) {
        if (timeoutMs && std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::uint32_t Process::ExitCode() {
    Reap(false);
    return exitCode_.value_or(kStillActive);
}

std::vector<ProcessEntry> Snapshot() {
    ReapOrphans();
    const fs::path root = DeviceRoot();
    std::vector<ProcessEntry> entries;
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Only the entries of /proc named by digits alone are processes.
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        // A program that has ended (a zombie) shows an empty environment.
        std::ifstream in(it->path() / "environ", std::ios::binary);
        // An environ file that cannot be read, such as that of another user's process, gives an
        // empty text, so that process is left out.
        const std::string environment((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string deviceRoot;
        std::optional<std::string> image;
        for (std::size_t start = 0; start < environment.size();) {
            // Entries are separated by NUL bytes; the last one may lack its own.
            std::size_t stop = environment.find('\0', start);
            if (stop == std::string::npos) stop = environment.size();
            const std::string_view entry(environment.data() + start, stop - start);
            // The "=" is part of the comparison so that a variable whose name merely begins the
            // same does not match.
            if (entry.starts_with(std::string(kRootVariable) + "="))
                deviceRoot = entry.substr(std::char_traits<char>::length(kRootVariable) + 1);
            else if (entry.starts_with(std::string(kImageVariable) + "="))
                image = std::string(entry.substr(std::char_traits<char>::length(kImageVariable) + 1));
            start = stop + 1;
        }
        if (image && SameFolder(root, deviceRoot)) entries.push_back({static_cast<pid_t>(std::stol(name)), *image});
    }
    return entries;
}

}  // namespace platform::processes
