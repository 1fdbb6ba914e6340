/*
 * Wraps a byte stream and passes each call on to it unchanged, as a base for streams that alter
 * only some calls.
 */
#include "jobhandler/forwarding_stream.h"

#include "framework/property_session.h"

ForwardingStream::ForwardingStream(std::shared_ptr<ByteStream> handled)
    : ByteStream(IdentityOf(*handled)), DataHandler(std::move(handled)) {}

std::int32_t ForwardingStream::Read(void* buffer, std::int32_t count) { return Handled()->Read(buffer, count); }

std::int32_t ForwardingStream::Write(const void* data, std::int32_t count) {
    return Handled()->Write(data, count);
}

void ForwardingStream::Close() { Handled()->Close(); }

std::uint32_t ForwardingStream::Id() const { return Handled()->Id(); }

std::uint32_t ForwardingStream::IsConnected() const { return Handled()->IsConnected(); }

int ForwardingStream::Run(const std::shared_ptr<PropertySessionBase>& peer) {
    // The peer gets this wrapper, not the wrapped stream, so its calls come through here. The
    // object must be owned by a shared_ptr.
    std::shared_ptr<ByteStream> self = shared_from_this();
    return peer ? peer->HandleStream(self) : 0;
}
