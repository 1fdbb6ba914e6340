#include "jobhandler/socket_stream.h"

#include "jobhandler/listener.h"
#include "platform/io_handle.h"
#include "platform/last_error.h"

namespace {

// A connection that timed out has ended; everything else is a failure.
std::int32_t FailureResult() {
    return platform::GetLastError() == platform::kErrorTimeout ? kStreamEnded : kStreamFailed;
}

}  // namespace

SocketStream::SocketStream(std::shared_ptr<platform::IoHandle> socket) : ByteStream(kHostConnectionKind, true), socket_(std::move(socket)) {}

SocketStream::~SocketStream() { Close(); }

std::int32_t SocketStream::Read(void* buffer, std::int32_t count) {
    if (count <= 0) return 0;
    const ssize_t n = socket_->Read(buffer, static_cast<std::size_t>(count));
    if (n > 0) return static_cast<std::int32_t>(n);
    if (n == 0) return kStreamFailed;  // the peer shut the connection down
    const std::int32_t result = FailureResult();
    // A host that sent nothing for the idle time-out is gone for good:
    // whoever reads again finds the connection closed.
    if (result == kStreamEnded) Close();
    return result;
}

std::int32_t SocketStream::Write(const void* data, std::int32_t count) {
    if (count <= 0) return 0;
    const ssize_t n = socket_->WriteAll(data, static_cast<std::size_t>(count));
    if (n >= 0) return static_cast<std::int32_t>(n);
    const std::int32_t result = FailureResult();
    if (result == kStreamEnded) Close();
    return result;
}

void SocketStream::Close() { socket_->Close(); }

std::size_t SocketStream::BytesWaiting() const { return socket_->BytesWaiting(); }

ContextSocketStream::ContextSocketStream(std::shared_ptr<platform::IoHandle> socket,
                                         std::shared_ptr<ReadContext> context)
    : SocketStream(std::move(socket)), context_(std::move(context)) {}

ContextSocketStream::~ContextSocketStream() { Close(); }

std::int32_t ContextSocketStream::Read(void* buffer, std::int32_t count) {
    if (context_) context_->WaitUnless(closed_);
    return SocketStream::Read(buffer, count);
}

void ContextSocketStream::Close() {
    closed_ = true;
    if (context_) context_->Wake();
    SocketStream::Close();
}
