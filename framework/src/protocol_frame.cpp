#include "framework/protocol_frame.h"

#include <cstring>

namespace {

// A memory pipe can hand out an empty read when its writer and reader
// cross, so a few empty reads in a row are tried again; a file at its end
// keeps giving empty reads and so still ends the frame soon.
constexpr int kEmptyReadsTolerated = 16;

// Reads exactly count bytes unless the stream ends or fails first.
bool ReadFully(ByteStream& stream, char* buffer, std::size_t count) {
    std::size_t done = 0;
    int emptyReads = 0;
    while (done < count) {
        const std::int32_t got = stream.Read(buffer + done, std::int32_t(count - done));
        if (got < 0) return false;
        if (got == 0) {
            if (++emptyReads > kEmptyReadsTolerated) return false;
            continue;
        }
        emptyReads = 0;
        done += std::size_t(got);
    }
    return true;
}

}  // namespace

std::string BuildFrame(std::string_view text) {
    const auto length = std::uint32_t(text.size());
    std::string frame;
    frame.reserve(kFrameHeaderSize + text.size());
    frame.append(reinterpret_cast<const char*>(kFrameMarker.data()), kFrameMarker.size());
    for (int shift = 0; shift < 32; shift += 8) frame += char((length >> shift) & 0xFF);
    frame.append(text);
    return frame;
}

bool WriteFrame(ByteStream& stream, std::string_view text) {
    if (text.size() > 0x7FFFFFFF - kFrameHeaderSize) return false;
    const std::string frame = BuildFrame(text);
    return stream.Write(frame.data(), std::int32_t(frame.size())) == std::int32_t(frame.size());
}

bool ReadFrame(ByteStream& stream, std::string& text) {
    char header[kFrameHeaderSize];
    if (!ReadFully(stream, header, sizeof header)) return false;
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= std::uint32_t(std::uint8_t(header[16 + i])) << (8 * i);
    if (length == 0 || length > kMaxFrameTextLength) return false;
    std::string body(length, '\0');
    if (!ReadFully(stream, body.data(), length)) return false;
    text = std::move(body);
    return true;
}
