#pragma once
// Test helpers: a raw protocol peer on a real local socket, and where the
// hub program is (temporary folders and child processes come from the
// shared test support).
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "hub/frame_io.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/socket_client.h"
#include "testsupport/temp_folder.h"

namespace hub::testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::ErrorStream;
using TempFolder = testsupport::TempFolder;

// Generous: a test waits this long for something that should come at once.
inline constexpr auto kPatience = 20s;

class RawPeer {
public:
    explicit RawPeer(const fs::path& socketPath)
        : client_(socketPath, kPatience) {}
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool connected() const { return client_.connected(); }
    bool Send(const std::string& json) { return SendBytes(EncodeFrame(json)); }
    bool Send(const nlohmann::json& json) { return Send(json.dump()); }
    bool SendBytes(const std::string& bytes) { return WriteAll(client_.fd(), bytes); }
    void HangUp() { client_.HangUp(); }
    // Ends our sending side; a send blocked in another thread returns.
    void StopSending() { client_.StopSending(); }

    // The next message, or empty when none came in time or the hub hung up.
    std::optional<nlohmann::json> Receive(std::chrono::milliseconds timeout = kPatience) {
        pollfd pfd{client_.fd(), POLLIN, 0};
        if (::poll(&pfd, 1, static_cast<int>(timeout.count())) <= 0) return std::nullopt;
        std::string text;
        if (ReadFrame(client_.fd(), text) != FrameRead::Frame) return std::nullopt;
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
            pollfd pfd{client_.fd(), POLLIN, 0};
            if (::poll(&pfd, 1, 100) <= 0) continue;
            ssize_t n = ::read(client_.fd(), buffer, sizeof buffer);
            if (n <= 0) return true;
        }
        return false;
    }

private:
    testsupport::LocalClient client_;
};

inline nlohmann::json Item(const std::string& component, const std::string& guid) {
    return {{"Component", component}, {"GUID", guid}};
}

inline nlohmann::json Answer(const std::string& component, const std::string& guid, const std::string& value,
                             const std::string& status = "Successful") {
    return {{"Component", component}, {"ComponentString", "Test Component"}, {"GUID", guid},
            {"GroupString", "General"}, {"NameString", "Test Property"}, {"Status", status}, {"Value", value}};
}

// The hub program of the build.
inline fs::path HubProgram() { return testsupport::BuiltProgram("property-hub"); }

}  // namespace hub::testing
