#include "spooler/hub_link.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "platform/device_root.h"
#include "platform/text.h"

namespace spooler {
namespace {

int ConnectTo(const std::wstring& deviceName) {
    std::string path;
    try {
        path = platform::DeviceEndpoint(platform::WideToUtf8(deviceName)).string();
    } catch (const std::exception&) {
        return -1;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

HubLink::HubLink(const std::wstring& deviceName, std::uint32_t kind) : ByteStream(kind), fd_(ConnectTo(deviceName)) {}

HubLink::~HubLink() {
    if (fd_ >= 0) ::close(fd_);
}

std::int32_t HubLink::Read(void* buffer, std::int32_t count) {
    if (fd_ < 0 || count < 0) return kStreamFailed;
    if (readShut_.load()) return kStreamEnded;
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer, static_cast<std::size_t>(count), 0);
        if (n > 0) return static_cast<std::int32_t>(n);
        if (n == 0) return count == 0 ? 0 : kStreamEnded;
        if (errno != EINTR) return kStreamFailed;
    }
}

std::int32_t HubLink::Write(const void* data, std::int32_t count) {
    if (fd_ < 0 || count < 0) return kStreamFailed;
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(count)) {
        const ssize_t n = ::send(fd_, bytes + done, static_cast<std::size_t>(count) - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return kStreamFailed;
        done += static_cast<std::size_t>(n);
    }
    return count;
}

void HubLink::Close() {
    readShut_.store(true);
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

void HubLink::ShutdownRead() {
    readShut_.store(true);
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RD);
}

}  // namespace spooler
