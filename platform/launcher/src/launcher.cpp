#include "launcher/launcher.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

#include "launcher/child_program.h"
#include "platform/device_root.h"

extern char** environ;

namespace launcher {

const char kLauncherUsage[] =
    "usage: printer-launcher [--device-root DIR] [--tcp-port PORT] [--engine-arg ARG]...\n"
    "  Runs a whole printer under one device root: the property hub, the print\n"
    "  engine, the device host with the job handler and the spooler, each started\n"
    "  once the one before is ready. It shows where print data goes and where the\n"
    "  printed pages appear, and stops everything on Ctrl-C (SIGINT or SIGTERM).\n"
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

struct ProgramSpec {
    const char* name;
    const char* readyText;
};
const ProgramSpec kHub{"property-hub", "property-hub: listening on"};
const ProgramSpec kEngine{"print-engine", "print-engine: ready"};
const ProgramSpec kDeviceHost{"device-host", "device-host: ready"};
const ProgramSpec kSpooler{"Jobwarden", "Jobwarden: ready"};
constexpr char kWatchingText[] = "Jobwarden: watching jobs in";

fs::path OwnFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

// Holds the root's launcher lock for the launcher's life: a second launcher
// on the same root is refused instead of fighting the first one.
class RootLock {
public:
    explicit RootLock(const fs::path& root) : path_(root / "run" / "printer-launcher.lock") {
        std::error_code ec;
        fs::create_directories(path_.parent_path(), ec);
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            problem_ = "cannot open " + path_.string() + ": " + std::strerror(errno);
            return;
        }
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

class Printer {
public:
    Printer(const LauncherOptions& options, fs::path root, std::ostream& out)
        : options_(options), root_(std::move(root)), out_(out) {}

    int Run();

private:
    bool StartProgram(const ProgramSpec& spec, const std::vector<std::string>& args);
    // Forwards output and handles signals until `done` holds (true), a stop
    // was asked for or a program ended (false), or the deadline passed.
    bool Pump(const std::function<bool()>& done, Clock::time_point deadline);
    void OnLine(ChildProgram& child, const std::string& line);
    void ShowWhereDataGoes();
    void ShowWherePagesAppear();
    void StopAll();
    std::vector<std::string> Environment() const;
    std::string PagesFolder() const;

    const LauncherOptions& options_;
    const fs::path root_;
    std::ostream& out_;
    int signalFd_ = -1;
    bool stopAsked_ = false;
    std::string endedBy_;  // a program that ended by itself
    std::vector<std::unique_ptr<ChildProgram>> children_;
    // Ready texts seen, by program name.
    std::vector<std::string> ready_;
    bool watching_ = false;
    bool summaryShown_ = false;
    bool pagesShown_ = false;
    std::string tcpPort_;
};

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

std::string Printer::PagesFolder() const {
    std::string output = "/Printed";
    for (std::size_t i = 0; i + 1 < options_.engineArgs.size(); ++i)
        if (options_.engineArgs[i] == "--output") output = options_.engineArgs[i + 1];
    try {
        return platform::ResolveDevicePath(output).string();
    } catch (const std::exception&) {
        return (root_ / "Printed").string();
    }
}

bool Printer::StartProgram(const ProgramSpec& spec, const std::vector<std::string>& args) {
    const fs::path folder = options_.programFolder.empty() ? OwnFolder() : options_.programFolder;
    std::string error;
    auto child = ChildProgram::Start(spec.name, folder / spec.name, args, Environment(), error);
    if (!child) {
        out_ << kSay << "cannot start " << spec.name << ": " << error << std::endl;
        return false;
    }
    out_ << kSay << "started " << spec.name << " (pid " << child->Pid() << ")" << std::endl;
    children_.push_back(std::move(child));
    const std::string name = spec.name;
    const bool ready = Pump([&] { return std::find(ready_.begin(), ready_.end(), name) != ready_.end(); },
                            Clock::now() + options_.startPatience);
    if (!ready && !stopAsked_ && endedBy_.empty())
        out_ << kSay << spec.name << " did not become ready within " << options_.startPatience.count() << " s"
             << std::endl;
    return ready;
}

void Printer::OnLine(ChildProgram& child, const std::string& line) {
    out_ << line << std::endl;
    for (const ProgramSpec* spec : {&kHub, &kEngine, &kDeviceHost, &kSpooler})
        if (child.Name() == spec->name && line.find(spec->readyText) != std::string::npos) ready_.push_back(spec->name);
    if (child.Name() == kSpooler.name && line.find(kWatchingText) != std::string::npos) watching_ = true;
}

bool Printer::Pump(const std::function<bool()>& done, Clock::time_point deadline) {
    for (;;) {
        if (done()) return true;
        if (stopAsked_ || !endedBy_.empty() || Clock::now() >= deadline) return false;
        std::vector<pollfd> fds{{signalFd_, POLLIN, 0}};
        for (const auto& child : children_)
            if (child->OutputFd() >= 0) fds.push_back({child->OutputFd(), POLLIN, 0});
        ::poll(fds.data(), fds.size(), 100);
        for (const auto& child : children_)
            for (const std::string& line : child->TakeLines()) OnLine(*child, line);
        signalfd_siginfo info;
        while (::read(signalFd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
            if (info.ssi_signo != SIGCHLD && !stopAsked_) {
                stopAsked_ = true;
                out_ << kSay << "stopping the printer" << std::endl;
            }
        }
        for (const auto& child : children_) {
            if (child->Ended() || !child->Reap()) continue;
            for (const std::string& line : child->TakeLines()) OnLine(*child, line);
            if (endedBy_.empty()) {
                endedBy_ = child->Name();
                out_ << kSay << child->Name() << " ended by itself (exit code " << *child->ExitCode()
                     << "); stopping the printer" << std::endl;
            }
        }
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
         << "  (printer-usb-host --root " << root_.string() << " label.qpx)" << std::endl;
    summaryShown_ = true;
}

void Printer::ShowWherePagesAppear() {
    out_ << kSay << "printed pages appear as PNG pictures in " << PagesFolder() << "/<job folder>/<page>.png\n"
         << kSay << "press Ctrl-C to stop the printer" << std::endl;
    pagesShown_ = true;
}

void Printer::StopAll() {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        ChildProgram& child = **it;
        if (child.Reap()) continue;
        child.Signal(SIGTERM);
        const auto deadline = Clock::now() + options_.stopPatience;
        while (!child.Reap() && Clock::now() < deadline) {
            std::vector<pollfd> fds;
            for (const auto& c : children_)
                if (c->OutputFd() >= 0) fds.push_back({c->OutputFd(), POLLIN, 0});
            ::poll(fds.data(), fds.size(), 50);
            for (const auto& c : children_)
                for (const std::string& line : c->TakeLines()) out_ << line << std::endl;
        }
        if (!child.Reap()) {
            out_ << kSay << child.Name() << " did not stop within " << options_.stopPatience.count()
                 << " s; ending it" << std::endl;
            child.Signal(SIGKILL);
            while (!child.Reap()) ::usleep(10000);
        }
        for (const std::string& line : child.TakeLines()) out_ << line << std::endl;
        if (*child.ExitCode() != 0)
            out_ << kSay << child.Name() << " ended with exit code " << *child.ExitCode() << std::endl;
    }
}

int Printer::Run() {
    sigset_t signals;
    sigemptyset(&signals);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&signals, s);
    ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signalFd_ = ::signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signalFd_ < 0) {
        out_ << kSay << "cannot take signals: " << std::strerror(errno) << std::endl;
        return 1;
    }
    const fs::path folder = options_.programFolder.empty() ? OwnFolder() : options_.programFolder;
    for (const ProgramSpec* spec : {&kHub, &kEngine, &kDeviceHost, &kSpooler}) {
        if (::access((folder / spec->name).c_str(), X_OK) != 0) {
            out_ << kSay << (folder / spec->name).string() << " is missing; build the printer first" << std::endl;
            return 1;
        }
    }

    // The port file of an earlier run must not be taken for this one's.
    const fs::path portFile = root_ / "run" / "tcp-port";
    std::error_code ec;
    fs::remove(portFile, ec);

    bool started = StartProgram(kHub, {}) && StartProgram(kEngine, options_.engineArgs) &&
                   StartProgram(kDeviceHost, {});
    if (started) {
        started = Pump(
            [&] {
                std::ifstream in(portFile);
                return static_cast<bool>(std::getline(in, tcpPort_)) && !tcpPort_.empty();
            },
            Clock::now() + options_.startPatience);
        if (!started && !stopAsked_ && endedBy_.empty())
            out_ << kSay << "the job handler did not open its TCP port within " << options_.startPatience.count()
                 << " s" << std::endl;
    }
    if (started) ShowWhereDataGoes();
    started = started && StartProgram(kSpooler, {});

    if (started) {
        Pump([&] {
            if (watching_ && !pagesShown_) ShowWherePagesAppear();
            return false;
        }, Clock::time_point::max());
    }
    StopAll();
    ::close(signalFd_);
    if (!started && !stopAsked_) {
        out_ << kSay << "the printer could not start" << std::endl;
        return 1;
    }
    if (!endedBy_.empty()) return 1;
    out_ << kSay << "stopped" << std::endl;
    return 0;
}

}  // namespace

std::optional<LauncherOptions> ParseLauncherArguments(const std::vector<std::string>& args, std::string& error) {
    LauncherOptions options;
    error.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "-h" || arg == "--help") return std::nullopt;
        if (arg == "--device-root" && hasValue && !args[i + 1].empty()) {
            options.deviceRoot = args[++i];
        } else if (arg == "--tcp-port" && hasValue) {
            const std::string& text = args[++i];
            if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos ||
                std::stoul(text) > 65535) {
                error = "--tcp-port needs a port number from 0 to 65535, not '" + text + "'";
                return std::nullopt;
            }
            options.tcpPort = static_cast<std::uint16_t>(std::stoul(text));
        } else if (arg == "--engine-arg" && hasValue) {
            options.engineArgs.push_back(args[++i]);
        } else {
            error = hasValue || arg.rfind("--", 0) != 0 ? "unknown argument '" + arg + "'" : arg + " needs a value";
            return std::nullopt;
        }
    }
    return options;
}

int RunPrinter(const LauncherOptions& options, std::ostream& out) {
    fs::path root;
    try {
        if (!options.deviceRoot.empty()) platform::SetDeviceRoot(fs::absolute(options.deviceRoot));
        root = platform::DeviceRoot();
    } catch (const std::exception& error) {
        out << kSay << "cannot use the device root: " << error.what() << std::endl;
        return 1;
    }
    RootLock lock(root);
    if (!lock.Held()) {
        out << kSay << lock.Problem() << std::endl;
        return 1;
    }
    Printer printer(options, root, out);
    return printer.Run();
}

}  // namespace launcher
