#pragma once
// The settings of the TCP print-data intake, from the environment:
// - the port: 9100 unless PRINTER_TCP_PORT names another (0 = any free port,
//   which tests use). The port actually bound is written to a file under
//   the device root so that people, the launcher and tests can find it;
// - how long a connection may send nothing before it is closed:
//   PRINTER_TCP_IDLE_SECONDS, 300 by default (far longer than a host pauses
//   inside a job);
// - how many connections are served at once: PRINTER_TCP_CONNECTIONS, 256
//   by default; a further one takes the place of a connection that has sent
//   nothing for a while (ListenerJobSource), else waits in the listen backlog.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

inline constexpr std::uint16_t kDefaultTcpPort = 9100;
inline constexpr char kTcpPortVariable[] = "PRINTER_TCP_PORT";

inline constexpr char kTcpIdleSecondsVariable[] = "PRINTER_TCP_IDLE_SECONDS";
inline constexpr std::uint32_t kDefaultTcpIdleSeconds = 300;
inline constexpr char kTcpConnectionsVariable[] = "PRINTER_TCP_CONNECTIONS";
inline constexpr std::uint32_t kDefaultTcpConnections = 256;

// The port number a setting text names: decimal 0 to 65535, nothing else.
std::optional<std::uint16_t> ParseTcpPort(std::string_view text);

// The port from the environment, or 9100 when it is unset or not a port.
std::uint16_t TcpPortSetting();

// A count that a setting text names: decimal 1 to 4294967295, nothing else.
std::optional<std::uint32_t> ParsePositiveCount(std::string_view text);

// The idle time-out and the connection cap from the environment, their
// defaults when unset or not a positive count.
std::uint32_t TcpIdleSecondsSetting();
std::uint32_t TcpConnectionsSetting();

// <device root>/run/tcp-port: the bound port in decimal and a line feed.
std::filesystem::path TcpPortFile();

// Writes the bound port into TcpPortFile (replacing it whole); false when
// the file cannot be written.
bool WriteTcpPortFile(std::uint16_t port);
