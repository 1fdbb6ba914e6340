// The module chain: opening module folders, the search order, lookups, and
// the framework's library calls over the process's chain.
#include "app/module_chain.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <sstream>
#include <system_error>

#include "app/last_error.h"
#include "platform/debug_output.h"
#include "platform/device_root.h"

namespace app {
namespace {

// Reads the resources of module folders into memory and answers lookups by id over them.
// Registering or loading a module finds its folder under the resource root, has Open fill its
// tables and appends it to modules_; Search then ranks the modules marked as searched and stops at
// the first that has an answer. One mutex guards the module list, the order counter and the
// collected errors; Open, ByHandle and Erase count on the caller holding it. The free functions at
// the end work out the resource root, fill it from what lies beside the executable, and keep the
// process's one chain.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return out;
}

// A handle id for every module ever opened in the process: never reused.
HINSTANCE NewHandle() {
    // Starts at 1 because a null handle means "no module" to the lookups. The counter is shared by
    // every chain in the process, so it is atomic rather than left to one chain's mutex.
    static std::atomic<std::uintptr_t> next{1};
    return reinterpret_cast<HINSTANCE>(next.fetch_add(1));
}

// The entry of `folder` whose name matches `name` ignoring case.
std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& folder, std::string_view name) {
    if (!folder.is_absolute()) return std::nullopt;  // no resource root: nothing is found
    std::error_code ec;
    // The exact spelling wins over one that differs in case, and spares the walk over the folder.
    // An empty name would match the folder itself, which is why Load tests for an empty base name
    // first.
    std::filesystem::path exact = folder / std::string(name);
    if (std::filesystem::exists(exact, ec)) return exact;
    std::string wanted = Lower(name);
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (Lower(it->path().filename().string()) == wanted) return it->path();
    }
    return std::nullopt;
}

// "<kind>.txt" and then "<kind>-<subject>.txt" of a module folder, in name
// order.
std::vector<std::filesystem::path> ResourceFilesOf(const std::filesystem::path& folder, const std::string& kind) {
    std::vector<std::filesystem::path> files;
    if (!folder.is_absolute()) return files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = Lower(it->path().filename().string());
        // With kind "strings", "strings.txt" and "Strings-Menu.txt" are taken but "strings2.txt"
        // is not. Names are lowered before the comparison, so `kind` must be given in lower case.
        bool ours = name == kind + ".txt" ||
                    (name.starts_with(kind + "-") && name.ends_with(".txt"));
        if (ours && it->is_regular_file(ec)) files.push_back(it->path());
    }
    // The module's own file first, then its subjects.
    std::sort(files.begin(), files.end(), [&](const auto& a, const auto& b) {
        const bool aOwn = Lower(a.filename().string()) == kind + ".txt";
        const bool bOwn = Lower(b.filename().string()) == kind + ".txt";
        // The order decides which entry survives: readAll keeps the first one it meets for an id,
        // and a directory walk alone promises no order.
        return aOwn != bOwn ? aOwn : a < b;
    });
    return files;
}

// "\x\EN_OVEditor.dll" -> "EN_OVEditor"
std::string LibraryBaseName(std::u16string_view fileName) {
    std::string name = ToUtf8(fileName);
    std::size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    // "EN_OVEditor.DLL" has 15 characters and is cut to 11. A name that is only ".dll" is left
    // whole, as the length must exceed 4.
    if (name.size() > 4 && Lower(name.substr(name.size() - 4)) == ".dll") name.resize(name.size() - 4);
    return name;
}

// Expects the extension with its dot, as path::extension gives it.
bool IsPictureExtension(const std::string& ext) {
    std::string e = Lower(ext);
    return e == ".png" || e == ".bmp" || e == ".jpg" || e == ".jpeg" || e == ".gif";
}

}  // namespace

// One opened module. Open fills the tables and nothing changes them afterwards; only the load
// count, the searched mark and the order move while it lives. The chain holds each one by
// unique_ptr, so its address stays put when the list grows.
struct ModuleChain::Module {
    std::string name;
    ModuleKind kind = ModuleKind::kExtension;
    HINSTANCE handle = nullptr;
    std::filesystem::path folder;
    int loads = 0;           // Load calls not yet freed
    bool searched = false;   // in the search order
    long order = 0;          // registration or load order
    std::map<UINT, CString> strings;
    std::map<UINT, DialogTemplate> templates;
    // Paths only: the pictures themselves are not read when the module is opened.
    std::map<UINT, std::filesystem::path> images;
    std::map<UINT, std::vector<ACCEL>> accelerators;
};

// The root is kept as a function and asked for again each time a module has to be looked for, so
// it need not be known when the chain is made.
ModuleChain::ModuleChain(std::function<std::filesystem::path()> resourceRoot) : resourceRoot_(std::move(resourceRoot)) {}
// Defined here because destroying the list of unique_ptrs needs the complete Module type.
ModuleChain::~ModuleChain() = default;

// Always returns a module: a missing folder just leaves its tables empty. The caller holds mutex_,
// since errors_ may grow, and must itself add the module to the list and set its load count and
// place in the search. `langPrefix` matters only for a language module.
std::unique_ptr<ModuleChain::Module> ModuleChain::Open(std::string name, ModuleKind kind,
                                                       const std::filesystem::path& folder, std::string langPrefix) {
    auto module = std::make_unique<Module>();
    module->name = std::move(name);
    module->kind = kind;
    module->handle = NewHandle();
    module->folder = folder;
    auto note = [&](const std::vector<ResourceError>& errors) {
        for (const ResourceError& e : errors) {
            platform::DebugOutput("resources: " + e.ToString() + "\n");
            errors_.push_back(e);
        }
    };
    // Missing files are normal (a module without strings); unreadable or
    // damaged ones are reported.
    auto read = [&](const std::string& fileName, auto reader, auto& into) {
        std::optional<std::filesystem::path> file = FindEntry(folder, fileName);
        if (!file) return;
        auto parsed = reader(*file);
        note(parsed.errors);
        into = std::move(parsed);
    };
    // A module's strings and templates may be split by subject over
    // "strings.txt", "strings-<subject>.txt" and the like, read in that
    // order; an id given twice keeps its first entry and is reported.
    auto readAll = [&](const std::string& kind, auto reader, auto member, auto& into) {
        for (const std::filesystem::path& file : ResourceFilesOf(folder, kind)) {
            auto parsed = reader(file);
            // Errors do not discard the file: the entries its reader did return are still taken
            // below.
            note(parsed.errors);
            for (auto& [id, entry] : parsed.*member) {
                if (!into.emplace(id, std::move(entry)).second)
                    note({{file.string(), 0, kind + " id " + std::to_string(id) + " is given twice"}});
            }
        }
    };
    // Pictures named by their ids; a language's pictures (words drawn in
    // them) stand before the bitmap libraries' in the search.
    auto readImages = [&](const std::filesystem::path& images) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(images, ec), end; !ec && it != end; it.increment(ec)) {
            const std::filesystem::path& p = it->path();
            std::string stem = p.stem().string();
            char* endOfId = nullptr;
            unsigned long id = std::strtoul(stem.c_str(), &endOfId, 10);
            // "128.png" gives 128. "12a.png" is refused because the number ends before the stem
            // does, and "70000.png" because ids stop at 65535; a number too long for strtoul comes
            // back as its maximum and fails the same test.
            if (stem.empty() || *endOfId || id > 0xFFFF || !IsPictureExtension(p.extension().string())) {
                note({{p.string(), 0, "a picture file is named by its id: <id>.png, .bmp, .jpg or .gif"}});
                continue;
            }
            // emplace does not replace, so of "128.png" and "128.bmp" the one the walk meets first
            // stays.
            module->images.emplace(UINT(id), p);
        }
    };
    // A language module reads only the "lang" folder of the module it translates: for
    // "EN_OVEditor" the prefix is "EN_", so "lang/EN_.txt", "lang/EN_.templates.txt" and the
    // folder "lang/EN_.images". It has no accelerators, so a search for those goes on to the
    // modules behind it.
    if (kind == ModuleKind::kLanguage) {
        StringFile strings;
        TemplateFile templates;
        if (std::optional<std::filesystem::path> lang = FindEntry(folder, "lang")) {
            if (auto file = FindEntry(*lang, langPrefix + ".txt")) {
                strings = ReadStringFile(*file);
                note(strings.errors);
            }
            if (auto file = FindEntry(*lang, langPrefix + ".templates.txt")) {
                templates = ReadTemplateFile(*file);
                note(templates.errors);
            }
            if (auto images = FindEntry(*lang, langPrefix + ".images")) readImages(*images);
        }
        module->strings = std::move(strings.strings);
        module->templates = std::move(templates.templates);
        return module;
    }
    readAll("strings", ReadStringFile, &StringFile::strings, module->strings);
    readAll("templates", ReadTemplateFile, &TemplateFile::templates, module->templates);
    AcceleratorFile accelerators;
    read("accelerators.txt", ReadAcceleratorFile, accelerators);
    module->accelerators = std::move(accelerators.tables);
    if (auto images = FindEntry(folder, "images")) readImages(*images);
    return module;
}

// Call with mutex_ held; the pointer is good only until the module is erased.
ModuleChain::Module* ModuleChain::ByHandle(HINSTANCE module) const {
    if (!module) return nullptr;
    for (const auto& m : modules_) {
        if (m->handle == module) return m.get();
    }
    return nullptr;
}

// Registering the same name and kind again returns the first handle, while the same name with
// another kind opens a second module. A program joins the search at once; an extension waits for
// AddToSearch. The load count stays 0, so such a module is ended by Close, not Free.
HINSTANCE ModuleChain::Register(std::string_view name, ModuleKind kind) {
    std::lock_guard lock(mutex_);
    for (const auto& m : modules_) {
        if (m->kind == kind && Lower(m->name) == Lower(name)) return m->handle;
    }
    std::filesystem::path root = resourceRoot_();
    // Without a folder the module is still registered, with a path where nothing is found, so the
    // caller gets a valid handle and lookups in it come back empty.
    auto module = Open(std::string(name), kind, FindEntry(root, name).value_or(root / std::string(name)), {});
    if (kind == ModuleKind::kProgram) {
        module->searched = true;
        module->order = nextOrder_++;
    }
    modules_.push_back(std::move(module));
    return modules_.back()->handle;
}

HINSTANCE ModuleChain::AddProgram(std::string_view name) { return Register(name, ModuleKind::kProgram); }
HINSTANCE ModuleChain::OpenExtension(std::string_view name) { return Register(name, ModuleKind::kExtension); }

bool ModuleChain::AddToSearch(HINSTANCE handle) {
    std::lock_guard lock(mutex_);
    Module* module = ByHandle(handle);
    if (!module) return false;
    // Adding a module twice keeps its place; one that was removed and is added again goes behind
    // the others of its rank.
    if (!module->searched) {
        module->searched = true;
        module->order = nextOrder_++;
    }
    return true;
}

// The module stays open, so lookups by its handle still work.
bool ModuleChain::RemoveFromSearch(HINSTANCE handle) {
    std::lock_guard lock(mutex_);
    Module* module = ByHandle(handle);
    if (!module || !module->searched) return false;
    module->searched = false;
    return true;
}

bool ModuleChain::Close(HINSTANCE handle) {
    std::lock_guard lock(mutex_);
    Module* module = ByHandle(handle);
    // A module with outstanding Load calls is refused; those are given back through Free.
    if (!module || module->loads > 0) return false;
    Erase(module);
    return true;
}

// Destroys the module, so no pointer to it may be used afterwards. It must be in the list, as
// erasing the end iterator is undefined; the callers take it from ByHandle under the same lock.
void ModuleChain::Erase(Module* module) {
    modules_.erase(std::find_if(modules_.begin(), modules_.end(), [&](const auto& m) { return m.get() == module; }));
}

HINSTANCE ModuleChain::Load(std::u16string_view fileName) {
    std::string base = LibraryBaseName(fileName);
    std::lock_guard lock(mutex_);
    for (const auto& m : modules_) {
        // Only modules opened by Load are shared here; a registered program or extension of the
        // same name is passed over. Loading again raises the count but does not move the module in
        // the search order.
        if (m->loads > 0 && Lower(m->name) == Lower(base)) {
            ++m->loads;
            return m->handle;
        }
    }
    std::filesystem::path root = resourceRoot_();
    std::unique_ptr<Module> module;
    if (base.empty()) {
        // nothing to look for
    } else if (std::optional<std::filesystem::path> folder = FindEntry(root, base)) {
        // A folder bearing the whole name makes it a bitmap library; the name is split into prefix
        // and module only when there is none.
        module = Open(base, ModuleKind::kBitmaps, *folder, {});
    } else {
        // "<prefix><Module>": the longest module name that ends the base name
        // and has a language file for the prefix.
        std::error_code ec;
        std::optional<std::filesystem::path> best;
        std::string prefix;
        for (std::filesystem::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            std::string folderName = it->path().filename().string();
            // The first test leaves at least one character for the prefix and keeps the
            // subtraction below from wrapping. The second makes the result independent of the
            // walk's order: for "EN_OVEditor", a folder "OVEditor" with "lang/EN_.txt" beats a
            // folder "Editor" with "lang/EN_OV.txt".
            if (folderName.size() >= base.size() || (best && folderName.size() <= best->filename().string().size())) continue;
            if (Lower(base.substr(base.size() - folderName.size())) != Lower(folderName)) continue;
            std::string candidate = base.substr(0, base.size() - folderName.size());
            std::optional<std::filesystem::path> lang = FindEntry(it->path(), "lang");
            if (lang && FindEntry(*lang, candidate + ".txt")) {
                best = it->path();
                prefix = candidate;
            }
        }
        // Keeps the full library name, so that a later Load or Find of "EN_OVEditor" matches it,
        // but opens the translated module's folder.
        if (best) module = Open(base, ModuleKind::kLanguage, *best, prefix);
    }
    if (!module) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    module->loads = 1;
    module->searched = true;
    module->order = nextOrder_++;
    modules_.push_back(std::move(module));
    return modules_.back()->handle;
}

bool ModuleChain::Free(HINSTANCE handle) {
    std::lock_guard lock(mutex_);
    Module* module = ByHandle(handle);
    // A count of 0 marks a module that came from Register, which Free must not end. After two
    // Loads the first Free only lowers the count to 1; the second erases the module and its handle
    // finds nothing more.
    if (!module || module->loads == 0) return false;
    if (--module->loads == 0) Erase(module);
    return true;
}

// Does not raise the load count, so the handle must not be freed on its account. An extension that
// was opened but never added to the search is not found.
HINSTANCE ModuleChain::Find(std::u16string_view fileName) const {
    std::string base = Lower(LibraryBaseName(fileName));
    std::lock_guard lock(mutex_);
    for (const auto& m : modules_) {
        if ((m->loads > 0 || m->searched) && Lower(m->name) == base) return m->handle;
    }
    return nullptr;
}

// Hands the searched modules to `find` in order until it returns a value. A `find` that always
// returns nothing therefore visits them all, which FindImages and SearchOrder use. It runs with
// mutex_ held.
template <typename T, typename Fn>
std::optional<T> ModuleChain::Search(Fn&& find) const {
    std::lock_guard lock(mutex_);
    std::vector<const Module*> order;
    for (const auto& m : modules_) {
        if (m->searched) order.push_back(m.get());
    }
    auto rank = [](ModuleKind kind) {
        switch (kind) {
        case ModuleKind::kLanguage: return 0;
        case ModuleKind::kProgram:
        case ModuleKind::kExtension: return 1;
        case ModuleKind::kBitmaps: return 2;
        }
        return 3;
    };
    // With a program of order 1, bitmaps of order 2 and language libraries of orders 3 and 5, the
    // search goes 5, 3, 1, 2.
    std::stable_sort(order.begin(), order.end(), [&](const Module* a, const Module* b) {
        if (rank(a->kind) != rank(b->kind)) return rank(a->kind) < rank(b->kind);
        // Language libraries: the latest loaded first; the others in order.
        return a->kind == ModuleKind::kLanguage ? a->order > b->order : a->order < b->order;
    });
    for (const Module* m : order) {
        if (std::optional<T> found = find(*m)) return found;
    }
    return std::nullopt;
}

namespace {
// Copies the entry out, so the result stays valid once the lock is gone and the module is freed.
template <typename Map>
auto Lookup(const Map& map, UINT id) -> std::optional<typename Map::mapped_type> {
    auto it = map.find(id);
    if (it == map.end()) return std::nullopt;
    return it->second;
}
}  // namespace

std::optional<CString> ModuleChain::FindString(UINT id) const {
    return Search<CString>([id](const Module& m) { return Lookup(m.strings, id); });
}
std::optional<DialogTemplate> ModuleChain::FindTemplate(UINT id) const {
    return Search<DialogTemplate>([id](const Module& m) { return Lookup(m.templates, id); });
}
std::optional<std::filesystem::path> ModuleChain::FindImage(UINT id) const {
    return Search<std::filesystem::path>([id](const Module& m) { return Lookup(m.images, id); });
}
// Every searched module's picture for the id, in search order, where FindImage gives only the
// first.
std::vector<std::filesystem::path> ModuleChain::FindImages(UINT id) const {
    std::vector<std::filesystem::path> files;
    Search<int>([&](const Module& m) {
        if (std::optional<std::filesystem::path> file = Lookup(m.images, id)) files.push_back(std::move(*file));
        return std::optional<int>();
    });
    return files;
}
std::optional<std::vector<ACCEL>> ModuleChain::FindAccelerators(UINT id) const {
    return Search<std::vector<ACCEL>>([id](const Module& m) { return Lookup(m.accelerators, id); });
}

// Asks that one module alone, whether or not it is in the search, and does not fall back on the
// others.
std::optional<CString> ModuleChain::FindString(HINSTANCE handle, UINT id) const {
    std::lock_guard lock(mutex_);
    const Module* module = ByHandle(handle);
    return module ? Lookup(module->strings, id) : std::nullopt;
}
std::optional<DialogTemplate> ModuleChain::FindTemplate(HINSTANCE handle, UINT id) const {
    std::lock_guard lock(mutex_);
    const Module* module = ByHandle(handle);
    return module ? Lookup(module->templates, id) : std::nullopt;
}

std::optional<std::string> ModuleChain::NameOf(HINSTANCE handle) const {
    std::lock_guard lock(mutex_);
    const Module* module = ByHandle(handle);
    return module ? std::optional<std::string>(module->name) : std::nullopt;
}

HINSTANCE ModuleChain::ProgramHandle() const {
    std::lock_guard lock(mutex_);
    for (const auto& m : modules_) {
        if (m->kind == ModuleKind::kProgram) return m->handle;
    }
    return nullptr;
}

std::vector<std::string> ModuleChain::SearchOrder() const {
    std::vector<std::string> names;
    Search<int>([&](const Module& m) {
        names.push_back(m.name);
        return std::optional<int>();
    });
    return names;
}

std::vector<ResourceError> ModuleChain::Errors() const {
    std::lock_guard lock(mutex_);
    return errors_;
}

// "/Printer/bin/app.exe" becomes "\Printer\bin\". The last separator is kept because ResourceRoot
// appends to the result directly. An unset variable or a path without a separator gives the
// default folder.
std::string ProgramFolder() {
    const char* image = std::getenv("PRINTER_PROCESS_IMAGE");
    std::string path = image ? image : "";
    std::size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos) return "\\Windows\\";
    path.resize(slash + 1);
    for (char& c : path) c = c == '/' ? '\\' : c;
    return path;
}

std::filesystem::path ResourceRoot() {
    try {
        return platform::ResolveDevicePath(ProgramFolder() + "resources");
    } catch (const platform::DevicePathError& e) {
        // A program folder outside the device root has no resources.
        platform::DebugOutput(std::string("resources: ") + e.what() + "\n");
        // An empty path is not absolute, so FindEntry turns it down instead of looking in the
        // working directory.
        return {};
    }
}

std::filesystem::path ShippedResourceRoot() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path() / "resources";
}

// Links each shipped module folder into `target`. Having nothing to link counts as success; false
// means at least one link could not be made.
bool LinkFolders(const std::filesystem::path& shipped, const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (shipped.empty() || target.empty() || !fs::is_directory(shipped, ec)) return true;
    bool complete = true;
    for (const fs::directory_entry& folder : fs::directory_iterator(shipped, ec)) {
        if (!folder.is_directory(ec)) continue;
        const fs::path link = target / folder.path().filename();
        // exists follows links, so a dangling link counts as absent here and has to be removed
        // before a new one can take its name.
        if (fs::exists(link, ec)) continue;  // a folder of its own, or linked before
        fs::remove(link, ec);                // a link left dangling by a moved build
        fs::create_directories(target, ec);
        // The link's target is made absolute because a relative one would be resolved from the
        // link's own folder. This call resets `ec`, so the test below sees its outcome alone; a
        // folder that could not be created shows up here as a failed link.
        fs::create_directory_symlink(fs::absolute(folder.path()), link, ec);
        if (ec) {
            platform::DebugOutput("resources: cannot link " + link.string() + ": " + ec.message() + "\n");
            complete = false;
        }
    }
    return complete;
}

bool InstallResources(const std::filesystem::path& shipped) { return LinkFolders(shipped, ResourceRoot()); }

std::filesystem::path ShippedDeviceFiles() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path() / "device-files";
}

// Copies the files one by one instead of linking, so a change to an installed file leaves the
// shipped one as it was.
bool InstallDeviceFiles(const std::filesystem::path& shipped) {
    namespace fs = std::filesystem;
    std::error_code walk;
    if (shipped.empty() || !fs::is_directory(shipped, walk)) return true;
    const fs::path root = platform::DeviceRoot();
    bool complete = true;
    for (auto entry = fs::recursive_directory_iterator(shipped, walk);
         !walk && entry != fs::recursive_directory_iterator(); entry.increment(walk)) {
        // A code for each file, apart from `walk`, so that one failed copy is reported without
        // ending the walk.
        std::error_code ec;
        if (!entry->is_regular_file(ec)) continue;
        const fs::path target = root / entry->path().lexically_relative(shipped);
        if (fs::exists(target, ec)) continue;  // the printer's own copy, perhaps changed since
        fs::create_directories(target.parent_path(), ec);
        fs::copy_file(entry->path(), target, ec);
        if (ec) {
            platform::DebugOutput("device files: cannot install " + target.string() + ": " + ec.message() + "\n");
            complete = false;
        }
    }
    // A walk cut short also counts as incomplete, even if every file reached was installed.
    return complete && !walk;
}

ModuleChain& Modules() {
    // Made once and never destroyed: extension libraries may still look up
    // resources while the process ends.
    static ModuleChain* chain = new ModuleChain([] { return ResourceRoot(); });
    return *chain;
}

}  // namespace app
