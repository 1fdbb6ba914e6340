/*
 * Moves JSON texts over a socket as frames: a fixed marker, a four-byte length, then the text.
 * Both transfer loops carry on after short and interrupted calls, so a caller gets a whole frame
 * or a failure. After Malformed the stream is of no further use, because nothing here searches for
 * the next marker.
 */
#include "hub/frame_io.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hub {
namespace {

// Reads exactly `size` bytes; returns how many arrived before the end.
std::size_t ReadFull(int fd, char* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(fd, buffer + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    return done;
}

}  // namespace

std::string EncodeFrame(std::string_view jsonText) {
    std::string frame;
    frame.reserve(kFrameHeaderSize + jsonText.size());
    frame.append(reinterpret_cast<const char*>(kFrameMarker.data()), kFrameMarker.size());
    auto length = static_cast<std::uint32_t>(jsonText.size());
    // The low byte goes first: a length of 300 is sent as 2c 01 00 00.
    for (int i = 0; i < 4; ++i) frame.push_back(static_cast<char>((length >> (8 * i)) & 0xff));
    frame.append(jsonText);
    return frame;
}

FrameRead ReadFrame(int fd, std::string& text) {
    char header[kFrameHeaderSize];
    std::size_t got = ReadFull(fd, header, sizeof header);
    // A read error before the first byte also ends here, since ReadFull reports only a count.
    if (got == 0) return FrameRead::Closed;
    if (got < sizeof header) return FrameRead::Malformed;
    if (std::memcmp(header, kFrameMarker.data(), kFrameMarker.size()) != 0) return FrameRead::Malformed;
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= static_cast<std::uint32_t>(static_cast<unsigned char>(header[16 + i])) << (8 * i);
    // Checked before the buffer is sized, so a received length cannot force a huge allocation.
    if (length == 0 || length > kMaxFrameText) return FrameRead::Malformed;
    text.assign(length, '\0');
    if (ReadFull(fd, text.data(), length) < length) return FrameRead::Malformed;
    return FrameRead::Frame;
}

bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Without MSG_NOSIGNAL, sending to a closed connection would raise SIGPIPE and end the
        // process.
        ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace hub
