/*
 * A fixed-size byte buffer with separate read and write positions. Write appends at one, Read
 * takes from the other, and both cut a request to what is there and return the count moved.
 */
#include "framework/byte_buffer.h"

#include <algorithm>
#include <cstring>

namespace {

// Swaps halves, then pairs, then neighbours: 0x01 becomes 0x10, 0x40 and at last 0x80.
std::uint8_t ReverseBits(std::uint8_t b) {
    b = static_cast<std::uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = static_cast<std::uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
    b = static_cast<std::uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
    return b;
}

}  // namespace

// The bytes stay uninitialised until written or filled.
ByteBuffer::ByteBuffer(std::uint32_t capacity)
    : capacity_(capacity), data_(std::make_unique_for_overwrite<std::uint8_t[]>(capacity)) {}

ByteBuffer::ByteBuffer(std::uint32_t capacity, std::uint8_t fill) : ByteBuffer(capacity) {
    std::memset(data_.get(), fill, capacity);
}

// Adopted data counts as written in full, so it can be read at once and leaves no room for Write.
ByteBuffer::ByteBuffer(std::unique_ptr<std::uint8_t[]> data, std::uint32_t size)
    : capacity_(size), write_(size), data_(std::move(data)) {}

std::uint32_t ByteBuffer::Read(void* destination, std::uint32_t count) {
    // read_ stays at or below write_, so the unsigned difference cannot wrap.
    const std::uint32_t n = std::min(write_ - read_, count);
    if (n) std::memcpy(destination, data_.get() + read_, n);
    read_ += n;
    return n;
}

std::uint32_t ByteBuffer::Write(const void* source, std::uint32_t count) {
    const std::uint32_t n = std::min(capacity_ - write_, count);
    if (n) std::memcpy(data_.get() + write_, source, n);
    write_ += n;
    return n;
}

// Reversing the byte order and then the bits of each byte reverses the range as one row of bits:
// 0x01 0x02 becomes 0x40 0x80. The range is bounded by the capacity, not by what was written.
bool ByteBuffer::Mirror(std::uint32_t offset, std::uint32_t count) {
    if (offset >= capacity_) return false;
    const std::uint32_t n = std::min(capacity_ - offset, count);
    std::uint8_t* begin = data_.get() + offset;
    std::reverse(begin, begin + n);
    std::transform(begin, begin + n, begin, ReverseBits);
    return true;
}
