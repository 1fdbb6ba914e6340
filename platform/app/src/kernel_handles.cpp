// The process's table of waitable-object handles.
#include "app/kernel_handles.h"

#include "app/last_error.h"
#include "id_table.h"

namespace {

using Table = app::detail::IdTable<std::shared_ptr<app::KernelObject>>;

Table& Handles() {
    static Table* table = new Table;  // never destroyed: handles may be closed while the process ends
    return *table;
}

}  // namespace

namespace app {

// A null object gets no entry, so a null handle always means failure; the table's ids start at
// 0x1000.
HANDLE AddHandle(std::shared_ptr<KernelObject> object) {
    if (!object) return nullptr;
    return reinterpret_cast<HANDLE>(Handles().Add(std::move(object)));
}

std::shared_ptr<KernelObject> HandleObject(HANDLE handle) {
    return Handles().Find(reinterpret_cast<std::uintptr_t>(handle)).value_or(nullptr);
}

}  // namespace app

DWORD WaitForSingleObject(HANDLE handle, DWORD ms) {
    // This shared pointer keeps the object alive through the wait even if another thread closes
    // the handle meanwhile.
    std::shared_ptr<app::KernelObject> object = app::HandleObject(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    bool signalled = object->Wait(ms == INFINITE ? std::nullopt : std::optional<std::uint32_t>(ms));
    return signalled ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL CloseHandle(HANDLE handle) {
    // Only the table's reference goes here, after the table's lock is released; a thread still
    // waiting on the object holds its own.
    if (!Handles().Remove(reinterpret_cast<std::uintptr_t>(handle))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
