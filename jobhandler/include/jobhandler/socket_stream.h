#pragma once
// An accepted TCP connection as a byte stream (kind 1).
#include <atomic>
#include <memory>

#include "framework/byte_stream.h"

namespace platform {
class IoHandle;
}
class ReadContext;

class SocketStream : public ByteStream {
public:
    explicit SocketStream(std::shared_ptr<platform::IoHandle> socket);
    ~SocketStream() override;

    // One receive: the bytes received; a peer that hung up or any failure
    // gives kStreamFailed, a connection that timed out kStreamEnded (and is
    // closed: a later read fails at once).
    std::int32_t Read(void* buffer, std::int32_t count) override;
    // Sends every byte: count; a timed-out connection gives kStreamEnded
    // (and is closed), any other failure kStreamFailed.
    std::int32_t Write(const void* data, std::int32_t count) override;
    // Shuts the connection down; a read waiting on it returns at once.
    void Close() override;
    // Received bytes not yet read.
    std::size_t BytesWaiting() const override;

private:
    std::shared_ptr<platform::IoHandle> socket_;
};

// A connection that asks its read context before every read.
class ContextSocketStream : public SocketStream {
public:
    ContextSocketStream(std::shared_ptr<platform::IoHandle> socket, std::shared_ptr<ReadContext> context);
    ~ContextSocketStream() override;
    std::int32_t Read(void* buffer, std::int32_t count) override;
    // Also lets a reader that waits at the context go.
    void Close() override;

private:
    std::shared_ptr<ReadContext> context_;
    std::atomic<bool> closed_{false};
};
