#pragma once
// What the data handler manager runs on every connection: a factory per
// data format that finds its signature in the first bytes of a connection,
// and the handler it makes, which then reads the connection.
#include <cstdint>
#include <memory>

class ByteStream;
class PeekStream;
class PropertySessionBase;

// The second interface of every data handler, beside its stream interface.
class DataHandler {
public:
    explicit DataHandler(std::shared_ptr<ByteStream> stream) : stream_(std::move(stream)) {}
    DataHandler(const DataHandler&) = delete;
    DataHandler& operator=(const DataHandler&) = delete;
    virtual ~DataHandler() = default;

    // Handles what the connection carries against the component's property
    // peer; non-zero asks the manager to go on with the same connection.
    virtual int Run(const std::shared_ptr<PropertySessionBase>& peer) = 0;

protected:
    // The connection being handled.
    std::shared_ptr<ByteStream> stream_;
};

class DataHandlerFactory {
public:
    static constexpr std::uint32_t kNoMatch = 0xFFFFFFFFu;

    virtual ~DataHandlerFactory() = default;
    // Offset of the factory's signature in the peeked bytes of the stream,
    // kNoMatch when there is none. Consumes nothing.
    virtual std::uint32_t Probe(const std::shared_ptr<PeekStream>& stream) = 0;
    // A new handler over the stream, or null.
    virtual std::shared_ptr<DataHandler> Create(const std::shared_ptr<PeekStream>& stream) = 0;
    // How many bytes the factory needs to see.
    virtual std::uint32_t HeaderLength() const = 0;
};
