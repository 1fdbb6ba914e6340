#pragma once
// Files read whole into memory: settings, labels, markers, pictures, the
// printer's clock. Only a regular file is read: a FIFO in its place would
// hold the program in the open and a device (/dev/zero) would fill its
// memory, and a folder opens as a stream but fails on the first read. The
// file is opened once, without waiting, and judged by what that open met,
// so nothing put in its place a moment before slips through.
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

// The most bytes a file read whole may hold: far more than any settings,
// label or marker file the programs write, little enough to hold in memory
// on the device. A larger one (brought on a USB stick) is refused unread.
inline constexpr std::uintmax_t kMostWholeFileBytes = 16u << 20;

// Reads the whole file; false when it is no regular file, cannot be read or
// holds more than `most` bytes, and then `why` (when given) says which.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string* why = nullptr,
                   std::uintmax_t most = kMostWholeFileBytes);

}  // namespace platform
