#include "jobhandler/tcp_port_setting.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/device_root.h"

std::optional<std::uint16_t> ParseTcpPort(std::string_view text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    unsigned long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    if (value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

std::uint16_t TcpPortSetting() {
    const char* text = std::getenv(kTcpPortVariable);
    if (text == nullptr) return kDefaultTcpPort;
    return ParseTcpPort(text).value_or(kDefaultTcpPort);
}

std::filesystem::path TcpPortFile() { return platform::DeviceRoot() / "run" / "tcp-port"; }

bool WriteTcpPortFile(std::uint16_t port) {
    const std::filesystem::path file = TcpPortFile();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside and renamed over, so a reader never sees half a number.
    const std::filesystem::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << port << '\n';
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}
