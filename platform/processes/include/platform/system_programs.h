#pragma once
// The programs of the printer under the names the device knows them by. The
// program folder ("\Windows\") holds each under its device name, linked to
// the built program that stands for it; a program that is not built is not
// there, so starting it fails as a missing program does.
//
// Each started program has its own screen: PRINTER_DISPLAY_<NAME> (NAME the
// device name's stem in capitals, "PRINTER_DISPLAY_SELFTEST") picks it, as
// PRINTER_DISPLAY does for a program started by hand. Without it the program
// takes the starter's setting, except a headless script: a script drives
// one program only, so the started one runs headless without steps.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::processes {

struct SystemProgram {
    const char* deviceName;  // in the program folder: "Selftest.exe"
    const char* builtName;   // beside the other built programs: "selftest"
};

// Every program that this system delivers under a device name.
std::span<const SystemProgram> SystemPrograms();

// The device path of a system program: "\Windows\Selftest.exe".
std::string SystemProgramPath(std::string_view deviceName);

// Links each system program built in `builtFolder` into the program folder
// under its device name, and takes away the link of one that is not built.
// False with the reason in `error` when a link cannot be made.
bool InstallSystemPrograms(const std::filesystem::path& builtFolder, std::string& error);

// The variable that picks the screen of the program at the device path.
std::string DisplayVariableFor(std::string_view devicePath);

// The environment a program of this printer starts with: `base` ("NAME=value"
// entries) with the device root, the program's device path and command line,
// and its screen as the header says.
std::vector<std::string> ProgramEnvironment(std::string_view devicePath, std::string_view commandLine,
                                            const std::vector<std::string>& base);

// This process's environment as "NAME=value" entries.
std::vector<std::string> CurrentEnvironment();

}  // namespace platform::processes
