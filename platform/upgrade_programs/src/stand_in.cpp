/*
 * Reads a program's settings once, at construction, and serves them as text or numbers with a
 * fallback from the caller; log lines go to a file and to standard error. Without a settings file
 * the map stays empty and every lookup gives its fallback.
 */
#include "stand_in.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/upgrade_programs.h"

namespace platform::upgrade_programs {

StandIn::StandIn(std::string program) : program_(std::move(program)) {
    std::ifstream in(SettingsFile(program_));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto equals = line.find('=');
        if (equals == std::string::npos || line.starts_with("#")) continue;
        // Splits at the first equals sign, so "a=b=c" gives "a" the value "b=c". Spaces are kept,
        // and a repeated key takes its last value.
        settings_[line.substr(0, equals)] = line.substr(equals + 1);
    }
}

std::string StandIn::Setting(const std::string& key, const std::string& fallback) const {
    const auto found = settings_.find(key);
    return found == settings_.end() ? fallback : found->second;
}

long StandIn::Number(const std::string& key, long fallback) const {
    const auto found = settings_.find(key);
    if (found == settings_.end()) return fallback;
    char* end = nullptr;
    const long value = std::strtol(found->second.c_str(), &end, 10);
    // The whole value must be a number: "12ms" and an empty value both give the fallback.
    return end && *end == '\0' && !found->second.empty() ? value : fallback;
}

void StandIn::Log(const std::string& line) const {
    const std::filesystem::path log = LogFile(program_);
    std::error_code ec;
    std::filesystem::create_directories(log.parent_path(), ec);
    // One write per line, so lines of several processes never mix.
    const std::string text = line + "\n";
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
        ::close(fd);
    }
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), line.c_str());
}

}  // namespace platform::upgrade_programs
