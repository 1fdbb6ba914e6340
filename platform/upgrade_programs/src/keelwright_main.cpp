// keelwright: the boot-image tool. With " -m t " it marks the next boot as a
// safe-mode boot (in "\StandIns\NextBoot" under the device root); its exit
// code comes from its settings.
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/device_root.h"
#include "stand_in.h"

int main() {
    using platform::upgrade_programs::StandIn;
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
