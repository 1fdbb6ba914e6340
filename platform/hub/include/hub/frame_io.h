#pragma once
// The protocol frame on a local socket: 16 marker bytes, the length of the
// JSON text as 4 bytes little-endian, then the text.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hub {

inline constexpr std::array<std::uint8_t, 16> kFrameMarker = {
    0xb3, 0xec, 0x09, 0x9a, 0x22, 0x92, 0x48, 0xfa, 0x83, 0xd0, 0x06, 0x84, 0x0b, 0xc9, 0x91, 0x02};
inline constexpr std::size_t kFrameHeaderSize = 20;
inline constexpr std::uint32_t kMaxFrameText = 4194304;

// The whole frame for one JSON text, ready for a single write.
std::string EncodeFrame(std::string_view jsonText);

enum class FrameRead {
    Frame,      // `text` holds the JSON text of one frame
    Closed,     // the peer hung up at a frame boundary, or the read failed
    Malformed,  // wrong marker, a length of 0 or above the limit, a cut frame
};

// Reads one frame from a blocking socket or file descriptor.
FrameRead ReadFrame(int fd, std::string& text);

// Writes every byte (retrying after signals and partial writes); false when
// the peer is gone. Never raises SIGPIPE.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace hub
