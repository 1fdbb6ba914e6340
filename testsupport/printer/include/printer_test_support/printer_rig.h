#pragma once
// The print side run as separate programs under one temporary device root:
// the property hub, optionally the print engine, and the device host with
// the job handler's driver library. The TCP intake binds a free port.
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "printer_test_support/hub_peer.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace testsupport {

class PrinterRig {
public:
    // `settings` are more environment variables of the programs.
    PrinterRig(bool withEngine, const std::vector<std::string>& engineArgs = {}, const Environment& settings = {})
        : root_("printer") {
        auto env = PrinterEnvironment(root_.path());
        env.insert(env.end(), settings.begin(), settings.end());
        hub_ = std::make_unique<ChildProcess>(BinDir() / "property-hub", std::vector<std::string>{}, env);
        if (!hub_->WaitForOutput("listening")) return;
        env_ = env;
        if (withEngine && !StartEngine(engineArgs)) return;
        driver_ = std::make_unique<ChildProcess>(BinDir() / "device-host", std::vector<std::string>{}, env);
        ready_ = driver_->WaitForOutput("device-host: ready");
    }
    ~PrinterRig() {
        StopDriver();
        if (engine_) engine_->Signal(SIGTERM);
        if (hub_) hub_->Signal(SIGTERM);
        if (engine_) engine_->Wait();
        if (hub_) hub_->Wait();
    }

    // True once the driver has started (PRN_Init returned).
    bool ready() const { return ready_; }
    const fs::path& Root() const { return root_.path(); }
    fs::path Jobs() const { return root_.path() / "JobStore"; }
    fs::path DeviceSocket() const { return root_.path() / "dev" / "PRN1"; }
    fs::path HubSocket() const { return root_.path() / "dev" / "PRN0"; }
    ChildProcess& Driver() { return *driver_; }
    ChildProcess* Engine() { return engine_.get(); }

    std::uint16_t TcpPort() {
        std::uint16_t port = 0;
        WaitUntil([&] {
            std::ifstream in(root_.path() / "run" / "tcp-port");
            return static_cast<bool>(in >> port) && port != 0;
        });
        return port;
    }

    // Waits for a job folder that is not among `known` to hold
    // "TransferDone", adds it to `known` and returns it.
    std::optional<fs::path> WaitForNewJob(std::set<std::string>& known) {
        std::optional<fs::path> found;
        WaitUntil([&] {
            std::error_code ec;
            for (const auto& entry : fs::directory_iterator(Jobs(), ec)) {
                const std::string name = entry.path().filename().string();
                if (known.count(name) || !fs::exists(entry.path() / "TransferDone")) continue;
                known.insert(name);
                found = entry.path();
                return true;
            }
            return false;
        });
        return found;
    }

    // Ends the print engine (if one runs) and starts it again with `args`;
    // true once the new one is ready.
    bool StartEngine(const std::vector<std::string>& args) {
        if (engine_) {
            engine_->Signal(SIGTERM);
            engine_->Wait();
        }
        engine_ = std::make_unique<ChildProcess>(BinDir() / "print-engine", args, env_);
        return engine_->WaitForOutput("print-engine: ready");
    }

    // SIGTERM to the device host; its exit code (empty when it hung).
    std::optional<int> StopDriver() {
        if (!driver_) return std::nullopt;
        driver_->Signal(SIGTERM);
        auto code = driver_->Wait();
        return code;
    }

    std::string LogText() const { return ReadFile(root_.path() / "Store" / "JobHandlerLogFileName.txt"); }

private:
    TempFolder root_;
    Environment env_;
    std::unique_ptr<ChildProcess> hub_, engine_, driver_;
    bool ready_ = false;
};

}  // namespace testsupport
