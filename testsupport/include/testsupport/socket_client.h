#pragma once
// Clients of the printer's sockets as an outside peer: local (Unix) sockets
// and TCP on this machine.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "testsupport/waiting.h"

namespace testsupport {

namespace fs = std::filesystem;

// One attempt to connect; the socket, or -1.
int ConnectLocal(const std::filesystem::path& socketPath);
int ConnectTcp(std::uint16_t port);

// A local socket bound at the path, not yet listening (a stand-in server,
// or the socket file a killed server leaves once it is closed); -1 when it
// cannot be bound.
int BindLocal(const std::filesystem::path& socketPath);

// Sends all the bytes; false when the peer is gone.
bool SendAll(int fd, const std::string& bytes);

// Connects to the TCP port on this machine, sends the bytes and closes.
bool SendOverTcp(std::uint16_t port, const std::string& bytes);

// How many connections the server of the local socket at the path still
// holds, as the system's table of local sockets has them: 0 once the server
// has closed every connection it accepted; none when nothing listens there.
std::optional<std::size_t> ConnectionsAt(const std::filesystem::path& socketPath);

// A client connected with retries until the patience runs out (the server
// may still be starting), or with one attempt where a test wants to see
// whether a server listens.
class LocalClient {
public:
    // A TCP connection to the port on this machine.
    static LocalClient Tcp(std::uint16_t port);
    static LocalClient TcpOnce(std::uint16_t port);
    static LocalClient LocalOnce(const std::filesystem::path& socketPath);

    explicit LocalClient(const std::filesystem::path& socketPath, std::chrono::milliseconds patience = kPatience);
    ~LocalClient() { HangUp(); }
    LocalClient(LocalClient&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    LocalClient(const LocalClient&) = delete;
    LocalClient& operator=(const LocalClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    bool Send(const std::string& bytes) { return SendAll(fd_, bytes); }
    void StopSending();
    void HangUp();
    // Reads until `count` bytes came, the peer hung up or the patience ran out.
    std::string Receive(std::size_t count, std::chrono::milliseconds patience = kPatience);
    // The text of the next protocol frame, or empty when none came whole.
    std::optional<std::string> ReceiveFrameText(std::chrono::milliseconds patience = kPatience);
    // True when the peer has closed the connection.
    bool WaitForHangUp(std::chrono::milliseconds patience = kPatience);

private:
    explicit LocalClient(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// A host whose data arrives slowly but without a pause: the client sends
// `piece` again and again, `interval` apart, from a thread of its own until
// Finish.
class TricklingClient {
public:
    TricklingClient(LocalClient client, std::string piece, std::chrono::milliseconds interval);
    ~TricklingClient() { StopPieces(); }
    TricklingClient(const TricklingClient&) = delete;
    TricklingClient& operator=(const TricklingClient&) = delete;

    // Stops the pieces, sends `rest` and stops sending; false when a send
    // failed (the peer hung up).
    bool Finish(const std::string& rest);
    // How many pieces went out; final once Finish has returned.
    std::size_t Pieces() const { return pieces_; }
    // Whether a piece could not be sent: the peer hung up.
    bool HungUp() const { return !sending_; }

private:
    void StopPieces();

    LocalClient client_;
    const std::string piece_;
    std::mutex lock_;
    std::condition_variable finish_;
    bool finishing_ = false;
    std::atomic<bool> sending_{true};
    std::atomic<std::size_t> pieces_{0};
    std::thread thread_;
};

}  // namespace testsupport
