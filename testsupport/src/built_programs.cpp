/*
 * Finds the folder of the built programs: PRINTER_BIN_DIR when set and not empty, else the running
 * executable's own folder, else the current directory.
 */
#include "testsupport/built_programs.h"

#include <cstdlib>
#include <system_error>

namespace testsupport {

namespace fs = std::filesystem;

fs::path BinDir() {
    if (const char* dir = std::getenv("PRINTER_BIN_DIR"); dir && *dir) return fs::path(dir);
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

fs::path BuiltProgram(const std::string& name) { return BinDir() / name; }

}  // namespace testsupport
