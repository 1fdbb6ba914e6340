#pragma once
// Starting programs of the printer by device path (platform/processes), and
// waiting for them through their handles (kernel_handles.h).
//
//   PROCESS_INFORMATION pi;
//   if (CreateProcess(u"\\Windows\\Chainrun.exe", commandLine, nullptr, nullptr, FALSE, 0,
//                     nullptr, nullptr, nullptr, &pi)) {
//       WaitForSingleObject(pi.hProcess, INFINITE);
//       DWORD code;
//       GetExitCodeProcess(pi.hProcess, &code);
//       CloseHandle(pi.hThread);
//       CloseHandle(pi.hProcess);
//   }
#include <functional>

#include "app/kernel_handles.h"
#include "app/win_types.h"

constexpr DWORD STILL_ACTIVE = 259;

struct STARTUPINFO {
    DWORD cb = sizeof(STARTUPINFO);
};
using LPSTARTUPINFO = STARTUPINFO*;

struct PROCESS_INFORMATION {
    HANDLE hProcess = nullptr;
    HANDLE hThread = nullptr;  // the program's main thread: signalled when the program ends
    DWORD dwProcessId = 0;
    DWORD dwThreadId = 0;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

// Starts the program `application` (a device path; null: the first word of
// the command line) with the command line. The attributes, flags,
// environment, folder and start-up record are accepted and not used. FALSE
// with the last error set when it cannot start (ERROR_FILE_NOT_FOUND for a
// missing program).
BOOL CreateProcess(LPCTSTR application, LPTSTR commandLine, void* processAttributes, void* threadAttributes,
                   BOOL inheritHandles, DWORD creationFlags, void* environment, LPCTSTR currentDirectory,
                   LPSTARTUPINFO startupInfo, LPPROCESS_INFORMATION information);
// STILL_ACTIVE while it runs; FALSE for a handle that is not a process.
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);
DWORD GetCurrentProcessId();

namespace app {
// A program waited for without a time-out has the screen until it ends: the
// display hands its window over (hook called with true) before the wait and
// takes it back (false) after it, however the program ended. Null: none.
void SetScreenHandover(std::function<void(bool away)> hook);
}  // namespace app
