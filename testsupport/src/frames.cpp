/*
 * Wraps a text as a 16-byte marker, a 4-byte length and the text itself, and unwraps it again,
 * either from a buffer that is still growing or from bytes that must be exactly one frame.
 */
#include "testsupport/frames.h"

namespace testsupport {

namespace {
const std::string kMarker("\xb3\xec\x09\x9a\x22\x92\x48\xfa\x83\xd0\x06\x84\x0b\xc9\x91\x02", 16);
}  // namespace

std::string FrameOf(const std::string& text) {
    std::string frame = kMarker;
    const auto n = static_cast<std::uint32_t>(text.size());
    // Low byte first, whatever the host's byte order: a text of 300 bytes gives 2C 01 00 00.
    for (int i = 0; i < 4; ++i) frame += static_cast<char>((n >> (8 * i)) & 0xFF);
    return frame + text;
}

std::optional<std::uint32_t> FrameTextLength(const std::string& bytes) {
    if (bytes.size() < kFrameHeaderSize) return std::nullopt;
    std::uint32_t length = 0;
    // Without the unsigned char step a byte of 0x80 or more could be sign-extended over the higher
    // ones.
    for (int i = 0; i < 4; ++i) length |= std::uint32_t(static_cast<unsigned char>(bytes[16 + i])) << (8 * i);
    return length;
}

std::optional<std::string> TakeFrameText(std::string& buffer) {
    const auto length = FrameTextLength(buffer);
    // An incomplete frame stays in the buffer, so the caller can append more bytes and try again.
    if (!length || buffer.size() < kFrameHeaderSize + *length) return std::nullopt;
    std::string text = buffer.substr(kFrameHeaderSize, *length);
    buffer.erase(0, kFrameHeaderSize + *length);
    return text;
}

std::optional<std::string> SingleFrameText(const std::string& bytes) {
    const auto length = FrameTextLength(bytes);
    if (!length || bytes.compare(0, kMarker.size(), kMarker) != 0 || bytes.size() != kFrameHeaderSize + *length)
        return std::nullopt;
    return bytes.substr(kFrameHeaderSize);
}

}  // namespace testsupport
