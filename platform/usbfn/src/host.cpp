/*
 * Plays the host's end of the device's local socket. Connect hands out an open connection, Send
 * blocks until the kernel has taken every byte, and the receive calls wait for data up to a
 * time-out. A printer that hangs up is remembered once a receive fails, and from then on receiving
 * returns at once. Closing the descriptor is the unplugging.
 */
#include "platform/usbfn/host.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/device_root.h"

namespace platform::usbfn {

std::unique_ptr<HostConnection> HostConnection::Connect(std::string_view deviceName) {
    std::string path;
    try {
        path = platform::DeviceEndpoint(deviceName).string();
    } catch (const std::exception&) {
        errno = ENAMETOOLONG;
        return nullptr;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // close may overwrite errno, which the caller reads to learn why the connect failed.
        int error = errno;
        ::close(fd);
        errno = error;
        return nullptr;
    }
    return std::unique_ptr<HostConnection>(new HostConnection(fd));
}

HostConnection::~HostConnection() { HangUp(); }

bool HostConnection::Send(const void* data, size_t count) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (count > 0 && fd_ >= 0) {
        // May take just part of the data, so the loop moves on by n. MSG_NOSIGNAL turns a vanished
        // printer into an error return instead of a SIGPIPE.
        ssize_t n = ::send(fd_, bytes, count, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        count -= static_cast<size_t>(n);
    }
    return fd_ >= 0;
}

std::vector<uint8_t> HostConnection::Receive(uint32_t timeoutMs) {
    std::vector<uint8_t> data;
    if (fd_ < 0 || printerHungUp_) return data;
    pollfd fds{fd_, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&fds, 1, static_cast<int>(timeoutMs));
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) return data;
    data.resize(64 * 1024);
    ssize_t n;
    do {
        n = ::recv(fd_, data.data(), data.size(), 0);
    } while (n < 0 && errno == EINTR);
    // 0 is the printer's orderly hang-up; an error counts as one too.
    if (n <= 0) {
        printerHungUp_ = true;
        n = 0;
    }
    data.resize(static_cast<size_t>(n));
    return data;
}

std::vector<uint8_t> HostConnection::ReceiveExactly(size_t count, uint32_t timeoutMs) {
    std::vector<uint8_t> data;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // count is the least to wait for, not a cap: if 5 bytes arrive together while 3 are wanted, 5
    // are returned.
    while (data.size() < count && !printerHungUp_) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        std::vector<uint8_t> more = Receive(static_cast<uint32_t>(left.count()));
        data.insert(data.end(), more.begin(), more.end());
    }
    return data;
}

void HostConnection::HangUp() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace platform::usbfn
