#pragma once
// Free space of the volume that holds a path. Tests and simulations can
// pretend the volume is nearly full: either in the process
// (SetSimulatedFreeSpace) or for every process of one device root by writing
// a number of bytes into the file <root>/.platform/free-space.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

// Bytes available to the caller and total bytes of the volume; false (last
// error set) when the path cannot be queried.
bool QueryFreeSpace(const std::filesystem::path& path, std::uint64_t& freeToCaller, std::uint64_t& totalBytes);

// Overrides the free bytes for this process; nullopt ends the override.
void SetSimulatedFreeSpace(std::optional<std::uint64_t> freeBytes);

// The file that simulates free space for every process of the device root.
std::filesystem::path SimulatedFreeSpaceFile();

}  // namespace platform
