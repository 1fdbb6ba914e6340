/*
 * Starts and stops helper programs and resets the device, reporting the outcome by return value or
 * trace line. ShowPacifier goes through ExecuteProcess, while HidePacifier talks to the running
 * program only through two named events. RebootDevice leaves the registry repair and the reset
 * request to a notifier that it builds for the one call. No state is kept between calls.
 */
#include "upgrade_tools.h"

#include <filesystem>
#include <memory>

#include "platform/device_root.h"
#include "platform/last_error.h"
#include "platform/message_box.h"
#include "platform/named_objects.h"
#include "platform/processes.h"
#include "platform/text.h"
#include "power_status_notifier.h"
#include "thread_factory.h"
#include "trace.h"

namespace stagehand::UpgradeTools {
namespace {

using platform::named::NamedEvent;

constexpr std::uint32_t kRebootFactoryPriority = 242;
constexpr const char* kResetFailureTitle = "Upgrade Install";
constexpr const char* kResetFailureText = "Error: Unable to warm boot device. Please cycle power.";

// True only for a regular file, so a directory of that name does not count. The error code keeps
// the file query from throwing, and the catch turns an exception from resolving the path into
// false.
bool DeviceFileExists(const char* devicePath) {
    try {
        std::error_code ec;
        return std::filesystem::is_regular_file(platform::ResolveDevicePath(devicePath), ec);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool ShowPacifier() {
    TRACE_INFO("Showing pacifier...");
    if (!DeviceFileExists(kPacifierProgram)) {
        TRACE_INFO("Pacifier app not found: %s", kPacifierProgram);
        return false;
    }
    // Started without waiting, so the usual good result is the still-active code, which
    // ExecuteProcess accepts.
    const bool started = ExecuteProcess(platform::Utf8ToWide(kPacifierProgram), L"", false);
    if (!started) TRACE_INFO("Pacifier app launch failed: %s", kPacifierProgram);
    return started;
}

bool HidePacifier() {
    TRACE_INFO("Hiding pacifier.");
    auto exitRequest = NamedEvent::Open(kPacifierExitEvent);
    if (!exitRequest) {
        TRACE_INFO("Error opening RefitwaitExit event: %d", static_cast<int>(platform::GetLastError()));
        return false;
    }
    // Both events are opened before the first is set: if the answer could not be waited for, the
    // program is not asked to end at all.
    auto exited = NamedEvent::Open(kPacifierExitedEvent);
    if (!exited) {
        TRACE_INFO("Error opening RefitwaitExited event: %d", static_cast<int>(platform::GetLastError()));
        return false;
    }
    TRACE_INFO("Setting RefitwaitExit event...");
    if (!exitRequest->Set()) return false;
    TRACE_INFO("Waiting for RefitwaitExited event...");
    // False here means that no answer came in time; the request to end has been made and stays
    // made.
    if (exited->Wait(kPacifierExitWaitMs) != platform::named::WAIT_OBJECT_0) return false;
    TRACE_INFO("Pacifier process exited.");
    return true;
}

bool ExecuteProcess(const std::wstring& path, const std::wstring& commandLine, bool wait) {
    const std::string program = platform::WideToUtf8(path);
    const std::string arguments = platform::WideToUtf8(commandLine);
    auto process = platform::processes::Process::Start(program, arguments);
    if (!process) return false;
    if (wait) process->WaitForExit();
    // Without the wait this is a snapshot: a program still running gives kStillActive, while one
    // that has already ended with another nonzero code counts as a failure.
    const std::uint32_t code = process->ExitCode();
    if (code == 0 || code == platform::processes::kStillActive) {
        TRACE_ERROR("Started process: %s %s | Exit code: %d", program.c_str(), arguments.c_str(), static_cast<int>(code));
        return true;
    }
    TRACE_ERROR("Failed to start process: %s %s | Error: %d", program.c_str(), arguments.c_str(),
                static_cast<int>(platform::GetLastError()));
    return false;
}

void MakeNextBootSafe() {
    auto tool = platform::processes::Process::Start(kBootImageTool, kSafeModeCommandLine);
    if (!tool) {
        TRACE_ERROR("Safe Mode Activation Failed!");
        return;
    }
    // A failed wait takes code 110, which is not zero and so leads to the failure line below.
    const std::uint32_t code = tool->WaitForExit() ? tool->ExitCode() : kUnreadableExitCode;
    tool.reset();
    if (code == 0)
        TRACE_INFO("Safe Mode Activated.");
    else
        TRACE_ERROR("Safe Mode Activation Failed!");
}

bool RebootDevice() {
    TRACE_INFO("Rebooting the system");
    auto factory = std::make_shared<ThreadFactory>(kRebootFactoryPriority);
    // Constructing the notifier already checks and repairs the suspend value, so this comes before
    // the reset request.
    auto notifier = std::make_unique<WecPowerStatusNotifier>(factory);
    bool result = true;
    if (!notifier->InitiateSystemReboot()) {
        platform::message_box::Show(nullptr, kResetFailureText, kResetFailureTitle, platform::message_box::kOk);
        result = false;
    }
    // The notifier goes first, since it shares the factory and a factory must outlive the thread
    // objects it destroys.
    notifier.reset();
    factory.reset();
    return result;
}

}  // namespace stagehand::UpgradeTools
