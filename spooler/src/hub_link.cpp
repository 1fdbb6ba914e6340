/*
 * Carries the hub's byte stream over a socket. Read hands back what one recv delivers, while Write
 * repeats until all bytes are sent. Close and ShutdownRead only shut the socket; the descriptor
 * stays open until the destructor, so its number cannot be reused under a thread still in Read or
 * Write.
 */
#include "spooler/hub_link.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/local_socket.h"
#include "platform/text.h"

namespace spooler {

HubLink::HubLink(const std::wstring& deviceName, std::uint32_t kind)
    : ByteStream(kind), fd_(platform::ConnectDeviceDescriptor(platform::WideToUtf8(deviceName))) {}

HubLink::~HubLink() {
    if (fd_ >= 0) ::close(fd_);
}

std::int32_t HubLink::Read(void* buffer, std::int32_t count) {
    if (fd_ < 0 || count < 0) return kStreamFailed;
    if (readShut_.load()) return kStreamEnded;
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer, static_cast<std::size_t>(count), 0);
        if (n > 0) return static_cast<std::int32_t>(n);
        // recv also returns 0 when no bytes were asked for, which is not the end of the stream.
        if (n == 0) return count == 0 ? 0 : kStreamEnded;
        if (errno != EINTR) return kStreamFailed;
    }
}

std::int32_t HubLink::Write(const void* data, std::int32_t count) {
    if (fd_ < 0 || count < 0) return kStreamFailed;
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(count)) {
        // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE.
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

// Wakes a reader blocked in recv but leaves the sending side open.
void HubLink::ShutdownRead() {
    readShut_.store(true);
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RD);
}

}  // namespace spooler
