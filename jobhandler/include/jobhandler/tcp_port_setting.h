#pragma once
// The TCP port of the print-data intake: 9100 unless the environment
// variable PRINTER_TCP_PORT names another (0 = any free port, which tests
// use). The port actually bound is written to a file under the device root
// so that people, the launcher and tests can find it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

inline constexpr std::uint16_t kDefaultTcpPort = 9100;
inline constexpr char kTcpPortVariable[] = "PRINTER_TCP_PORT";

// The port number a setting text names: decimal 0 to 65535, nothing else.
std::optional<std::uint16_t> ParseTcpPort(std::string_view text);

// The port from the environment, or 9100 when it is unset or not a port.
std::uint16_t TcpPortSetting();

// <device root>/run/tcp-port: the bound port in decimal and a line feed.
std::filesystem::path TcpPortFile();

// Writes the bound port into TcpPortFile (replacing it whole); false when
// the file cannot be written.
bool WriteTcpPortFile(std::uint16_t port);
