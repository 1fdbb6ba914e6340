/*
 * Bridges a local stream socket to a driver's entry points, one connection per open. Start binds
 * the socket and initialises the driver, Serve then accepts peers on its own thread, and Stop
 * tears everything down once Serve has returned. Two threads per connection copy bytes, one
 * towards the driver and one back, and the last to end writes to a pipe that wakes Serve to join
 * and free them. Driver calls made for opens hold entryLock_ shared, so a Read that waits does not
 * hold up a Write or Close, while Init and Deinit take it exclusively.
 */
#include "devicehost/device_host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace devicehost {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

sockaddr_un AddressOf(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // The terminating zero must fit too: with Linux's 108-byte sun_path, 107 characters pass and
    // 108 throw.
    if (text.empty() || text.size() >= sizeof address.sun_path)
        throw std::runtime_error("endpoint path too long for a local socket: " + text);
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

// True when a socket file is there and nobody listens on it.
bool IsStale(const sockaddr_un& address) {
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Without a probe nothing is proved, so the socket file is left alone.
    if (probe < 0) return false;
    const bool refused = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0 &&
                         errno == ECONNREFUSED;
    ::close(probe);
    return refused;
}

bool SendAll(int fd, const std::uint8_t* data, std::size_t count) {
    while (count > 0) {
        // MSG_NOSIGNAL turns a vanished peer into an error return; otherwise SIGPIPE could end the
        // whole process. A send may also take only part of the data, hence the loop.
        const ssize_t n = ::send(fd, data, count, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// Both threads hold a reference to this object, so the list stores pointers and frees one only
// after joining its threads.
struct DeviceHost::Connection {
    int fd = -1;
    std::uint32_t handle = 0;
    std::thread toDriver;
    std::thread toPeer;
    std::atomic<int> running{2};
};

DeviceHost::DeviceHost(DriverLibrary& driver, std::filesystem::path endpoint)
    : driver_(driver), endpoint_(std::move(endpoint)) {}

DeviceHost::~DeviceHost() { Stop(); }

void DeviceHost::Start() {
    const sockaddr_un address = AddressOf(endpoint_);
    // A failure here is ignored because bind then fails and reports it.
    std::error_code ec;
    std::filesystem::create_directories(endpoint_.parent_path(), ec);
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error(std::string("cannot make a socket: ") + std::strerror(errno));
    int rc = ::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (rc < 0 && errno == EADDRINUSE && IsStale(address)) {
        ::unlink(endpoint_.c_str());
        rc = ::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    if (rc < 0 || ::listen(listenFd_, 16) < 0) {
        // Copied before close, which may change errno.
        const std::string reason = std::strerror(errno);
        ::close(listenFd_);
        listenFd_ = -1;
        throw std::runtime_error("cannot listen on " + endpoint_.string() + ": " + reason);
    }
    // Non-blocking, so that Serve's draining loop ends on an empty pipe instead of hanging.
    if (::pipe2(finishedFds_, O_CLOEXEC | O_NONBLOCK) < 0)
        throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
    // Opens that come now wait in the backlog until the driver is ready.
    std::unique_lock exclusive(entryLock_);
    deviceContext_ = driver_.Init(L"Drivers\\Active\\PRN1", nullptr);
    // initialised_ is still false here, so the later Stop skips Deinit but still closes the socket
    // and the pipe.
    if (deviceContext_ == 0) throw std::runtime_error("the driver refused to initialise");
    initialised_ = true;
}

void DeviceHost::Serve(int stopFd) {
    for (;;) {
        pollfd fds[3] = {{stopFd, POLLIN, 0}, {listenFd_, POLLIN, 0}, {finishedFds_[0], POLLIN, 0}};
        const int n = ::poll(fds, 3, -1);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return;
        if (fds[1].revents & POLLIN) Accept();
        char drained[64];
        // Drained before reaping: a connection that ends after the scan leaves its byte for the
        // next poll. In the opposite order that wake-up could be lost.
        while (::read(finishedFds_[0], drained, sizeof drained) > 0) {
        }
        ReapFinished();
    }
}

void DeviceHost::Accept() {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    {
        std::shared_lock shared(entryLock_);
        c->handle = driver_.Open(deviceContext_, 0xC0000000u, 3);
    }
    Connection& ref = *c;
    // Held until both thread members are set, so that whoever takes the list never joins a
    // half-built connection.
    std::lock_guard hold(connectionsLock_);
    connections_.push_back(std::move(c));
    ref.toDriver = std::thread([this, &ref] { ForwardToDriver(ref); });
    ref.toPeer = std::thread([this, &ref] { ForwardToPeer(ref); });
}

void DeviceHost::ForwardToDriver(Connection& c) {
    std::vector<std::uint8_t> buffer(kChunk);
    for (;;) {
        const ssize_t n = ::recv(c.fd, buffer.data(), buffer.size(), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Taken only after recv returns, so an idle peer does not keep the lock.
        std::shared_lock shared(entryLock_);
        if (driver_.Write(c.handle, buffer.data(), static_cast<std::uint32_t>(n)) == kTransferFailed) break;
    }
    // A peer that only stopped sending may still read the answers: the open
    // ends when it hangs up altogether (or when the host stops).
    for (;;) {
        // No events are requested, since poll reports hang-up and errors regardless; unread data
        // or a half-closed peer does not wake it.
        pollfd p{c.fd, 0, 0};
        const int r = ::poll(&p, 1, -1);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL))) break;
    }
    {
        std::shared_lock shared(entryLock_);
        driver_.Close(c.handle);
    }
    Finished(c);
}

void DeviceHost::ForwardToPeer(Connection& c) {
    std::vector<std::uint8_t> buffer(kChunk);
    for (;;) {
        std::uint32_t n;
        {
            std::shared_lock shared(entryLock_);
            n = driver_.Read(c.handle, buffer.data(), static_cast<std::uint32_t>(buffer.size()));
        }
        // A count above the buffer's size would make the send read past its end.
        if (n == kTransferFailed || n == 0 || n > buffer.size()) break;
        if (!SendAll(c.fd, buffer.data(), n)) break;
    }
    Finished(c);
}

void DeviceHost::Finished(Connection& c) {
    // The last of its two forwarders wakes the serving loop, which closes
    // the connection at once rather than at the next open.
    if (c.running.fetch_sub(1) != 1) return;
    const char one = 1;
    // The result can be ignored: if the pipe is full, the bytes in it already wake the loop.
    [[maybe_unused]] const ssize_t written = ::write(finishedFds_[1], &one, 1);
}

void DeviceHost::ReapFinished() {
    std::lock_guard hold(connectionsLock_);
    for (auto it = connections_.begin(); it != connections_.end();) {
        Connection& c = **it;
        if (c.running.load() == 0) {
            // The count reaches zero slightly before the threads return, and destroying an
            // unjoined std::thread terminates the process.
            c.toDriver.join();
            c.toPeer.join();
            ::close(c.fd);
            it = connections_.erase(it);
        } else {
            ++it;
        }
    }
}

void DeviceHost::Stop() {
    // Each step resets its own marker, which makes a second call harmless. A failed bind leaves
    // -1, so another host's socket file is not removed.
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        std::error_code ec;
        std::filesystem::remove(endpoint_, ec);
    }
    std::list<std::unique_ptr<Connection>> open;
    {
        std::lock_guard hold(connectionsLock_);
        open.swap(connections_);
    }
    // Shutting a connection down ends its reads and its wait for the hang-up;
    // closing the open then ends the driver read that waits for data.
    for (auto& c : open) ::shutdown(c->fd, SHUT_RDWR);
    for (auto& c : open) {
        c->toDriver.join();
        c->toPeer.join();
        ::close(c->fd);
    }
    if (initialised_) {
        // Taken after the joins, because a waiting Read holds the lock shared until its open is
        // closed.
        std::unique_lock exclusive(entryLock_);
        driver_.Deinit(deviceContext_);
        initialised_ = false;
    }
    // Closed last, as forwarders write to the pipe until they are joined.
    for (int& fd : finishedFds_) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

}  // namespace devicehost
