#pragma once
// The host path of a device path given by the user-interface code; empty for
// an empty path or one that would leave the device root.
#include <filesystem>
#include <optional>

#include "app/cstring.h"
#include "platform/device_root.h"

namespace app::detail {

inline std::optional<std::filesystem::path> HostPathOf(LPCTSTR path) {
    if (!path || !*path) return std::nullopt;
    try {
        return platform::ToHostPath(app::ToUtf8(path));
    } catch (const platform::DevicePathError&) {
        return std::nullopt;
    }
}

}  // namespace app::detail
