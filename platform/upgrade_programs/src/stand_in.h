#pragma once
// What the stand-in programs share: their settings and their log.
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::upgrade_programs {

class StandIn {
public:
    // Reads "\StandIns\<program>.conf" of the device root, when there.
    explicit StandIn(std::string program);

    std::string Setting(const std::string& key, const std::string& fallback) const;
    long Number(const std::string& key, long fallback) const;
    // Appends the line to the log and writes it on standard error.
    void Log(const std::string& line) const;

private:
    std::string program_;
    std::map<std::string, std::string> settings_;
};

// Time since an instant, in milliseconds.
inline long MillisecondsSince(std::chrono::steady_clock::time_point since) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count());
}

}  // namespace platform::upgrade_programs
