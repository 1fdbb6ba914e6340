/*
 * Holds the table of system programs, links the built ones into the program folder, and puts
 * together the environment a program starts with. InstallSystemPrograms walks the table and can be
 * run again after a build, since it replaces its earlier links. ProgramEnvironment filters a given
 * environment, adds the printer's own variables and picks the screen through DisplayVariableFor.
 */
#include "platform/system_programs.h"

#include <array>
#include <cctype>
#include <optional>

#include "platform/device_root.h"

extern char** environ;

namespace fs = std::filesystem;

namespace platform::processes {
namespace {

// The second name is looked up as a file in the folder of built programs, so its capitals must
// match that file's name on a case-sensitive file system.
constexpr std::array kPrograms{
    SystemProgram{"Layoutdesk.exe", "Layoutdesk"},       SystemProgram{"Selftest.exe", "selftest"},
    SystemProgram{"EuroDuctlabel.exe", "EuroDuctlabel"}, SystemProgram{"Ductlabel.exe", "Ductlabel"},
    SystemProgram{"Chainrun.exe", "chainrun"},
};

constexpr std::string_view kProgramFolder = "\\Windows\\";
constexpr std::string_view kDisplay = "PRINTER_DISPLAY";

std::string_view NameOf(std::string_view entry) { return entry.substr(0, entry.find('=')); }

// The first entry of that name wins. An entry with an empty value gives an empty string, not
// nullopt.
std::optional<std::string> ValueIn(const std::vector<std::string>& entries, std::string_view name) {
    for (const std::string& entry : entries)
        if (NameOf(entry) == name) return entry.substr(name.size() + 1);
    return std::nullopt;
}

}  // namespace

std::span<const SystemProgram> SystemPrograms() { return kPrograms; }

std::string SystemProgramPath(std::string_view deviceName) { return std::string(kProgramFolder) + std::string(deviceName); }

bool InstallSystemPrograms(const fs::path& builtFolder, std::string& error) {
    for (const SystemProgram& program : kPrograms) {
        std::error_code ec;
        fs::path link;
        try {
            link = ResolveDevicePath(SystemProgramPath(program.deviceName));
        } catch (const DevicePathError& e) {
            error = e.what();
            return false;
        }
        const fs::path built = fs::absolute(builtFolder / program.builtName, ec);
        // An earlier link may point at another build, or at one not built now.
        if (fs::is_symlink(link, ec)) fs::remove(link, ec);
        // Comes after the old link is removed, so a program no longer built loses its link too.
        if (!fs::is_regular_file(built, ec)) continue;
        if (fs::exists(link, ec)) continue;  // a program file of the printer's own
        fs::create_directories(link.parent_path(), ec);
        // Sets ec afresh, so a folder that could not be made shows up here as a failed link.
        fs::create_symlink(built, link, ec);
        if (ec) {
            error = "cannot link " + link.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

std::string DisplayVariableFor(std::string_view devicePath) {
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, which keeps a bare
    // name whole. "/boot/my-tool.exe" becomes "my-tool", then PRINTER_DISPLAY_MY_TOOL.
    std::string_view name = devicePath.substr(devicePath.find_last_of("\\/") + 1);
    name = name.substr(0, name.rfind('.'));
    std::string variable = std::string(kDisplay) + "_";
    for (char c : name) variable += std::isalnum(static_cast<unsigned char>(c)) ? char(std::toupper(c)) : '_';
    return variable;
}

std::vector<std::string> ProgramEnvironment(std::string_view devicePath, std::string_view commandLine,
                                            const std::vector<std::string>& base) {
    std::vector<std::string> environment;
    // The starter's own values are dropped before the new ones are added, so no name appears
    // twice. The PRINTER_DISPLAY_<NAME> variables are kept and so reach programs started in turn.
    for (const std::string& entry : base) {
        const std::string_view name = NameOf(entry);
        if (name != "PRINTER_DEVICE_ROOT" && name != "PRINTER_PROCESS_IMAGE" && name != "PRINTER_COMMAND_LINE" &&
            name != kDisplay)
            environment.push_back(entry);
    }
    environment.push_back("PRINTER_DEVICE_ROOT=" + DeviceRoot().string());
    environment.push_back("PRINTER_PROCESS_IMAGE=" + std::string(devicePath));
    environment.push_back("PRINTER_COMMAND_LINE=" + std::string(commandLine));
    std::optional<std::string> display = ValueIn(base, DisplayVariableFor(devicePath));
    // An empty variable counts as not set. Only the inherited setting is cut down to plain
    // "headless"; one given under the program's own name keeps whatever follows that word.
    if (!display || display->empty()) {
        display = ValueIn(base, kDisplay);
        if (display && display->starts_with("headless")) display = "headless";
    }
    if (display) environment.push_back(std::string(kDisplay) + "=" + *display);
    return environment;
}

std::vector<std::string> CurrentEnvironment() {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) entries.emplace_back(*entry);
    return entries;
}

}  // namespace platform::processes
