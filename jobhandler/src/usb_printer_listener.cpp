/*
 * Turns the arrival of a USB host into printer streams. Open takes hold of the named attach and
 * removal events and checks whether a host is already present; Accept then waits for an attach,
 * for that early host, or for a stop. The latest stream is remembered in current_ so that changes
 * of the storage warning can hold or release its gate. lock_ covers the events and current_, but
 * not the wait.
 */
#include "jobhandler/usb_printer_listener.h"

#include "framework/property.h"
#include "jobhandler/usb_printer_stream.h"
#include "platform/usbfn/device.h"

namespace usbfn = platform::usbfn;

UsbPrinterListener::UsbPrinterListener(std::string deviceName, std::string attachEventName,
                                       std::string removalEventName, std::shared_ptr<BoolProperty> storage,
                                       std::uint32_t transmitTimeoutMs, std::uint32_t readTimeoutMs)
    : deviceName_(std::move(deviceName)),
      attachEventName_(std::move(attachEventName)),
      removalEventName_(std::move(removalEventName)),
      storage_(std::move(storage)),
      transmitTimeoutMs_(transmitTimeoutMs),
      readTimeoutMs_(readTimeoutMs),
      control_(usbfn::OpenDevice(deviceName_)) {}

UsbPrinterListener::~UsbPrinterListener() {
    if (control_) control_->IoControl(usbfn::kIoctlDisconnect, nullptr, 0, nullptr, 0, nullptr);
    stop_.Set();
}

void UsbPrinterListener::Open() {
    std::lock_guard<std::mutex> hold(lock_);
    if (!control_) return;
    // A stop left over from an earlier Close must not end the next wait.
    stop_.Reset();
    // Opened before the status is read, so a host arriving after the query can still show up
    // through attached_.
    attached_ = usbfn::OpenNamedEvent(attachEventName_);
    removed_ = usbfn::OpenNamedEvent(removalEventName_);
    std::uint32_t status = 0;
    const bool queried = control_->IoControl(usbfn::kIoctlGetStatus, nullptr, 0, &status, sizeof status, nullptr);
    if (!attached_ || !removed_ || !queried) {
        // Any failure leaves stop_ set and both events dropped, so Accept does not settle into a
        // wait for a host it could not see.
        stop_.Set();
        attached_.reset();
        removed_.reset();
        return;
    }
    if (status != 0) {
        // A host is already there: serve it with the first Accept.
        control_->IoControl(usbfn::kIoctlConnect, nullptr, 0, nullptr, 0, nullptr);
        // This host is announced through connected_ instead; an attach signal left standing could
        // make Accept serve the same arrival twice.
        attached_->Reset();
        removed_->Reset();
        connected_.Set();
    }
}

std::shared_ptr<ByteStream> UsbPrinterListener::Accept() {
    std::shared_ptr<usbfn::Event> attached;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // The local reference keeps the event alive during the wait, even when Close drops
        // attached_.
        attached = attached_;
    }
    const int which = usbfn::WaitForAny({attached.get(), &connected_, &stop_});
    // The index follows the order of the list above: 0 is an attach, 1 a host found by Open, 2 a
    // stop. Anything but the first two ends Accept with null.
    if (which != 0 && which != 1) return nullptr;
    const bool warning = storage_ && storage_->GetValue();
    auto stream = std::make_shared<UsbPrinterStream>(deviceName_, warning, transmitTimeoutMs_, readTimeoutMs_);
    {
        std::lock_guard<std::mutex> hold(lock_);
        current_ = stream;
    }
    // The warning may have changed before the stream became current.
    FollowStorageWarning(storage_ && storage_->GetValue());
    return stream;
}

void UsbPrinterListener::Close() {
    std::lock_guard<std::mutex> hold(lock_);
    if (control_) control_->IoControl(usbfn::kIoctlDisconnect, nullptr, 0, nullptr, 0, nullptr);
    // Wakes an Accept that is waiting. A stream already handed out is not closed here.
    stop_.Set();
    attached_.reset();
    removed_.reset();
}

void UsbPrinterListener::FollowStorageWarning(bool warning) {
    std::shared_ptr<UsbPrinterStream> stream;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // The caller of Accept owns the stream; if it has been destroyed, lock() gives null and
        // the change is dropped. A later stream reads the warning itself in Accept.
        stream = current_.lock();
    }
    if (!stream) return;
    if (warning) {
        stream->HoldGate();
    } else {
        stream->ReleaseGate();
    }
}

std::shared_ptr<UsbPrinterListener> CreateUsbPrinterListener(const std::string& deviceName,
                                                             const std::string& attachEventName,
                                                             const std::string& removalEventName,
                                                             std::shared_ptr<BoolProperty> storage,
                                                             std::uint32_t transmitTimeoutMs,
                                                             std::uint32_t readTimeoutMs) {
    auto listener = std::make_shared<UsbPrinterListener>(deviceName, attachEventName, removalEventName, storage,
                                                         transmitTimeoutMs, readTimeoutMs);
    if (storage) {
        // A weak reference, as the property holds the callback and would otherwise keep the
        // listener alive.
        std::weak_ptr<UsbPrinterListener> weakListener = listener;
        storage->Subscribe([weakListener](const std::shared_ptr<Property>& property) {
            auto held = weakListener.lock();
            auto* warning = dynamic_cast<BoolProperty*>(property.get());
            if (held && warning) held->FollowStorageWarning(warning->GetValue());
        });
    }
    return listener;
}
