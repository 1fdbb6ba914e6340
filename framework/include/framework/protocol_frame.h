#pragma once
// The frame that carries one JSON text on a byte stream or in a file: a
// 16-byte marker, the text's length as 4 bytes little-endian, the text.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/byte_stream.h"

inline constexpr std::array<std::uint8_t, 16> kFrameMarker = {0xb3, 0xec, 0x09, 0x9a, 0x22, 0x92, 0x48, 0xfa,
                                                             0x83, 0xd0, 0x06, 0x84, 0x0b, 0xc9, 0x91, 0x02};
inline constexpr std::size_t kFrameHeaderSize = 20;
// Longest text a reader accepts (4 MiB).
inline constexpr std::uint32_t kMaxFrameTextLength = 4194304;

// The whole frame of a text, ready for one write.
std::string BuildFrame(std::string_view text);

// Writes the frame with one Write call; true when the stream took all of it.
bool WriteFrame(ByteStream& stream, std::string_view text);

// Reads one frame: the 20 header bytes and the text, each completely (short
// reads are continued, and up to 16 empty reads in a row are tried again).
// The first 16 bytes are not compared with the marker:
// a reader starts at a frame boundary. False when the stream ends or fails
// first, or when the length is 0 or above kMaxFrameTextLength (then nothing
// after the header is read). Consumed bytes are gone either way.
bool ReadFrame(ByteStream& stream, std::string& text);
