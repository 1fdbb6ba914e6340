/*
 * Lets several threads share one descriptor and lets any of them close it while others are still
 * inside a call. Each operation borrows the descriptor through Enter and gives it back through
 * Leave, which count the users under the lock. Close only marks the handle and wakes socket users;
 * the descriptor itself is closed once the last user is out, so its number cannot be reused under
 * a running call.
 */
#include "platform/io_handle.h"

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/last_error.h"

namespace platform {

// Takes ownership of the descriptor. A negative one gives null, so the result of a failed call can
// be passed straight in. Whether it is a socket is settled once here; if fstat fails it counts as
// no socket.
std::shared_ptr<IoHandle> IoHandle::Adopt(int fd, std::filesystem::path removeOnRelease) {
    if (fd < 0) return nullptr;
    struct stat info {};
    const bool socket = ::fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode);
    return std::shared_ptr<IoHandle>(new IoHandle(fd, socket, std::move(removeOnRelease)));
}

IoHandle::IoHandle(int fd, bool socket, std::filesystem::path removeOnRelease)
    : fd_(fd), socket_(socket), removeOnRelease_(std::move(removeOnRelease)) {}

IoHandle::~IoHandle() {
    // No call can be inside: every caller holds a shared pointer.
    if (fd_ >= 0) Release();
}

bool IoHandle::IsOpen() const {
    std::lock_guard<std::mutex> hold(lock_);
    return !closed_;
}

// A result of -1 means closed and is not counted as a user, so Leave may follow only a descriptor
// that was really handed out.
int IoHandle::Enter() {
    std::lock_guard<std::mutex> hold(lock_);
    if (closed_) return -1;
    ++users_;
    return fd_;
}

void IoHandle::Leave() {
    std::lock_guard<std::mutex> hold(lock_);
    if (--users_ == 0 && closed_ && fd_ >= 0) Release();
}

// Called with the lock held or from the destructor. Setting fd_ to -1 keeps the destructor from
// closing the same number again, and an error in removing the path is ignored.
void IoHandle::Release() {
    ::close(fd_);
    fd_ = -1;
    if (!removeOnRelease_.empty()) {
        std::error_code ec;
        std::filesystem::remove(removeOnRelease_, ec);
    }
}

void IoHandle::Close() {
    std::lock_guard<std::mutex> hold(lock_);
    if (closed_) return;
    closed_ = true;
    // Wakes threads blocked on the socket, which then run into Leave. Other kinds of descriptor
    // get no such wake-up and are closed when the running call returns by itself.
    if (socket_) ::shutdown(fd_, SHUT_RDWR);
    if (users_ == 0) Release();
}

ssize_t IoHandle::Read(void* buffer, std::size_t count) {
    const int fd = Enter();
    if (fd < 0) {
        SetLastError(kErrorInvalidHandle);
        return -1;
    }
    ssize_t n;
    do {
        n = ::read(fd, buffer, count);
    } while (n < 0 && errno == EINTR);
    // Must come before Leave, which may close the descriptor and so change errno.
    if (n < 0) SetLastErrorFromErrno();
    Leave();
    return n;
}

// Returns count only when every byte went out, otherwise -1, even if some bytes were already sent.
ssize_t IoHandle::WriteAll(const void* data, std::size_t count) {
    const int fd = Enter();
    if (fd < 0) {
        SetLastError(kErrorInvalidHandle);
        return -1;
    }
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    ssize_t result = static_cast<ssize_t>(count);
    while (done < count) {
        // MSG_NOSIGNAL turns a vanished peer into an EPIPE error instead of a SIGPIPE that would
        // end the process.
        const ssize_t n = socket_ ? ::send(fd, bytes + done, count - done, MSG_NOSIGNAL)
                                  : ::write(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of zero sets no errno, so one is supplied; leaving the loop here also
            // avoids spinning without progress.
            if (n == 0) errno = EIO;
            SetLastErrorFromErrno();
            result = -1;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    Leave();
    return result;
}

bool IoHandle::SetWaitLimit(std::uint32_t milliseconds) {
    const int fd = Enter();
    if (fd < 0) {
        SetLastError(kErrorInvalidHandle);
        return false;
    }
    timeval limit{};
    limit.tv_sec = static_cast<time_t>(milliseconds / 1000);
    // 1500 ms becomes 1 s and 500000 µs. A limit of 0 gives a zero timeval, which means waiting
    // without limit.
    limit.tv_usec = static_cast<suseconds_t>(milliseconds % 1000) * 1000;
    const bool set = socket_ && ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) == 0 &&
                     ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) == 0;
    if (!set) SetLastErrorFromErrno();
    Leave();
    return set;
}

std::size_t IoHandle::BytesWaiting() {
    if (!socket_) return 0;
    const int fd = Enter();
    if (fd < 0) return 0;
    int waiting = 0;
    if (::ioctl(fd, FIONREAD, &waiting) != 0) waiting = 0;
    Leave();
    return waiting > 0 ? static_cast<std::size_t>(waiting) : 0;
}

std::shared_ptr<IoHandle> IoHandle::Accept() {
    const int fd = Enter();
    if (fd < 0) {
        SetLastError(kErrorInvalidHandle);
        return nullptr;
    }
    int client;
    do {
        // ECONNABORTED concerns one client that gave up before it was accepted, so the listener
        // simply takes the next.
        client = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    } while (client < 0 && (errno == EINTR || errno == ECONNABORTED));
    if (client < 0) SetLastErrorFromErrno();
    Leave();
    // A connection that arrived while the listener was being closed goes too.
    if (client >= 0 && !IsOpen()) {
        ::close(client);
        return nullptr;
    }
    // After a failed accept client is negative, and Adopt turns that into null.
    return Adopt(client);
}

}  // namespace platform
