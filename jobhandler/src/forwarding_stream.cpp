#include "jobhandler/forwarding_stream.h"

#if __has_include("framework/property_session.h")
#include "framework/property_session.h"
#define JOBHANDLER_HAS_PROPERTY_SESSION 1
#endif

ForwardingStream::ForwardingStream(std::shared_ptr<ByteStream> handled)
    : ByteStream(WrappedIdentity{handled->Id(), handled->Kind()}), DataHandler(std::move(handled)) {}

std::int32_t ForwardingStream::Read(void* buffer, std::int32_t count) { return Handled()->Read(buffer, count); }

std::int32_t ForwardingStream::Write(const void* data, std::int32_t count) {
    return Handled()->Write(data, count);
}

void ForwardingStream::Close() { Handled()->Close(); }

std::uint32_t ForwardingStream::Id() const { return Handled()->Id(); }

std::uint32_t ForwardingStream::IsConnected() const { return Handled()->IsConnected(); }

int ForwardingStream::Run(const std::shared_ptr<PropertySessionBase>& peer) {
    std::shared_ptr<ByteStream> self = shared_from_this();
#ifdef JOBHANDLER_HAS_PROPERTY_SESSION
    return peer ? peer->HandleStream(self) : 0;
#else
    // The property session has not joined the build yet.
    return 0;
#endif
}
