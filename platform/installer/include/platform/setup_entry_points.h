#pragma once
// The setup interface of the cabinet installer: a setup library of an
// upgrade package exports these four functions, and the installer calls
// Install_Init before it installs the package's files and Install_Exit after,
// Uninstall_Init and Uninstall_Exit around a removal. Texts are wide.
#include <cstdint>

extern "C" {

// Results of Install_Init.
inline constexpr int kInstallInitContinue = 0;
inline constexpr int kInstallInitCancel = 1;
// Results of Install_Exit, Uninstall_Init and Uninstall_Exit.
inline constexpr int kInstallExitDone = 0;
inline constexpr int kUninstallInitContinue = 0;
inline constexpr int kUninstallExitDone = 0;

typedef int InstallInitFunction(void* parentWindow, int firstCall, int previouslyInstalled,
                                const wchar_t* installDir);
typedef int InstallExitFunction(void* parentWindow, const wchar_t* installDir, std::uint16_t failedDirs,
                                std::uint16_t failedFiles, std::uint16_t failedRegKeys, std::uint16_t failedRegVals,
                                std::uint16_t failedShortcuts);
typedef int UninstallInitFunction(void* parentWindow, const wchar_t* installDir);
typedef int UninstallExitFunction(void* parentWindow);

}
