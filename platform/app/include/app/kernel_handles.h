#pragma once
// Handles of waitable system objects (processes, threads, files): one table
// for the process, ids never reused, so a closed or unknown handle fails
// cleanly. Other parts of the framework add their own kinds of object by
// deriving from app::KernelObject.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/win_types.h"

struct HANDLE__;
using HANDLE = HANDLE__*;
using LPHANDLE = HANDLE*;
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t(0));

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// WAIT_OBJECT_0 once the object is signalled, WAIT_TIMEOUT after `ms`
// milliseconds (INFINITE: no limit), WAIT_FAILED for a handle that is not
// open (last error ERROR_INVALID_HANDLE).
DWORD WaitForSingleObject(HANDLE handle, DWORD ms);
// FALSE for a handle that is not open.
BOOL CloseHandle(HANDLE handle);

namespace app {

class KernelObject {
public:
    virtual ~KernelObject() = default;
    // True once signalled; waits at most timeoutMs (none: without limit).
    virtual bool Wait(std::optional<std::uint32_t> timeoutMs) = 0;
};

// A new handle for the object; the table holds it until CloseHandle.
HANDLE AddHandle(std::shared_ptr<KernelObject> object);
// The object of an open handle, or null.
std::shared_ptr<KernelObject> HandleObject(HANDLE handle);

}  // namespace app
