// device-host: stands in for the device manager of the print side. It loads
// the job handler's driver library, initialises it, serves opens of the
// driver's own device ("PRN1:") on a local socket under the device root and
// de-initialises the driver on SIGINT or SIGTERM.
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "devicehost/device_host.h"
#include "devicehost/driver_library.h"
#include "platform/device_root.h"

namespace {

constexpr char kUsage[] =
    "usage: device-host [--library FILE] [--device NAME:] [--prefix PREFIX]\n"
    "  Loads a stream-driver library (default: libCalyxJobHandler.so beside this\n"
    "  program), calls PREFIX_Init, serves opens of the device NAME: (default\n"
    "  PRN1:) on a local socket under the device root ($PRINTER_DEVICE_ROOT) and\n"
    "  calls PREFIX_Deinit on SIGINT or SIGTERM. Prints one line\n"
    "  \"device-host: ready <device> <socket>\" once the driver is initialised.\n";

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path library = ProgramFolder() / "libCalyxJobHandler.so";
    std::string device = "PRN1:";
    std::string prefix = "PRN";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--library" && hasValue) {
            library = argv[++i];
        } else if (arg == "--device" && hasValue) {
            device = argv[++i];
        } else if (arg == "--prefix" && hasValue) {
            prefix = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "device-host: unknown argument '" << arg << "'\n" << kUsage;
            return 2;
        }
    }

    // The signals are taken from a descriptor on the main thread, never in a
    // handler; every thread started later inherits the blocked mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    const int signalFd = signalfd(-1, &signals, SFD_CLOEXEC);
    if (signalFd < 0) {
        std::cerr << "device-host: cannot take signals: " << std::strerror(errno) << "\n";
        return 1;
    }

    try {
        devicehost::DriverLibrary driver(library, prefix);
        devicehost::DeviceHost host(driver, platform::DeviceEndpoint(device));
        host.Start();
        std::cout << "device-host: ready " << device << " " << host.Endpoint().string() << std::endl;
        host.Serve(signalFd);
        std::cout << "device-host: stopping" << std::endl;
        host.Stop();
        std::cout << "device-host: stopped" << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "device-host: " << e.what() << "\n";
        return 1;
    }
    close(signalFd);
    return 0;
}
