// cab-installer: the cabinet installer's stand-in. It loads a package's
// setup library and calls its entry points in the installer's order:
// Install_Init, the copy of the package's files, Install_Exit (or, with
// --uninstall, Uninstall_Init and Uninstall_Exit), so that a person can run
// an upgrade hand-over by hand:
//
//   cab-installer --provision [--package FOLDER] [--install-dir DEVICE_PATH]
//
// --library PATH       the setup library (default: libStagehand.so beside
//                      this program)
// --package FOLDER     a host folder whose files are the package's files
// --install-dir PATH   where they go on the device ("\Program Files\Upgrade")
// --not-first-call     Install_Init is told that this is not its first call
// --previously-installed
// --uninstall          calls the uninstall entry points instead
// --provision          links the stand-in upgrade programs into the device
//                      root first
//
// Exit status: 0 installed, 1 cancelled by the setup library, 2 the library
// or its entry points could not be loaded, 3 bad arguments.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/device_root.h"
#include "platform/setup_entry_points.h"
#include "platform/text.h"
#include "platform/upgrade_programs.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path library;
    fs::path package;
    std::string installDir = "\\Program Files\\Upgrade";
    bool firstCall = true;
    bool previouslyInstalled = false;
    bool uninstall = false;
    bool provision = false;
};

fs::path OwnFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

void Say(const std::string& text) {
    std::printf("cab-installer: %s\n", text.c_str());
    std::fflush(stdout);
}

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
    for (fs::recursive_directory_iterator it(package, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path destination = target / fs::relative(it->path(), package);
        std::error_code step;
        if (it->is_directory()) {
            fs::create_directories(destination, step);
            if (step) ++result.failedDirs;
        } else {
            fs::copy_file(it->path(), destination, fs::copy_options::overwrite_existing, step);
            if (step) ++result.failedFiles;
        }
    }
    if (ec) ++result.failedDirs;
    return result;
}

template <class Function>
Function* Find(void* library, const char* name) {
    return reinterpret_cast<Function*>(::dlsym(library, name));
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.library = OwnFolder() / "libStagehand.so";
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : std::string(); };
        if (arg == "--library") options.library = value();
        else if (arg == "--package") options.package = value();
        else if (arg == "--install-dir") options.installDir = value();
        else if (arg == "--not-first-call") options.firstCall = false;
        else if (arg == "--previously-installed") options.previouslyInstalled = true;
        else if (arg == "--uninstall") options.uninstall = true;
        else if (arg == "--provision") options.provision = true;
        else {
            Say("unknown argument " + arg);
            return 3;
        }
    }
    Say("device root " + platform::DeviceRoot().string());
    if (options.provision && !platform::upgrade_programs::Provision(OwnFolder())) {
        Say("cannot link the upgrade programs into the device root");
        return 2;
    }

    void* library = ::dlopen(options.library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        Say(std::string("cannot load the setup library: ") + ::dlerror());
        return 2;
    }
    auto* installInit = Find<InstallInitFunction>(library, "Install_Init");
    auto* installExit = Find<InstallExitFunction>(library, "Install_Exit");
    auto* uninstallInit = Find<UninstallInitFunction>(library, "Uninstall_Init");
    auto* uninstallExit = Find<UninstallExitFunction>(library, "Uninstall_Exit");
    if (!installInit || !installExit || !uninstallInit || !uninstallExit) {
        Say("the setup library lacks an entry point");
        return 2;
    }

    const std::wstring installDir = platform::Utf8ToWide(options.installDir);
    if (options.uninstall) {
        Say("Uninstall_Init returned " + std::to_string(uninstallInit(nullptr, installDir.c_str())));
        Say("Uninstall_Exit returned " + std::to_string(uninstallExit(nullptr)));
        return 0;
    }

    const int init = installInit(nullptr, options.firstCall, options.previouslyInstalled, installDir.c_str());
    Say("Install_Init returned " + std::to_string(init));
    if (init != kInstallInitContinue) {
        Say("installation cancelled by the setup library");
        return 1;
    }
    CopyResult copied;
    if (!options.package.empty()) {
        try {
            copied = CopyPackage(options.package, platform::ResolveDevicePath(options.installDir));
        } catch (const std::exception& error) {
            Say(std::string("cannot install to ") + options.installDir + ": " + error.what());
            copied.failedDirs = 1;
        }
        Say("copied the package: " + std::to_string(copied.failedDirs) + " folders and " +
            std::to_string(copied.failedFiles) + " files failed");
    }
    const int exit = installExit(nullptr, installDir.c_str(), copied.failedDirs, copied.failedFiles, 0, 0, 0);
    Say("Install_Exit returned " + std::to_string(exit));
    // The library stays loaded until the process ends, as its threads may
    // still be winding down.
    return 0;
}
