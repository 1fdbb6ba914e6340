#pragma once
// Shared test helpers of the property service: a private device root, file
// bytes with a reference CRC-16, and polling with a generous deadline.
#include <stdlib.h>

#include <boost/crc.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "platform/device_root.h"

namespace test_support {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline constexpr auto kPatience = 20s;

// Polls until the condition holds or the deadline passes; the condition's
// last result.
inline bool Eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return condition();
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// A device root of its own for the test's lifetime.
class DeviceRoot {
public:
    DeviceRoot() {
        std::string pattern = (fs::temp_directory_path() / "device.XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        platform::SetDeviceRoot(path_);
    }
    ~DeviceRoot() {
        platform::SetDeviceRoot({});
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& relative) const { return path_ / relative; }

private:
    fs::path path_;
};

// An independent CRC-16/MAXIM-DOW: boost's generic CRC.
inline std::uint16_t ReferenceCrc(std::string_view bytes) {
    boost::crc_optimal<16, 0x8005, 0x0000, 0xFFFF, true, true> crc;
    crc.process_bytes(bytes.data(), bytes.size());
    return crc.checksum();
}

inline std::string WithTrailer(const std::string& text) {
    const std::uint16_t crc = ReferenceCrc(text);
    return text + static_cast<char>(crc & 0xff) + static_cast<char>(crc >> 8);
}

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The text of a settings file whose trailer checks out, or empty.
inline std::string CheckedText(const fs::path& path) {
    const std::string bytes = ReadBytes(path);
    if (bytes.size() < 2) return {};
    const std::string text = bytes.substr(0, bytes.size() - 2);
    return WithTrailer(text) == bytes ? text : std::string();
}

}  // namespace test_support
