#pragma once
// The setup entry points of an upgrade package. Stagehand installs nothing
// itself: before the installation it asks the running upgrade program to
// step aside and shows the progress program; after it, it hides the
// progress program and starts the upgrade user-interface program Refitview,
// or, when Refitview cannot start, makes the next boot a safe-mode boot and
// resets the device.
#include <cstdint>
#include <string_view>

namespace stagehand {

// An upgrade program that needs no hand-over: while it is there, both entry
// points only let the installation go on.
inline constexpr const char* kNoHandOverMarker = "/Qt/Refitview.exe";
inline constexpr const char* kRefitviewProgram = "/boot/Refitview.exe";
inline constexpr const char* kRequestCloseEvent = "Global\\DLL_REQUEST_CLOSE";
inline constexpr const char* kStartConfirmEvent = "Global\\DLL_UI_START_CONFIRM";
inline constexpr const char* kRefitviewAckEvent = "Global\\REFITVIEW_ACK";
inline constexpr std::uint32_t kSetupFactoryPriority = 240;
inline constexpr std::uint32_t kConfirmationWaitMs = 5000;
inline constexpr std::uint32_t kSettleMs = 10000;

// 0 to go on with the installation, 1 to cancel it.
int Install_Init(const void* parentWindow, bool firstCall, bool previouslyInstalled, std::wstring_view installDir);
// 0. Ends the process instead when the device is reset.
int Install_Exit(const void* parentWindow, std::wstring_view installDir, std::uint16_t failedDirs,
                 std::uint16_t failedFiles, std::uint16_t failedRegKeys, std::uint16_t failedRegVals,
                 std::uint16_t failedShortcuts);
// The body of Uninstall_Init and Uninstall_Exit: 0 at once.
int Uninstall();

}  // namespace stagehand
