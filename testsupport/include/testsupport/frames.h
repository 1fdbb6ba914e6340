#pragma once
// Property protocol frames as an outside peer writes and reads them, built
// here byte by byte rather than with the code under test: a 16-byte marker,
// the text's length (4 bytes, little-endian), the text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace testsupport {

inline constexpr std::size_t kFrameHeaderSize = 20;

// The frame of a text.
std::string FrameOf(const std::string& text);

// The text length a frame header announces, or empty when the bytes do not
// start with a whole header.
std::optional<std::uint32_t> FrameTextLength(const std::string& bytes);

// Takes the first whole frame off the front of a buffer of received bytes:
// its text, or empty (the buffer untouched) while the frame is incomplete.
std::optional<std::string> TakeFrameText(std::string& buffer);

// The text of a buffer that holds exactly one frame, or empty.
std::optional<std::string> SingleFrameText(const std::string& bytes);

}  // namespace testsupport
