/*
 * Answers how much room a file system has, with a free figure that can be simulated.
 * QueryFreeSpace asks the system first, then replaces the free figure with the value set in this
 * process or, without one, with the number in a file under the device root. The total stays the
 * real one.
 */
#include "platform/free_space.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <fstream>
#include <mutex>

#include "platform/device_root.h"
#include "platform/last_error.h"

namespace platform {
namespace {

std::mutex simulationLock;
std::optional<std::uint64_t> simulatedFree;

std::optional<std::uint64_t> SimulatedFree() {
    {
        std::lock_guard<std::mutex> hold(simulationLock);
        if (simulatedFree) return simulatedFree;
    }
    // Read afresh on each query when no value is set in this process, so a number written by
    // another process takes effect at once. A missing file or one without a number means no
    // simulation.
    std::ifstream file(SimulatedFreeSpaceFile());
    std::uint64_t bytes = 0;
    if (file >> bytes) return bytes;
    return std::nullopt;
}

}  // namespace

std::filesystem::path SimulatedFreeSpaceFile() { return DeviceRoot() / ".platform" / "free-space"; }

void SetSimulatedFreeSpace(std::optional<std::uint64_t> freeBytes) {
    std::lock_guard<std::mutex> hold(simulationLock);
    simulatedFree = freeBytes;
}

bool QueryFreeSpace(const std::filesystem::path& path, std::uint64_t& freeToCaller, std::uint64_t& totalBytes) {
    struct statvfs info {};
    int rc;
    do {
        rc = ::statvfs(path.c_str(), &info);
    } while (rc < 0 && errno == EINTR);
    if (rc != 0) {
        SetLastErrorFromErrno();
        return false;
    }
    totalBytes = std::uint64_t(info.f_blocks) * info.f_frsize;
    // f_bavail leaves out the blocks reserved for privileged users. Both counts are in units of
    // f_frsize, and widening first keeps the product in 64 bits.
    freeToCaller = std::uint64_t(info.f_bavail) * info.f_frsize;
    if (const auto simulated = SimulatedFree()) freeToCaller = *simulated;
    return true;
}

}  // namespace platform
