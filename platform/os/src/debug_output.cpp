#include "platform/debug_output.h"

#include <unistd.h>

#include <cerrno>
#include <errno.h>
#include <mutex>
#include <set>
#include <string>

namespace platform {

void DebugOutput(std::string_view text) {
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
