#pragma once
// The USB printer function "UPF1:" as the job handler sees it. A simulated
// USB host plugs in by connecting to the device's local socket under the
// device root (platform::DeviceEndpoint("UPF1:")); its hang-up is the
// removal. The device exists while at least one handle to it is open: the
// first open starts listening for hosts, the last close stops it.
//
// One host is attached at a time; a second host waits in the socket's
// backlog until the first one is gone. Data flows both ways. Every byte a
// host sent before it hung up is delivered to readers before the status
// turns to "not attached".
//
// Named events: "Global\USB_PRN_ATTACHED" is set once per attach, and again
// when an attached host sends data while nobody reads it (its last reader
// timed out or closed), so that the host's next job is offered as a new
// connection. "Global\USB_PRN_REMOVED" is set when the host is gone.
//
// Other processes of the printer learn of a host through a file: while a
// host is attached, AttachedMarker(name) exists (<root>/dev/UPF1.attached),
// so the user-interface programs can announce its arrival and removal.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace platform::usbfn {

// Device control codes.
inline constexpr uint32_t kIoctlSetWriteTimeout = 0x222004;  // in: 4 bytes, ms
inline constexpr uint32_t kIoctlSetReadTimeout = 0x22200C;   // in: 4 bytes, ms
inline constexpr uint32_t kIoctlGetStatus = 0x222018;        // out: 4 bytes, non-zero = host attached
inline constexpr uint32_t kIoctlConnect = 0x22201C;          // no data
inline constexpr uint32_t kIoctlDisconnect = 0x222020;       // no data

inline constexpr char kAttachEventName[] = "Global\\USB_PRN_ATTACHED";
inline constexpr char kRemoveEventName[] = "Global\\USB_PRN_REMOVED";

class FunctionDevice;

// The file that exists while a host is attached to the named device
// (throws DevicePathError as DeviceEndpoint does).
std::filesystem::path AttachedMarker(std::string_view deviceName);

// One open of the device. Reads and writes belong to the host that was
// attached when the handle was opened; once that host is gone they fail.
class DeviceHandle {
public:
    explicit DeviceHandle(std::shared_ptr<FunctionDevice> device);
    ~DeviceHandle();
    DeviceHandle(const DeviceHandle&) = delete;
    DeviceHandle& operator=(const DeviceHandle&) = delete;

    // Up to `count` bytes from the host, waiting at most the read time-out
    // (no limit until set). Returns the bytes read, 0 when the time-out passed
    // without data, -1 when this handle's host is gone or the handle closed.
    int32_t Read(void* buffer, uint32_t count);

    // Sends to the host, waiting at most the write time-out for room. Returns
    // the bytes sent (0 when none could be sent in time), -1 when the host is
    // gone or the handle closed.
    int32_t Write(const void* data, uint32_t count);

    // One of the control codes above; false for an unknown code or buffers
    // too small. Connect and disconnect are accepted and change nothing.
    bool IoControl(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
                   uint32_t* returned);

    // Ends the handle; a Read or Write waiting on it returns -1.
    void Close();

private:
    friend class FunctionDevice;

// The file that exists while a host is attached to the named device
// (throws DevicePathError as DeviceEndpoint does).
std::filesystem::path AttachedMarker(std::string_view deviceName);
    std::shared_ptr<FunctionDevice> device_;
    uint64_t session_ = 0;  // the host this handle belongs to, 0 = none
    uint32_t readTimeoutMs_;
    uint32_t writeTimeoutMs_;
    bool closed_ = false;
    bool reading_ = false;  // counts as the host's reader
    int cancelFd_ = -1;     // wakes a Write waiting for room
};

// Opens the USB printer function by device name ("UPF1:"). Returns null when
// the name is no USB printer function or its socket cannot be set up (for
// example when another process already serves the same device root).
std::shared_ptr<DeviceHandle> OpenDevice(std::string_view deviceName);

}  // namespace platform::usbfn
