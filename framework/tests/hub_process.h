#pragma once
// The property hub program run as a child process for a test's device root.
#include <signal.h>

#include <filesystem>

#include "framework_test_support.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"

namespace test_support {

class HubProcess {
public:
    // Starts the hub on the device root and waits until it listens.
    HubProcess(const std::filesystem::path& deviceRoot, const std::filesystem::path& frameLog)
        : hub_(testsupport::BuiltProgram("property-hub"),
               {"--device-root", deviceRoot.string(), "--log-file", frameLog.string()}) {
        listening_ = hub_.started() && hub_.WaitForOutput("listening on");
    }
    ~HubProcess() {
        hub_.Signal(SIGTERM);
        hub_.Wait();
    }
    bool listening() const { return listening_; }

private:
    testsupport::ChildProcess hub_;
    bool listening_ = false;
};

}  // namespace test_support
