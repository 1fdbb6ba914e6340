#pragma once
// Test helpers for programs run as child processes: a private temporary
// folder, a child with its own environment whose output lines can be
// awaited, and local socket clients. Every wait polls with a generous
// deadline; nothing asserts on how fast something happens.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// How long a test waits for what should come at once (sanitizers are slow).
inline constexpr auto kPatience = std::chrono::seconds(60);

// Where the built programs are: $PRINTER_BIN_DIR, else beside the test
// program (every program of the build lands in one folder).
inline fs::path BinDir() {
    const char* dir = std::getenv("PRINTER_BIN_DIR");
    if (dir && *dir) return fs::path(dir);
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

class TempFolder {
public:
    explicit TempFolder(const std::string& stem = "printer") {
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

// Polls the condition until it holds or the patience runs out.
inline bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return condition();
}

// A child process; its standard output and error are collected by a
// thread so the child never blocks on a full pipe.
class ChildProcess {
public:
    ChildProcess(const fs::path& program, const std::vector<std::string>& args,
                 const std::vector<std::pair<std::string, std::string>>& env = {}) {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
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
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        outFd_ = pipeFds[0];
        reader_ = std::thread([this] {
            char buffer[4096];
            for (;;) {
                const ssize_t n = ::read(outFd_, buffer, sizeof buffer);
                if (n <= 0) break;
                std::lock_guard hold(lock_);
                output_.append(buffer, static_cast<std::size_t>(n));
            }
        });
    }
    ~ChildProcess() {
        if (pid_ > 0 && !exitCode_) {
            ::kill(pid_, SIGKILL);
            Wait(kPatience);
        }
        if (reader_.joinable()) reader_.join();
        if (outFd_ >= 0) ::close(outFd_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    void Signal(int signal) {
        if (pid_ > 0 && !exitCode_) ::kill(pid_, signal);
    }

    std::string Output() {
        std::lock_guard hold(lock_);
        return output_;
    }
    // True once the output holds the text.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds patience = kPatience) {
        return WaitUntil([&] { return Output().find(text) != std::string::npos; }, patience);
    }

    // The exit status (128 + signal when killed), or empty while it runs.
    std::optional<int> Wait(std::chrono::milliseconds patience = kPatience) {
        if (exitCode_) return exitCode_;
        WaitUntil([&] {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        }, patience);
        return exitCode_;
    }

private:
    pid_t pid_ = -1;
    int outFd_ = -1;
    std::thread reader_;
    std::mutex lock_;
    std::string output_;
    std::optional<int> exitCode_;
};

// A client of a local socket, connected with retries until the patience
// runs out.
class LocalClient {
public:
    // A TCP connection to the port on this machine.
    static LocalClient Tcp(std::uint16_t port) { return LocalClient(port); }

    explicit LocalClient(const fs::path& socketPath) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
        WaitUntil([&] {
            fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return true;
            ::close(fd_);
            fd_ = -1;
            return false;
        });
    }
    ~LocalClient() { HangUp(); }
    LocalClient(LocalClient&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    LocalClient(const LocalClient&) = delete;
    LocalClient& operator=(const LocalClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    bool Send(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    void StopSending() { ::shutdown(fd_, SHUT_WR); }
    void HangUp() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // Reads until `count` bytes came, the peer hung up or the patience ran out.
    std::string Receive(std::size_t count, std::chrono::milliseconds patience = kPatience) {
        std::string got;
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, std::min(sizeof buffer, count - got.size()), 0);
            if (n <= 0) break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }
    // True when the peer has closed the connection.
    bool WaitForHangUp(std::chrono::milliseconds patience = kPatience) {
        return WaitUntil([&] {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 0) <= 0) return false;
            char c;
            return ::recv(fd_, &c, 1, MSG_DONTWAIT) == 0;
        }, patience);
    }
    int fd() const { return fd_; }

private:
    explicit LocalClient(std::uint16_t port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        WaitUntil([&] {
            fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return true;
            ::close(fd_);
            fd_ = -1;
            return false;
        });
    }

    int fd_ = -1;
};

}  // namespace testsupport
