#pragma once
// Shared test helpers of the property service: a private device root, file
// bytes with a reference CRC-16, and polling with a generous deadline (the
// shared test support under the names these tests use).
#include <boost/crc.hpp>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/device_root.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

namespace test_support {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testsupport::kPatience;
using testsupport::ReadFile;
using testsupport::WaitUntil;
using testsupport::WriteFile;
// A device root of its own for the test's lifetime.
using DeviceRoot = testsupport::DeviceRootFolder;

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

// The text of a settings file whose trailer checks out, or empty.
inline std::string CheckedText(const fs::path& path) {
    const std::string bytes = ReadFile(path);
    if (bytes.size() < 2) return {};
    const std::string text = bytes.substr(0, bytes.size() - 2);
    return WithTrailer(text) == bytes ? text : std::string();
}

}  // namespace test_support
