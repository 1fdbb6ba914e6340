// cab-installer: the cabinet installer's stand-in. It loads a package's
// setup library and calls its entry points in the installer's order:
// Install_Init, the copy of the package's files, Install_Exit (or, with
// --uninstall, Uninstall_Init and Uninstall_Exit), so that a person can run
// an upgrade hand-over by hand (see kUsage).
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/device_root.h"
#include "platform/named_objects.h"
#include "platform/processes.h"
#include "platform/setup_entry_points.h"
#include "platform/text.h"
#include "platform/upgrade_programs.h"

namespace fs = std::filesystem;

namespace {

// Goes to standard output for --help and to standard error after a bad argument. The exit statuses
// named at its end are the values that main and Install return, so change them together.
constexpr char kUsage[] =
    "usage: cab-installer [--provision] [--package FOLDER] [--install-dir DEVICE-PATH]\n"
    "                     [--library FILE] [--not-first-call] [--previously-installed]\n"
    "       cab-installer --uninstall [--library FILE] [--install-dir DEVICE-PATH]\n"
    "  Runs an upgrade package's setup library as the cabinet installer does, in\n"
    "  the device root ($PRINTER_DEVICE_ROOT, else ~/.local/share/labelprinter/device).\n"
    "  --provision          link the stand-in upgrade programs into the device root\n"
    "                       and start the upgrade user interface first, as it runs\n"
    "                       on the device before an upgrade; stand-ins still\n"
    "                       running at the end are ended\n"
    "  --package FOLDER     a folder whose files are the package's files\n"
    "  --install-dir PATH   where they go on the device (\\Program Files\\Upgrade)\n"
    "  --library FILE       the setup library (default: libStagehand.so beside\n"
    "                       this program)\n"
    "  --not-first-call     tell Install_Init that this is not its first call\n"
    "  --previously-installed\n"
    "                       tell Install_Init that the package was installed before\n"
    "  --uninstall          call the uninstall entry points instead\n"
    "Exit status: 0 installed, 1 cancelled by the setup library, 2 bad arguments,\n"
    "3 the library or its entry points could not be loaded.\n";

// How long the upgrade user interface may take to start, and the stand-ins
// to end by themselves once the hand-over is over.
constexpr auto kStandInPatience = std::chrono::seconds(10);

// The defaults describe a first installation. The library path is filled in by main, as it depends
// on the program's own folder, and an empty package means that no files are copied.
struct Options {
    fs::path library;
    fs::path package;
    std::string installDir = "\\Program Files\\Upgrade";
    bool firstCall = true;
    bool previouslyInstalled = false;
    bool uninstall = false;
    bool provision = false;
};

// The link /proc/self/exe names the running binary, so the result does not depend on the working
// directory or on how the program was called. The current directory serves only when the link
// cannot be read.
fs::path OwnFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

// Standard output is block-buffered when it is a pipe or a file; the flush makes each line appear
// as its step happens.
void Say(const std::string& text) {
    std::printf("cab-installer: %s\n", text.c_str());
    std::fflush(stdout);
}

// The counts have the 16-bit type of Install_Exit's parameters, to which they are passed
// unchanged.
struct CopyResult {
    std::uint16_t failedDirs = 0;
    std::uint16_t failedFiles = 0;
};

// Copies the package's files under the install folder, counting failures.
CopyResult CopyPackage(const fs::path& package, const fs::path& target) {
    CopyResult result;
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec) {
        ++result.failedDirs;
        return result;
    }
    // The walk itself reports through `ec`, but is_directory and relative, called without an error
    // code, can throw; Install catches that.
    for (fs::recursive_directory_iterator it(package, ec), end; !ec && it != end; it.increment(ec)) {
        // Keeps the package's layout: PACKAGE/a/b.txt goes to TARGET/a/b.txt. A folder is visited
        // before its contents, so it has been created by the time its files are copied.
        const fs::path destination = target / fs::relative(it->path(), package);
        std::error_code step;
        if (it->is_directory()) {
            fs::create_directories(destination, step);
            if (step) ++result.failedDirs;
        } else {
            // Without overwrite_existing, a file left by an earlier installation would count as a
            // failure.
            fs::copy_file(it->path(), destination, fs::copy_options::overwrite_existing, step);
            if (step) ++result.failedFiles;
        }
    }
    // An error in the walk, such as a missing package folder, ends the loop; it counts as one
    // failed folder however many entries were left.
    if (ec) ++result.failedDirs;
    return result;
}

// Returns the exit status for bad arguments, so that main can report and leave in one statement.
int UsageError(const std::string& problem) {
    std::fprintf(stderr, "cab-installer: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

// On the device the upgrade user interface runs before a package is
// installed and steps aside when the setup library asks: its stand-in is
// started and awaited, as the library finds the interface by its events.
bool StartUpgradeInterface() {
    namespace upgrade = platform::upgrade_programs;
    auto ui = platform::processes::Process::Start(upgrade::kRefitviewDevicePath, "");
    if (!ui) {
        Say(std::string("cannot start the upgrade user interface ") + upgrade::kRefitviewDevicePath);
        return false;
    }
    // The steady clock keeps the limit at ten seconds even if the system time is changed
    // meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + kStandInPatience;
    // The named event is the sign that the interface is ready to be asked to close. Until it can
    // be opened, the loop looks every 20 ms and gives up early if the process has ended.
    while (!platform::named::NamedEvent::Open("Global\\DLL_REQUEST_CLOSE")) {
        if (ui->WaitForExit(0) || std::chrono::steady_clock::now() >= deadline) {
            Say("the upgrade user interface did not start (see " + upgrade::LogFile("Refitview").string() + ")");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Say("started the upgrade user interface (pid " + std::to_string(ui->Id()) + ")");
    return true;
}

// Gives the stand-in programs of this device root time to end by themselves
// once the hand-over is over, then ends those still running, so that none
// outlives the installation.
void EndStandIns() {
    const auto deadline = std::chrono::steady_clock::now() + kStandInPatience;
    while (!platform::processes::Snapshot().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // A fresh snapshot is taken after the wait, so programs that ended by themselves are not
    // signalled.
    for (const auto& left : platform::processes::Snapshot()) {
        // A program that ended between the snapshot and the signal makes kill fail and is passed
        // over without a message.
        if (::kill(left.id, SIGTERM) == 0)
            Say("ended " + left.imageName + " (pid " + std::to_string(left.id) + "), which was still running");
    }
}

// Function is a plain function type such as InstallInitFunction. The cast is unchecked, so that
// type must match what the library exports under the name; a missing name gives null, which
// Install tests.
template <class Function>
Function* Find(void* library, const char* name) {
    return reinterpret_cast<Function*>(::dlsym(library, name));
}

// Declared ahead because main calls it and its body follows main; both unnamed namespace blocks
// are the same namespace.
int Install(const Options& options);

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Set before the arguments are read, so that --library replaces it.
    options.library = OwnFolder() / "libStagehand.so";
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` on to the value, so the loop does not read it as an option: with "--package"
        // at 0 the value is at 1 and the loop goes on at 2.
        auto value = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : std::string(); };
        const bool takesValue = arg == "--library" || arg == "--package" || arg == "--install-dir";
        // Runs before value() is called, so an option at the end of the line is an error rather
        // than an empty path.
        if (takesValue && i + 1 >= args.size()) return UsageError(arg + " needs a value");
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--library") options.library = value();
        else if (arg == "--package") options.package = value();
        else if (arg == "--install-dir") options.installDir = value();
        else if (arg == "--not-first-call") options.firstCall = false;
        else if (arg == "--previously-installed") options.previouslyInstalled = true;
        else if (arg == "--uninstall") options.uninstall = true;
        else if (arg == "--provision") options.provision = true;
        else return UsageError("unknown argument '" + arg + "'");
    }
    Say("device root " + platform::DeviceRoot().string());
    if (options.provision) {
        // Has to come before the start below, which runs the interface from its place in the
        // device root.
        if (!platform::upgrade_programs::Provision(OwnFolder())) {
            Say("cannot link the upgrade programs into the device root");
            return 3;
        }
        if (!StartUpgradeInterface()) return 3;
    }
    const int status = Install(options);
    if (options.provision) EndStandIns();
    return status;
}

namespace {

int Install(const Options& options) {

    // RTLD_NOW resolves the library's functions at once, so an unresolved one fails here and not
    // in the middle of an installation. RTLD_LOCAL keeps its names from serving libraries loaded
    // later.
    void* library = ::dlopen(options.library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        Say(std::string("cannot load the setup library: ") + ::dlerror());
        return 3;
    }
    // All four are looked up before the first is called, even those this run does not use, so an
    // incomplete library is refused before it has done anything.
    auto* installInit = Find<InstallInitFunction>(library, "Install_Init");
    auto* installExit = Find<InstallExitFunction>(library, "Install_Exit");
    auto* uninstallInit = Find<UninstallInitFunction>(library, "Uninstall_Init");
    auto* uninstallExit = Find<UninstallExitFunction>(library, "Uninstall_Exit");
    if (!installInit || !installExit || !uninstallInit || !uninstallExit) {
        Say("the setup library lacks an entry point");
        return 3;
    }

    // The entry points get a pointer into this string, so it must live until the last of them has
    // returned.
    const std::wstring installDir = platform::Utf8ToWide(options.installDir);
    if (options.uninstall) {
        Say("Uninstall_Init returned " + std::to_string(uninstallInit(nullptr, installDir.c_str())));
        Say("Uninstall_Exit returned " + std::to_string(uninstallExit(nullptr)));
        return 0;
    }

    const int init = installInit(nullptr, options.firstCall, options.previouslyInstalled, installDir.c_str());
    Say("Install_Init returned " + std::to_string(init));
    // Every value but 0 counts as a cancellation; neither the copy nor Install_Exit follows.
    if (init != kInstallInitContinue) {
        Say("installation cancelled by the setup library");
        return 1;
    }
    // Stays at zero failures when no package is given, and Install_Exit is then told that nothing
    // failed.
    CopyResult copied;
    if (!options.package.empty()) {
        try {
            copied = CopyPackage(options.package, platform::ResolveDevicePath(options.installDir));
        } catch (const std::exception& error) {
            Say(std::string("cannot install to ") + options.installDir + ": " + error.what());
            // The exception kept the result of CopyPackage from being assigned, so the counts are
            // still 0; one failed folder tells Install_Exit that the copy went wrong.
            copied.failedDirs = 1;
        }
        Say("copied the package: " + std::to_string(copied.failedDirs) + " folders and " +
            std::to_string(copied.failedFiles) + " files failed");
    }
    // The three zeros are the failed registry keys, registry values and shortcuts, none of which
    // this program installs.
    const int exit = installExit(nullptr, installDir.c_str(), copied.failedDirs, copied.failedFiles, 0, 0, 0);
    Say("Install_Exit returned " + std::to_string(exit));
    // The library stays loaded until the process ends, as its threads may
    // still be winding down.
    return 0;
}

}  // namespace
