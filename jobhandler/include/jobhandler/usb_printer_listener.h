#pragma once
// The USB intake: waits for a host to attach to the USB printer function
// (or to send again after its last connection ended) and makes a
// UsbPrinterStream for it. The storage warning holds and releases the gate
// of the current stream.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "jobhandler/listener.h"
#include "platform/usbfn/event.h"

class BoolProperty;
class UsbPrinterStream;
namespace platform::usbfn {
class DeviceHandle;
}

class UsbPrinterListener : public Listener {
public:
    UsbPrinterListener(std::string deviceName, std::string attachEventName, std::string removalEventName,
                       std::shared_ptr<BoolProperty> storage, std::uint32_t transmitTimeoutMs,
                       std::uint32_t readTimeoutMs);
    ~UsbPrinterListener() override;

    // The stream of an attached host; null once closed or when the device or
    // its events are missing.
    std::shared_ptr<ByteStream> Accept() override;
    // Opens the named events and, when a host is already attached, makes the
    // first Accept return at once. Does nothing without the device.
    void Open() override;
    // Makes a waiting Accept return null and lets go of the named events.
    void Close() override;

    // Holds or releases the gate of the current stream (the storage warning).
    void FollowStorageWarning(bool warning);

private:
    const std::string deviceName_;
    const std::string attachEventName_;
    const std::string removalEventName_;
    std::shared_ptr<BoolProperty> storage_;
    const std::uint32_t transmitTimeoutMs_;
    const std::uint32_t readTimeoutMs_;

    std::mutex lock_;
    std::weak_ptr<UsbPrinterStream> current_;
    std::shared_ptr<platform::usbfn::DeviceHandle> control_;
    std::shared_ptr<platform::usbfn::Event> attached_;
    std::shared_ptr<platform::usbfn::Event> removed_;
    platform::usbfn::Event stop_{true};
    platform::usbfn::Event connected_{true};
};

// The job handler passes "UPF1:", "Global\USB_PRN_ATTACHED",
// "Global\USB_PRN_REMOVED", "Storage Limited Warning", the value of
// "UsbPrnTxTimeout" and 35000.
std::shared_ptr<UsbPrinterListener> CreateUsbPrinterListener(const std::string& deviceName,
                                                             const std::string& attachEventName,
                                                             const std::string& removalEventName,
                                                             std::shared_ptr<BoolProperty> storage,
                                                             std::uint32_t transmitTimeoutMs,
                                                             std::uint32_t readTimeoutMs);
