// The entries of the libraries linked into the program, found in their
// linker section, and run at start and end.
#include "app/module_entry.h"

#include <algorithm>
#include <cstring>
#include <mutex>

// The linker marks the bounds of a section whose name is an identifier.
// Weak, so that a program without any entry still links.
extern "C" {
extern const app::ModuleEntry __start_app_module_entries[] __attribute__((weak));
extern const app::ModuleEntry __stop_app_module_entries[] __attribute__((weak));
}

namespace app {
namespace {

std::mutex g_mutex;
std::vector<const ModuleEntry*> g_attached;  // in attach order

std::vector<const ModuleEntry*> LinkedEntries() {
    std::vector<const ModuleEntry*> entries;
    for (const ModuleEntry* e = __start_app_module_entries; e && e < __stop_app_module_entries; ++e)
        entries.push_back(e);
    std::sort(entries.begin(), entries.end(), [](const ModuleEntry* a, const ModuleEntry* b) {
        if (a->rank != b->rank) return a->rank < b->rank;
        return std::strcmp(a->name, b->name) < 0;
    });
    return entries;
}

}  // namespace

bool AttachModules() {
    std::lock_guard guard(g_mutex);
    bool allLoaded = true;
    for (const ModuleEntry* e : LinkedEntries()) {
        if (std::find(g_attached.begin(), g_attached.end(), e) != g_attached.end()) continue;
        if (e->entry && e->entry(kProcessAttach))
            g_attached.push_back(e);
        else
            allLoaded = false;
    }
    return allLoaded;
}

void DetachModules() {
    std::lock_guard guard(g_mutex);
    while (!g_attached.empty()) {
        const ModuleEntry* e = g_attached.back();
        g_attached.pop_back();
        e->entry(kProcessDetach);
    }
}

std::vector<const char*> AttachedModules() {
    std::lock_guard guard(g_mutex);
    std::vector<const char*> names;
    for (const ModuleEntry* e : g_attached) names.push_back(e->name);
    return names;
}

BOOL LibraryModule::Attach(std::string_view name, const std::function<void()>& start) {
    if (!AfxInitExtensionModule(state, Modules().OpenExtension(name))) return FALSE;
    start();
    new CDynLinkLibrary(state);
    return TRUE;
}

void LibraryModule::Detach() {
    if (languageLibrary) FreeLibrary(languageLibrary);
    languageLibrary = nullptr;
    AfxTermExtensionModule(state);
    // The library is gone: attached again, it opens its resources afresh
    // rather than keeping what it read the first time.
    Modules().Close(state.hModule);
    state = {};
}

}  // namespace app
