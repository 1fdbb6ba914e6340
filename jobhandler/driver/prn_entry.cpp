// The stream-driver entry points of the job handler: the device manager
// loads this library, calls PRN_Init once, then opens, reads, writes and
// closes the driver's device, and calls PRN_Deinit when it unloads it.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "framework/change_notify_watcher.h"
#include "framework/live_counts.h"
#include "framework/event.h"
#include "framework/thread_factory.h"
#include "jobhandler/loopback_stream.h"
#include "jobhandler/prn_driver.h"
#include "platform/debug_output.h"
#include "platform/device_root.h"
#include "platform/last_error.h"

#define PRN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr std::uint32_t kFailed = 0xFFFFFFFFu;
constexpr std::uint32_t kFactoryPriority = 253;
constexpr std::uint32_t kWatchEverything = 255;
constexpr std::uint32_t kUnloadPauseMs = 5000;
constexpr std::uint32_t kUnloadPollMs = 20;
constexpr std::uint32_t kErrorAlreadyAssigned = 85;
constexpr char kUnloadMarker[] = "\\DriverUnloadSuccessful";

// The one driver object of the process. The device manager makes no other
// call while PRN_Init or PRN_Deinit runs, so it needs no lock.
std::unique_ptr<PrnDriver> driverRoot;

std::int32_t Clamp(std::uint32_t count) {
    return static_cast<std::int32_t>(std::min<std::uint32_t>(count, std::numeric_limits<std::int32_t>::max()));
}

void WriteUnloadMarker() {
    try {
        const auto file = platform::ResolveDevicePath(kUnloadMarker);
        if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
            const unsigned char marker[4] = {0x00, 0x01, 0x02, 0x03};
            std::fwrite(marker, 1, sizeof marker, out);
            std::fclose(out);
        }
    } catch (const std::exception&) {
        // No marker when it cannot be placed; the unload goes on.
    }
}

}  // namespace

PRN_EXPORT std::uint32_t PRN_Init(const wchar_t* /*activeKey*/, const void* /*busContext*/) {
    if (driverRoot) {
        platform::SetLastError(kErrorAlreadyAssigned);
        return 0;
    }
    try {
        auto threads = std::make_shared<ThreadFactory>(kFactoryPriority);
        auto transferWatcher = std::make_unique<ChangeNotifyWatcher>(threads, kWatchEverything);
        auto storageWatcher = std::make_unique<ChangeNotifyWatcher>(threads, kWatchEverything);
        driverRoot = std::make_unique<PrnDriver>(PrnDriver::kPropertyFile, PrnDriver::kOverrideFile,
                                                 PrnDriver::kLogFile, threads, std::move(transferWatcher),
                                                 std::move(storageWatcher));
    } catch (const std::exception& e) {
        platform::DebugOutput(std::string("CalyxJobHandler: the driver could not start: ") + e.what() + "\n");
        platform::SetLastError(platform::kErrorNotEnoughMemory);
        return 0;
    }
    return 1;
}

PRN_EXPORT std::int32_t PRN_Deinit(std::uint32_t /*deviceContext*/) {
    if (driverRoot) {
        driverRoot->CloseAllHandles();
        driverRoot.reset();
    } else {
        platform::SetLastError(platform::kErrorInvalidHandle);
    }
    // The driver's threads get up to the unload pause to end; the unload
    // goes on as soon as nothing of the driver is left, so a stopping
    // printer does not wait for nothing.
    auto nothingLeft = [] { return LiveThreadCount() == 0 && LiveEventCount() == 0 && LivePropertyCount() == 0; };
    for (std::uint32_t waited = 0; waited < kUnloadPauseMs && !nothingLeft(); waited += kUnloadPollMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(kUnloadPollMs));
    if (nothingLeft()) WriteUnloadMarker();
    return 0;
}

PRN_EXPORT std::uint32_t PRN_Open(std::uint32_t /*deviceContext*/, std::uint32_t /*accessCode*/,
                                  std::uint32_t /*shareMode*/) {
    return driverRoot ? driverRoot->Open() : 0;
}

PRN_EXPORT std::int32_t PRN_Close(std::uint32_t handle) { return driverRoot && driverRoot->Close(handle) ? 1 : 0; }

PRN_EXPORT std::uint32_t PRN_Read(std::uint32_t handle, void* buffer, std::uint32_t count) {
    const auto stream = driverRoot ? driverRoot->FindOpenHandle(handle) : nullptr;
    if (!stream) return kFailed;
    const std::int32_t n = stream->Read(buffer, Clamp(count));
    return n < 0 ? kFailed : static_cast<std::uint32_t>(n);
}

PRN_EXPORT std::uint32_t PRN_Write(std::uint32_t handle, const void* buffer, std::uint32_t count) {
    const auto stream = driverRoot ? driverRoot->FindOpenHandle(handle) : nullptr;
    if (!stream) return kFailed;
    if (count == 0) return 0;
    const std::int32_t n = stream->Write(buffer, Clamp(count));
    return n < 0 ? kFailed : static_cast<std::uint32_t>(n);
}

PRN_EXPORT std::int32_t PRN_IOControl(std::uint32_t /*handle*/, std::uint32_t /*code*/, const std::uint8_t* /*in*/,
                                      std::uint32_t /*inSize*/, std::uint8_t* /*out*/, std::uint32_t /*outSize*/,
                                      std::uint32_t* /*returned*/) {
    return 0;
}
