#pragma once
// The far side of the USB printer function: a simulated USB host. Connecting
// plugs it into the printer, closing unplugs it. Used by the command-line
// host tool and by tests.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform::usbfn {

class HostConnection {
public:
    // Plugs a host into the device ("UPF1:") of the current device root.
    // Returns null when the printer is not there (errno tells why).
    static std::unique_ptr<HostConnection> Connect(std::string_view deviceName = "UPF1:");
    ~HostConnection();
    HostConnection(const HostConnection&) = delete;
    HostConnection& operator=(const HostConnection&) = delete;

    // Sends every byte; false when the printer has gone.
    bool Send(const void* data, size_t count);
    bool Send(const std::vector<uint8_t>& data) { return Send(data.data(), data.size()); }

    // Whatever the printer sends within the time-out (empty when nothing came
    // or the printer hung up; see PrinterHungUp).
    std::vector<uint8_t> Receive(uint32_t timeoutMs);

    // Reads until `count` bytes came back, the printer hung up or the
    // time-out passed; returns what came.
    std::vector<uint8_t> ReceiveExactly(size_t count, uint32_t timeoutMs);

    bool PrinterHungUp() const { return printerHungUp_; }

    // Unplugs the host.
    void HangUp();

private:
    explicit HostConnection(int fd) : fd_(fd) {}
    int fd_;
    bool printerHungUp_ = false;
};

}  // namespace platform::usbfn
