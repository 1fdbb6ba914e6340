#pragma once
// The process's window table: one record per window under a handle that is
// never used again, so a stale handle is found out rather than reaching
// another window. Records are touched only under the table's lock; nothing
// is called out of the table while it is held.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/window_styles.h"
#include "app/win_types.h"

class CWnd;

namespace app {

// What built-in behaviour a window has when its own code lets a message
// through to the default procedure.
enum class WindowClass { Generic, Dialog, Static, Button, Edit, ListBox, Slider, Progress };

struct ListItem {
    std::u16string text;
    std::uintptr_t data = 0;
};

// The state of the built-in controls.
struct ControlData {
    int check = 0;          // buttons
    bool pressed = false;   // a push button held down
    int selStart = 0;       // edits: selection in UTF-16 units
    int selEnd = 0;
    TCHAR passwordChar = 0;
    // The most characters an edit takes from typing and replacing (0: no limit).
    int textLimit = 0;
    std::vector<ListItem> items;  // list boxes
    int curSel = -1;
    int topIndex = 0;
    int itemHeight = 0;
    int rangeMin = 0;  // sliders and progress bars
    int rangeMax = 100;
    int pos = 0;
};

struct WindowRecord {
    HWND hwnd = nullptr;
    HWND parent = nullptr;
    std::vector<HWND> children;  // bottom first, topmost last
    RECT rect{};                 // in the parent's client coordinates; screen for top-level windows
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    std::u16string text;
    WPARAM font = 0;
    HICON icons[2] = {};  // small and big
    DWORD thread = 0;
    CWnd* wnd = nullptr;  // never owns
    WindowClass cls = WindowClass::Generic;
    ControlData control;
    int modalDisables = 0;    // owners of open modal loops
    std::optional<RECT> invalid;  // client coordinates
    bool erase = false;
};

class WindowTable {
public:
    static WindowTable& Get();

    std::recursive_mutex& Mutex() { return mutex_; }
    // Under Mutex(): the record, or null for a stale handle.
    WindowRecord* Find(HWND hwnd);
    HWND Add(std::unique_ptr<WindowRecord> record);
    void Remove(HWND hwnd);
    // Under Mutex(): top-level windows, bottom first (topmost ones last).
    std::vector<HWND>& TopLevel() { return topLevel_; }
    // The sibling list the window sits in.
    std::vector<HWND>* SiblingsOf(const WindowRecord& record);

private:
    std::recursive_mutex mutex_;
    std::uint32_t nextId_ = 1;
    std::unordered_map<std::uint32_t, std::unique_ptr<WindowRecord>> records_;
    std::vector<HWND> topLevel_;
};

inline std::uint32_t HandleId(HWND hwnd) { return std::uint32_t(reinterpret_cast<std::uintptr_t>(hwnd)); }
inline HWND HandleOf(std::uint32_t id) { return reinterpret_cast<HWND>(std::uintptr_t(id)); }

// Runs `f(record)` under the lock; `fallback` for a stale handle.
template <class F, class R>
R WithWindow(HWND hwnd, R fallback, F&& f) {
    auto& table = WindowTable::Get();
    std::lock_guard guard(table.Mutex());
    WindowRecord* record = table.Find(hwnd);
    return record ? f(*record) : fallback;
}

}  // namespace app
