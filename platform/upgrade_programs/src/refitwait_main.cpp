// Refitwait: the progress program shown while a package installs. It ends
// when "Global\REFITWAIT_EXIT" is set, and says so with
// "Global\REFITWAIT_EXITED".
#include <chrono>

#include "platform/named_objects.h"
#include "platform/command_line.h"
#include "stand_in.h"

namespace {

constexpr char kUsage[] =
    "usage: refitwait\n"
    "  Stands in for the progress program shown while a package installs: it\n"
    "  waits for the event \"Global\\REFITWAIT_EXIT\", says it ended with\n"
    "  \"Global\\REFITWAIT_EXITED\" and ends; with nothing to do it ends after a\n"
    "  minute. Its settings are \"\\StandIns\\Refitwait.conf\" under the device\n"
    "  root ($PRINTER_DEVICE_ROOT); what it did goes to \"\\StandIns\\Refitwait.log\"\n"
    "  and standard error. The setup library starts it; it takes no arguments.\n";

}  // namespace

// One exchange per run: the program waits once for the exit request, answers or ignores it, and
// ends.
int main(int argc, char** argv) {
    using namespace platform::named;
    using platform::upgrade_programs::StandIn;
    if (const auto status = platform::CheckCommandLine(
            "refitwait", argc, argv, kUsage, platform::NoArguments))
        return *status;
    const StandIn pacifier("Refitwait");
    const bool ignoreExit = pacifier.Setting("on_exit", "exit") == "ignore";
    // A negative setting wraps around: -1 becomes 4294967295, the value of INFINITE, and the wait
    // then has no time limit.
    const auto linger = static_cast<std::uint32_t>(pacifier.Number("linger_ms", 60000));

    // Both events are created before "showing" is logged, so a starter that has seen that line can
    // open either.
    auto exitRequest = NamedEvent::Create("Global\\REFITWAIT_EXIT", false, false);
    auto exited = NamedEvent::Create("Global\\REFITWAIT_EXITED", false, false);
    if (!exitRequest || !exited) {
        pacifier.Log("cannot create its events");
        return 1;
    }
    pacifier.Log("showing");
    if (exitRequest->Wait(linger) != WAIT_OBJECT_0) {
        pacifier.Log("ending: nothing to do");
        return 0;
    }
    pacifier.Log("exit requested");
    if (ignoreExit) {
        pacifier.Log("ignoring the exit request");
        // Stays alive for up to another linger period, or until a second request, and then ends
        // without ever setting the exited event.
        exitRequest->Wait(linger);
        return 0;
    }
    // Set before the last log line, so a caller woken by it must still wait for the process to end
    // before it relies on "hidden" being in the log.
    exited->Set();
    pacifier.Log("hidden");
    return 0;
}
