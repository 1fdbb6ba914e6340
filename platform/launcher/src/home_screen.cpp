/*
 * Runs one program on the printer's screen and tells its owner whether it still runs, has ended or
 * a reset was asked for. Start installs the system programs, notes the size of the reset log and
 * launches the child; Check then compares the log with that size and looks at the child's process
 * group; Stop ends the group and forgets the child, after which Start can be called again. Output
 * has to be taken while the program runs, or a full pipe would block it.
 */
#include "home_screen.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

#include "platform/device_root.h"
#include "platform/processes.h"
#include "platform/system_programs.h"

namespace launcher {

namespace fs = std::filesystem;
namespace processes = platform::processes;

namespace {

// A variable set to the empty string counts as not set.
bool Has(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Whether any process of the group still runs.
bool GroupAlive(pid_t group) { return ::kill(-group, 0) == 0 || errno == EPERM; }

}  // namespace

// An unknown name gives an empty string.
std::string ProgramOption(const std::string& name) {
    static const std::pair<const char*, const char*> kOptions[] = {{"layoutdesk", "Layoutdesk.exe"},
                                                                   {"euroductlabel", "EuroDuctlabel.exe"},
                                                                   {"ductlabel", "Ductlabel.exe"},
                                                                   {"diagnostics", "Selftest.exe"}};
    for (const auto& [option, deviceName] : kOptions)
        if (name == option) return deviceName;
    return {};
}

HomeScreen::HomeScreen(std::string deviceName, fs::path builtFolder, fs::path deviceRoot)
    : deviceName_(std::move(deviceName)),
      builtFolder_(std::move(builtFolder)),
      resetLog_(deviceRoot / "System" / "PowerRequests.log") {}

// Last resort when Stop was not called: ChildProgram's own destructor leaves the process running.
HomeScreen::~HomeScreen() {
    if (child_) child_->SignalGroup(SIGKILL);
}

bool HomeScreen::HasDisplay() const {
    const std::string own = processes::DisplayVariableFor(deviceName_);
    return Has(own.c_str()) || Has("PRINTER_DISPLAY") || Has("DISPLAY") || Has("WAYLAND_DISPLAY");
}

// A log that is missing or unreadable counts as 0 bytes, so the first request ever written already
// shows as growth.
std::uintmax_t HomeScreen::ResetLogSize() const {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(resetLog_, ec);
    return ec ? 0 : size;
}

// Installing can succeed without this particular program being there, so its file is checked
// separately and the error names the build that is absent.
bool HomeScreen::Install(std::string& error) {
    if (!processes::InstallSystemPrograms(builtFolder_, error)) return false;
    std::error_code ec;
    if (fs::is_regular_file(processes::ProgramHostPath(processes::SystemProgramPath(deviceName_)), ec)) return true;
    // Stays in the message when the device name is not among the known system programs.
    std::string built = "its program";
    for (const auto& known : processes::SystemPrograms())
        if (deviceName_ == known.deviceName) built = (builtFolder_ / known.builtName).string();
    error = "cannot start " + deviceName_ + ": " + built + " is not built";
    return false;
}

bool HomeScreen::Start(const std::vector<std::string>& environment, std::string& error) {
    if (!Install(error)) return false;
    const std::string devicePath = processes::SystemProgramPath(deviceName_);
    const fs::path program = processes::ProgramHostPath(devicePath);
    // The launcher's own screen setting is this program's, script and all.
    std::vector<std::string> base = environment;
    const std::string own = processes::DisplayVariableFor(deviceName_);
    // A setting made for this program alone wins over the general one.
    if (!Has(own.c_str()) && Has("PRINTER_DISPLAY")) base.push_back(own + "=" + std::getenv("PRINTER_DISPLAY"));
    // Measured before the program starts, so a request it writes at once still counts. With 120
    // bytes here, a later size of 150 means a reset was asked for, while older entries do not.
    resetLogAtStart_ = ResetLogSize();
    child_ = ChildProgram::Start(deviceName_, program, {}, processes::ProgramEnvironment(devicePath, "", base), error);
    return child_ != nullptr;
}

// Without a child these answer with neutral values; poll skips a descriptor of -1.
pid_t HomeScreen::Pid() const { return child_ ? child_->Pid() : 0; }
int HomeScreen::OutputFd() const { return child_ ? child_->OutputFd() : -1; }
std::vector<std::string> HomeScreen::TakeLines() { return child_ ? child_->TakeLines() : std::vector<std::string>{}; }
std::optional<int> HomeScreen::ExitCode() const { return child_ ? child_->ExitCode() : std::nullopt; }

// The log is looked at before the child, so a program that asks for a reset and then exits gives
// ResetAsked, not Ended. Reap has to come before GroupAlive, because an ended but uncollected
// process still counts as a member of its group. Once it is collected, either a closed pipe or an
// empty group means the end.
HomeScreen::State HomeScreen::Check() {
    if (!child_) return State::Ended;
    if (ResetLogSize() > resetLogAtStart_) return State::ResetAsked;
    // A program it started may go on after it (the chain launcher's).
    if (child_->Reap() && (child_->OutputFd() < 0 || !GroupAlive(child_->Pid()))) return State::Ended;
    return State::Running;
}

// Asks the whole group to end, waits up to the patience for the program and its descendants, then
// kills what is left. Blocks the caller meanwhile, handing each output line to `forward`.
void HomeScreen::Stop(std::chrono::seconds patience, const std::function<void(const std::string&)>& forward) {
    if (!child_) return;
    child_->SignalGroup(SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while ((!child_->Reap() || GroupAlive(child_->Pid())) && std::chrono::steady_clock::now() < deadline) {
        // Emptying the pipe here keeps a program that writes while it shuts down from blocking on
        // it.
        for (const std::string& line : child_->TakeLines()) forward(line);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Sent after an orderly end as well, when the group is normally empty and the signal finds
    // nobody.
    child_->SignalGroup(SIGKILL);
    while (!child_->Reap()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Fetches what was written between the last round and the end, before the reset closes the
    // pipe.
    for (const std::string& line : child_->TakeLines()) forward(line);
    child_.reset();
}

}  // namespace launcher
