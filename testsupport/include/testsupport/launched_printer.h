#pragma once
// The whole printer run by its launcher under a private device root, for
// the end-to-end tests and the benchmark: the launcher as a child process,
// the programs it started and the TCP port of the print data.
#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"

namespace testsupport {

class LaunchedPrinter {
public:
    // `prepare` gets the device root before the launcher starts. Without
    // "--program" among the arguments the print side runs alone.
    explicit LaunchedPrinter(const std::vector<std::string>& extraArgs = {},
                             const std::function<void(const fs::path&)>& prepare = {},
                             const std::string& stem = "printer");

    const fs::path& Root() const { return root_.path(); }
    ChildProcess& Launcher() { return *launcher_; }

    // True once every program is up and the spooler watches its jobs root.
    // (The job handler alone takes five seconds to start; a loaded machine
    // running everything under the sanitizers takes far longer.)
    bool WaitUntilReady();

    // The port the launcher wrote down; 0 while there is none.
    std::uint16_t TcpPort() const;
    // The pictures the print engine wrote of the pages it printed, in the
    // order of their names.
    std::vector<fs::path> PrintedPictures() const;
    // The programs the launcher started, by name.
    std::map<std::string, pid_t> Programs();
    // Stops the printer as Ctrl-C does; the launcher's exit code.
    std::optional<int> Stop(int signal = SIGINT, std::chrono::milliseconds patience = kPatience);

private:
    TempFolder root_;
    std::unique_ptr<ChildProcess> launcher_;
};

}  // namespace testsupport
