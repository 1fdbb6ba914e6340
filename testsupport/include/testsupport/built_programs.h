#pragma once
// Where the programs of the build are, for tests and benchmarks that run
// them.
#include <filesystem>
#include <string>

namespace testsupport {

namespace fs = std::filesystem;

// $PRINTER_BIN_DIR, else the folder of the running program (every program
// of the build lands in one folder).
std::filesystem::path BinDir();

// A program of the build by name.
std::filesystem::path BuiltProgram(const std::string& name);

}  // namespace testsupport
