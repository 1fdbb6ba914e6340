// property-hub: routes framed property messages between the printer's
// print-side components. It stands in for the device "PRN0:".
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "hub/hub_server.h"
#include "platform/device_root.h"

namespace {

constexpr const char* kUsage =
    "usage: property-hub [--device-root DIR] [--socket PATH] [--log-frames] [--log-file PATH]\n"
    "\n"
    "Routes framed property messages between the printer's print-side components.\n"
    "It stands in for the device \"PRN0:\" and listens on its local socket,\n"
    "<device root>/dev/PRN0, until it receives SIGINT or SIGTERM.\n"
    "\n"
    "  --device-root DIR  run the printer in DIR (default: $PRINTER_DEVICE_ROOT,\n"
    "                     else ~/.local/share/labelprinter/device)\n"
    "  --socket PATH      listen on PATH instead of the device's socket\n"
    "  --log-frames       write one line per routed frame to standard error\n"
    "                     (\"<- peer 2 {...}\" received, \"-> peer 1 {...}\" sent)\n"
    "  --log-file PATH    append those lines to PATH instead (implies --log-frames)\n"
    "  -h, --help         show this help\n";

int UsageError(const std::string& problem) {
    std::cerr << "property-hub: " << problem << "\n\n" << kUsage;
    // Exit code 2 stands for a wrong command line, 1 for a failure while setting up or starting.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string deviceRoot, socketPath, logFile;
    bool logFrames = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument as the option's value and moves the loop past it. A missing
        // value and an empty one both count as an error.
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) return false;
            target = argv[++i];
            return !target.empty();
        };
        if (arg == "-h" || arg == "--help") {
            // Arguments are handled from left to right, so a wrong one before this still ends in
            // an error.
            std::cout << kUsage;
            return 0;
        } else if (arg == "--device-root") {
            if (!value(deviceRoot)) return UsageError("--device-root needs a folder");
        } else if (arg == "--socket") {
            if (!value(socketPath)) return UsageError("--socket needs a path");
        } else if (arg == "--log-file") {
            if (!value(logFile)) return UsageError("--log-file needs a path");
            logFrames = true;
        } else if (arg == "--log-frames") {
            logFrames = true;
        } else {
            return UsageError("unknown argument '" + std::string(arg) + "'");
        }
    }

    // Signals are taken by sigwait below, never by a handler in a worker thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the mask, so this must come before the server starts any. A signal that
    // arrives during startup stays pending and ends the hub as soon as sigwait is reached.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    hub::HubOptions options;
    // Declared before the server and so destroyed after it; the log callback holds a plain pointer
    // to this stream.
    std::unique_ptr<std::ofstream> logStream;
    try {
        // The root has to be set before the endpoint below is derived from it.
        if (!deviceRoot.empty()) platform::SetDeviceRoot(deviceRoot);
        options.socketPath = socketPath.empty() ? platform::DeviceEndpoint("PRN0:")
                                                : std::filesystem::path(socketPath);
        if (!logFile.empty()) {
            // Append mode keeps the lines of earlier runs.
            logStream = std::make_unique<std::ofstream>(logFile, std::ios::app);
            if (!*logStream) return UsageError("cannot open the log file " + logFile);
        }
    } catch (const std::exception& error) {
        std::cerr << "property-hub: " << error.what() << "\n";
        return 1;
    }
    if (logFrames) {
        // The cast gives both branches one type, as a file stream pointer and the address of cerr
        // differ.
        std::ostream* out = logStream ? static_cast<std::ostream*>(logStream.get()) : &std::cerr;
        // The server calls this under its log lock, so lines from different threads do not mix.
        // Each line is flushed at once, so it can be followed while the hub runs. Without logging
        // the callback stays empty and the server skips it.
        options.log = [out](std::string_view line) { *out << line << std::endl; };
    }

    hub::HubServer server(options);
    try {
        server.Start();
    } catch (const std::exception& error) {
        std::cerr << "property-hub: " << error.what() << "\n";
        return 1;
    }
    // Printed only after Start has returned, so a program that waits for this line can connect
    // right away.
    std::cout << "property-hub: listening on " << server.SocketPath().string() << std::endl;

    int received = 0;
    // The main thread sleeps here while the server's threads do the work; either signal ends the
    // wait.
    sigwait(&stopSignals, &received);
    // Called here so that the last line is printed after all threads have ended. The destructor
    // calls it again, which then does nothing.
    server.Stop();
    std::cout << "property-hub: stopped" << std::endl;
    return 0;
}
