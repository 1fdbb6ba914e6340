#pragma once
// The whole printer from one command: the property hub, the print engine,
// the device host with the job handler and the spooler, started in this
// order under one device root, each once the one before is ready, and
// stopped in the reverse order; then the printer's screen with the label
// editor (or another program of the printer) on it, as the device shows it.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace launcher {

struct LauncherOptions {
    // Empty: $PRINTER_DEVICE_ROOT, else the default device root.
    std::filesystem::path deviceRoot;
    // Empty: $PRINTER_TCP_PORT, else 9100. 0 takes any free port.
    std::optional<std::uint16_t> tcpPort;
    // Handed to the print engine as they are.
    std::vector<std::string> engineArgs;
    // How long each program may take to become ready, and to stop.
    std::chrono::seconds startPatience{120};
    std::chrono::seconds stopPatience{30};
    // Where the programs are: empty for the launcher's own folder.
    std::filesystem::path programFolder;
    // The program on the printer's screen, by its device name
    // ("Layoutdesk.exe"); empty for the print side alone.
    std::string screenProgram = "Layoutdesk.exe";
};

extern const char kLauncherUsage[];

// Reads the command line. Empty with the reason in `error` on a bad
// argument; empty with an empty error for "--help".
std::optional<LauncherOptions> ParseLauncherArguments(const std::vector<std::string>& args, std::string& error);

// Runs the printer until SIGINT, SIGTERM or SIGHUP (which must be blocked in
// the calling thread before any other thread starts), or until the program
// on the screen ends, writing what it does to `out`. A reset asked for by a
// program of the printer starts the printer and its screen again. 0 after a
// clean stop; 1 when the printer could not start, a program ended by itself,
// the screen's program ended with a failure, or another launcher runs on the
// same root.
int RunPrinter(const LauncherOptions& options, std::ostream& out);

}  // namespace launcher
