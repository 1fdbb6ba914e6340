#pragma once
// The property hub program run as a child process for a test's device root.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework_test_support.h"

namespace test_support {

// $PRINTER_BIN_DIR, else the folder of this test program (every program of
// the build lands in one folder).
inline std::filesystem::path BuiltProgram(const std::string& name) {
    const char* dir = std::getenv("PRINTER_BIN_DIR");
    if (dir && *dir) return std::filesystem::path(dir) / name;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

class HubProcess {
public:
    // Starts the hub on the device root and waits until it listens.
    HubProcess(const std::filesystem::path& deviceRoot, const std::filesystem::path& frameLog) {
        const std::string program = BuiltProgram("property-hub").string();
        std::vector<std::string> args = {program, "--device-root", deviceRoot.string(), "--log-file",
                                         frameLog.string()};
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        std::string seen;
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        char buffer[256];
        while (pid_ > 0 && seen.find("listening on") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd pfd{out[0], POLLIN, 0};
            if (::poll(&pfd, 1, 100) <= 0) continue;
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            seen.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(out[0]);
        listening_ = seen.find("listening on") != std::string::npos;
    }
    ~HubProcess() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    bool listening() const { return listening_; }

private:
    pid_t pid_ = -1;
    bool listening_ = false;
};

}  // namespace test_support
