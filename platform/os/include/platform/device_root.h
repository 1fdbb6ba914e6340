#pragma once
// Every device path of the printer ("\Store\X", "/Store/X", "PRN0:") lives
// under one device root folder, so that each developer, test and user runs a
// whole printer in a folder of their own.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Thrown when a device path would leave the device root or cannot be mapped.
class DevicePathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The device root: $PRINTER_DEVICE_ROOT, else ~/.local/share/labelprinter/device.
// The folder is created on first use.
std::filesystem::path DeviceRoot();

// The device root as it is set (the override, else the environment), as
// given: neither made absolute nor created, so telling whether the root
// changed costs no file-system call.
std::filesystem::path DeviceRootSetting();

// Overrides the device root for this process (tests); an empty path returns
// to the environment setting.
void SetDeviceRoot(const std::filesystem::path& root);

// Maps a device path with either separator under the device root. Existing
// components match case-insensitively; new ones keep the spelling given.
// "..", "." and empty components are refused or skipped so the result never
// leaves the root. A device name ("PRN0:", "UPF1:") maps to its endpoint.
std::filesystem::path ResolveDevicePath(std::string_view devicePath);

// As ResolveDevicePath, but a host path that already lies inside the device
// root (one that callers got from an earlier resolution) is taken as it is.
std::filesystem::path ToHostPath(std::string_view path);

// A device path as a person finds it on this machine, for messages: the
// host path, or the device path itself when it cannot be resolved.
std::string ShownPath(std::string_view devicePath);

// True when the text names a device ("PRN0:", "UPF1:", "PRN1:").
bool IsDeviceName(std::string_view devicePath);

// The local socket path that stands for a named device: <root>/dev/PRN0.
// Throws DevicePathError when the path is too long for a local socket.
std::filesystem::path DeviceEndpoint(std::string_view deviceName);

}  // namespace platform
