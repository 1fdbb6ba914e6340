/*
 * Formats calls as one-line texts and keeps the latest in a log shared by the whole process.
 */
#include "hostlayer/network_calls.h"

namespace hostlayer {
namespace {

constexpr std::size_t kKept = 4000;

}  // namespace

void NetworkCallLog::Record(std::string call) {
    // The 4001st call finds 4000 entries, drops the oldest 2000 and leaves 2001, so entries are
    // rarely shifted.
    if (calls_.size() >= kKept) calls_.erase(calls_.begin(), calls_.begin() + kKept / 2);
    calls_.push_back(std::move(call));
}

// SwitchMode with "1" gives "SwitchMode(1)"; without arguments or a result only the name is kept.
void RecordCall(std::string_view name, std::initializer_list<std::string_view> arguments, std::string_view result) {
    std::string call(name);
    const char* separator = "(";
    for (std::string_view argument : arguments) {
        call += separator;
        call += argument;
        separator = ", ";
    }
    if (arguments.size()) call += ")";
    if (!result.empty()) {
        call += " = ";
        call += result;
    }
    NetworkCalls().Record(std::move(call));
}

NetworkCallLog& NetworkCalls() {
    static NetworkCallLog log;
    return log;
}

}  // namespace hostlayer
