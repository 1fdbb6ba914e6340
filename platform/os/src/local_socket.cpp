/*
 * Opens listening and connecting Unix stream sockets, addressed by a path or by a device name that
 * is first turned into a path. The results are wrapped in IoHandle, except for
 * ConnectDeviceDescriptor, which gives out the bare descriptor. A listener can take over a socket
 * file left behind by a process that has ended, but not one that still answers.
 */
#include "platform/local_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/device_root.h"
#include "platform/last_error.h"

namespace platform {
namespace {

sockaddr_un AddressOf(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // The terminating zero must fit as well. With the 108 bytes Linux gives sun_path, a path of
    // 107 bytes passes and one of 108 throws.
    if (text.empty() || text.size() >= sizeof(address.sun_path))
        throw DevicePathError("path too long for a local socket (" + std::to_string(text.size()) +
                              " bytes, at most " + std::to_string(sizeof(address.sun_path) - 1) + "): " + text);
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

int NewSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }

bool TryConnect(int fd, const sockaddr_un& address) {
    int rc;
    do {
        rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    } while (rc < 0 && errno == EINTR);
    return rc == 0;
}

// True when a socket file sits at the path and nobody answers on it.
bool IsStaleSocket(const std::filesystem::path& path, const sockaddr_un& address) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) return false;
    const int probe = NewSocket();
    if (probe < 0) return false;
    const bool live = TryConnect(probe, address);
    // Saved at once, since the close that follows may overwrite errno.
    const int error = errno;
    ::close(probe);
    // Only a refused connection shows that nobody listens. Any other failure proves nothing, so
    // the file is then left in place.
    return !live && error == ECONNREFUSED;
}

}  // namespace

// System failures give null with the last error set, but a path that is empty or too long throws.
std::shared_ptr<IoHandle> ListenLocal(const std::filesystem::path& path, int backlog) {
    const sockaddr_un address = AddressOf(path);
    const int fd = NewSocket();
    if (fd < 0) {
        SetLastErrorFromErrno();
        return nullptr;
    }
    int rc = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    // bind refuses a path that already exists, even when its owner is gone. The file is therefore
    // unlinked and bind tried once more, but only after the probe has found it stale.
    if (rc < 0 && errno == EADDRINUSE && IsStaleSocket(path, address)) {
        ::unlink(path.c_str());
        rc = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    }
    if (rc < 0 || ::listen(fd, backlog) < 0) {
        SetLastErrorFromErrno();
        ::close(fd);
        return nullptr;
    }
    // Handing over the path makes the handle delete the socket file when it releases the
    // descriptor.
    return IoHandle::Adopt(fd, path);
}

std::shared_ptr<IoHandle> ConnectLocal(const std::filesystem::path& path) {
    const sockaddr_un address = AddressOf(path);
    const int fd = NewSocket();
    if (fd < 0) {
        SetLastErrorFromErrno();
        return nullptr;
    }
    if (!TryConnect(fd, address)) {
        SetLastErrorFromErrno();
        ::close(fd);
        return nullptr;
    }
    return IoHandle::Adopt(fd);
}

std::shared_ptr<IoHandle> ListenDevice(std::string_view deviceName, int backlog) {
    return ListenLocal(DeviceEndpoint(deviceName), backlog);
}

std::shared_ptr<IoHandle> ConnectDevice(std::string_view deviceName) {
    return ConnectLocal(DeviceEndpoint(deviceName));
}

// The caller owns the descriptor and has to close it. Here a bad address gives -1 instead of an
// exception.
int ConnectDeviceDescriptor(std::string_view deviceName) {
    sockaddr_un address{};
    try {
        address = AddressOf(DeviceEndpoint(deviceName));
    } catch (const std::exception&) {
        return -1;
    }
    const int fd = NewSocket();
    if (fd < 0) return -1;
    if (TryConnect(fd, address)) return fd;
    ::close(fd);
    return -1;
}

}  // namespace platform
