// print-engine: stands in for the printer's print engine ("Firmware Driver")
// on the property hub. See printengine/print_engine.h.
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <poll.h>

#include <iostream>
#include <string>
#include <vector>

#include "printengine/engine_settings.h"
#include "printengine/print_engine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto settings = printengine::ParseEngineArguments(args, error);
    if (!settings) {
        // An empty error marks a request for help: the usage goes to standard output with status
        // 0, not to standard error with 2.
        if (error.empty()) {
            std::cout << printengine::kEngineUsage;
            return 0;
        }
        std::cerr << "print-engine: " << error << "\n" << printengine::kEngineUsage;
        return 2;
    }

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Blocked before the engine exists, because new threads inherit the mask. A thread with
    // SIGTERM unblocked could take it by its default action and end the process before Stop runs.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    const int signalFd = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);

    try {
        printengine::PrintEngine engine(*settings);
        if (!engine.Start(10000, error)) {
            std::cerr << "print-engine: " << error << "\n";
            return 1;
        }
        bool signalled = false;
        engine.WaitWhileRunning([&] {
            pollfd p{signalFd, POLLIN, 0};
            // The zero time-out matters: WaitWhileRunning calls this with the engine's lock held.
            // Its 100 ms wait sets how soon a signal is noticed.
            signalled = ::poll(&p, 1, 0) > 0;
            return signalled;
        });
        if (!signalled) std::cout << "print-engine: the property hub has gone" << std::endl;
        engine.Stop();
        std::cout << "print-engine: stopped" << std::endl;
        // A requested stop gives 0, a lost hub 1.
        return signalled ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "print-engine: " << e.what() << "\n";
        return 2;
    }
}
