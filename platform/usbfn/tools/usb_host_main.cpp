// printer-usb-host: plugs a simulated USB host into the printer's USB
// printer function, sends print data and shows what the printer answers.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/device_root.h"
#include "platform/usbfn/host.h"

namespace {

// A type that a signal handler may write while the main loop reads it.
volatile sig_atomic_t interrupted = 0;

void OnSignal(int) { interrupted = 1; }

void Usage(FILE* out) {
    std::fprintf(out,
                 "Usage: printer-usb-host [options] [FILE...]\n"
                 "Plugs a USB host into the printer's USB printer function (device UPF1:\n"
                 "under the device root), sends each FILE in order (\"-\" is standard input;\n"
                 "no FILE and no --keep-open: standard input), then unplugs.\n"
                 "\n"
                 "Options:\n"
                 "  --root DIR         device root (default: $PRINTER_DEVICE_ROOT, else\n"
                 "                     ~/.local/share/labelprinter/device)\n"
                 "  --device NAME      device name (default: UPF1:)\n"
                 "  --reply-bytes N    stay plugged in until N bytes came back, write them to\n"
                 "                     standard output, then unplug\n"
                 "  --timeout MS       give up waiting for --reply-bytes after MS (default 10000)\n"
                 "  --keep-open        stay plugged in after sending and copy what the printer\n"
                 "                     sends back to standard output until Ctrl-C\n"
                 "  --help             this text\n"
                 "Exit status: 0 done, 1 a FILE cannot be read, 2 usage, 3 printer not\n"
                 "reachable, 4 data not sent, 5 fewer reply bytes than asked for.\n");
}

// Loads a whole input into memory, byte for byte. False means the file could not be opened; an
// empty input is a success. If "-" is named twice, the second one finds standard input at its end
// and yields no data.
bool ReadInput(const std::string& name, std::vector<uint8_t>& data) {
    if (name == "-") {
        data.assign(std::istreambuf_iterator<char>(std::cin.rdbuf()), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream file(name, std::ios::binary);
    if (!file) return false;
    data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

void WriteOut(const std::vector<uint8_t>& data) {
    if (!data.empty()) std::fwrite(data.data(), 1, data.size(), stdout);
    // Flushed on every call so that replies show up at once even when standard output is a pipe.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::string device = "UPF1:";
    std::vector<std::string> files;
    // Negative means no reply was asked for. 0 is a real request, met by an empty reply.
    long replyBytes = -1;
    long timeoutMs = 10000;
    bool keepOpen = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the argument after the option and moves i past it, so the loop does not read it
        // again as a file. The next argument is taken whatever it looks like: "--device --root"
        // makes "--root" the device name.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "printer-usb-host: %s needs a value\n", arg.c_str());
                Usage(stderr);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        } else if (arg == "--root") {
            platform::SetDeviceRoot(value());
        } else if (arg == "--device") {
            device = value();
        } else if (arg == "--reply-bytes") {
            replyBytes = std::strtol(value(), nullptr, 10);
        } else if (arg == "--timeout") {
            timeoutMs = std::strtol(value(), nullptr, 10);
        } else if (arg == "--keep-open") {
            keepOpen = true;
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            std::fprintf(stderr, "printer-usb-host: unknown argument '%s'\n", arg.c_str());
            Usage(stderr);
            return 2;
        } else {
            // A lone "-" also ends up here and later stands for standard input. Options may follow
            // file names, since parsing goes on to the last argument.
            files.push_back(arg);
        }
    }
    // With --keep-open and no files the list stays empty: nothing is sent and the program only
    // listens.
    if (files.empty() && !keepOpen) files.push_back("-");

    // Every input is read to its end before connecting, so an unreadable file ends the run with 1
    // before the printer sees a host.
    std::vector<std::vector<uint8_t>> inputs;
    for (const std::string& name : files) {
        inputs.emplace_back();
        if (!ReadInput(name, inputs.back())) {
            std::fprintf(stderr, "printer-usb-host: cannot read %s\n", name.c_str());
            return 1;
        }
    }

    // Installed only after the inputs are read, so Ctrl-C while standard input is being typed
    // still ends the program in the default way.
    struct sigaction action{};
    action.sa_handler = OnSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    auto host = platform::usbfn::HostConnection::Connect(device);
    if (!host) {
        // Saved first, because the path and string work below may change errno before it is
        // printed.
        const int reason = errno;
        std::string socket;
        // Working out the socket path can throw, for which the exception's text takes the path's
        // place; the message and status 3 still follow.
        try {
            socket = platform::DeviceEndpoint(device).string();
        } catch (const std::exception& error) {
            socket = error.what();
        }
        std::fprintf(stderr, "printer-usb-host: printer not reachable on %s (socket %s): %s\n", device.c_str(),
                     socket.c_str(), std::strerror(reason));
        return 3;
    }
    // Inputs go out in command-line order with nothing between them: "first," and "second" arrive
    // as "first,second".
    for (const auto& data : inputs) {
        if (!host->Send(data)) {
            std::fprintf(stderr, "printer-usb-host: the printer hung up while data was sent\n");
            return 4;
        }
    }
    // A reply count takes precedence over --keep-open, because this branch always returns.
    if (replyBytes >= 0) {
        auto reply = host->ReceiveExactly(static_cast<size_t>(replyBytes), static_cast<uint32_t>(timeoutMs));
        WriteOut(reply);
        // Whatever arrived is written out even when it is too short: with 3 bytes asked for and 2
        // received, both are printed and the status is 5.
        return reply.size() >= static_cast<size_t>(replyBytes) ? 0 : 5;
    }
    while (keepOpen && !interrupted && !host->PrinterHungUp()) WriteOut(host->Receive(200));
    // Reached after sending alone, after a signal or once the printer hangs up; none of these
    // counts as a failure.
    return 0;
}
