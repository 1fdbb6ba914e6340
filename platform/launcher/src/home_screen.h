#pragma once
// The printer's screen under the launcher: the program shown on it (the
// label editor, or the one --program names), started from the device's
// program folder as the device starts it, with everything it starts in turn.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launcher/child_program.h"

namespace launcher {

class HomeScreen {
public:
    // deviceName: the program's name in the program folder ("Layoutdesk.exe").
    HomeScreen(std::string deviceName, std::filesystem::path builtFolder, std::filesystem::path deviceRoot);
    ~HomeScreen();

    const std::string& DeviceName() const { return deviceName_; }
    // Whether a screen is there to show it: its own or the common
    // PRINTER_DISPLAY setting, or a display server.
    bool HasDisplay() const;

    // Links the printer's programs into the program folder; false with the
    // reason when this one is not there (not built).
    bool Install(std::string& error);
    // Installs and starts this program with the environment ("NAME=value").
    // False with the reason.
    bool Start(const std::vector<std::string>& environment, std::string& error);
    bool Running() const { return child_ != nullptr; }
    pid_t Pid() const;
    int OutputFd() const;
    std::vector<std::string> TakeLines();

    enum class State { Running, Ended, ResetAsked };
    // Ended once the program and all it started have ended; ResetAsked when a
    // program of the printer asked for a reset since the start.
    State Check();
    std::optional<int> ExitCode() const;
    // Ends the program and all it started (SIGTERM, then SIGKILL after the
    // patience); the lines they wrote go to `forward`.
    void Stop(std::chrono::seconds patience, const std::function<void(const std::string&)>& forward);

private:
    std::uintmax_t ResetLogSize() const;

    std::string deviceName_;
    std::filesystem::path builtFolder_;
    std::filesystem::path resetLog_;
    std::uintmax_t resetLogAtStart_ = 0;
    std::unique_ptr<ChildProgram> child_;
};

// The device name of a program that --program names ("ductlabel" ->
// "Ductlabel.exe"); empty for a name that is not one.
std::string ProgramOption(const std::string& name);

}  // namespace launcher
