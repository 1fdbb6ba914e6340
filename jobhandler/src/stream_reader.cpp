#include "jobhandler/stream_reader.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "framework/byte_stream.h"
#include "jobhandler/peek_stream.h"

StreamReader::StreamReader(std::shared_ptr<ByteStream> stream)
    : stream_(std::move(stream)), peek_(dynamic_cast<PeekStream*>(stream_.get())) {}

StreamReader::~StreamReader() = default;

bool StreamReader::Refill(std::size_t wanted) {
    // Only an empty buffer is refilled, so what is left unused at any time
    // is the tail of the latest read: exactly what a hand-back may return.
    begin_ = end_ = 0;
    std::size_t request = std::min<std::size_t>(wanted, std::numeric_limits<std::int32_t>::max());
    // The buffer is always read into before it is read, so it is left unset.
    if (peek_) {
        if (!buffer_) {
            buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(kBulkBytes);
            capacity_ = kBulkBytes;
        }
        request = capacity_;
    } else if (request > capacity_) {
        buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(request);
        capacity_ = request;
    }
    const std::int32_t got = stream_->Read(buffer_.get(), static_cast<std::int32_t>(request));
    if (got <= 0) return false;
    end_ = static_cast<std::size_t>(got);
    fetched_ += end_;
    return true;
}

bool StreamReader::Read(std::uint8_t* into, std::size_t count) {
    while (count > 0) {
        if (begin_ == end_) {
            // Large or unbuffered requests go straight to their place; the
            // buffer stays empty, so nothing of them is ever handed back.
            if (!peek_ || count >= kBulkBytes) {
                const std::size_t request = std::min<std::size_t>(count, std::numeric_limits<std::int32_t>::max());
                const std::int32_t got = stream_->Read(into, static_cast<std::int32_t>(request));
                if (got <= 0) return false;
                fetched_ += static_cast<std::size_t>(got);
                into += got;
                count -= static_cast<std::size_t>(got);
                continue;
            }
            if (!Refill(count)) return false;
        }
        const std::size_t n = std::min(count, Buffered());
        std::memcpy(into, buffer_.get() + begin_, n);
        begin_ += n;
        into += n;
        count -= n;
    }
    return true;
}

std::size_t StreamReader::RepeatsOfLastTaken(std::size_t length) const {
    if (length == 0 || length > begin_) return 0;
    // The bytes repeat while each equals the byte `length` before it: the
    // buffer is compared with itself, shifted, in blocks and then eight
    // bytes at a time.
    const std::uint8_t* before = buffer_.get() + begin_ - length;
    const std::uint8_t* next = buffer_.get() + begin_;
    const std::size_t available = Buffered();
    constexpr std::size_t kBlock = 256;
    std::size_t same = 0;
    while (same + kBlock <= available && std::memcmp(before + same, next + same, kBlock) == 0) same += kBlock;
    for (; same + 8 <= available; same += 8) {
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, before + same, 8);
        std::memcpy(&b, next + same, 8);
        if (a != b) break;
    }
    while (same < available && before[same] == next[same]) ++same;
    return same / length;
}

bool StreamReader::Skip(std::size_t count) {
    while (count > 0) {
        if (begin_ == end_ && !Refill(count)) return false;
        const std::size_t n = std::min(count, Buffered());
        begin_ += n;
        count -= n;
    }
    return true;
}

bool StreamReader::Search(std::uint8_t byte) {
    for (;;) {
        if (begin_ == end_ && !Refill(1)) return false;
        const auto* from = buffer_.get() + begin_;
        const void* found = std::memchr(from, byte, Buffered());
        if (found) {
            begin_ += static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - from) + 1;
            return true;
        }
        begin_ = end_;
    }
}

void StreamReader::HandBack() {
    if (peek_ && begin_ < end_ && peek_->HandBack(buffer_.get() + begin_, static_cast<std::uint32_t>(Buffered())))
        fetched_ -= Buffered();
    begin_ = end_ = 0;
}
