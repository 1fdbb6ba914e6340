// The library's only exports: the cabinet installer's setup interface.
#include "platform/setup_entry_points.h"

#include <string_view>
#include <type_traits>

#include "setup_hand_over.h"

namespace {

// A null pointer becomes an empty view, since building a wstring_view straight from null is
// undefined. The view borrows the caller's characters, so it must not outlive the call.
std::wstring_view Text(const wchar_t* text) { return text ? std::wstring_view(text) : std::wstring_view(); }

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int Install_Init(void* parentWindow, int firstCall, int previouslyInstalled,
                                                        const wchar_t* installDir) {
    // The interface passes its flags as int, and comparing with 0 makes every non-zero value true:
    // 1 and -1 both count as a first call.
    return stagehand::Install_Init(parentWindow, firstCall != 0, previouslyInstalled != 0, Text(installDir));
}

__attribute__((visibility("default"))) int Install_Exit(void* parentWindow, const wchar_t* installDir,
                                                        std::uint16_t failedDirs, std::uint16_t failedFiles,
                                                        std::uint16_t failedRegKeys, std::uint16_t failedRegVals,
                                                        std::uint16_t failedShortcuts) {
    return stagehand::Install_Exit(parentWindow, Text(installDir), failedDirs, failedFiles, failedRegKeys,
                                   failedRegVals, failedShortcuts);
}

// Both uninstall exports ignore their arguments and share one body, so neither can hold up a
// removal.
__attribute__((visibility("default"))) int Uninstall_Init(void* parentWindow, const wchar_t* installDir) {
    return stagehand::Uninstall();
}

__attribute__((visibility("default"))) int Uninstall_Exit(void* parentWindow) { return stagehand::Uninstall(); }

}

// The declarations above must be those of the installer's interface.
static_assert(std::is_same_v<decltype(Install_Init), InstallInitFunction>);
// Names with C linkage carry no parameter types, so a changed signature would still link.
// Comparing the whole function type stops the build instead, for example if a failure count became
// 32 bits wide.
static_assert(std::is_same_v<decltype(Install_Exit), InstallExitFunction>);
static_assert(std::is_same_v<decltype(Uninstall_Init), UninstallInitFunction>);
static_assert(std::is_same_v<decltype(Uninstall_Exit), UninstallExitFunction>);
