#pragma once
// Test helpers: a raw protocol peer on a real local socket, a private
// temporary folder, and the hub program run as a child process.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "hub/frame_io.h"

namespace hub::testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Generous: a test waits this long for something that should come at once.
inline constexpr auto kPatience = 20s;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "hub.XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

class RawPeer {
public:
    explicit RawPeer(const fs::path& socketPath) {
        auto deadline = std::chrono::steady_clock::now() + kPatience;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
        while (std::chrono::steady_clock::now() < deadline) {
            fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return;
            ::close(fd_);
            fd_ = -1;
            std::this_thread::sleep_for(20ms);
        }
    }
    ~RawPeer() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool connected() const { return fd_ >= 0; }
    bool Send(const std::string& json) { return SendBytes(EncodeFrame(json)); }
    bool Send(const nlohmann::json& json) { return Send(json.dump()); }
    bool SendBytes(const std::string& bytes) { return WriteAll(fd_, bytes); }
    void HangUp() {
        ::close(fd_);
        fd_ = -1;
    }

    // The next message, or empty when none came in time or the hub hung up.
    std::optional<nlohmann::json> Receive(std::chrono::milliseconds timeout = kPatience) {
        pollfd pfd{fd_, POLLIN, 0};
        if (::poll(&pfd, 1, static_cast<int>(timeout.count())) <= 0) return std::nullopt;
        std::string text;
        if (ReadFrame(fd_, text) != FrameRead::Frame) return std::nullopt;
        return nlohmann::json::parse(text);
    }

    // Skips messages until one satisfies the predicate.
    template <typename Predicate>
    std::optional<nlohmann::json> ReceiveUntil(Predicate predicate) {
        auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            auto message = Receive(left);
            if (!message) return std::nullopt;
            if (predicate(*message)) return message;
        }
        return std::nullopt;
    }

    // True when the hub ends the connection (reads reach the end).
    bool WaitForHangUp() {
        auto deadline = std::chrono::steady_clock::now() + kPatience;
        char buffer[4096];
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd pfd{fd_, POLLIN, 0};
            if (::poll(&pfd, 1, 100) <= 0) continue;
            ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) return true;
        }
        return false;
    }

private:
    int fd_ = -1;
};

inline nlohmann::json Item(const std::string& component, const std::string& guid) {
    return {{"Component", component}, {"GUID", guid}};
}

inline nlohmann::json Answer(const std::string& component, const std::string& guid, const std::string& value,
                             const std::string& status = "Successful") {
    return {{"Component", component}, {"ComponentString", "Test Component"}, {"GUID", guid},
            {"GroupString", "General"}, {"NameString", "Test Property"}, {"Status", status}, {"Value", value}};
}

// A child process with its standard output and error captured.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args) {
        int outPipe[2], errPipe[2];
        ::pipe2(outPipe, O_CLOEXEC);
        ::pipe2(errPipe, O_CLOEXEC);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(outPipe[1]);
        ::close(errPipe[1]);
        out_ = outPipe[0];
        err_ = errPipe[0];
    }
    ~ChildProcess() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
        ::close(err_);
    }

    bool started() const { return pid_ > 0; }
    void Signal(int signal) { ::kill(pid_, signal); }

    // Reads standard output until it holds `text`.
    bool WaitForOutput(const std::string& text) { return ReadUntil(out_, output_, text); }

    // The exit code, or empty when the process did not end in time.
    std::optional<int> WaitForExit() {
        auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                Drain(out_, output_);
                Drain(err_, errors_);
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }

    const std::string& output() const { return output_; }
    const std::string& errors() const { return errors_; }

private:
    static bool ReadUntil(int fd, std::string& into, const std::string& text) {
        auto deadline = std::chrono::steady_clock::now() + kPatience;
        char buffer[1024];
        while (into.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            pollfd pfd{fd, POLLIN, 0};
            if (::poll(&pfd, 1, 100) <= 0) continue;
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) return false;
            into.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }
    static void Drain(int fd, std::string& into) {
        char buffer[1024];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) into.append(buffer, static_cast<std::size_t>(n));
    }

    pid_t pid_ = -1;
    bool exited_ = false;
    int out_ = -1, err_ = -1;
    std::string output_, errors_;
};

// Built programs: $PRINTER_BIN_DIR, else the folder of this test program
// (every program of the build lands in one folder).
inline std::string HubProgram() {
    const char* dir = std::getenv("PRINTER_BIN_DIR");
    if (dir && *dir) return std::string(dir) + "/property-hub";
    return (fs::read_symlink("/proc/self/exe").parent_path() / "property-hub").string();
}

}  // namespace hub::testing
