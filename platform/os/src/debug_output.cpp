#include "platform/debug_output.h"

#include <unistd.h>

#include <cerrno>
#include <errno.h>
#include <mutex>
#include <set>
#include <string>

namespace platform {

namespace {

// One event is one line: a line break or other control character inside the
// text (a file name a person typed may hold one) is written escaped, so that
// no part of it can pass for a line of its own. The line end stays.
std::string OneLine(std::string_view text) {
    std::string_view end;
    for (std::string_view lineEnd : {"\r\n", "\n"}) {
        if (text.size() >= lineEnd.size() && text.substr(text.size() - lineEnd.size()) == lineEnd) {
            end = lineEnd;
            break;
        }
    }
    text.remove_suffix(end.size());
    std::string line;
    line.reserve(text.size() + end.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 0x20 && byte != 0x7F) || c == '\t') {
            line += c;
            continue;
        }
        static constexpr char kHex[] = "0123456789ABCDEF";
        switch (c) {
            case '\n': line += "\\n"; break;
            case '\r': line += "\\r"; break;
            default: line += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        }
    }
    line += end;
    return line;
}

}  // namespace

void DebugOutput(std::string_view event) {
    const std::string text = OneLine(event);
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}

bool DebugOutputOnce(std::string_view text, std::string_view key) {
    static std::mutex lock;
    static std::set<std::string, std::less<>> said;
    {
        std::lock_guard guard(lock);
        if (!said.emplace(key.empty() ? text : key).second) return false;
    }
    // Programs share one console: the line says whose condition it is.
    DebugOutput(std::string(program_invocation_short_name) + ": " + std::string(text));
    return true;
}

}  // namespace platform
