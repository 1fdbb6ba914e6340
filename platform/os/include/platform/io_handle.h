#pragma once
// A file or socket descriptor that several threads may use at once. Closing
// it first shuts a socket down, so that reads and accepts blocked on it return
// at once; the descriptor itself is released only when no call is inside it
// any more, so a number is never reused under a thread that still holds it.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>

namespace platform {

class IoHandle {
public:
    // Takes over an open descriptor. removeOnRelease names a file (a local
    // socket's path) to delete with the descriptor.
    static std::shared_ptr<IoHandle> Adopt(int fd, std::filesystem::path removeOnRelease = {});
    IoHandle(const IoHandle&) = delete;
    IoHandle& operator=(const IoHandle&) = delete;
    ~IoHandle();

    bool IsOpen() const;
    bool IsSocket() const { return socket_; }

    // One read of up to count bytes: the bytes read, 0 at the end of a file
    // or when a socket's peer has hung up, -1 on failure (last error set).
    // Retried when a signal interrupts it.
    ssize_t Read(void* buffer, std::size_t count);

    // Writes every byte, looping over short writes: count, or -1 on failure.
    // On a socket a hung-up peer gives -1, never SIGPIPE.
    ssize_t WriteAll(const void* data, std::size_t count);

    // On a socket: a read or a write that waits longer than this fails with
    // a time-out (0: waits for ever). False when it is not a socket.
    bool SetWaitLimit(std::uint32_t milliseconds);

    // On a socket: how many received bytes wait to be read (0 when none,
    // when it is closed or not a socket). Never waits.
    std::size_t BytesWaiting();

    // Waits for a connection on a listening socket; null once closed or on
    // failure.
    std::shared_ptr<IoHandle> Accept();

    // Shuts a socket down and releases the descriptor once no call uses it.
    // Later calls fail at once. A second Close does nothing.
    void Close();

private:
    IoHandle(int fd, bool socket, std::filesystem::path removeOnRelease);
    // Counts a call in; -1 when the handle is closed.
    int Enter();
    void Leave();
    void Release();

    mutable std::mutex lock_;
    int fd_;
    bool closed_ = false;
    int users_ = 0;
    const bool socket_;
    std::filesystem::path removeOnRelease_;
};

}  // namespace platform
