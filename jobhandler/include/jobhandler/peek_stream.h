#pragma once
// Wraps every incoming connection so that the data handler manager and the
// handler factories can look at its first bytes without consuming them: the
// bytes looked at are the first bytes that a Read then delivers.
#include <cstdint>
#include <memory>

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

    // Bytes in the window, for tests and diagnostics.
    std::uint32_t WindowSize() const { return windowSize_; }

private:
    bool HasPending() const { return window_ && pending_; }
    void SetWindow(const std::uint8_t* bytes, std::uint32_t count);
    // A read of the wrapped stream that tries a few empty reads again.
    std::int32_t ReadWrapped(void* buffer, std::int32_t count);

    std::shared_ptr<ByteStream> wrapped_;
    std::unique_ptr<ByteBuffer> window_;
    bool pending_ = false;
    std::uint32_t windowSize_ = kInitialWindow;
};
