// The framework's library and resource calls over the process's module
// chain, and the extension-module registration objects.
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "app/module_chain.h"

namespace {

// A null pointer becomes an empty view, because building a view from null is undefined.
std::u16string_view ViewOf(LPCTSTR text) { return text ? std::u16string_view(text) : std::u16string_view(); }

// Copies text into a caller's buffer of `size` characters, cut to size - 1
// and terminated; the characters copied.
int CopyOut(std::u16string_view text, LPTSTR buffer, int size) {
    // Without this check a size of 0 would turn size - 1 into a huge unsigned count. With size 4,
    // "printer" is stored as "pri" and 3 is returned.
    if (!buffer || size <= 0) return 0;
    std::size_t n = std::min(text.size(), std::size_t(size - 1));
    std::copy_n(text.begin(), n, buffer);
    buffer[n] = 0;
    return int(n);
}

// The CDynLinkLibrary objects made with new, which the chain owns until
// AfxTermExtensionModule. Never destroyed, like the chain.
struct Libraries {
    std::mutex mutex;
    std::vector<CDynLinkLibrary*> objects;
};
Libraries& OwnedLibraries() {
    static Libraries* libraries = new Libraries;
    return *libraries;
}

}  // namespace

// Looks the id up without naming a module, unlike the global LoadString, which asks one module. On
// failure the string keeps its old text.
BOOL CString::LoadString(UINT id) {
    std::optional<CString> found = app::Modules().FindString(id);
    if (!found) return FALSE;
    *this = std::move(*found);
    return TRUE;
}

HINSTANCE LoadLibrary(LPCTSTR fileName) { return app::Modules().Load(ViewOf(fileName)); }

BOOL FreeLibrary(HMODULE module) { return app::Modules().Free(module); }

HMODULE GetModuleHandle(LPCTSTR fileName) {
    return fileName ? app::Modules().Find(ViewOf(fileName)) : app::Modules().ProgramHandle();
}

DWORD GetModuleFileName(HMODULE module, LPTSTR buffer, DWORD size) {
    std::string path;
    // A null module means the program itself, whose path the environment variable can replace.
    if (!module || module == app::Modules().ProgramHandle()) {
        const char* image = std::getenv("PRINTER_PROCESS_IMAGE");
        std::optional<std::string> name = app::Modules().NameOf(app::Modules().ProgramHandle());
        path = image ? image : app::ProgramFolder() + name.value_or("program") + ".exe";
    } else if (std::optional<std::string> name = app::Modules().NameOf(module)) {
        path = app::ProgramFolder() + *name + ".dll";
    } else {
        return 0;
    }
    // The size is capped so that it stays positive as an int. The result leaves out the
    // terminator, so a path that was cut returns size - 1.
    return DWORD(CopyOut(app::Utf8ToUtf16(path), buffer, int(std::min<DWORD>(size, 0x7FFFFFFF))));
}

int LoadString(HINSTANCE module, UINT id, LPTSTR buffer, int bufferMax) {
    HINSTANCE from = module ? module : app::Modules().ProgramHandle();
    std::optional<CString> found = app::Modules().FindString(from, id);
    if (!found) return 0;
    return CopyOut(found->View(), buffer, bufferMax);
}

HINSTANCE AfxGetInstanceHandle() { return app::Modules().ProgramHandle(); }
HINSTANCE AfxGetResourceHandle() { return app::Modules().ProgramHandle(); }

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
    // Only a handle the module chain can name is accepted; otherwise state is left untouched.
    if (!module || !app::Modules().NameOf(module)) return FALSE;
    state.hModule = module;
    state.hResource = module;
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) {
    // The module's objects are moved out under the lock and deleted after it is released, since
    // each destructor takes the same non-recursive mutex and would deadlock inside it.
    std::vector<CDynLinkLibrary*> mine;
    {
        Libraries& libraries = OwnedLibraries();
        std::lock_guard lock(libraries.mutex);
        // The partition keeps the other modules' objects in their order and gathers this module's
        // at the end, where they can be cut off in one step.
        auto split = std::stable_partition(libraries.objects.begin(), libraries.objects.end(),
                                           [&](CDynLinkLibrary* l) { return l->m_hModule != state.hModule; });
        mine.assign(split, libraries.objects.end());
        libraries.objects.erase(split, libraries.objects.end());
    }
    for (CDynLinkLibrary* library : mine) delete library;
    app::Modules().RemoveFromSearch(state.hModule);
    state.bInitialized = FALSE;
}

// Each object registers itself in OwnedLibraries, so it must come from new: AfxTermExtensionModule
// deletes what it finds there.
CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL) : m_hModule(state.hModule), m_hResource(state.hResource) {
    app::Modules().AddToSearch(m_hModule);
    Libraries& libraries = OwnedLibraries();
    std::lock_guard lock(libraries.mutex);
    libraries.objects.push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
    bool others = false;
    {
        Libraries& libraries = OwnedLibraries();
        std::lock_guard lock(libraries.mutex);
        // Finds nothing when AfxTermExtensionModule has already taken the object out; a direct
        // delete needs it, or the list would keep a dangling pointer.
        std::erase(libraries.objects, this);
        // A module may have several objects, and it stays in the search until the last listed one
        // is gone.
        others = std::any_of(libraries.objects.begin(), libraries.objects.end(),
                             [&](CDynLinkLibrary* l) { return l->m_hModule == m_hModule; });
    }
    if (!others) app::Modules().RemoveFromSearch(m_hModule);
}
