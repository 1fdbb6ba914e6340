// printer-launcher: the whole printer from one command (see launcher.h).
#include <signal.h>

#include <iostream>
#include <string>
#include <vector>

#include "launcher/launcher.h"

int main(int argc, char** argv) {
    // Blocked before anything else, so that only the launcher's own signal
    // descriptor takes them.
    sigset_t signals;
    sigemptyset(&signals);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&signals, s);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::string error;
    const auto options = launcher::ParseLauncherArguments(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        if (error.empty()) {
            std::cout << launcher::kLauncherUsage;
            return 0;
        }
        std::cerr << "printer-launcher: " << error << "\n" << launcher::kLauncherUsage;
        return 2;
    }
    return launcher::RunPrinter(*options, std::cout);
}
