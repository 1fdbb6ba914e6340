/*
 * Ties device paths to host files: the three program paths become symlinks to the built binaries,
 * and each settings or log path is resolved through ResolveDevicePath at the time of the call.
 */
#include "platform/device_root.h"
#include "platform/upgrade_programs.h"

namespace fs = std::filesystem;

namespace platform::upgrade_programs {

bool Provision(const fs::path& binDir) {
    const std::pair<const char*, const char*> programs[] = {
        {kRefitviewDevicePath, "refitview"},
        {kRefitwaitDevicePath, "refitwait"},
        {kKeelwrightDevicePath, "keelwright"},
    };
    for (const auto& [devicePath, program] : programs) {
        std::error_code ec;
        const fs::path link = ResolveDevicePath(devicePath);
        fs::create_directories(link.parent_path(), ec);
        // A symlink cannot replace an existing name, so the old one goes first and a repeated call
        // succeeds. The last call sets ec anew, so only its outcome counts.
        fs::remove(link, ec);
        fs::create_symlink(fs::absolute(binDir / program), link, ec);
        if (ec) return false;
    }
    return true;
}

fs::path SettingsFile(const std::string& program) { return ResolveDevicePath("\\StandIns\\" + program + ".conf"); }

fs::path LogFile(const std::string& program) { return ResolveDevicePath("\\StandIns\\" + program + ".log"); }

}  // namespace platform::upgrade_programs
