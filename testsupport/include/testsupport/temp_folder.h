#pragma once
// Private temporary folders for tests, removed with everything in them at
// the end; and a device root of the test's own.
#include <filesystem>
#include <string>

namespace testsupport {

namespace fs = std::filesystem;

class TempFolder {
public:
    // A new folder "<stem>.XXXXXX" in the system's temporary folder; empty
    // path when none could be made.
    explicit TempFolder(const std::string& stem = "printer");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

private:
    std::filesystem::path path_;
};

// A temporary folder that is this process's device root while it lives.
class DeviceRootFolder {
public:
    explicit DeviceRootFolder(const std::string& stem = "device");
    ~DeviceRootFolder();
    DeviceRootFolder(const DeviceRootFolder&) = delete;
    DeviceRootFolder& operator=(const DeviceRootFolder&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return folder_ / relative; }
    // The host path of a device path ("/JobStore/x").
    std::filesystem::path Host(const std::string& devicePath) const;

private:
    TempFolder folder_;
};

}  // namespace testsupport
