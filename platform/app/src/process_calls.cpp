// Processes over platform/processes, as waitable handles.
#include <unistd.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "app/cstring.h"
#include "app/last_error.h"
#include "app/processes.h"
#include "platform/processes.h"

namespace {

std::mutex handoverLock;
// Callers must hold handoverLock while they use the reference.
std::function<void(bool)>& HandoverHook() {
    static std::function<void(bool)> hook;
    return hook;
}
// Returns a copy, so the hook runs without the lock and may itself call SetScreenHandover.
std::function<void(bool)> ScreenHandover() {
    std::lock_guard lock(handoverLock);
    return HandoverHook();
}

// A started program; its handle and its main thread's handle share it.
class ProcessObject : public app::KernelObject {
public:
    explicit ProcessObject(std::unique_ptr<platform::processes::Process> process) : process_(std::move(process)) {}

    bool Wait(std::optional<std::uint32_t> timeoutMs) override {
        // Only a wait without a time limit hands the screen over: true before it, false after.
        // Both calls use the same copy, so replacing the hook meanwhile cannot split the pair.
        std::function<void(bool)> handover = timeoutMs ? nullptr : ScreenHandover();
        if (handover) handover(true);
        bool ended;
        {
            // Held for the whole wait, so ExitCode on another thread blocks until the wait
            // returns.
            std::lock_guard lock(mutex_);
            ended = process_->WaitForExit(timeoutMs);
        }
        if (handover) handover(false);
        return ended;
    }
    DWORD ExitCode() {
        std::lock_guard lock(mutex_);
        return process_->ExitCode();
    }
    DWORD Id() const { return DWORD(process_->Id()); }

private:
    std::mutex mutex_;
    std::unique_ptr<platform::processes::Process> process_;
};

// The first word of a command line, which may be in double quotes.
std::string FirstWord(const std::string& line) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    if (line[start] == '"') {
        std::size_t end = line.find('"', start + 1);
        // `"my tool" -x` has quotes at 0 and 8, which gives the 7 characters `my tool`. Without a
        // closing quote the rest of the line is taken.
        return line.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    }
    std::size_t end = line.find_first_of(" \t", start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

BOOL CreateProcess(LPCTSTR application, LPTSTR commandLine, void*, void*, BOOL, DWORD, void*, LPCTSTR, LPSTARTUPINFO,
                   LPPROCESS_INFORMATION information) {
    std::string line = commandLine ? app::ToUtf8(commandLine) : std::string();
    // A given application wins over the command line, which is passed on whole in both cases. A
    // blank line gives an empty program and is refused below.
    std::string program = application ? app::ToUtf8(application) : FirstWord(line);
    if (program.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::unique_ptr<platform::processes::Process> process = platform::processes::Process::Start(program, line);
    if (!process) return FALSE;  // the last error says why
    auto object = std::make_shared<ProcessObject>(std::move(process));
    PROCESS_INFORMATION started;
    started.dwProcessId = object->Id();
    // The main thread has no id of its own here and reports that of the process.
    started.dwThreadId = object->Id();
    // Two handles to one object: the caller closes each, and closing one leaves the other usable.
    started.hProcess = app::AddHandle(object);
    started.hThread = app::AddHandle(object);
    if (information) {
        *information = started;
    } else {
        // Nobody else would know these handles, so they are closed here rather than left in the
        // table.
        CloseHandle(started.hProcess);
        CloseHandle(started.hThread);
    }
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode) {
    // The cast gives null for a handle to another kind of object, which is then refused like an
    // unknown one.
    auto object = std::dynamic_pointer_cast<ProcessObject>(app::HandleObject(process));
    if (!object || !exitCode) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *exitCode = object->ExitCode();
    return TRUE;
}

DWORD GetCurrentProcessId() { return DWORD(::getpid()); }

void app::SetScreenHandover(std::function<void(bool away)> hook) {
    std::lock_guard lock(handoverLock);
    // An empty function ends the handover. A wait already under way keeps the copy it took.
    HandoverHook() = std::move(hook);
}
