#pragma once
// Resources by id through a chain of modules.
//
// Each module (a program, an extension library such as OVEditor, a bitmap
// library such as DKBitmaps, or a language library such as "EN_OVEditor.dll")
// keeps its resource data in a folder of its own under the program folder,
// resources/<Module>/:
//   templates.txt, strings.txt   dialog templates and strings (resource_files.h)
//   images/<id>.png              pictures and animation frames by id (also .bmp, .jpg, .gif)
//   accelerators.txt             lines "table key flags command", e.g. "9231 V VIRTKEY|CONTROL|SHIFT 32771"
//   lang/<prefix>.txt            the strings of the language library "<prefix><Module>.dll"
//   lang/<prefix>.templates.txt  its translated templates, replacing the module's own
//   lang/<prefix>.images/<id>.png  its pictures that carry words, replacing the bitmap libraries' ones
//
// A lookup asks the language libraries first (the latest loaded first), then
// the program and extension modules in the order they were registered, then
// the bitmap libraries in load order. A library that cannot be found loads
// as a null handle, which callers treat as an ordinary case.
//
//   HINSTANCE lang = LoadLibrary(u"EN_OVEditor.dll");   // null without lang/EN_.txt
//   CString title;
//   title.LoadString(9175);                            // through the whole chain
//   std::optional<app::DialogTemplate> t = app::Modules().FindTemplate(9013);
//
// Every member is safe to call from any thread. Handles are never reused, so
// a freed one fails cleanly.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/cstring.h"
#include "app/resource_files.h"
#include "app/win_types.h"
#include "platform/debug_output.h"

namespace app {

enum class ModuleKind { kLanguage, kProgram, kExtension, kBitmaps };

class ModuleChain {
public:
    // `resourceRoot` gives the host folder that holds one folder per module;
    // it is asked each time a module is opened.
    explicit ModuleChain(std::function<std::filesystem::path()> resourceRoot);
    ~ModuleChain();
    ModuleChain(const ModuleChain&) = delete;
    ModuleChain& operator=(const ModuleChain&) = delete;

    // The program's own module, searched among the program and extension
    // modules in registration order. Asking again gives the same handle.
    HINSTANCE AddProgram(std::string_view name);
    // An extension module's handle, its data read but not yet searched
    // (AfxInitExtensionModule); AddToSearch puts it in (CDynLinkLibrary).
    HINSTANCE OpenExtension(std::string_view name);
    bool AddToSearch(HINSTANCE module);
    bool RemoveFromSearch(HINSTANCE module);
    // Takes a program or extension module out of the chain for good: its
    // handle goes stale, and asking for its name again opens it afresh
    // from the resource root as it is then. False for a handle that is not
    // registered (a loaded library is let go with Free).
    bool Close(HINSTANCE module);

    // LoadLibrary: "<Module>.dll" opens a bitmap library, "<prefix><Module>.dll"
    // a language library; any folder part of the name is ignored and names
    // match ignoring case. Loading a loaded library counts it once more and
    // gives the same handle. Null (last error 126) when nothing matches.
    HINSTANCE Load(std::u16string_view fileName);
    // Counts a Load off; the last one takes the library out. False for a
    // handle that is not loaded.
    bool Free(HINSTANCE module);
    // The handle of a loaded or registered module by file name, or null.
    HINSTANCE Find(std::u16string_view fileName) const;

    // Lookups through the chain, in search order.
    std::optional<CString> FindString(UINT id) const;
    std::optional<DialogTemplate> FindTemplate(UINT id) const;
    std::optional<std::filesystem::path> FindImage(UINT id) const;
    // Every searched module's picture file for the id, in search order.
    std::vector<std::filesystem::path> FindImages(UINT id) const;
    std::optional<std::vector<ACCEL>> FindAccelerators(UINT id) const;
    // Lookups in one module only.
    std::optional<CString> FindString(HINSTANCE module, UINT id) const;
    std::optional<DialogTemplate> FindTemplate(HINSTANCE module, UINT id) const;

    // The module's name as given ("OVEditor", "EN_OVEditor"), or empty.
    std::optional<std::string> NameOf(HINSTANCE module) const;
    HINSTANCE ProgramHandle() const;
    // The names of the searched modules, in search order.
    std::vector<std::string> SearchOrder() const;
    // Every problem met while reading the modules' files.
    std::vector<ResourceError> Errors() const;

private:
    struct Module;
    Module* ByHandle(HINSTANCE module) const;  // caller holds mutex_
    void Erase(Module* module);                 // caller holds mutex_
    // A program or extension module by name, opened on first use.
    HINSTANCE Register(std::string_view name, ModuleKind kind);
    std::unique_ptr<Module> Open(std::string name, ModuleKind kind, const std::filesystem::path& folder,
                                 std::string langPrefix);
    template <typename T, typename Fn>
    std::optional<T> Search(Fn&& find) const;

    std::function<std::filesystem::path()> resourceRoot_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Module>> modules_;  // in the order they were opened
    std::vector<ResourceError> errors_;
    long nextOrder_ = 0;  // registration and load order
};

// The program folder as a device path ending in "\": the folder of the
// running program (PRINTER_PROCESS_IMAGE), else "\Windows\".
std::string ProgramFolder();
// The host folder of every module's resources: <program folder>\resources.
std::filesystem::path ResourceRoot();
// The resource folders that came with the programs: resources/ beside the
// running program's file (every program of the build lands in one folder).
std::filesystem::path ShippedResourceRoot();
// Gives the device root every module folder of `shipped` that its
// ResourceRoot() lacks, as a link to the shipped folder, so a program finds
// its resources in whichever device root it runs. A module folder the device
// root already has stays as it is. False when a folder could not be linked.
// AfxWinMain runs it before the application starts. A linked folder is the
// shipped one: data of a module's own goes into a folder of its own.
bool InstallResources(const std::filesystem::path& shipped = ShippedResourceRoot());
// Links every folder of `shipped` that `target` lacks into `target` (the
// same rule for any data shipped beside the programs); false when a folder
// could not be linked.
bool LinkFolders(const std::filesystem::path& shipped, const std::filesystem::path& target);
// The files a printer ships with (settings, samples), laid out as in the
// device root: device-files/ beside the running program.
std::filesystem::path ShippedDeviceFiles();
// Copies every file of `shipped` that the device root lacks to its place
// there, so every program finds the printer's shipped files in whichever
// device root it runs; a file the device root already has is never touched.
// AfxWinMain runs it beside InstallResources. False when a file could not be
// copied (the reason goes to the debug output).
bool InstallDeviceFiles(const std::filesystem::path& shipped = ShippedDeviceFiles());
// The process's module chain, over ResourceRoot().
ModuleChain& Modules();

// The id's picture as `load` makes it (a pointer, null when the file does
// not load, with the reason in `why`) from the first file in search order
// that loads. A file that does not load is said once on the console and the
// next module's is taken, as a string a language library lacks is; null
// when none loads.
template <typename Load>
auto LoadResourcePicture(UINT id, Load&& load) -> decltype(load(std::filesystem::path(), std::declval<std::string&>())) {
    for (const std::filesystem::path& file : Modules().FindImages(id)) {
        std::string why;
        if (auto loaded = load(file, why)) return loaded;
        platform::DebugOutputOnce("picture " + std::to_string(id) + " cannot be shown (" + why + ")\n",
                                  "resource picture " + file.string());
    }
    return nullptr;
}

}  // namespace app

// The framework's calls over the process's chain.
HINSTANCE LoadLibrary(LPCTSTR fileName);
BOOL FreeLibrary(HMODULE module);
HMODULE GetModuleHandle(LPCTSTR fileName);  // null name: the program
// The device path of the program (null module) or of a module's library;
// returns the characters copied (cut to size - 1), 0 for an unknown module.
DWORD GetModuleFileName(HMODULE module, LPTSTR buffer, DWORD size);
// The string from that module only (null: the program); its length, 0 when
// missing. The copy is cut to bufferMax - 1 characters and terminated.
int LoadString(HINSTANCE module, UINT id, LPTSTR buffer, int bufferMax);
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
    HMODULE hResource = nullptr;
};

// Records the module (from app::Modules().OpenExtension) in the state.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
// Takes the module out of the resource search and deletes the
// CDynLinkLibrary objects made for it with new.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);

// Made with new by an extension library as it starts: puts the module into
// the resource search after the modules registered before it. The chain
// keeps it until AfxTermExtensionModule; deleting it earlier takes the module
// out of the search.
class CDynLinkLibrary {
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system = FALSE);
    virtual ~CDynLinkLibrary();
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    HMODULE m_hModule = nullptr;
    HMODULE m_hResource = nullptr;
};
