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

// Reads a stand-in's command line before it does anything: "--help" or
// "-h" writes the usage to standard output (exit status 0); the first
// argument that `firstRefused` finds (its index; the count of arguments when
// all are fine) is named on standard error with the usage (2). Empty when
// the program goes on.
std::optional<int> CheckCommandLine(const std::string& program, int argc, char** argv, const char* usage,
                                    const std::function<std::size_t(const std::vector<std::string>&)>& firstRefused);

// For a program that takes no arguments: the first one is refused.
inline std::size_t NoArguments(const std::vector<std::string>&) { return 0; }

// Time since an instant, in milliseconds.
inline long MillisecondsSince(std::chrono::steady_clock::time_point since) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count());
}

}  // namespace platform::upgrade_programs
