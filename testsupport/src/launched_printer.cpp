/*
 * Runs the printer launcher as a child process on a temporary device root and observes it from
 * outside. The constructor prepares the root and starts the launcher; later answers come from the
 * launcher's output and from files under the root. Each answer is a snapshot, so a question asked
 * too early finds less.
 */
#include "testsupport/launched_printer.h"

#include <algorithm>

#include <fstream>
#include <sstream>

#include "testsupport/built_programs.h"

namespace testsupport {

LaunchedPrinter::LaunchedPrinter(const std::vector<std::string>& extraArgs,
                                 const std::function<void(const fs::path&)>& prepare, const std::string& stem)
    : root_(stem) {
    // Has to come before the launch, so that the prepared files are there when the launcher
    // starts.
    if (prepare) prepare(root_.path());
    std::vector<std::string> args{"--device-root", root_.path().string(), "--tcp-port", "0"};
    // The print side alone, unless the test asks for a program on the screen.
    if (std::find(extraArgs.begin(), extraArgs.end(), "--program") == extraArgs.end())
        args.insert(args.end(), {"--program", "none"});
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    launcher_ = std::make_unique<ChildProcess>(BinDir() / "printer-launcher", args);
}

bool LaunchedPrinter::WaitUntilReady() {
    return launcher_->WaitForOutput("press Ctrl-C to stop the printer", std::chrono::minutes(5));
}

// Gives 0 while the file is missing or holds no number.
std::uint16_t LaunchedPrinter::TcpPort() const {
    std::ifstream in(root_.path() / "run" / "tcp-port");
    int port = 0;
    in >> port;
    return static_cast<std::uint16_t>(port);
}

std::map<std::string, pid_t> LaunchedPrinter::Programs() {
    std::map<std::string, pid_t> programs;
    std::istringstream lines(launcher_->Output());
    const std::string started = "printer-launcher: started ";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(started, 0) != 0) continue;
        const std::size_t name = started.size(), space = line.find(" (pid ", name);
        if (space == std::string::npos) continue;
        // "printer-launcher: started editor (pid 412)" gives "editor" and 412: 6 is the length of
        // " (pid ", and stol stops at the closing bracket. A name that is started again keeps its
        // latest pid.
        programs[line.substr(name, space - name)] = static_cast<pid_t>(std::stol(line.substr(space + 6)));
    }
    return programs;
}

std::optional<int> LaunchedPrinter::Stop(int signal, std::chrono::milliseconds patience) {
    launcher_->Signal(signal);
    return launcher_->Wait(patience);
}

std::vector<fs::path> LaunchedPrinter::PrintedPictures() const {
    std::vector<fs::path> pictures;
    std::error_code error;
    if (!fs::exists(Root() / "Printed", error)) return pictures;
    for (const auto& entry : fs::recursive_directory_iterator(Root() / "Printed", error))
        if (entry.path().extension() == ".png") pictures.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes the result repeatable.
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

}  // namespace testsupport
