/*
 * Reads the TCP port, idle time and connection count from environment variables, falling back to
 * defaults when a value is unset or malformed, and publishes a port number in a file. Both kinds
 * of number go through one strict decimal parser, with the range checked afterwards.
 */
#include "jobhandler/tcp_port_setting.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/device_root.h"

namespace {

// Decimal digits only, at most `digits` of them.
std::optional<std::uint64_t> ParseDecimal(std::string_view text, std::size_t digits) {
    // The length limit also prevents overflow: callers allow at most ten digits, and 9999999999
    // fits easily in 64 bits.
    if (text.empty() || text.size() > digits) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        // Signs and spaces are refused too, so "+80" and " 80" give no value.
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// A count from the environment; the fallback when unset or not a count.
std::uint32_t CountSetting(const char* variable, std::uint32_t fallback) {
    const char* text = std::getenv(variable);
    if (text == nullptr) return fallback;
    return ParsePositiveCount(text).value_or(fallback);
}

}  // namespace

std::optional<std::uint16_t> ParseTcpPort(std::string_view text) {
    const auto value = ParseDecimal(text, 5);
    // Five digits reach 99999, hence the range check. Zero passes, and "00080" gives 80, but
    // "000080" is too long.
    if (!value || *value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(*value);
}

std::optional<std::uint32_t> ParsePositiveCount(std::string_view text) {
    const auto value = ParseDecimal(text, 10);
    // Ten digits can exceed 32 bits: 4294967295 is accepted, 4294967296 is not.
    if (!value || *value == 0 || *value > 0xFFFFFFFFu) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

std::uint32_t TcpIdleSecondsSetting() { return CountSetting(kTcpIdleSecondsVariable, kDefaultTcpIdleSeconds); }

std::uint32_t TcpConnectionsSetting() { return CountSetting(kTcpConnectionsVariable, kDefaultTcpConnections); }

std::uint16_t TcpPortSetting() {
    const char* text = std::getenv(kTcpPortVariable);
    if (text == nullptr) return kDefaultTcpPort;
    return ParseTcpPort(text).value_or(kDefaultTcpPort);
}

std::filesystem::path TcpPortFile() { return platform::DeviceRoot() / "run" / "tcp-port"; }

bool WriteTcpPortFile(std::uint16_t port) {
    const std::filesystem::path file = TcpPortFile();
    std::error_code ec;
    // A failure here is not tested by itself; without the directory, opening the file below fails.
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside and renamed over, so a reader never sees half a number.
    const std::filesystem::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << port << '\n';
        // Checked before the rename, so a failed write leaves the earlier file in place.
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}
