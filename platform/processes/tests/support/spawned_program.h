#pragma once
// Test helpers for programs run as child processes: a private temporary
// folder, and a child whose standard output and error go to a file (so that
// programs it starts in turn, which inherit them, never hold a test's pipe
// open). Every wait polls with a generous deadline; nothing asserts on how
// fast something happens.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace childtest {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// How long a test waits for what should come soon (sanitizers are slow).
inline constexpr auto kPatience = std::chrono::seconds(90);

// Where the built programs are: $PRINTER_BIN_DIR, else beside the test.
inline fs::path BinDir() {
    if (const char* dir = std::getenv("PRINTER_BIN_DIR"); dir && *dir) return fs::path(dir);
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

class TempFolder {
public:
    explicit TempFolder(const std::string& stem) {
        std::string pattern = (fs::temp_directory_path() / (stem + ".XXXXXX")).string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

inline bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return condition();
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> ReadLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A child process whose output (standard output and error together) goes
// to a file. A child still running at destruction is killed.
class SpawnedProgram {
public:
    SpawnedProgram(const fs::path& program, const std::vector<std::string>& args, const fs::path& outputFile,
                   const std::vector<std::pair<std::string, std::string>>& env = {})
        : outputFile_(outputFile) {
        const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, out, 1);
        posix_spawn_file_actions_adddup2(&actions, out, 2);
        std::vector<std::string> argStore{program.string()};
        argStore.insert(argStore.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : argStore) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStore;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            bool replaced = false;
            for (const auto& [k, v] : env) replaced |= entry.rfind(k + "=", 0) == 0;
            if (!replaced) envStore.push_back(entry);
        }
        for (const auto& [k, v] : env) envStore.push_back(k + "=" + v);
        std::vector<char*> envp;
        for (auto& e : envStore) envp.push_back(e.data());
        envp.push_back(nullptr);
        if (out < 0 || posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        if (out >= 0) ::close(out);
    }
    ~SpawnedProgram() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }
    SpawnedProgram(const SpawnedProgram&) = delete;
    SpawnedProgram& operator=(const SpawnedProgram&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    std::string Output() const { return ReadFile(outputFile_); }
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds patience = kPatience) const {
        return WaitUntil([&] { return Output().find(text) != std::string::npos; }, patience);
    }
    // The exit code (128 + signal when killed), or empty while it runs.
    std::optional<int> Wait(std::chrono::milliseconds patience = kPatience) {
        if (status_ || pid_ <= 0) return status_;
        WaitUntil([&] {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        }, patience);
        return status_;
    }

private:
    fs::path outputFile_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace childtest
