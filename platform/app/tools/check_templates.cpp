// check-templates: reads the resource files of module folders (or single
// template and string files) and reports, with file and line, every line
// that cannot be read, an unknown control kind, a control outside its
// dialog, a control id used twice in one dialog and a string or template id
// given in two files of one module. Exit status 1 when anything was found,
// 2 on wrong use.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/resource_files.h"
#include "platform/command_line.h"

namespace {

namespace fs = std::filesystem;

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// What the module loader reads a file as: templates ("templates.txt",
// "templates-<subject>.txt", a language's "<prefix>.templates.txt"),
// strings ("strings.txt", "strings-<subject>.txt", a language's
// "<prefix>.txt") or accelerators; other files of a module folder are data
// of the module's own, not checked here.
enum class Kind { kTemplates, kStrings, kAccelerators, kOther };

Kind KindOf(const fs::path& file) {
    const std::string name = file.filename().string();
    const bool language = file.parent_path().filename() == "lang";
    if (name == "templates.txt" || StartsWith(name, "templates-") || (language && EndsWith(name, ".templates.txt")))
        return Kind::kTemplates;
    if (name == "accelerators.txt") return Kind::kAccelerators;
    if (name == "strings.txt" || StartsWith(name, "strings-") || language) return Kind::kStrings;
    return Kind::kOther;
}

// The ids a module's own strings and templates files gave so far: an id in
// two of them is a mistake (the loader keeps the first). A language's texts
// replace the module's on purpose and are left out.
using SeenIds = std::map<std::tuple<fs::path, Kind, UINT>, fs::path>;

template <typename Entries>
void NoteIds(const fs::path& file, Kind kind, const Entries& entries, SeenIds& seen,
             std::vector<app::ResourceError>& problems) {
    if (file.parent_path().filename() == "lang") return;
    for (const auto& entry : entries) {
        const auto [first, fresh] = seen.emplace(std::tuple{file.parent_path(), kind, entry.first}, file);
        if (!fresh)
            problems.push_back({file.string(), 0,
                                "id " + std::to_string(entry.first) + " is also given in " +
                                    first->second.filename().string()});
    }
}

void CheckFile(const fs::path& file, std::vector<app::ResourceError>& problems, bool named, SeenIds& seen) {
    Kind kind = KindOf(file);
    // A single file named on the command line is a string file unless its
    // name says otherwise.
    if (kind == Kind::kOther && named) kind = Kind::kStrings;
    if (kind == Kind::kTemplates) {
        app::TemplateFile templates = app::ReadTemplateFile(file);
        problems.insert(problems.end(), templates.errors.begin(), templates.errors.end());
        NoteIds(file, kind, templates.templates, seen, problems);
        for (const auto& [id, dialog] : templates.templates) {
            std::vector<app::ResourceError> more = app::CheckTemplate(dialog);
            problems.insert(problems.end(), more.begin(), more.end());
        }
    } else if (kind == Kind::kAccelerators) {
        app::AcceleratorFile accelerators = app::ReadAcceleratorFile(file);
        problems.insert(problems.end(), accelerators.errors.begin(), accelerators.errors.end());
    } else if (kind == Kind::kStrings) {
        app::StringFile strings = app::ReadStringFile(file);
        problems.insert(problems.end(), strings.errors.begin(), strings.errors.end());
        NoteIds(file, kind, strings.strings, seen, problems);
    }
}

}  // namespace

constexpr const char* kUsage =
    "usage: check-templates MODULE-FOLDER-OR-FILE...\n"
    "  reports every unreadable line, unknown control kind, control outside its dialog\n"
    "  and control id used twice; status 1 when anything was found\n";

// Every argument names a file or folder; an option is none of ours.
std::size_t FirstOption(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!args[i].empty() && args[i][0] == '-') return i;
    return args.size();
}

int main(int argc, char** argv) {
    if (const auto status = platform::CheckCommandLine("check-templates", argc, argv, kUsage, FirstOption))
        return *status;
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::vector<app::ResourceError> problems;
    SeenIds seen;
    for (int i = 1; i < argc; ++i) {
        fs::path path = argv[i];
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            std::vector<fs::path> files;
            for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
                if (it->is_regular_file() && it->path().extension() == ".txt") files.push_back(it->path());
            }
            std::sort(files.begin(), files.end());
            for (const fs::path& file : files) CheckFile(file, problems, false, seen);
        } else if (fs::exists(path, ec)) {
            CheckFile(path, problems, true, seen);
        } else {
            problems.push_back({path.string(), 0, "no such file or folder"});
        }
    }
    for (const app::ResourceError& problem : problems) std::printf("%s\n", problem.ToString().c_str());
    return problems.empty() ? 0 : 1;
}
