// keelwright: the boot-image tool. With " -m t " it marks the next boot as a
// safe-mode boot (in "\StandIns\NextBoot" under the device root); its exit
// code comes from its settings.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/device_root.h"
#include "platform/command_line.h"
#include "stand_in.h"

namespace {

constexpr char kUsage[] =
    "usage: keelwright [-m MODE]\n"
    "  Stands in for the boot-image tool that the setup library starts: with\n"
    "  \"-m t\" it marks the next boot as a safe-mode boot in \"\\StandIns\\NextBoot\"\n"
    "  under the device root ($PRINTER_DEVICE_ROOT). Its exit code comes from\n"
    "  \"\\StandIns\\keelwright.conf\" (exit=N); what it did goes to\n"
    "  \"\\StandIns\\keelwright.log\" and standard error.\n";

// The tool takes "-m MODE" pairs.
std::size_t FirstRefused(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); i += 2)
        if (args[i] != "-m" || i + 1 == args.size()) return i;
    return args.size();
}

}  // namespace

int main(int argc, char** argv) {
    using platform::upgrade_programs::StandIn;
    if (const auto status = platform::CheckCommandLine("keelwright", argc, argv, kUsage, FirstRefused))
        return *status;
    const StandIn tool("keelwright");
    const char* commandLine = std::getenv("PRINTER_COMMAND_LINE");
    const std::string command = commandLine ? commandLine : "";
    tool.Log("started command=[" + command + "]");
    const long code = tool.Number("exit", 0);
    if (code == 0 && command.find("-m t") != std::string::npos) {
        std::ofstream(platform::ResolveDevicePath("\\StandIns\\NextBoot")) << "safe mode\n";
        tool.Log("next boot: safe mode");
    }
    tool.Log("exit " + std::to_string(code));
    return static_cast<int>(code);
}
