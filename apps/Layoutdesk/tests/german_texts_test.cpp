// The German of every user-interface module, as shipped: each string the
// module has in English has a German one in its language file, with the
// same placeholders, and each dialog that shows a text has a German one laid
// out as the English one; a German picture stands in for an English one of
// its size. A string or dialog added in English alone shows English on a
// German screen, and this test names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/locale.h"
#include "app/resource_files.h"
#include "platform/gdi/picture.h"

namespace {

namespace fs = std::filesystem;

// The modules of test programs, which no person sees.
const std::set<std::string> kTestModules = {"TestEditor", "Fixture"};

std::string Utf8(const CString& text) { return app::ToUtf8(text.Str()); }

// The files of a module of one kind ("strings", "templates"), as the module
// chain reads them.
std::vector<fs::path> FilesOf(const fs::path& module, const std::string& kind) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(module)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && (name == kind + ".txt" || (name.rfind(kind + "-", 0) == 0 && name.ends_with(".txt"))))
            files.push_back(entry.path());
    }
    return files;
}

// Every shipped module folder ("<library>/resources/<Module>").
std::vector<fs::path> ShippedModules() {
    std::vector<fs::path> modules;
    const fs::path top(PRINTER_SOURCE_DIR);
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name == "build" || name.starts_with(".") || it.depth() > 4)) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_directory() || it->path().parent_path().filename() != "resources") continue;
        if (kTestModules.count(name)) continue;
        if (!FilesOf(it->path(), "strings").empty() || !FilesOf(it->path(), "templates").empty())
            modules.push_back(it->path());
    }
    return modules;
}

// The printf conversions of a text, in order ("%d", "%0.3f", "%s").
std::vector<std::string> Conversions(const std::string& text) {
    static const std::regex conversion(R"(%[-+ #0]*(\*|\d+)?(\.(\*|\d+))?[diouxXfFeEgGcs%])");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), conversion); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

// A text of at least three entries between commas and no sentence in it.
bool IsList(const CString& text) {
    return CString(text).Remove(u',') >= 2 && text.Find(u'.') < 0 && text.Find(u'\n') < 0;
}

bool HasText(const app::DialogTemplate& dialog) {
    if (!dialog.caption.IsEmpty()) return true;
    for (const auto& control : dialog.controls)
        if (!control.text.IsEmpty()) return true;
    return false;
}

TEST(GermanTexts, EveryModuleSaysEveryStringAndDialogInGerman) {
    const std::vector<fs::path> modules = ShippedModules();
    ASSERT_GE(modules.size(), 8u);
    std::error_code ignored;  // a module without German pictures
    for (const fs::path& module : modules) {
        SCOPED_TRACE(module.filename().string());
        const app::StringFile german = app::ReadStringFile(module / "lang" / "DE_.txt");
        EXPECT_EQ(german.errors.size(), 0u);
        std::vector<std::string> englishOnly, placeholders, lists;
        for (const fs::path& file : FilesOf(module, "strings")) {
            for (const auto& [id, text] : app::ReadStringFile(file).strings) {
                const auto found = german.strings.find(id);
                if (found == german.strings.end()) {
                    englishOnly.push_back(std::to_string(id) + " " + Utf8(text));
                    continue;
                }
                if (Conversions(Utf8(text)) != Conversions(Utf8(found->second)))
                    placeholders.push_back(std::to_string(id) + " " + Utf8(found->second));
                // The programs cut lists (the day and month names, the colour
                // norms and pipe contents) at the commas into their entries.
                if (IsList(text) && CString(text).Remove(u',') != CString(found->second).Remove(u','))
                    lists.push_back(std::to_string(id));
            }
        }
        EXPECT_EQ(englishOnly, std::vector<std::string>{}) << "strings without German";
        EXPECT_EQ(placeholders, std::vector<std::string>{}) << "German with other placeholders";
        EXPECT_EQ(lists, std::vector<std::string>{}) << "German lists of another length";

        const app::TemplateFile germanDialogs = app::ReadTemplateFile(module / "lang" / "DE_.templates.txt");
        std::vector<std::string> dialogsEnglishOnly, otherLayout;
        for (const fs::path& file : FilesOf(module, "templates")) {
            for (const auto& [id, dialog] : app::ReadTemplateFile(file).templates) {
                if (!HasText(dialog)) continue;
                const auto found = germanDialogs.templates.find(id);
                if (found == germanDialogs.templates.end()) {
                    dialogsEnglishOnly.push_back(std::to_string(id) + " " + Utf8(dialog.caption));
                    continue;
                }
                const app::DialogTemplate& de = found->second;
                bool same = de.size == dialog.size && de.style == dialog.style &&
                            de.controls.size() == dialog.controls.size() &&
                            de.caption.IsEmpty() == dialog.caption.IsEmpty();
                for (std::size_t i = 0; same && i < dialog.controls.size(); ++i) {
                    const auto& a = dialog.controls[i];
                    const auto& b = de.controls[i];
                    same = a.kind == b.kind && a.id == b.id && a.rect == b.rect && a.style == b.style &&
                           a.text.IsEmpty() == b.text.IsEmpty();
                }
                // The tools panel stacks its German words, which no size of
                // its bold type fits side by side.
                if (!same && !(module.filename() == "OVEditor" && id == 9013)) otherLayout.push_back(std::to_string(id));
            }
        }
        EXPECT_EQ(dialogsEnglishOnly, std::vector<std::string>{}) << "dialogs without German";
        EXPECT_EQ(otherLayout, std::vector<std::string>{}) << "German dialogs laid out otherwise";

        // A German picture (a face with a word drawn in it) stands in for
        // the bitmap library's picture of its id, at that picture's size.
        std::vector<std::string> unmatched;
        const fs::path germanPictures = module / "lang" / "DE_.images";
        const fs::path bitmaps = fs::path(PRINTER_SOURCE_DIR) / "OVBitmaps/resources/OVBitmaps/images";
        for (const auto& entry : fs::directory_iterator(germanPictures, ignored)) {
            const auto german = platform::gdi::LoadPicture(entry.path());
            const auto english = platform::gdi::LoadPicture(bitmaps / entry.path().filename());
            if (!german || !english || german->Width() != english->Width() || german->Height() != english->Height())
                unmatched.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(unmatched, std::vector<std::string>{}) << "German pictures without an English one of their size";
    }
}

}  // namespace
