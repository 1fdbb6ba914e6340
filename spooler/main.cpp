// Jobwarden: the print spooler. It numbers and queues the jobs that the job
// handler writes under "Path to Jobs", publishes their status, and hands
// them one at a time to the print engine, until its property "Exit" is set
// or it receives SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>

#include <exception>
#include <iostream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/device_root.h"
#include "spooler/job_folder.h"
#include "spooler/spooler_app.h"

namespace {

constexpr char kUsage[] =
    "usage: Jobwarden [--device-root DIR]\n"
    "  The print spooler: a peer of the property hub (PRN0: under the device root)\n"
    "  that follows the job handler's \"Path to Jobs\", numbers and queues every job\n"
    "  folder that appears there, publishes each job as the group \"Job <n>\" and\n"
    "  hands the jobs one at a time to the print engine. It runs until its property\n"
    "  \"Exit\" is set to true or it receives SIGINT or SIGTERM.\n"
    "  Prints \"Jobwarden: ready\" once it is on the hub and \"Jobwarden: watching\n"
    "  jobs in <folder>\" once it follows the jobs root.\n"
    "  --device-root DIR  run the printer in DIR (default: $PRINTER_DEVICE_ROOT,\n"
    "                     else ~/.local/share/labelprinter/device)\n";

constexpr int kWakeSignal = SIGUSR1;

void Say(const std::string& line) {
    static std::mutex outputLock;
    std::lock_guard hold(outputLock);
    std::cout << "Jobwarden: " << line << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--device-root" && i + 1 < argc && *argv[i + 1]) {
            platform::SetDeviceRoot(argv[++i]);
            continue;
        }
        std::cerr << "Jobwarden: unknown argument '" << arg << "'\n" << kUsage;
        return 2;
    }

    // Stop signals are taken by one thread with sigwait; every thread made
    // later inherits the blocked mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, kWakeSignal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        auto factory = std::make_shared<ThreadFactory>(253);
        auto rootWatcher = spooler::MakeChangeNotifyWatcher(factory, spooler::kWatchNewFolders);
        auto app = spooler::RunSpooler(std::move(rootWatcher), factory, Say);
        if (!app->HubLinkOpen()) Say("the property hub (PRN0:) cannot be reached; running without it");

        // A stop signal is handled like setting "Exit".
        std::weak_ptr<BoolProperty> exit = app->ExitProperty();
        std::thread signalWatch([signals, exit] {
            int received = 0;
            sigwait(&signals, &received);
            if (received == kWakeSignal) return;
            if (auto property = exit.lock()) property->SetValue(true);
        });
        Say("ready");

        app->ExitEvent()->WaitSignal();
        pthread_kill(signalWatch.native_handle(), kWakeSignal);
        signalWatch.join();
        app->Stop();
        app.reset();
        factory.reset();
    } catch (const std::exception& error) {
        std::cerr << "Jobwarden: " << error.what() << "\n";
        return 1;
    }
    Say("stopped");
    return 0;
}
