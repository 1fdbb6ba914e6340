// The window table.
#include "window_table.h"

#include <algorithm>

#include "app/window_styles.h"

namespace app {

// Keeps the window records by handle, along with the stacking order of top-level windows and of
// each parent's children. Add and Remove lock for themselves; callers of Find and SiblingsOf hold
// the lock while they use the pointers.
WindowTable& WindowTable::Get() {
    static WindowTable table;
    return table;
}

WindowRecord* WindowTable::Find(HWND hwnd) {
    if (!hwnd) return nullptr;
    const auto it = records_.find(HandleId(hwnd));
    return it == records_.end() ? nullptr : it->second.get();
}

HWND WindowTable::Add(std::unique_ptr<WindowRecord> record) {
    std::lock_guard guard(mutex_);
    const HWND hwnd = HandleOf(nextId_++);
    record->hwnd = hwnd;
    WindowRecord& added = *record;
    records_.emplace(HandleId(hwnd), std::move(record));
    if (auto* siblings = SiblingsOf(added)) {
        // Topmost windows stay above the others.
        auto at = siblings->end();
        // An ordinary window goes in just below the first topmost one: with A and topmost T
        // present, N gives A, N, T.
        if (!(added.exStyle & WS_EX_TOPMOST))
            at = std::find_if(siblings->begin(), siblings->end(),
                              [&](HWND h) { return Find(h) && (Find(h)->exStyle & WS_EX_TOPMOST); });
        siblings->insert(at, hwnd);
    }
    return hwnd;
}

void WindowTable::Remove(HWND hwnd) {
    std::lock_guard guard(mutex_);
    WindowRecord* record = Find(hwnd);
    if (!record) return;
    // Must come before the erase below, which destroys the record that names the parent.
    if (auto* siblings = SiblingsOf(*record)) std::erase(*siblings, hwnd);
    records_.erase(HandleId(hwnd));
}

std::vector<HWND>* WindowTable::SiblingsOf(const WindowRecord& record) {
    if (!record.parent) return &topLevel_;
    WindowRecord* parent = Find(record.parent);
    return parent ? &parent->children : nullptr;
}

}  // namespace app
