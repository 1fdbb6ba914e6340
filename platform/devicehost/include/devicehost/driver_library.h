#pragma once
// A stream-driver library loaded by file name, with its entry points
// resolved under the device prefix.
#include <filesystem>
#include <string>

#include "devicehost/stream_driver.h"

namespace devicehost {

class DriverLibrary {
public:
    // Throws std::runtime_error naming the library or the missing entry.
    DriverLibrary(const std::filesystem::path& file, const std::string& prefix);
    DriverLibrary(const DriverLibrary&) = delete;
    DriverLibrary& operator=(const DriverLibrary&) = delete;
    ~DriverLibrary();

    DriverInit Init = nullptr;
    DriverDeinit Deinit = nullptr;
    DriverOpen Open = nullptr;
    DriverClose Close = nullptr;
    DriverRead Read = nullptr;
    DriverWrite Write = nullptr;
    DriverIoControl IoControl = nullptr;

private:
    void* handle_ = nullptr;
};

}  // namespace devicehost
