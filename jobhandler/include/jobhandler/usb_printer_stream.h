#pragma once
// The connection of the USB host that is attached to the printer's USB
// printer function, as a byte stream (kind 1). The device is opened again by
// name for the stream's own transfers. A storage gate of its own holds reads
// back while the job folder's store is short of space.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/byte_stream.h"
#include "framework/event.h"

namespace platform::usbfn {
class DeviceHandle;
}

class UsbPrinterStream : public ByteStream {
public:
    static constexpr std::uint32_t kNoTimeout = 0xFFFFFFFFu;

    // The first read waits for the host as long as it takes; every later
    // read ends after readTimeoutMs without data. Writes wait at most
    // transmitTimeoutMs. With gateHeld the first read waits for ReleaseGate.
    UsbPrinterStream(const std::string& deviceName, bool gateHeld, std::uint32_t transmitTimeoutMs,
                     std::uint32_t readTimeoutMs);
    ~UsbPrinterStream() override;

    // The bytes read; kStreamEnded when the host stays attached but sent
    // nothing within the read time-out (it paused or finished); kStreamFailed
    // when no host is attached any more or the device fails.
    std::int32_t Read(void* buffer, std::int32_t count) override;
    // The bytes written; kStreamEnded when none could be written in time.
    std::int32_t Write(const void* data, std::int32_t count) override;
    // Closes the device handle and lets a read waiting at the gate go.
    void Close() override;

    void HoldGate();
    void ReleaseGate();

    std::uint32_t BytesRead() const { return bytesRead_; }
    std::uint32_t BytesWritten() const { return bytesWritten_; }

private:
    static constexpr std::uint32_t kGateOpen = 1;
    static constexpr std::uint32_t kClosedBit = 2;

    bool SetTimeout(std::uint32_t code, std::uint32_t ms);
    bool HostAttached();

    std::shared_ptr<platform::usbfn::DeviceHandle> device_;
    std::unique_ptr<Event> gate_;
    std::string deviceName_;
    std::uint32_t readTimeoutInForce_ = kNoTimeout;
    std::uint32_t writeTimeoutInForce_ = kNoTimeout;
    const std::uint32_t readTimeoutAfterFirst_;
    const std::uint32_t writeTimeout_;
    std::uint32_t bytesRead_ = 0;
    std::uint32_t bytesWritten_ = 0;
};
