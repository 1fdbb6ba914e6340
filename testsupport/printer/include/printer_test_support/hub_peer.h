#pragma once
// A test's own peer on the property hub (it plays a component without the
// framework), and the environment of one part of the printer run as its own
// process under a device root.
#include <string>

#include "testsupport/property_peer.h"
#include "testsupport/spawn.h"

namespace testsupport {

using HubPeer = PropertyPeer;

inline Environment PrinterEnvironment(const fs::path& root, const std::string& tcpPort = "0") {
    return {{"PRINTER_DEVICE_ROOT", root.string()}, {"PRINTER_TCP_PORT", tcpPort}};
}

}  // namespace testsupport
