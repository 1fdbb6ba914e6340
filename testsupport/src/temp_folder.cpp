/*
 * Provides temporary folders that are removed with their object, and a variant that also serves as
 * the platform's device root while it lives.
 */
#include "testsupport/temp_folder.h"

#include <stdlib.h>

#include <system_error>

#include "platform/device_root.h"

namespace testsupport {

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& stem) {
    std::string pattern = (fs::temp_directory_path() / (stem + ".XXXXXX")).string();
    // mkdtemp writes the unique name into pattern itself. On failure path_ stays empty and the
    // destructor removes nothing.
    if (::mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}

DeviceRootFolder::DeviceRootFolder(const std::string& stem) : folder_(stem) { platform::SetDeviceRoot(path()); }

DeviceRootFolder::~DeviceRootFolder() { platform::SetDeviceRoot({}); }

fs::path DeviceRootFolder::Host(const std::string& devicePath) const {
    // Joining an absolute path would discard the root, so the leading slash is dropped first.
    return path() / fs::path(devicePath).relative_path();
}

}  // namespace testsupport
