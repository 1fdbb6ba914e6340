// The process's table of waitable-object handles.
#include "app/kernel_handles.h"

#include <mutex>
#include <unordered_map>

#include "app/last_error.h"

namespace {

struct HandleTable {
    std::mutex mutex;
    std::uintptr_t next = 0x100;  // small numbers and -1 never name an object
    std::unordered_map<std::uintptr_t, std::shared_ptr<app::KernelObject>> objects;
};

HandleTable& Table() {
    static HandleTable* table = new HandleTable;  // never destroyed: handles may be closed while the process ends
    return *table;
}

}  // namespace

namespace app {

HANDLE AddHandle(std::shared_ptr<KernelObject> object) {
    if (!object) return nullptr;
    HandleTable& table = Table();
    std::lock_guard lock(table.mutex);
    std::uintptr_t id = table.next;
    table.next += 4;
    table.objects.emplace(id, std::move(object));
    return reinterpret_cast<HANDLE>(id);
}

std::shared_ptr<KernelObject> HandleObject(HANDLE handle) {
    HandleTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == table.objects.end() ? nullptr : it->second;
}

}  // namespace app

DWORD WaitForSingleObject(HANDLE handle, DWORD ms) {
    std::shared_ptr<app::KernelObject> object = app::HandleObject(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    bool signalled = object->Wait(ms == INFINITE ? std::nullopt : std::optional<std::uint32_t>(ms));
    return signalled ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL CloseHandle(HANDLE handle) {
    std::shared_ptr<app::KernelObject> object;  // released outside the lock
    HandleTable& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == table.objects.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    object = std::move(it->second);
    table.objects.erase(it);
    return TRUE;
}
