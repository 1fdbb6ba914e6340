#pragma once
// Connections that start with the property protocol's frame marker: each
// run reads one framed message and hands it to the component's property
// session, which answers it on the same connection.
//
// Only the property hub link is trusted. On any other connection (TCP, USB,
// opens of the job handler's device) get and get-all requests are answered
// from the job handler's own properties, while set requests, subscriptions
// and answers carrying other components' values are refused and logged.
// On every connection a set or answered value that its property cannot take
// is logged; the session skips it and applies the rest of the message.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jobhandler/data_handler.h"
#include "jobhandler/forwarding_stream.h"

class Logger;
class ProtocolMessage;

class PropertyMessageHandler : public ForwardingStream {
public:
    PropertyMessageHandler(std::shared_ptr<ByteStream> stream, bool trusted, std::shared_ptr<Logger> log);

    // Reads one frame, vets it, then lets the peer read it from this handler.
    int Run(const std::shared_ptr<PropertySessionBase>& peer) override;
    // The vetted frame first, then the connection.
    std::int32_t Read(void* buffer, std::int32_t count) override;

private:
    bool trusted_;
    std::shared_ptr<Logger> log_;
    std::string replay_;
    std::size_t replayed_ = 0;
};

class PropertyMessageHandlerFactory : public DataHandlerFactory {
public:
    // trustedStream: the identifier of the property hub link, if any.
    explicit PropertyMessageHandlerFactory(std::shared_ptr<Logger> log = nullptr,
                                           std::optional<std::uint32_t> trustedStream = std::nullopt);

    // 0 when the window begins with the frame marker, else no match.
    std::uint32_t Probe(const std::shared_ptr<PeekStream>& stream) override;
    std::shared_ptr<DataHandler> Create(const std::shared_ptr<PeekStream>& stream) override;
    std::uint32_t HeaderLength() const override { return 16; }

private:
    std::shared_ptr<Logger> log_;
    std::optional<std::uint32_t> trustedStream_;
};

// Takes out of the message what the connection may not carry and returns
// a log line for each refusal and for each value that its property cannot
// take (on a trusted connection too). The peer, when given, names the
// properties whose values are checked.
std::vector<std::string> VetPropertyMessage(ProtocolMessage& message, bool trusted, std::uint32_t connection,
                                            PropertySessionBase* peer);
