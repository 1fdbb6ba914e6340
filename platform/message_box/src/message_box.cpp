/*
 * Writes a message box as one line to the debug output and then to the log file, and picks the
 * answer from the button set alone. Trouble with the log does not change the answer: error codes
 * are dropped and exceptions caught.
 */
#include "platform/message_box.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/debug_output.h"
#include "platform/device_root.h"

namespace platform::message_box {
namespace {

std::string ButtonsName(std::uint32_t type) {
    // Bits above the low four are ignored: 0x24 & 0xF is 4, which names "Yes No".
    switch (type & 0xF) {
    case kOkCancel: return "OK Cancel";
    case kYesNo: return "Yes No";
    default: return "OK";
    }
}

// Line breaks inside the text would split the record.
std::string OneLine(std::string_view text) {
    std::string line;
    for (char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;
    return line;
}

}  // namespace

int Show(const void* owner, std::string_view text, std::string_view caption, std::uint32_t type) {
    const std::string line = OneLine(caption) + " | " + OneLine(text) + " | " + ButtonsName(type) + "\n";
    DebugOutput("Message box: " + line);
    try {
        const std::filesystem::path log = ResolveDevicePath("\\System\\MessageBoxes.log");
        std::error_code ec;
        std::filesystem::create_directories(log.parent_path(), ec);
        // O_APPEND with one write per record keeps lines from several processes from overwriting
        // each other.
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
            ::close(fd);
        }
    } catch (const std::exception&) {
        // The box is still shown on the debug output.
    }
    return (type & 0xF) == kYesNo ? kIdYes : kIdOk;
}

}  // namespace platform::message_box
