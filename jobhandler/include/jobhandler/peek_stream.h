#pragma once
// Wraps every incoming connection so that the data handler manager and the
// handler factories can look at its first bytes without consuming them: the
// bytes looked at are the first bytes that a Read then delivers.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "framework/byte_buffer.h"
#include "framework/byte_stream.h"

class PeekStream : public ByteStream {
public:
    static constexpr std::uint32_t kInitialWindow = 32;

    explicit PeekStream(std::shared_ptr<ByteStream> wrapped);

    // Delivers the window's undelivered bytes first. While window bytes are
    // pending it returns them alone and never waits for more data.
    std::int32_t Read(void* buffer, std::int32_t count) override;
    std::int32_t Write(const void* data, std::int32_t count) override;
    void Close() override;
    std::uint32_t Id() const override;
    std::uint32_t IsConnected() const override;
    virtual std::shared_ptr<ByteStream> InnerStream() const;

    // Copies up to count bytes from the start of the window without
    // consuming them, reading a first window when there is none: the bytes
    // copied, or kStreamClosed when nothing could be read.
    std::int32_t ReadPeeked(void* destination, std::uint32_t count);

    // Makes the next bytes of the stream the window (see peek_stream.cpp);
    // false when the stream failed, ended or gave no byte.
    bool Fill(std::uint32_t size);

    // Offset of the pattern in the first count peeked bytes (zero-filled past
    // what was peeked), or -1.
    std::int32_t Find(const void* pattern, std::uint32_t patternLength, std::uint32_t count);
    // 0 when the window begins with the pattern, else -1.
    std::int32_t Match(const void* pattern, std::uint32_t patternLength);

    // Gives back the last `count` bytes that the latest Read delivered (the
    // caller passes them): the following reads, fills and peeks see them
    // again as if they had never been read. A reader that reads ahead in
    // bulk uses it so that the next handler of the connection starts at the
    // first byte the reader did not use. False, giving back nothing, when
    // the latest Read delivered fewer bytes.
    bool HandBack(const void* bytes, std::uint32_t count);

    // Whether a data handler reads the stream now: the data handler manager
    // says so around each handler's run.
    void SetHandled(bool handled);
    // Since when no data handler has read the stream (since it was made, or
    // since the last handler ended); none while one reads it. A connection
    // whose bytes no handler takes for long brings no job.
    std::optional<std::chrono::steady_clock::time_point> UnhandledSince() const;

    // Bytes in the window, for tests and diagnostics.
    std::uint32_t WindowSize() const { return windowSize_; }

private:
    bool HasPending() const { return window_ && pending_; }
    void SetWindow(const std::uint8_t* bytes, std::uint32_t count);
    // A read of the wrapped stream that tries a few empty reads again.
    std::int32_t ReadWrapped(void* buffer, std::int32_t count);
    // The wrapped stream as seen from here: bytes handed back that came from
    // it are delivered first (alone), then its own reads.
    std::int32_t ReadSource(void* buffer, std::int32_t count);
    void RewindWindow(std::uint32_t count);

    std::shared_ptr<ByteStream> wrapped_;
    std::unique_ptr<ByteBuffer> window_;
    bool pending_ = false;
    std::uint32_t windowSize_ = kInitialWindow;
    // What the latest Read delivered: its byte count and whether they came
    // from the window (so a hand-back knows where they return to).
    std::uint32_t lastReadCount_ = 0;
    bool lastReadFromWindow_ = false;
    // Bytes handed back that came from the wrapped stream, from `returnedAt_`.
    std::vector<std::uint8_t> returned_;
    std::size_t returnedAt_ = 0;
    // UnhandledSince as a count of the steady clock; kHandled while a
    // handler reads the stream.
    static constexpr auto kHandled = std::numeric_limits<std::chrono::steady_clock::rep>::min();
    std::atomic<std::chrono::steady_clock::rep> unhandledSince_{
        std::chrono::steady_clock::now().time_since_epoch().count()};
};
