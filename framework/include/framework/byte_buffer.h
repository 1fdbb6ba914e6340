#pragma once
// A buffer of fixed capacity with a write position and a read position:
// the bytes between them are the buffered data.
#include <cstdint>
#include <memory>

class ByteBuffer {
public:
    // Capacity bytes, not initialised.
    explicit ByteBuffer(std::uint32_t capacity);
    // Capacity bytes, each set to fill.
    ByteBuffer(std::uint32_t capacity, std::uint8_t fill);
    // Adopts size bytes: the buffer is full.
    ByteBuffer(std::unique_ptr<std::uint8_t[]> data, std::uint32_t size);
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    // Copies up to count buffered bytes out: the number copied.
    std::uint32_t Read(void* destination, std::uint32_t count);
    // Copies up to count bytes in while there is room: the number copied.
    std::uint32_t Write(const void* source, std::uint32_t count);
    // Reverses the order of min(capacity - offset, count) bytes from offset
    // and the bit order inside each of them, which mirrors a span of a
    // one-bit-per-pixel row left to right. False when offset >= capacity.
    bool Mirror(std::uint32_t offset, std::uint32_t count);

    std::uint32_t Capacity() const { return capacity_; }
    std::uint32_t WritePosition() const { return write_; }
    std::uint32_t ReadPosition() const { return read_; }
    std::uint32_t Buffered() const { return write_ - read_; }
    std::uint8_t* Data() { return data_.get(); }
    const std::uint8_t* Data() const { return data_.get(); }

private:
    std::uint32_t capacity_;
    std::uint32_t write_ = 0;
    std::uint32_t read_ = 0;
    std::unique_ptr<std::uint8_t[]> data_;
};
