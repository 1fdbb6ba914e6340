/*
 * Builds QPX commands by appending to the caller's string, and sets runs of dots in a row's bytes.
 */
#include "qpx/qpx.h"

#include <algorithm>

namespace qpx {

void AppendCommand(std::string& out, char command) {
    out += kEscape;
    out += command;
}

void AppendCount(std::string& out, std::uint16_t count) {
    out += static_cast<char>(count & 0xFF);
    out += static_cast<char>(count >> 8);
}

void AppendRawRow(std::string& out, const std::uint8_t* row, std::size_t bytes) {
    // The length is limited before it is narrowed; otherwise 0x10005 bytes would be announced as
    // 5.
    const auto count = static_cast<std::uint16_t>(std::min(bytes, kMostCount));
    AppendCommand(out, kLongRawRow);
    AppendCount(out, count);
    out.append(reinterpret_cast<const char*>(row), count);
}

void SetDots(std::uint8_t* row, std::size_t first, std::size_t count) {
    // With first at 0, an empty run would make last wrap round.
    if (count == 0) return;
    const std::size_t last = first + count - 1;
    const std::size_t firstByte = first / 8;
    const std::size_t lastByte = last / 8;
    // For first 3 and count 7 the last dot is 9: head is 0x1F in byte 0, tail 0xC0 in byte 1.
    const auto head = static_cast<std::uint8_t>(0xFFu >> (first % 8));
    const auto tail = static_cast<std::uint8_t>(0xFFu << (7 - last % 8));
    if (firstByte == lastByte) {
        row[firstByte] |= head & tail;
        return;
    }
    row[firstByte] |= head;
    // Most runs span a few bytes: a plain loop beats a call to memset.
    for (std::size_t b = firstByte + 1; b < lastByte; ++b) row[b] = 0xFF;
    row[lastByte] |= tail;
}

}  // namespace qpx
