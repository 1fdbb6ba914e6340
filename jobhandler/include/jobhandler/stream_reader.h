#pragma once
// Reads a connection for a parser that takes it a few bytes at a time.
// Over a peek stream it reads ahead in bulk and, when the parser is done,
// hands back what it did not use, so the connection's next handler starts
// exactly where the parser stopped. Any other stream is read only as far as
// asked, one read per request, as a parser reading it directly would.
#include <cstddef>
#include <cstdint>
#include <memory>

class ByteStream;
class PeekStream;

class StreamReader {
public:
    static constexpr std::size_t kBulkBytes = 65536;

    explicit StreamReader(std::shared_ptr<ByteStream> stream);
    ~StreamReader();
    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;

    // Each is false when the stream ended or failed first (a read that
    // gives nothing counts as an end).
    bool ReadByte(std::uint8_t& byte) {
        if (begin_ == end_ && !Refill(1)) return false;
        byte = buffer_[begin_++];
        return true;
    }
    // Reads the count in full, looping over short reads.
    bool Read(std::uint8_t* into, std::size_t count);
    // The next `count` bytes where they already lie in the read-ahead
    // buffer, taken as read; null, taking nothing, when fewer are buffered.
    // Valid until the next read.
    const std::uint8_t* TakeBuffered(std::size_t count) {
        if (count > Buffered()) return nullptr;
        const std::uint8_t* bytes = buffer_.get() + begin_;
        begin_ += count;
        return bytes;
    }
    // The next `count` bytes where they already lie in the read-ahead
    // buffer, not taken; null when fewer are buffered.
    const std::uint8_t* PeekBuffered(std::size_t count) const {
        return count <= Buffered() ? buffer_.get() + begin_ : nullptr;
    }
    // How many times the last `length` bytes taken repeat whole, one after
    // the other, at the start of what is still buffered (taking nothing).
    // Zero when they no longer lie in the buffer.
    std::size_t RepeatsOfLastTaken(std::size_t length) const;
    bool Skip(std::size_t count);
    // Passes over bytes up to and including the first one equal to `byte`.
    bool SkipPast(std::uint8_t byte) {
        // Mostly the very next byte: no search then.
        if (begin_ != end_ && buffer_[begin_] == byte) {
            ++begin_;
            return true;
        }
        return Search(byte);
    }

    // Gives the bytes read ahead and not used back to the peek stream.
    void HandBack();

    bool ReadsAhead() const { return peek_ != nullptr; }
    // Bytes of the stream the parser has taken so far.
    std::uint64_t Consumed() const { return fetched_ - Buffered(); }

private:
    // Refills the empty buffer: in bulk over a peek stream, else `wanted`.
    bool Refill(std::size_t wanted);
    bool Search(std::uint8_t byte);
    std::size_t Buffered() const { return end_ - begin_; }

    std::shared_ptr<ByteStream> stream_;
    PeekStream* peek_ = nullptr;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::uint64_t fetched_ = 0;  // bytes read from the stream, buffered or not
};
