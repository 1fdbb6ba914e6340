#pragma once
// Local (Unix-domain) stream sockets: the stand-ins of the device's named
// stream devices ("PRN0:", "UPF1:", "PRN1:") live at <root>/dev/<name>.
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/io_handle.h"

namespace platform {

// Listens at the path. A stale socket file left by a process that is gone
// is replaced; a live listener or any other kind of file is left alone and
// gives null (last error set). The socket file goes with the handle.
// Throws DevicePathError when the path is too long for a local socket.
std::shared_ptr<IoHandle> ListenLocal(const std::filesystem::path& path, int backlog = 16);

// Connects to the listener at the path; null when nobody listens there.
// Throws DevicePathError when the path is too long for a local socket.
std::shared_ptr<IoHandle> ConnectLocal(const std::filesystem::path& path);

// The same for a named device ("PRN0:"), at its endpoint under the root.
std::shared_ptr<IoHandle> ListenDevice(std::string_view deviceName, int backlog = 16);
std::shared_ptr<IoHandle> ConnectDevice(std::string_view deviceName);

// A plain descriptor connected to a named device, for callers that manage
// the socket themselves (shutting down one direction, polling); -1 when
// nobody listens there or the name has no endpoint.
int ConnectDeviceDescriptor(std::string_view deviceName);

}  // namespace platform
