#pragma once
// Library start-up. A library of ours that needs to run code when the
// program starts (load its language library, join the resource search) has
// an entry of the Windows shape, called with kProcessAttach before the
// application's InitInstance and with kProcessDetach after the program ends.
//
// A library declares its entry once, in a source file that the program's
// link pulls in (one whose other functions the program uses):
//
//   APP_MODULE_ENTRY(OVControls, 10, &OVControlsEntry);
//
// The declaration is constant data in a linker section of its own, so it
// runs no code before main; AfxWinMain runs the entries (AttachModules),
// when the device root and the registry store can be reached. Entries run in
// the order of their rank (lower first; a library's rank is above those of
// the libraries it stands on), then of their names. Tests that use a
// library without AfxWinMain call AttachModules themselves.
#include <functional>
#include <string_view>
#include <vector>

#include "app/module_chain.h"
#include "app/win_types.h"

namespace app {

constexpr DWORD kProcessDetach = 0;
constexpr DWORD kProcessAttach = 1;

// The entry: kProcessAttach or kProcessDetach; false from an attach fails
// the library's load.
using ModuleEntryFn = BOOL (*)(DWORD reason);

// Aligned to 32 bytes so that the records lie in their section at the same
// stride whether or not the address sanitizer (which aligns globals to 32)
// is on.
struct alignas(32) ModuleEntry {
    const char* name;
    int rank;
    ModuleEntryFn entry;
};

// Runs the attach of every linked entry not attached yet, in rank order.
// False when one of them failed; that library counts as not loaded and the
// ones after it still run.
bool AttachModules();
// Runs the detach of every attached entry, in the reverse order.
void DetachModules();
// The names of the entries attached now, in the order they were attached.
std::vector<const char*> AttachedModules();

// What the entry of a library with resources keeps: its module state and
// the language library it loaded.
struct LibraryModule {
    AFX_EXTENSION_MODULE state;
    HINSTANCE languageLibrary = nullptr;

    // Opens the module's resources and puts them into the search; `start`
    // runs in between (language texts, registered messages). FALSE when the
    // module cannot be opened.
    BOOL Attach(std::string_view name, const std::function<void()>& start);
    // Frees the language library, once, and takes the module out of the
    // search and out of the chain: a later Attach reads its resources again.
    void Detach();
};

}  // namespace app

// `name` is an identifier; the record goes into the entries' section.
#define APP_MODULE_ENTRY(name, rank, fn)                                                           \
    extern "C" {                                                                                   \
    __attribute__((used, section("app_module_entries"))) const ::app::ModuleEntry app_module_entry_##name = { \
        #name, (rank), (fn)};                                                                      \
    }
