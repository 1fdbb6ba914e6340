#pragma once
// TCP listening sockets, as a network printer opens its print-data port.
#include <cstdint>

namespace platform {

// Listens on the port on every IPv4 address of the machine (0: any free
// port). A port whose earlier connections linger in TIME_WAIT is taken
// again; one that another program listens on is not. The descriptor
// (close-on-exec) with the bound port in `bound`, or -1 with errno set.
int ListenTcp(std::uint16_t port, int backlog, std::uint16_t& bound);

}  // namespace platform
