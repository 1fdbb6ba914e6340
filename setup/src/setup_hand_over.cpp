/*
 * Passes control between upgrade programs around an installation, with named events as the
 * signals. Install_Init requests the close and lets the confirmation, or its absence, decide
 * between 0 and 1. Install_Exit starts the next program, sets the same confirmation event that
 * Install_Init waits on, and then waits for an acknowledgement. Each of the two builds its own
 * thread factory and progress object, so no state in memory links them.
 */
#include "setup_hand_over.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/device_root.h"
#include "platform/named_objects.h"
#include "platform/text.h"
#include "thread_factory.h"
#include "trace.h"
#include "upgrade_progress.h"
#include "upgrade_tools.h"

namespace stagehand {
namespace {

using platform::named::NamedEvent;
using platform::named::WAIT_FAILED;
using platform::named::WAIT_OBJECT_0;

// An error counts as no marker, whether it comes back through the error code or as an exception,
// so the hand-over then takes place.
bool NoHandOverMarkerExists() {
    try {
        std::error_code ec;
        return std::filesystem::exists(platform::ResolveDevicePath(kNoHandOverMarker), ec);
    } catch (const std::exception&) {
        return false;
    }
}

// A wait on an event that could not be opened fails at once.
std::uint32_t WaitFor(NamedEvent* event, std::uint32_t timeoutMs) {
    // In Install_Init a missing confirmation event therefore cancels at once, without the 5000 ms
    // wait.
    return event ? event->Wait(timeoutMs) : WAIT_FAILED;
}

void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs)); }

}  // namespace

int Install_Init(const void* parentWindow, bool firstCall, bool previouslyInstalled, std::wstring_view installDir) {
    TRACE_INFO("Install_Init -- FirstCall: %d | PreviouslyInstalled: %d | InstallDir: %s", firstCall ? 1 : 0,
               previouslyInstalled ? 1 : 0, platform::WideToUtf8(installDir).c_str());
    // The marker is looked up on a first call only; later calls return 0 without touching the
    // events.
    if (!firstCall || NoHandOverMarkerExists()) {
        TRACE_INFO("Install_Init | Return: %d", 0);
        return 0;
    }
    auto requestClose = NamedEvent::Open(kRequestCloseEvent);
    auto startConfirm = NamedEvent::Open(kStartConfirmEvent);
    auto factory = std::make_shared<ThreadFactory>(kSetupFactoryPriority);
    // The progress object receives the factory by reference, so the factory is created first and
    // must outlive it.
    auto progress = std::make_unique<WindowsUpgradeProgress>(platform::Utf8ToWide(kRefitviewProgram), *factory);

    if (requestClose) requestClose->Set();
    int result = 0;
    // A confirmed hand-over can take about 15 seconds here: up to 5 for the wait, then 10 to
    // settle. A time-out and a failed wait both cancel.
    if (WaitFor(startConfirm.get(), kConfirmationWaitMs) == WAIT_OBJECT_0) {
        UpgradeTools::ShowPacifier();
        Settle();
    } else {
        // Nobody stepped aside: the installation must not go on under a
        // running upgrade program.
        result = 1;
    }
    progress.reset();
    TRACE_INFO("Install_Init | Return: %d", result);
    return result;
}

// The failure counts are only traced; none of them changes the steps or the result.
int Install_Exit(const void* parentWindow, std::wstring_view installDir, std::uint16_t failedDirs,
                 std::uint16_t failedFiles, std::uint16_t failedRegKeys, std::uint16_t failedRegVals,
                 std::uint16_t failedShortcuts) {
    TRACE_INFO("Install_Exit -- %s | FailedDirs: %d | FailedFiles: %d | FailedRegKeys: %d | FailedRegVals: %d | "
               "FailedShortcuts: %d",
               platform::WideToUtf8(installDir).c_str(), failedDirs, failedFiles, failedRegKeys, failedRegVals,
               failedShortcuts);
    if (NoHandOverMarkerExists()) return 0;
    auto factory = std::make_shared<ThreadFactory>(kSetupFactoryPriority);
    auto progress = std::make_unique<WindowsUpgradeProgress>(platform::Utf8ToWide(kRefitviewProgram), *factory);

    UpgradeTools::HidePacifier();
    auto acknowledged = NamedEvent::Open(kRefitviewAckEvent);
    auto startConfirm = NamedEvent::Open(kStartConfirmEvent);

    if (!progress->LaunchRefitview()) {
        TRACE_ERROR("Failed to Launch Refitview: going to safe mode");
        UpgradeTools::MakeNextBootSafe();
        // An accepted reset ends the process here. A refused one has shown
        // its message; the installation then ends without a reset.
        UpgradeTools::RebootDevice();
        return 0;
    }
    if (startConfirm) startConfirm->Set();
    // The outcome only selects the trace text; the settling time and the result 0 follow either
    // way.
    if (WaitFor(acknowledged.get(), kConfirmationWaitMs) == WAIT_OBJECT_0)
        TRACE_ERROR("Refitview running confirmed");
    else
        TRACE_ERROR("Refitview failed to initialize.");
    Settle();
    return 0;
}

int Uninstall() { return 0; }

}  // namespace stagehand
