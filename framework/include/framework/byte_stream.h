#pragma once
// The one interface through which the print side moves bytes: print jobs
// from hosts, framed property messages, printer answers, log lines.
#include <cstddef>
#include <cstdint>
#include <vector>

// Results of Read and Write below 0.
constexpr std::int32_t kStreamEnded = -1;   // the connection has ended (aborted, timed out, hung up)
constexpr std::int32_t kStreamFailed = -2;  // any other failure, a closed or never opened handle too
constexpr std::int32_t kStreamClosed = -3;  // the object itself is closed, or had nothing to offer

// The kind of a host's connection (a socket connection or the USB stream);
// pipes and devices, through which the printer's own programs write, are 0.
constexpr std::uint32_t kHostConnectionKind = 1;

class ByteStream {
public:
    // Takes the next identifier of the process (the first stream gets 0).
    explicit ByteStream(std::uint32_t kind = 0, bool throughNetwork = false);
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;
    virtual ~ByteStream() = default;

    // Up to count bytes into the buffer: the number read, or a code above.
    virtual std::int32_t Read(void* buffer, std::int32_t count) = 0;
    // Write of the vector's bytes.
    virtual std::int32_t WriteVector(const std::vector<std::uint8_t>& bytes);
    // Reads up to count bytes from the source and writes what came; a failed
    // read is returned without writing.
    virtual std::int32_t WriteFrom(ByteStream& source, std::int32_t count);
    // Writes the bytes: count, or a code above.
    virtual std::int32_t Write(const void* data, std::int32_t count) = 0;
    virtual void Close() = 0;
    virtual std::uint32_t Id() const { return id_; }
    // 0 for pipes and devices, 1 for socket connections and the USB stream.
    virtual std::uint32_t Kind() const { return kind_; }
    // 1 unless a device transfer found the link gone.
    virtual std::uint32_t IsConnected() const { return connected_; }
    // True for a host's connection over the network (the TCP port); a USB
    // host's stream and the printer's own pipes and devices are not.
    bool ThroughNetwork() const { return throughNetwork_; }
    // Bytes that have arrived and wait to be read, where the stream can tell
    // without waiting (a socket); 0 otherwise.
    virtual std::size_t BytesWaiting() const { return 0; }

protected:
    // A stream that wraps another takes over its identifier, kind and way
    // in, and does not advance the counter.
    struct WrappedIdentity {
        std::uint32_t id;
        std::uint32_t kind;
        bool throughNetwork;
    };
    static WrappedIdentity IdentityOf(const ByteStream& wrapped) {
        return {wrapped.Id(), wrapped.Kind(), wrapped.ThroughNetwork()};
    }
    explicit ByteStream(WrappedIdentity identity)
        : id_(identity.id), kind_(identity.kind), throughNetwork_(identity.throughNetwork) {}
    void SetConnected(std::uint32_t connected) { connected_ = connected; }

private:
    const std::uint32_t id_;
    const std::uint32_t kind_;
    const bool throughNetwork_;
    std::uint32_t connected_ = 1;
};
