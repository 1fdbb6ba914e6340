#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "whole_file_seam.h"

namespace platform {

namespace {

struct Descriptor {
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    const int fd;
};

}  // namespace

bool ReadWholeFileOpenedAfter(const std::function<void()>& beforeOpen, const std::filesystem::path& path,
                              std::string& bytes, std::string* why, std::uintmax_t most) {
    const auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    const auto tooLarge = [&](std::uintmax_t held) {
        return fail("the file is " + std::to_string(held) + " bytes, more than the " + std::to_string(most) +
                    " a file read whole may hold");
    };
    if (path.empty()) return fail("the file cannot be read");
    if (beforeOpen) beforeOpen();
    // Opened once and judged by what was opened, never by the path again:
    // whatever stands there by then is what is read. Not waiting in the
    // open, a FIFO is refused like any other file that is not regular.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode))
        return fail("the file cannot be read");
    const auto size = std::uintmax_t(status.st_size);
    if (size > most) return tooLarge(size);
    // Read in pieces to the end, should the file have grown since.
    std::string read;
    read.reserve(std::size_t(size));
    char piece[1 << 16];
    for (;;) {
        const ssize_t got = ::read(file.fd, piece, sizeof piece);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail("the file cannot be read");
        if (got == 0) break;
        read.append(piece, std::size_t(got));
        if (read.size() > most) return tooLarge(read.size());
    }
    bytes = std::move(read);
    return true;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string* why, std::uintmax_t most) {
    return ReadWholeFileOpenedAfter(nullptr, path, bytes, why, most);
}

}  // namespace platform
