#pragma once
// The spooler's link to the property hub: a stream over the hub device's
// local socket whose read side can be shut down on its own, so that a reader
// blocked on it returns while the session can still say "Disconnect".
#include <atomic>
#include <string>

#include "framework/byte_stream.h"

namespace spooler {

class HubLink : public ByteStream {
public:
    // Connects to the device ("PRN0:") under the device root. A failed
    // connection is not reported here: every transfer then fails with
    // kStreamFailed.
    explicit HubLink(const std::wstring& deviceName, std::uint32_t kind = 0);
    ~HubLink() override;

    // One read: the bytes read, kStreamEnded once the hub has hung up or the
    // read side was shut down, kStreamFailed on failure.
    std::int32_t Read(void* buffer, std::int32_t count) override;
    // Every byte, or kStreamFailed.
    std::int32_t Write(const void* data, std::int32_t count) override;
    // Shuts both directions down; the descriptor goes with the object.
    void Close() override;

    // Reads end from now on; writes still go out.
    void ShutdownRead();
    bool IsOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::atomic<bool> readShut_{false};
};

}  // namespace spooler
