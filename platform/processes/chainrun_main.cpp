// Chainrun: hands the screen from one program of the printer to another and
// back. Started with
//   /program="PROGRAM" /callerid=ID /returnto="RETURN"
// it waits for the caller (the process ID) to end, starts PROGRAM, waits for
// it, and starts RETURN, the program that chained; then it ends.
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/command_line.h"
#include "platform/processes.h"

namespace {

// A caller that does not end in this time is left running beside PROGRAM.
constexpr int kCallerPatienceMs = 30000;

void WaitForCaller(long id) {
    if (id <= 0) return;
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid_t(id), 0));
    if (fd < 0) return;  // ended already
    pollfd ended{fd, POLLIN, 0};
    if (::poll(&ended, 1, kCallerPatienceMs) == 0)
        std::fprintf(stderr, "Chainrun: the caller (%ld) did not end; going on\n", id);
    ::close(fd);
}

std::string_view ValueOf(std::string_view arg, std::string_view key) {
    return arg.size() > key.size() && arg.substr(0, key.size()) == key ? arg.substr(key.size()) : std::string_view();
}

constexpr const char* kUsage =
    "usage: chainrun /program=\"PROGRAM\" [/callerid=ID] [/returnto=\"RETURN\"]\n"
    "  waits for the process ID to end, runs the printer's program PROGRAM (a device path) until it\n"
    "  ends, and starts RETURN again\n";

// Every argument is one of the three switches.
std::size_t FirstRefused(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i)
        if (ValueOf(args[i], "/program=").empty() && ValueOf(args[i], "/returnto=").empty() &&
            ValueOf(args[i], "/callerid=").empty())
            return i;
    return args.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = platform::CheckCommandLine("chainrun", argc, argv, kUsage, FirstRefused)) return *status;
    std::string program, returnTo;
    long caller = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (auto v = ValueOf(arg, "/program="); !v.empty()) program = v;
        else if (auto v = ValueOf(arg, "/returnto="); !v.empty()) returnTo = v;
        else caller = std::strtol(std::string(ValueOf(arg, "/callerid=")).c_str(), nullptr, 0);
    }
    if (program.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    WaitForCaller(caller);
    int status = 0;
    if (auto started = platform::processes::Process::Start(program, "")) {
        started->WaitForExit();
    } else {
        std::fprintf(stderr, "Chainrun: cannot start %s\n", program.c_str());
        status = 1;
    }
    if (!returnTo.empty() && !platform::processes::Process::Start(returnTo, "")) {
        std::fprintf(stderr, "Chainrun: cannot start %s again\n", returnTo.c_str());
        status = 1;
    }
    return status;
}
