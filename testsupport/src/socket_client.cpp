/*
 * Stream sockets for tests, both local and loopback TCP. Plain functions open a descriptor and
 * return it, or -1 on failure, and the caller then owns it. LocalClient wraps such a descriptor
 * with sending, timed receiving and hang-up detection; its constructor and Tcp keep retrying while
 * a server starts up, whereas the "Once" variants try a single time. TricklingClient sends a piece
 * at intervals from its own thread, until Finish stops that thread and sends the rest.
 */
#include "testsupport/socket_client.h"

#include "testsupport/frames.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace testsupport {

namespace {

int Connect(int family, const sockaddr* address, socklen_t size) {
    // Close-on-exec keeps the socket out of programs the test starts; a copy held there would keep
    // the connection open after it is closed here.
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, address, size) == 0) return fd;
    ::close(fd);
    return -1;
}

// Each attempt uses a new socket, as Connect closes the one that failed. The result is -1 when
// patience runs out.
int ConnectWithPatience(const std::function<int()>& connect, std::chrono::milliseconds patience = kPatience) {
    int fd = -1;
    WaitUntil([&] { return (fd = connect()) >= 0; }, patience);
    return fd;
}

}  // namespace

std::optional<std::size_t> ConnectionsAt(const std::filesystem::path& socketPath) {
    // Lines of "Num RefCount Protocol Flags Type St Inode Path": a server's
    // accepted connection bears its socket's path and the state 03
    // (connected); the listening socket has 01.
    std::ifstream table("/proc/net/unix");
    std::string line;
    std::getline(table, line);
    bool listening = false;
    std::size_t count = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string num, refs, protocol, flags, type, state, inode, path;
        // Sockets without a path have one field fewer, so reading them fails and they are skipped.
        if (!(fields >> num >> refs >> protocol >> flags >> type >> state >> inode >> path) ||
            path != socketPath.string())
            continue;
        listening = listening || state == "01";
        count += state == "03" ? 1 : 0;
    }
    // Nothing listening at the path gives nullopt, which differs from a listening server with 0
    // connections.
    return listening ? std::optional<std::size_t>(count) : std::nullopt;
}

int ConnectLocal(const std::filesystem::path& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying one byte less than the array holds leaves the last byte of the zeroed address as the
    // terminator.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    return Connect(AF_UNIX, reinterpret_cast<sockaddr*>(&address), sizeof address);
}

// Binds without listening: the socket's file exists, yet connecting to it is refused.
int BindLocal(const std::filesystem::path& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    ::close(fd);
    return -1;
}

int ConnectTcp(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return Connect(AF_INET, reinterpret_cast<sockaddr*>(&address), sizeof address);
}

bool SendAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL makes a closed peer an error result here instead of a SIGPIPE that would
        // end the test program. A send may take only part of the bytes, hence the loop.
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool SendOverTcp(std::uint16_t port, const std::string& bytes) {
    const int fd = ConnectTcp(port);
    if (fd < 0) return false;
    const bool sent = SendAll(fd, bytes);
    ::close(fd);
    return sent;
}

LocalClient LocalClient::Tcp(std::uint16_t port) {
    return LocalClient(ConnectWithPatience([port] { return ConnectTcp(port); }));
}

LocalClient LocalClient::TcpOnce(std::uint16_t port) { return LocalClient(ConnectTcp(port)); }

LocalClient LocalClient::LocalOnce(const std::filesystem::path& socketPath) {
    return LocalClient(ConnectLocal(socketPath));
}

LocalClient::LocalClient(const std::filesystem::path& socketPath, std::chrono::milliseconds patience)
    : fd_(ConnectWithPatience([&socketPath] { return ConnectLocal(socketPath); }, patience)) {}

// Closes only the sending half: the peer reads the end of the data, and its answer can still be
// received.
void LocalClient::StopSending() { ::shutdown(fd_, SHUT_WR); }

void LocalClient::HangUp() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// Returns what arrived by the deadline, the peer's close or the full count, so the result may be
// shorter than asked.
std::string LocalClient::Receive(std::size_t count, std::chrono::milliseconds patience) {
    std::string got;
    if (fd_ < 0) return got;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd_, POLLIN, 0};
        // Short polls let the loop look at the deadline again at least about every 50 ms.
        if (::poll(&p, 1, 50) <= 0) continue;
        char buffer[4096];
        // Never takes more than was asked for, so the bytes of a following frame stay in the
        // socket for the next call.
        const ssize_t n = ::recv(fd_, buffer, std::min(sizeof buffer, count - got.size()), 0);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

std::optional<std::string> LocalClient::ReceiveFrameText(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // Header and text share one deadline: if the header takes 300 ms of 1000, the text has 700
    // left.
    const auto left = [&] {
        return std::max(0ms, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
    };
    const std::string header = Receive(kFrameHeaderSize, left());
    const auto length = FrameTextLength(header);
    if (!length) return std::nullopt;
    std::string text = Receive(*length, left());
    if (text.size() < *length) return std::nullopt;
    return text;
}

// Bytes that are still unread are taken and dropped one per try until recv returns 0, the peer's
// orderly close.
bool LocalClient::WaitForHangUp(std::chrono::milliseconds patience) {
    return WaitUntil([&] {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) return false;
        char c;
        return ::recv(fd_, &c, 1, MSG_DONTWAIT) == 0;
    }, patience);
}

TricklingClient::TricklingClient(LocalClient client, std::string piece, std::chrono::milliseconds interval)
    : client_(std::move(client)), piece_(std::move(piece)) {
    thread_ = std::thread([this, interval] {
        std::unique_lock<std::mutex> hold(lock_);
        // The wait releases the lock for one interval and returns true as soon as finishing_ is
        // set, which ends the loop. The first piece therefore goes out after one interval, not at
        // once.
        while (sending_ && !finish_.wait_for(hold, interval, [this] { return finishing_; })) {
            sending_ = client_.Send(piece_);
            if (sending_) ++pieces_;
        }
    });
}

void TricklingClient::StopPieces() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        finishing_ = true;
    }
    finish_.notify_all();
    // Once joined, the thread can send no further piece, so Finish can read sending_ without the
    // lock and its rest follows the last piece.
    if (thread_.joinable()) thread_.join();
}

bool TricklingClient::Finish(const std::string& rest) {
    StopPieces();
    if (!sending_ || !client_.Send(rest)) return false;
    client_.StopSending();
    return true;
}

}  // namespace testsupport
