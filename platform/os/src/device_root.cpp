/*
 * Maps device paths to host paths under one root folder. The root comes from the process's
 * override, else from the environment, and is looked up anew on each call, so a changed override
 * takes effect at once. ResolveDevicePath walks a path component by component from that root and
 * hands device names to DeviceEndpoint; ToHostPath first lets through host paths that already lie
 * inside the root.
 */
#include "platform/device_root.h"

#include <sys/un.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace platform {
namespace {

// Guards rootOverride, which is copied out under the lock and not used after it is released.
std::mutex rootLock;
fs::path rootOverride;

fs::path DefaultRoot() {
    if (const char* env = std::getenv("PRINTER_DEVICE_ROOT"); env && *env) return fs::path(env);
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / ".local/share/labelprinter/device";
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::vector<std::string> SplitComponents(std::string_view path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!current.empty()) parts.push_back(std::move(current));
            // A moved-from string has no specified content, so it is emptied before the next
            // component. Empty components vanish: "\Store\\X" gives "Store" and "X".
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(std::move(current));
    return parts;
}

// The existing entry of `folder` whose name matches `name` ignoring case, or
// `name` itself when there is none.
std::string MatchExisting(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    // The exact spelling wins, so of two entries that differ only in case each can still be
    // reached by its own name.
    if (fs::exists(folder / name, ec)) return name;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (EqualsIgnoringCase(candidate, name)) return candidate;
    }
    return name;
}

}  // namespace

fs::path DeviceRootSetting() {
    std::lock_guard<std::mutex> lock(rootLock);
    return rootOverride.empty() ? DefaultRoot() : rootOverride;
}

fs::path DeviceRoot() {
    const fs::path root = DeviceRootSetting();
    std::error_code ec;
    fs::create_directories(root, ec);
    // Absolute and normalised, because ToHostPath compares paths with the root purely as text.
    return fs::absolute(root, ec).lexically_normal();
}

void SetDeviceRoot(const fs::path& root) {
    std::lock_guard<std::mutex> lock(rootLock);
    rootOverride = root;
}

bool IsDeviceName(std::string_view path) {
    // A lone ":" is no device name. Only letters and digits may stand before the colon, so the
    // name cannot hold a separator and its endpoint stays directly inside the dev folder.
    if (path.size() < 2 || path.back() != ':') return false;
    return std::all_of(path.begin(), path.end() - 1,
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

fs::path ResolveDevicePath(std::string_view devicePath) {
    // The file calls stop at a NUL, so a path holding one would name
    // another file than the one shown.
    if (devicePath.find('\0') != std::string_view::npos)
        throw DevicePathError("device path holds a NUL character");
    if (IsDeviceName(devicePath)) return DeviceEndpoint(devicePath);
    fs::path result = DeviceRoot();
    for (const std::string& part : SplitComponents(devicePath)) {
        if (part == ".") continue;
        if (part == ".." || part.find(':') != std::string::npos)
            throw DevicePathError("device path leaves the device root: " + std::string(devicePath));
        // Each component is matched in the folder found so far, so "/store/x" finds "Store/X" when
        // both entries exist; below a component that does not exist, the rest keeps its given
        // spelling.
        result /= MatchExisting(result, part);
    }
    return result;
}

std::string ShownPath(std::string_view devicePath) {
    try {
        return ResolveDevicePath(devicePath).string();
    } catch (const std::exception&) {
        return std::string(devicePath);
    }
}

fs::path ToHostPath(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) throw DevicePathError("device path holds a NUL character");
    const fs::path root = DeviceRoot();
    if (!path.empty() && path.front() == '/') {
        std::string slashed(path);
        std::replace(slashed.begin(), slashed.end(), '\\', '/');
        const fs::path host = fs::path(slashed).lexically_normal();
        // With the root at /r, "/r/Store/X" gives "Store/X" and is taken as it is, while
        // "/Store/X" gives "../Store/X" and is resolved as a device path.
        const fs::path inside = host.lexically_relative(root);
        if (!inside.empty() && *inside.begin() != "..")
            return host;
    }
    return ResolveDevicePath(path);
}

fs::path DeviceEndpoint(std::string_view deviceName) {
    if (!IsDeviceName(deviceName))
        throw DevicePathError("not a device name: " + std::string(deviceName));
    fs::path folder = DeviceRoot() / "dev";
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::path endpoint = folder / std::string(deviceName.substr(0, deviceName.size() - 1));
    // Equal length is refused too, since the path's closing NUL must also fit: a 108-byte sun_path
    // holds 107 characters.
    if (endpoint.string().size() >= sizeof(sockaddr_un{}.sun_path))
        throw DevicePathError("device root too deep for a local socket: " + endpoint.string());
    return endpoint;
}

}  // namespace platform
