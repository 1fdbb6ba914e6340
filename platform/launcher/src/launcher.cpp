/*
 * Runs the printer's four print-side programs, and a program on its screen when there is a
 * display, as one unit supervised from a single thread. RunPrinter settles the device root and
 * locks it, then Printer::Run starts the programs in a fixed order and stays in Pump, the loop
 * that forwards output, takes signals, collects ended programs and starts them again. Events are
 * only recorded as flags in Pump and the methods it calls; Interrupted() ends the loop on them,
 * and Run decides between stopping, restarting everything and giving up. StopAll undoes a start in
 * reverse order and leaves the slots ready for the next BringUp.
 */
#include "launcher/launcher.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

#include "home_screen.h"
#include "launcher/child_program.h"
#include "platform/device_root.h"
#include "platform/tcp_socket.h"

extern char** environ;

namespace launcher {

// The text repeats values held elsewhere and has to change with them: 9100 is kDefaultTcpPort, and
// the program names also stand in the error for a bad --program value.
const char kLauncherUsage[] =
    "usage: printer-launcher [--program NAME] [--device-root DIR] [--tcp-port PORT] [--engine-arg ARG]...\n"
    "  Runs a whole printer under one device root: the property hub, the print\n"
    "  engine, the device host with the job handler and the spooler, each started\n"
    "  once the one before is ready, and then the label editor on the printer's\n"
    "  screen (a window; PRINTER_DISPLAY=headless:SCRIPT runs it on a script). It\n"
    "  shows where print data goes and where the printed pages appear, and stops\n"
    "  everything on Ctrl-C (SIGINT or SIGTERM) or when the screen's program ends.\n"
    "  Without a display the print side runs alone.\n"
    "  --program NAME     the program on the screen instead of the label editor:\n"
    "                     layoutdesk, euroductlabel, ductlabel or diagnostics;\n"
    "                     none runs the print side alone\n"
    "  --device-root DIR  the printer's folder (default: $PRINTER_DEVICE_ROOT, else\n"
    "                     ~/.local/share/labelprinter/device)\n"
    "  --tcp-port PORT    TCP port for print data (default: $PRINTER_TCP_PORT, else\n"
    "                     9100; 0 takes any free port)\n"
    "  --engine-arg ARG   hand ARG to the print engine (see print-engine --help),\n"
    "                     e.g. --engine-arg --page-width --engine-arg 812\n";

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr char kSay[] = "printer-launcher: ";
constexpr std::uint16_t kDefaultTcpPort = 9100;

// readyText is looked for anywhere in a line of the program's output, so it must match what the
// program prints; otherwise the start waits until the patience runs out.
struct ProgramSpec {
    const char* name;
    const char* readyText;
};
// Slots point at these constants and the code compares their addresses (slot.spec ==
// &kDeviceHost), so a slot made from a copy would lose its special handling.
const ProgramSpec kHub{"property-hub", "property-hub: listening on"};
const ProgramSpec kEngine{"print-engine", "print-engine: ready"};
const ProgramSpec kDeviceHost{"device-host", "device-host: ready"};
const ProgramSpec kSpooler{"Jobwarden", "Jobwarden: ready"};
constexpr char kWatchingText[] = "Jobwarden: watching jobs in";

// The programs are expected beside the launcher's own executable, wherever it was called from; the
// current folder serves only when the /proc link cannot be read.
fs::path OwnFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

// Holds the root's launcher lock for the launcher's life: a second launcher
// on the same root is refused instead of fighting the first one.
class RootLock {
public:
    // The constructor does not throw for a folder, file or lock it cannot get: it leaves fd_ at -1
    // and the reason in problem_, so the caller must ask Held() before going on.
    explicit RootLock(const fs::path& root) : path_(root / "run" / "printer-launcher.lock") {
        std::error_code ec;
        fs::create_directories(path_.parent_path(), ec);
        if (ec) {
            problem_ = "cannot make the folder " + path_.parent_path().string() + ": " + ec.message();
            return;
        }
        // Opened without O_TRUNC, because a refused launcher still has to read the holder's pid
        // from the file. O_CLOEXEC keeps the descriptor out of the started programs: an flock
        // lasts while any copy of it is open, so a program that outlived the launcher would keep
        // the root locked.
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            problem_ = "cannot open " + path_.string() + ": " + std::strerror(errno);
            return;
        }
        // LOCK_NB makes a held lock fail at once instead of waiting for the other launcher to end.
        // The kernel drops the lock when its holder dies, so a file left by a crash does not block
        // the next start.
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            std::ifstream in(path_);
            std::string holder;
            std::getline(in, holder);
            problem_ = "another printer-launcher" + (holder.empty() ? std::string() : " (pid " + holder + ")") +
                       " already runs the printer in " + root.string() +
                       "; stop it first or choose another --device-root";
            ::close(fd_);
            fd_ = -1;
            return;
        }
        const std::string pid = std::to_string(::getpid()) + "\n";
        // The pid only serves the message to a second launcher; the lock counts without it, so a
        // failed truncate or write is not an error.
        if (::ftruncate(fd_, 0) == 0) {
            [[maybe_unused]] const ssize_t written = ::write(fd_, pid.data(), pid.size());
        }
    }
    ~RootLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool Held() const { return fd_ >= 0; }
    const std::string& Problem() const { return problem_; }

private:
    fs::path path_;
    int fd_ = -1;
    std::string problem_;
};

// How the launcher looks after its programs: a program that ends without
// being asked is started again after a pause that doubles with each failure
// within a minute; one more failure than that is given up.
constexpr auto kFirstRestartPause = std::chrono::milliseconds(500);
constexpr auto kFailureWindow = std::chrono::minutes(1);
// Counts failures inside kFailureWindow: the first four are followed by pauses of 0.5, 1, 2 and 4
// s, the fifth ends the printer.
constexpr std::size_t kFailuresGivenUp = 5;
// A wait longer than this is said on the console, and again every
// kWaitReminder while it lasts.
constexpr auto kQuietWait = std::chrono::seconds(2);
constexpr auto kWaitReminder = std::chrono::seconds(10);

// Cuts to tenths instead of rounding and leaves out the fraction for whole seconds: 500 ms gives
// "0.5 s", 2000 ms "2 s", 2390 ms "2.3 s".
std::string Seconds(Clock::duration duration) {
    const long ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
    std::string text = std::to_string(ms / 1000);
    if (ms % 1000) text += "." + std::to_string(ms % 1000 / 100);
    return text + " s";
}

// One program of the printer and what the launcher knows of it.
struct Slot {
    Slot(const ProgramSpec& spec, std::vector<std::string> args, bool restartsAlone)
        : spec(&spec), args(std::move(args)), restartsAlone(restartsAlone) {}

    const ProgramSpec* spec;
    std::vector<std::string> args;
    // The spooler and the print engine are started again alone; the others
    // take the whole printer with them.
    bool restartsAlone;
    std::unique_ptr<ChildProgram> child;
    // Set by OnLine when the ready text appears and cleared by StartProgram, so it speaks of the
    // current child only.
    bool ready = false;
    std::vector<Clock::time_point> failures;  // within the last minute
    // Set only while a program that restarts alone sits out its pause; StartProgram and StopAll
    // clear it, as Pump starts the slot on each pass that finds it due.
    std::optional<Clock::time_point> restartAt;
};

class Printer {
public:
    Printer(const LauncherOptions& options, fs::path root, std::ostream& out)
        : options_(options), root_(std::move(root)), out_(out) {}

    int Run();

private:
    // StopAsked and Restart mirror the flags stopAsked_ and restartWhole_. GiveUp can also come
    // back without givenUp_ being set, for instance after a start that timed out, so Run tests
    // both.
    enum class Outcome { Up, StopAsked, Restart, GiveUp };

    Outcome BringUp();
    Outcome StartProgram(Slot& slot, bool waitUntilReady);
    // Forwards output, handles signals and ended programs and starts the
    // programs whose pause is over until `done` holds (true), or a stop, a
    // whole restart or giving up was called for, or the deadline passed
    // (false). Says what it waits for when that takes long.
    bool Pump(const std::function<bool()>& done, Clock::time_point deadline, const std::string& waitingFor = {});
    void OnLine(Slot& slot, const std::string& line);
    void OnEnded(Slot& slot);
    // Records a failure of the slot; false when it is one too many.
    bool CountFailure(Slot& slot, Clock::duration& pause);
    void ShowWhereDataGoes();
    void ShowWherePagesAppear();
    void StopAll();
    void Forward();
    // Starts the screen's program once the print side is up; false when it
    // cannot start (the launcher gives up).
    bool StartScreen();
    void CheckScreen();
    // The reasons for Pump to return early. restartWhole_ and resetAsked_ must be cleared before
    // the next Pump, which would otherwise return at once; the other three stay set and lead to
    // the end of Run. A new reason needs a branch in Run as well.
    bool Interrupted() const { return stopAsked_ || givenUp_ || restartWhole_ || resetAsked_ || screenEnded_; }
    std::vector<std::string> Environment() const;
    std::string PagesFolder() const;
    fs::path ProgramFolder() const { return options_.programFolder.empty() ? OwnFolder() : options_.programFolder; }
    std::uint16_t PortAsked() const;
    bool PortFree();

    // Held by reference, so the options must outlive the printer.
    const LauncherOptions& options_;
    const fs::path root_;
    // Built from root_, which therefore has to stay declared before it: members are initialised in
    // the order of their declaration.
    const fs::path portFile_ = root_ / "run" / "tcp-port";
    std::ostream& out_;
    int signalFd_ = -1;
    bool stopAsked_ = false;
    // True once all the slots have come up, until the next BringUp. OnEnded reads it to tell an
    // end during the start from one in normal running.
    bool up_ = false;
    Slot* restartWhole_ = nullptr;  // the program whose end restarts the printer
    bool givenUp_ = false;
    // Filled once in Run and not resized after that, because restartWhole_ and the references held
    // across StopAll point into it.
    std::vector<Slot> slots_;
    bool watching_ = false;
    bool summaryShown_ = false;
    bool pagesShown_ = false;
    std::string tcpPort_;
    std::unique_ptr<HomeScreen> screen_;
    bool screenEnded_ = false;
    int screenExitCode_ = 0;
    bool resetAsked_ = false;
};

// The launcher's own environment with the chosen root in place of any inherited one. An inherited
// PRINTER_TCP_PORT is replaced only when a port was given as an option and passes through
// otherwise. The old entries are dropped, not just followed by new ones, since a lookup in an
// environment with duplicates may find the first.
std::vector<std::string> Printer::Environment() const {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (text.rfind("PRINTER_DEVICE_ROOT=", 0) == 0) continue;
        if (options_.tcpPort && text.rfind("PRINTER_TCP_PORT=", 0) == 0) continue;
        env.push_back(text);
    }
    env.push_back("PRINTER_DEVICE_ROOT=" + root_.string());
    if (options_.tcpPort) env.push_back("PRINTER_TCP_PORT=" + std::to_string(*options_.tcpPort));
    return env;
}

// Follows the engine's arguments to name the folder on the console. The value after the last
// --output wins: with "--output /A --output /B" the pages are shown in /B. An --output at the very
// end has no value and is passed over.
std::string Printer::PagesFolder() const {
    std::string output = "/Printed";
    for (std::size_t i = 0; i + 1 < options_.engineArgs.size(); ++i)
        if (options_.engineArgs[i] == "--output") output = options_.engineArgs[i + 1];
    return platform::ShownPath(output);
}

std::uint16_t Printer::PortAsked() const {
    if (options_.tcpPort) return *options_.tcpPort;
    const char* text = std::getenv("PRINTER_TCP_PORT");
    std::string error;
    if (text != nullptr) {
        // The variable goes through the option's parser, so both obey the same rules; a text it
        // refuses, such as "abc" or "70000", gives the default port and no message.
        if (const auto port = ParseLauncherArguments({"--tcp-port", text}, error)) return *port->tcpPort;
    }
    return kDefaultTcpPort;
}

// The job handler would keep trying a port that another program holds, and
// the printer would wait for it without a word: a port that cannot be bound
// now is reported at once and the printer is not started.
bool Printer::PortFree() {
    const std::uint16_t port = PortAsked();
    // With 0 the system picks a free port at the time of opening, so there is nothing to test
    // beforehand.
    if (port == 0) return true;
    std::uint16_t bound = 0;
    const int fd = platform::ListenTcp(port, 1, bound);
    // The socket was opened only as a test and is closed again here, so that the job handler can
    // bind the port itself.
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    out_ << kSay << "cannot open TCP port " << port << " for print data: " << std::strerror(errno)
         << "; choose another port with --tcp-port PORT (0 takes any free port)" << std::endl;
    return false;
}

// Starts the slot's program and, if asked, pumps until its ready text arrives. Used by BringUp
// with waiting and by Pump without.
Printer::Outcome Printer::StartProgram(Slot& slot, bool waitUntilReady) {
    const fs::path folder = ProgramFolder();
    std::string error;
    // Both are cleared before the start: a ready flag left from the previous child would end the
    // wait below at once, and a pause left over would make Pump start the program again.
    slot.ready = false;
    slot.restartAt.reset();
    slot.child = ChildProgram::Start(slot.spec->name, folder / slot.spec->name, slot.args, Environment(), error);
    if (!slot.child) {
        out_ << kSay << "cannot start " << slot.spec->name << ": " << error << std::endl;
        return Outcome::GiveUp;
    }
    out_ << kSay << "started " << slot.spec->name << " (pid " << slot.child->Pid() << ")" << std::endl;
    // A restart from within Pump takes this way out; waiting here would run a second Pump inside
    // the first.
    if (!waitUntilReady) return Outcome::Up;
    const std::string waitingFor = slot.spec == &kDeviceHost
                                       ? "device-host: the job handler gives the print engine 5 s to answer before it takes print data"
                                       : std::string(slot.spec->name) + " to be ready";
    if (Pump([&] { return slot.ready; }, Clock::now() + options_.startPatience, waitingFor)) return Outcome::Up;
    // Pump gives the same false for an interruption and for a passed deadline. The flags are asked
    // first, so the timeout message below appears only when none of them explains it.
    if (stopAsked_) return Outcome::StopAsked;
    if (givenUp_) return Outcome::GiveUp;
    if (restartWhole_) return Outcome::Restart;
    out_ << kSay << slot.spec->name << " did not become ready within " << options_.startPatience.count() << " s"
         << std::endl;
    return Outcome::GiveUp;
}

// Starts the slots in their order, each after the one before is ready, and stops at the first that
// fails. Programs already started are left running then; Run clears them away with StopAll.
Printer::Outcome Printer::BringUp() {
    up_ = false;
    std::error_code ec;
    fs::remove(portFile_, ec);  // an earlier run's port is not this one's
    for (Slot& slot : slots_) {
        const Outcome started = StartProgram(slot, true);
        if (started != Outcome::Up) return started;
        // The device host has a second condition besides its ready text: its job handler must have
        // written the TCP port to the port file. The spooler, next in line, starts only after
        // that. The port is read back from the file because with port 0 the number asked for is
        // not the one opened.
        if (slot.spec != &kDeviceHost) continue;
        const bool opened = Pump(
            [&] {
                std::ifstream in(portFile_);
                return static_cast<bool>(std::getline(in, tcpPort_)) && !tcpPort_.empty();
            },
            Clock::now() + options_.startPatience, "the job handler to open TCP port " + std::to_string(PortAsked()));
        // The flags come before `opened`, as Pump tries its condition first and can return true in
        // the same pass in which a stop arrived.
        if (stopAsked_) return Outcome::StopAsked;
        if (givenUp_) return Outcome::GiveUp;
        if (restartWhole_) return Outcome::Restart;
        if (!opened) {
            out_ << kSay << "the job handler did not open its TCP port within " << options_.startPatience.count()
                 << " s" << std::endl;
            return Outcome::GiveUp;
        }
        if (!summaryShown_) ShowWhereDataGoes();
    }
    up_ = true;
    return Outcome::Up;
}

void Printer::OnLine(Slot& slot, const std::string& line) {
    out_ << line << std::endl;
    // Searched in each line, as the ready text may have words before or after it.
    if (line.find(slot.spec->readyText) != std::string::npos) slot.ready = true;
    if (slot.spec == &kSpooler && line.find(kWatchingText) != std::string::npos) watching_ = true;
}

// Drops failures older than the window, then adds this one, so a program that fails now and then
// over hours always gets the short first pause. `pause` is set only when the result is true; false
// also sets givenUp_.
bool Printer::CountFailure(Slot& slot, Clock::duration& pause) {
    const auto now = Clock::now();
    std::erase_if(slot.failures, [&](Clock::time_point at) { return now - at > kFailureWindow; });
    slot.failures.push_back(now);
    if (slot.failures.size() >= kFailuresGivenUp) {
        out_ << kSay << slot.spec->name << " ended " << slot.failures.size()
             << " times within a minute; giving up and stopping the printer" << std::endl;
        givenUp_ = true;
        return false;
    }
    // The count includes the failure just recorded: the first gives 500 ms * 1, the fourth 500 ms
    // * 8 = 4 s. The shift stays small because the fifth returned above.
    pause = kFirstRestartPause * (1 << (slot.failures.size() - 1));
    return true;
}

// Called by Pump once for each end, right after the child is reaped.
void Printer::OnEnded(Slot& slot) {
    // Taken before anything is said about the end, so the program's last words stand above the
    // launcher's message.
    for (const std::string& line : slot.child->TakeLines()) OnLine(slot, line);
    // Ends that follow from a stop are no failures. When several programs fall together, the first
    // to call for a whole restart stays in restartWhole_ and is the one the failure is counted
    // against.
    if (stopAsked_ || givenUp_ || restartWhole_) return;
    out_ << kSay << slot.spec->name << " ended by itself (exit code " << *slot.child->ExitCode() << ")";
    Clock::duration pause{};
    // During the start even the engine and the spooler take the printer with them, since BringUp
    // relies on the earlier programs being up while it waits for the next. The failure is not
    // counted here but in Run, after everything has stopped.
    if (!up_ || !slot.restartsAlone) {
        out_ << "; restarting the whole printer" << std::endl;
        restartWhole_ = &slot;
        return;
    }
    out_ << std::endl;
    if (!CountFailure(slot, pause)) return;
    out_ << kSay << "starting " << slot.spec->name << " again in " << Seconds(pause) << std::endl;
    // Only the time is noted; Pump starts the program when it is due, and output and signals are
    // handled in the meantime.
    slot.restartAt = Clock::now() + pause;
}

void Printer::Forward() {
    for (Slot& slot : slots_)
        if (slot.child)
            for (const std::string& line : slot.child->TakeLines()) OnLine(slot, line);
    if (screen_)
        for (const std::string& line : screen_->TakeLines()) out_ << line << std::endl;
}

bool Printer::StartScreen() {
    std::string error;
    if (!screen_->Start(Environment(), error)) {
        out_ << kSay << error << std::endl;
        return false;
    }
    out_ << kSay << "started " << screen_->DeviceName() << " (pid " << screen_->Pid() << ") on the printer's screen"
         << std::endl;
    return true;
}

// The screen's program is not a slot and is not restarted alone: its end stops the printer and its
// request for a reset restarts everything. Nothing is checked once another reason to leave Pump is
// set, so the first one decides.
void Printer::CheckScreen() {
    if (!screen_ || !screen_->Running() || Interrupted()) return;
    switch (screen_->Check()) {
    case HomeScreen::State::Running: return;
    case HomeScreen::State::ResetAsked:
        out_ << kSay << "a reset was asked for; starting the printer and its screen again, as the device would"
             << std::endl;
        resetAsked_ = true;
        return;
    case HomeScreen::State::Ended:
        for (const std::string& line : screen_->TakeLines()) out_ << line << std::endl;
        // An end without an exit code counts as 0, which Run turns into success.
        screenExitCode_ = screen_->ExitCode().value_or(0);
        out_ << kSay << screen_->DeviceName() << " ended (exit code " << screenExitCode_ << "); stopping the printer"
             << std::endl;
        screenEnded_ = true;
        return;
    }
}

// The one place where the launcher waits while the printer runs. Each pass tries the condition,
// then the reasons to leave, then sleeps in poll and handles what came in.
bool Printer::Pump(const std::function<bool()>& done, Clock::time_point deadline, const std::string& waitingFor) {
    const auto since = Clock::now();
    auto sayAt = since + kQuietWait;
    for (;;) {
        if (done()) return true;
        if (Interrupted() || Clock::now() >= deadline) return false;
        if (!waitingFor.empty() && Clock::now() >= sayAt) {
            // The first notice comes after 2 s and the next ones every 10 s, at 12 s, 22 s and so
            // on. sayAt still at its first value tells "waiting" from "still waiting".
            out_ << kSay << (sayAt == since + kQuietWait ? "waiting for " : "still waiting for ") << waitingFor
                 << " (" << Seconds(Clock::now() - since) << ")" << std::endl;
            sayAt += kWaitReminder;
        }
        // signalFd_ wakes the poll for signals, SIGCHLD included. The 100 ms limit is for what no
        // descriptor reports: deadlines, pauses that run out, the port file and the screen's
        // state.
        std::vector<pollfd> fds{{signalFd_, POLLIN, 0}};
        for (const Slot& slot : slots_)
            if (slot.child && slot.child->OutputFd() >= 0) fds.push_back({slot.child->OutputFd(), POLLIN, 0});
        if (screen_ && screen_->OutputFd() >= 0) fds.push_back({screen_->OutputFd(), POLLIN, 0});
        ::poll(fds.data(), fds.size(), 100);
        Forward();
        signalfd_siginfo info;
        // Drains the queue; the descriptor is non-blocking, so the read fails once it is empty.
        // SIGCHLD needs no handling here, as the loop below asks each child itself, and pending
        // signals of one kind can merge into one.
        while (::read(signalFd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
            if (info.ssi_signo != SIGCHLD && !stopAsked_) {
                stopAsked_ = true;
                out_ << kSay << "stopping the printer" << std::endl;
            }
        }
        for (Slot& slot : slots_) {
            // An ended child stays in its slot until it is replaced or StopAll runs; Ended() keeps
            // its end from being reported again on later passes.
            if (slot.child && !slot.child->Ended() && slot.child->Reap()) OnEnded(slot);
            // Interrupted() is asked again for each slot because an end handled earlier in this
            // same pass may have called for a stop or a whole restart.
            if (slot.restartAt && Clock::now() >= *slot.restartAt && !Interrupted() &&
                StartProgram(slot, false) != Outcome::Up)
                givenUp_ = true;
        }
        CheckScreen();
    }
}

void Printer::ShowWhereDataGoes() {
    const std::string host = "127.0.0.1";
    out_ << kSay << "the printer runs in " << root_.string() << "\n"
         << kSay << "print data goes to\n"
         << kSay << "  TCP port " << tcpPort_ << "  (for example: cat label.qpx > /dev/tcp/" << host << "/" << tcpPort_
         << ")\n"
         << kSay << "  device socket (PRN1:) " << platform::DeviceEndpoint("PRN1:").string() << "\n"
         << kSay << "  USB socket (UPF1:) " << platform::DeviceEndpoint("UPF1:").string()
         << "  (for example: " << (ProgramFolder() / "printer-usb-host").string() << " --root " << root_.string()
         << " label.qpx)" << std::endl;
    summaryShown_ = true;
}

void Printer::ShowWherePagesAppear() {
    out_ << kSay << "printed pages appear as PNG pictures in " << PagesFolder() << "/<job folder>/<page>.png\n";
    if (screen_)
        out_ << kSay << "the printer's screen shows " << screen_->DeviceName()
             << "; when it ends (close its window) the printer stops\n";
    else if (!options_.screenProgram.empty())
        out_ << kSay << "no display: the print side runs alone. In a desktop session this command shows the\n"
             << kSay << "label editor in a window; to start it yourself from one, run\n"
             << kSay << "  PRINTER_DEVICE_ROOT=" << root_.string() << " " << (ProgramFolder() / "Layoutdesk").string()
             << "\n"
             << kSay << "  (PRINTER_DISPLAY=headless:SCRIPT runs it without a display, on a script of steps)\n";
    out_ << kSay << "press Ctrl-C to stop the printer" << std::endl;
    pagesShown_ = true;
}

// Stops the screen first and then the slots from last to first, so a program goes before those it
// was started after. The patience applies to each program in turn, so the whole stop can take
// several times as long. Used for the end and for restarts alike; the failure records in the slots
// survive it, so repeated whole restarts add up.
void Printer::StopAll() {
    if (screen_ && screen_->Running())
        screen_->Stop(options_.stopPatience, [&](const std::string& line) { out_ << line << std::endl; });
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
        Slot& slot = *it;
        slot.restartAt.reset();
        if (!slot.child) continue;
        ChildProgram& child = *slot.child;
        // A program that has already ended gets no signal and no exit code line. The checks
        // further down rely on Reap() answering true again once it has done so.
        if (!child.Reap()) {
            child.Signal(SIGTERM);
            const auto since = Clock::now();
            const auto deadline = since + options_.stopPatience;
            auto sayAt = since + kQuietWait;
            while (!child.Reap() && Clock::now() < deadline) {
                if (Clock::now() >= sayAt) {
                    out_ << kSay << "waiting for " << child.Name() << " to stop"
                         << (slot.spec == &kDeviceHost ? ": the job handler gives its threads up to 5 s to end" : "")
                         << " (" << Seconds(Clock::now() - since) << ")" << std::endl;
                    sayAt += kWaitReminder;
                }
                std::vector<pollfd> fds;
                // Output of all the remaining programs is read while one is ending, so that none
                // of them blocks on a full channel and runs into the kill below.
                for (const Slot& s : slots_)
                    if (s.child && s.child->OutputFd() >= 0) fds.push_back({s.child->OutputFd(), POLLIN, 0});
                ::poll(fds.data(), fds.size(), 50);
                Forward();
            }
            if (!child.Reap()) {
                out_ << kSay << child.Name() << " did not stop within " << options_.stopPatience.count()
                     << " s; ending it" << std::endl;
                // SIGKILL cannot be caught or ignored, so the wait for the end has no deadline.
                child.Signal(SIGKILL);
                while (!child.Reap()) ::usleep(10000);
            }
            if (*child.ExitCode() != 0)
                out_ << kSay << child.Name() << " ended with exit code " << *child.ExitCode() << std::endl;
        }
        // Lines written between the last Forward and the end would be lost with the child on the
        // next line.
        for (const std::string& line : child.TakeLines()) OnLine(slot, line);
        slot.child.reset();
    }
    std::error_code ec;
    fs::remove(portFile_, ec);
}

int Printer::Run() {
    sigset_t signals;
    sigemptyset(&signals);
    // Blocked before the descriptor is made and before any program starts: an unblocked SIGINT,
    // SIGTERM or SIGHUP would end the launcher by default and leave no chance to stop the
    // programs. SIGHUP counts as a stop, so closing the terminal shuts the printer down in order.
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&signals, s);
    ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signalFd_ = ::signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signalFd_ < 0) {
        out_ << kSay << "cannot take signals: " << std::strerror(errno) << std::endl;
        return 1;
    }
    const fs::path folder = ProgramFolder();
    // Checked before the first start, so a partly built folder does not bring up half a printer.
    for (const ProgramSpec* spec : {&kHub, &kEngine, &kDeviceHost, &kSpooler}) {
        if (::access((folder / spec->name).c_str(), X_OK) != 0) {
            out_ << kSay << (folder / spec->name).string() << " is missing; build the printer first" << std::endl;
            return 1;
        }
    }
    if (!PortFree()) return 1;

    // This order is the start order, and StopAll walks it backwards. The last argument says
    // whether the program may be restarted alone.
    slots_.emplace_back(kHub, std::vector<std::string>{}, false);
    slots_.emplace_back(kEngine, options_.engineArgs, true);
    slots_.emplace_back(kDeviceHost, std::vector<std::string>{}, false);
    slots_.emplace_back(kSpooler, std::vector<std::string>{}, true);
    if (!options_.screenProgram.empty()) {
        screen_ = std::make_unique<HomeScreen>(options_.screenProgram, folder, root_);
        // From here a null screen_ means the print side runs alone; the other methods test for it.
        if (!screen_->HasDisplay()) screen_.reset();
    }
    // A screen's program that is not there is said before anything starts.
    if (std::string error; screen_ && !screen_->Install(error)) {
        out_ << kSay << error << std::endl;
        ::close(signalFd_);
        return 1;
    }
    for (;;) {
        Outcome outcome = BringUp();
        if (outcome == Outcome::Up) {
            if (screen_ && !StartScreen()) givenUp_ = true;
            // The condition is never met, so this runs until Interrupted() holds. It is called on
            // each pass and serves as the place to notice that the spooler watches for jobs, which
            // may come later than its ready text.
            Pump([&] {
                if (watching_ && !pagesShown_) ShowWherePagesAppear();
                return false;
            }, Clock::time_point::max());
        }
        // The final reasons come before the two restarts. What remains below is resetAsked_ or
        // restartWhole_, so the pointer is set when it is followed. A reset is not counted as a
        // failure and has no pause.
        if (stopAsked_ || givenUp_ || screenEnded_ || outcome == Outcome::GiveUp) break;
        if (resetAsked_) {
            // As the device after a reset: every program starts again.
            resetAsked_ = false;
            StopAll();
            continue;
        }
        // The device host or the hub ended: the printer starts again as a
        // whole, as the device would after a reboot.
        Slot& failed = *restartWhole_;
        restartWhole_ = nullptr;
        StopAll();
        Clock::duration pause{};
        if (!CountFailure(failed, pause)) break;
        out_ << kSay << "starting the printer again in " << Seconds(pause) << std::endl;
        // Nothing is running now, but waiting in Pump instead of sleeping lets Ctrl-C end the
        // pause.
        Pump([] { return false; }, Clock::now() + pause);
        if (stopAsked_) break;
    }
    // Also reached after a failed or interrupted start; slots without a child are passed over.
    StopAll();
    ::close(signalFd_);
    if (stopAsked_ || screenEnded_) {
        out_ << kSay << "stopped" << std::endl;
        // A stop by signal is success whatever the screen's program returned; otherwise its exit
        // code decides, and anything but 0 becomes 1.
        return stopAsked_ || screenExitCode_ == 0 ? 0 : 1;
    }
    // Covers a start that failed without too many failures being counted; in that case the reason
    // has already been printed.
    if (!up_ && !givenUp_) out_ << kSay << "the printer could not start" << std::endl;
    return 1;
}

}  // namespace

// An empty result has two meanings, told apart by `error`: empty when help was asked for, filled
// when an argument is wrong. An option given twice takes the last value, except --engine-arg,
// which collects them in order.
std::optional<LauncherOptions> ParseLauncherArguments(const std::vector<std::string>& args, std::string& error) {
    LauncherOptions options;
    error.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The next argument is taken as the value even when it starts with a dash; this is how
        // "--engine-arg --page-width" reaches the engine.
        const bool hasValue = i + 1 < args.size();
        if (arg == "-h" || arg == "--help") return std::nullopt;
        if (arg == "--device-root" && hasValue && !args[i + 1].empty()) {
            options.deviceRoot = args[++i];
        } else if (arg == "--tcp-port" && hasValue) {
            const std::string& text = args[++i];
            // The length is tested before std::stoul runs, so the number cannot overflow and
            // throw. "70000" passes the first tests and is refused by the range, "00080" is taken
            // as 80.
            if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos ||
                std::stoul(text) > 65535) {
                error = "--tcp-port needs a port number from 0 to 65535, not '" + text + "'";
                return std::nullopt;
            }
            options.tcpPort = static_cast<std::uint16_t>(std::stoul(text));
        } else if (arg == "--engine-arg" && hasValue) {
            options.engineArgs.push_back(args[++i]);
        } else if (arg == "--program" && hasValue) {
            const std::string& name = args[++i];
            options.screenProgram = name == "none" ? std::string() : ProgramOption(name);
            if (name != "none" && options.screenProgram.empty()) {
                error = "--program takes layoutdesk, euroductlabel, ductlabel, diagnostics or none, not '" + name + "'";
                return std::nullopt;
            }
        } else {
            // A known option gets here when it is the last argument, or when --device-root is
            // followed by an empty text; both are reported as a missing value.
            const bool takesValue =
                arg == "--device-root" || arg == "--tcp-port" || arg == "--engine-arg" || arg == "--program";
            error = takesValue ? arg + " needs a value" : "unknown argument '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}

int RunPrinter(const LauncherOptions& options, std::ostream& out) {
    fs::path root;
    try {
        // Set before DeviceRoot() is read. The path is made absolute because it is handed to the
        // programs in their environment and must not depend on the folder they run in.
        if (!options.deviceRoot.empty()) platform::SetDeviceRoot(fs::absolute(options.deviceRoot));
        root = platform::DeviceRoot();
    } catch (const std::exception& error) {
        out << kSay << "cannot use the device root: " << error.what() << std::endl;
        return 1;
    }
    // Declared before the printer and so released after it, when Run has stopped the programs; a
    // second launcher cannot get in while they are still ending.
    RootLock lock(root);
    if (!lock.Held()) {
        out << kSay << lock.Problem() << std::endl;
        return 1;
    }
    Printer printer(options, root, out);
    return printer.Run();
}

}  // namespace launcher
