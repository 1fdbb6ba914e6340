#pragma once
// The base of every data handler: a stream that passes each call on to the
// connection it handles, and whose Run hands the handler itself, as a byte
// stream, to the property peer, which reads and answers one framed message.
// Handlers that transform the data replace Read or Write.
#include <memory>

#include "framework/byte_stream.h"
#include "jobhandler/data_handler.h"

class ForwardingStream : public ByteStream,
                         public DataHandler,
                         public std::enable_shared_from_this<ForwardingStream> {
public:
    // The handled stream must exist; its identifier and kind are taken over.
    explicit ForwardingStream(std::shared_ptr<ByteStream> handled);

    std::int32_t Read(void* buffer, std::int32_t count) override;
    std::int32_t Write(const void* data, std::int32_t count) override;
    void Close() override;
    std::uint32_t Id() const override;
    std::uint32_t IsConnected() const override;

    // The peer's HandleStream on this handler: 1 to go on, 0 to stop. Needs
    // the handler to be owned by a shared pointer (else std::bad_weak_ptr).
    int Run(const std::shared_ptr<PropertySessionBase>& peer) override;

protected:
    // A counted reference to the handled stream for the length of one call.
    std::shared_ptr<ByteStream> Handled() const { return stream_; }
};
