// Accelerator tables from the module chain.
#include "app/accelerators.h"

#include <map>
#include <mutex>
#include <vector>

#include "app/module_chain.h"

namespace {

// Guards both the table map and the handle counter.
std::mutex g_tablesMutex;
std::map<HACCEL, std::vector<ACCEL>> g_tables;
// Starts at 1 so that no handle equals null, which LoadAccelerators returns for failure.
std::uintptr_t g_nextTable = 1;

bool Held(int virtualKey) { return GetKeyState(virtualKey) < 0; }

}  // namespace

HACCEL LoadAccelerators(HINSTANCE, LPCTSTR tableName) {
    // The name is a numeric id carried in the pointer, never dereferenced as text.
    const auto id = UINT(reinterpret_cast<std::uintptr_t>(tableName));
    if (id == 0 || id > 0xFFFF) return nullptr;
    auto table = app::Modules().FindAccelerators(id);
    if (!table) return nullptr;
    std::lock_guard guard(g_tablesMutex);
    const auto handle = reinterpret_cast<HACCEL>(g_nextTable++);
    g_tables.emplace(handle, std::move(*table));
    return handle;
}

int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_CHAR)) return FALSE;
    std::vector<ACCEL> entries;
    {
        std::lock_guard guard(g_tablesMutex);
        const auto it = g_tables.find(table);
        if (it == g_tables.end()) return FALSE;
        // Copied so that the lock is released before SendMessage: a command handler may load or
        // destroy tables, and the mutex is not recursive.
        entries = it->second;
    }
    for (const ACCEL& entry : entries) {
        const bool virtualKey = entry.fVirt & FVIRTKEY;
        // Virtual-key entries match key presses with exactly their shift
        // keys; character entries match typed characters.
        if (virtualKey != (msg->message == WM_KEYDOWN) || entry.key != WORD(msg->wParam)) continue;
        // With the entry V VIRTKEY|CONTROL|SHIFT, Ctrl+V alone fails on Shift and the search goes
        // on.
        if (virtualKey && (Held(VK_SHIFT) != bool(entry.fVirt & FSHIFT) || Held(VK_CONTROL) != bool(entry.fVirt & FCONTROL) ||
                           Held(VK_MENU) != bool(entry.fVirt & FALT)))
            continue;
        // The 1 in the high word marks the command as coming from an accelerator. The first match
        // ends the search, whatever the handler answers.
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
        return TRUE;
    }
    return FALSE;
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    std::lock_guard guard(g_tablesMutex);
    return g_tables.erase(table) > 0;
}
