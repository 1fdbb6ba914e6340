/*
 * Reads and writes print data on a USB device, with a gate that can hold reads back. Read first
 * waits for the gate event, which passes when either kGateOpen or kClosedBit is set; writes do not
 * wait for it. The first read has no time limit, and later ones use the configured timeout.
 */
#include "jobhandler/usb_printer_stream.h"

#include "platform/usbfn/device.h"

namespace usbfn = platform::usbfn;

UsbPrinterStream::UsbPrinterStream(const std::string& deviceName, bool gateHeld, std::uint32_t transmitTimeoutMs,
                                   std::uint32_t readTimeoutMs)
    : ByteStream(kHostConnectionKind),
      device_(usbfn::OpenDevice(deviceName)),
      gate_(MakeAnyEvent(false)),
      deviceName_(deviceName),
      readTimeoutAfterFirst_(readTimeoutMs),
      writeTimeout_(transmitTimeoutMs) {
    if (!gateHeld) gate_->Set(kGateOpen);
    // The value in force is recorded only once the device has accepted it; Read uses it to
    // recognise the first read.
    if (SetTimeout(usbfn::kIoctlSetReadTimeout, kNoTimeout)) readTimeoutInForce_ = kNoTimeout;
    if (SetTimeout(usbfn::kIoctlSetWriteTimeout, writeTimeout_)) writeTimeoutInForce_ = writeTimeout_;
}

UsbPrinterStream::~UsbPrinterStream() {
    // Frees a Read held at the gate before the device is closed.
    gate_->Set(kGateOpen | kClosedBit);
    if (device_) device_->Close();
}

bool UsbPrinterStream::SetTimeout(std::uint32_t code, std::uint32_t ms) {
    return device_ && device_->IoControl(code, &ms, sizeof ms, nullptr, 0, nullptr);
}

// A missing device or a failed query counts as no host.
bool UsbPrinterStream::HostAttached() {
    std::uint32_t status = 0;
    return device_ && device_->IoControl(usbfn::kIoctlGetStatus, nullptr, 0, &status, sizeof status, nullptr) &&
           status != 0;
}

std::int32_t UsbPrinterStream::Read(void* buffer, std::int32_t count) {
    gate_->Wait(kGateOpen | kClosedBit);
    if (count <= 0) return 0;
    std::int32_t result = device_ ? device_->Read(buffer, static_cast<std::uint32_t>(count)) : -1;
    if (result < 0) result = kStreamFailed;
    // The change is made after the first read whatever its result was.
    if (readTimeoutInForce_ == kNoTimeout) {
        // Only the first read waits for the host without limit.
        if (SetTimeout(usbfn::kIoctlSetReadTimeout, readTimeoutAfterFirst_)) {
            readTimeoutInForce_ = readTimeoutAfterFirst_;
        } else {
            result = kStreamFailed;
        }
    }
    if (result > 0) {
        bytesRead_ += static_cast<std::uint32_t>(result);
        return result;
    }
    SetConnected(0);
    // With no data, a missing host is a failure; with the host still there, zero bytes mean the
    // stream ended, for instance at the timeout.
    if (!HostAttached()) return kStreamFailed;
    return result < 0 ? result : kStreamEnded;
}

std::int32_t UsbPrinterStream::Write(const void* data, std::int32_t count) {
    if (count <= 0) return 0;
    std::int32_t result = device_ ? device_->Write(data, static_cast<std::uint32_t>(count)) : -1;
    if (result < 0) result = kStreamFailed;
    if (result <= 0) {
        SetConnected(0);
        return result == 0 ? kStreamEnded : result;
    }
    bytesWritten_ += static_cast<std::uint32_t>(result);
    return result;
}

void UsbPrinterStream::Close() {
    if (device_) device_->Close();
    // The closed bit is not cleared again, so a later HoldGate cannot block a closed stream.
    gate_->Set(kClosedBit);
}

void UsbPrinterStream::HoldGate() { gate_->Clear(kGateOpen); }

void UsbPrinterStream::ReleaseGate() { gate_->Set(kGateOpen); }
