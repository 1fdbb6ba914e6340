#pragma once
// The operations with which the setup entry points drive the device around
// an upgrade: show and hide the progress program Refitwait, start other
// programs, make the next boot a safe-mode boot through the boot-image tool
// keelwright, and reset the device. Every failure is told by the result
// and a trace line; nothing throws or retries.
#include <string>

namespace stagehand::UpgradeTools {

inline constexpr const char* kPacifierProgram = "\\Windows\\Refitwait.exe";
inline constexpr const char* kPacifierExitEvent = "Global\\REFITWAIT_EXIT";
inline constexpr const char* kPacifierExitedEvent = "Global\\REFITWAIT_EXITED";
inline constexpr const char* kBootImageTool = "keelwright.exe";
inline constexpr const char* kSafeModeCommandLine = " -m t ";
// The exit code taken when the tool's own cannot be read.
inline constexpr unsigned kUnreadableExitCode = 110;
inline constexpr unsigned kPacifierExitWaitMs = 5000;

// Starts Refitwait when it is there.
bool ShowPacifier();
// Asks a running Refitwait to end and waits up to 5 s for it to say so.
bool HidePacifier();
// Starts the program (waiting for its end when asked); true when its exit
// code is 0, or 259 while it still runs.
bool ExecuteProcess(const std::wstring& path, const std::wstring& commandLine, bool wait);
// Runs keelwright " -m t " and waits for it.
void MakeNextBootSafe();
// Repairs the suspend state and asks for a forced reset; a refused reset
// shows the reset failure message and gives false.
bool RebootDevice();

}  // namespace stagehand::UpgradeTools
