#pragma once
// Every program starts its application object through RunProgram, which
// picks the screen from one setting, the environment variable
// PRINTER_DISPLAY:
//   window, window:ZOOM     a window on the desktop (ZOOM: 1, 2, ...)
//   headless:SCRIPT         the headless screen, driven by the script file
//   headless                the headless screen without steps
// When it is not set: a window where a display server is known (DISPLAY or
// WAYLAND_DISPLAY set), else headless. Tests, the launcher and people run
// the same programs this way.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace display {

struct DisplaySetting {
    enum class Kind { Window, Headless };
    Kind kind = Kind::Headless;
    int zoom = 1;
    std::filesystem::path script;
};

constexpr const char* kDisplayVariable = "PRINTER_DISPLAY";

// The setting's value read; nullopt with a reason for a value it cannot use.
std::optional<DisplaySetting> ParseDisplaySetting(std::string_view value, std::string& error);
// From the environment.
std::optional<DisplaySetting> DisplaySettingFromEnvironment(std::string& error);

// Runs the application object (AfxWinMain) on the chosen screen. A
// headless script's unreadable lines and failed checks are reported on
// standard error and make the exit code 3; a screen that cannot be had, 2.
int RunProgram(int argc, char** argv);

}  // namespace display
