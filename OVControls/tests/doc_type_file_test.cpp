// Document-type files: the walk up from a label to its "doctype.ini", and
// the texts in a language with the main window's fallback.
#include <gtest/gtest.h>

#include "app/cwin_app.h"
#include "ovcontrols/doc_type_file.h"
#include "testsupport/files.h"
#include "testsupport/mutations.h"
#include "testsupport/temp_folder.h"
#include "ui_test_support/recording_main_wnd.h"

namespace {

namespace fs = std::filesystem;
using testsupport::WriteFile;

// Turns a CString into UTF-8, so that results compare with the plain literals of the tables and
// print readably on failure.
std::string Text(const CString& text) { return app::ToUtf8(text.Str()); }

// The tables pair the files present in a tree with the path asked for and the path expected. When
// no folder on the way up holds a file, the answer is still the root's path, so a result that is
// not empty does not prove that the file exists. A bare name that is no folder has nothing to walk
// up and gives an empty string.
TEST(DocTypeFile, TheNearestFileWalkingUpFromTheLabel) {
    struct Case {
        const char* name;
        // These are relative to the device root and use forward slashes, while the path asked for
        // and the answer are device paths with backslashes from the root.
        std::vector<const char*> files;  // doctype.ini files of the tree
        const char* path;
        const char* found;
    };
    const Case cases[] = {
        {"two folders deep, file in the upper one", {"Apps/Pipes/doctype.ini"}, "\\Apps\\Pipes\\A\\B\\x.lbl",
         "\\Apps\\Pipes\\doctype.ini"},
        {"the label's own folder", {"Apps/Pipes/doctype.ini", "Apps/Pipes/A/doctype.ini"}, "\\Apps\\Pipes\\A\\x.lbl",
         "\\Apps\\Pipes\\A\\doctype.ini"},
        {"a folder", {"Apps/Pipes/doctype.ini"}, "\\Apps\\Pipes", "\\Apps\\Pipes\\doctype.ini"},
        {"a folder ending in a separator", {"Apps/Pipes/doctype.ini"}, "\\Apps\\Pipes\\", "\\Apps\\Pipes\\doctype.ini"},
        {"a folder without one, above it", {"Apps/doctype.ini"}, "\\Apps\\Pipes", "\\Apps\\doctype.ini"},
        {"only at the root", {"doctype.ini"}, "\\Apps\\Pipes\\x.lbl", "\\doctype.ini"},
        {"none in the tree", {}, "\\Apps\\Pipes\\x.lbl", "\\doctype.ini"},
        {"no separator, not a folder", {"doctype.ini"}, "x.lbl", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh root for each case keeps the files of one case from being found by the next.
        testsupport::DeviceRootFolder root("doctype");
        // The folders exist in each case, with or without a file in them, so the cases differ only
        // in the files written and the path asked for.
        fs::create_directories(root / "Apps" / "Pipes" / "A" / "B");
        for (const char* file : c.files) WriteFile(root / file, "[name]\r\nEnglish=Pipes\r\n");
        EXPECT_EQ(Text(CDocTypeFile::GetDocTypeFileFromLabelOrDir(CString(c.path))), c.found);
    }
}

// Mutants of a shipped doctype.ini load as far as they read: every section
// and its texts answer, none from outside the file.
TEST(DocTypeFile, DamagedFilesAnswerEveryQuestion) {
    const std::string shipped =
        testsupport::ReadFile(fs::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/Applications/DuctLabel/doctype.ini");
    // Mutants of an empty text would prove nothing, so a shipped file that cannot be read has to
    // stop the test.
    ASSERT_FALSE(shipped.empty());
    testsupport::DeviceRootFolder root("doctype");
    for (const auto& [index, bytes] : testsupport::Mutants(shipped, 3911, 300)) {
        SCOPED_TRACE(index);
        WriteFile(root / "Apps" / "doctype.ini", bytes);
        // The file on disk is overwritten for each mutant, and a new object reads it, so no
        // section of an earlier mutant can answer for this one.
        CDocTypeFile file;
        file.LanguageName(CString(u"Deutsch"));
        file.LoadIniFileInDirectory(CString(u"\\Apps\\label.pm"));
        CStringArray sections;
        const int count = file.GetSectionNames(sections);
        // The count and the array have to agree whatever the damage. It is the one value compared
        // here; the calls below have to return, but a damaged file's answers are not fixed.
        EXPECT_EQ(count, sections.GetSize());
        for (int i = 0; i < sections.GetSize(); ++i) {
            file.TranslatedStringOrEmpty(sections[i]);
            // GetStringValue takes no section, so the section has to be made current first.
            file.CurrentSection(sections[i]);
            for (const char16_t* key : {u"command", u"name", u"Ext", u"English"}) file.GetStringValue(CString(key));
        }
    }
}

TEST(DocTypeFile, LoadsTheFileOfTheLabelAndNothingWithoutOne) {
    testsupport::DeviceRootFolder root("doctype");
    WriteFile(root / "Apps" / "doctype.ini", "[name]\r\nEnglish=Pipe Markers\r\nDeutsch=Rohrmarkierer\r\n");
    // The label's folder holds no file of its own, so the load has to go one folder up, from Sub
    // to Apps.
    fs::create_directories(root / "Apps" / "Sub");
    CDocTypeFile file;
    file.LanguageName(CString(u"Deutsch"));
    file.LoadIniFileInDirectory(CString(u"\\Apps\\Sub\\label.lbl"));
    EXPECT_EQ(Text(file.TranslatedStringOrEmpty(CString(u"name"))), "Rohrmarkierer");

    CDocTypeFile none;
    none.LanguageName(CString(u"English"));
    // A bare label name yields no path. The file name then stays empty and a lookup gives an empty
    // text instead of failing.
    none.LoadIniFileInDirectory(CString(u"label.lbl"));
    EXPECT_EQ(Text(none.FilePath()), "");
    EXPECT_EQ(Text(none.TranslatedStringOrEmpty(CString(u"name"))), "");
}

// The shipped files name a language as it names itself ("Deutsch"), the
// label model by its English name ("German"); a text missing in the
// language is the English one, and only a key with neither goes to the main
// window.
TEST(DocTypeFile, TextsInTheLanguageElseInEnglishElseTheMainWindowsTranslation) {
    // The language table is in place before a text is asked for. The case of German against the
    // key Deutsch needs the two names matched, and doctype.ini itself does not say that they
    // belong together.
    testsupport::DeviceRootFolder root("doctype");
    WriteFile(root / "Windows" / "languages.ini",
              testsupport::ReadFile(fs::path(PRINTER_SOURCE_DIR) / "OVEditor/device-files/Windows/languages.ini"));
    WriteFile(root / "Apps" / "doctype.ini",
              "[name]\r\nEnglish=Pipe Markers\r\nDeutsch=Rohrmarkierer\r\n[My Labels]\r\nDeutsch=Meine Etiketten\r\n"
              "[Only English]\r\nEnglish=Just this\r\n");
    ovtest::RecordingMainWnd window;
    CWinApp app;
    // The last fallback goes through the application's main window, so the recording window has to
    // be set before the first TranslatedString.
    app.m_pMainWnd = &window;
    CDocTypeFile file(CString(u"\\Apps\\doctype.ini"));
    struct Case {
        const char* language;
        const char* key;
        // The two columns are the two lookups. The first stops at the chosen language and gives an
        // empty text, the second goes on to English and then to the main window. For Francais and
        // the key name that is an empty text against Pipe Markers; My Labels in English has
        // neither and comes back as the window's answer.
        const char* orEmpty;
        const char* translated;
    };
    const Case cases[] = {
        {"German", "name", "Rohrmarkierer", "Rohrmarkierer"},
        {"Deutsch", "name", "Rohrmarkierer", "Rohrmarkierer"},
        {"English", "name", "Pipe Markers", "Pipe Markers"},
        {"Francais", "name", "", "Pipe Markers"},
        {"Klingon", "name", "", "Pipe Markers"},
        {"German", "Only English", "", "Just this"},
        {"English", "My Labels", "", "translated My Labels"},
        {"German", "My Labels", "Meine Etiketten", "Meine Etiketten"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        file.LanguageName(CString(c.language));
        // The name reads back as it was set, German and not Deutsch, so the matching of names
        // leaves the stored one alone.
        EXPECT_EQ(Text(file.LanguageName()), c.language);
        EXPECT_EQ(Text(file.TranslatedStringOrEmpty(CString(c.key))), c.orEmpty);
        EXPECT_EQ(Text(file.TranslatedString(CString(c.key))), c.translated);
    }
    // Of the eight cases one reaches the window, and once: neither an English fallback nor
    // TranslatedStringOrEmpty may ask it.
    EXPECT_EQ(window.CallsOf("TranslateStringNotInFile"),
              (std::vector<std::string>{"TranslateStringNotInFile My Labels"}));
    // The pointer is cleared while both objects still exist, so nothing run on the way out can
    // reach the window through the application.
    app.m_pMainWnd = nullptr;
}

// A category's "Language" list names languages as they name themselves.
TEST(DocTypeFile, ALanguageListNamesTheLanguageEitherWay) {
    testsupport::DeviceRootFolder root("doctype");
    WriteFile(root / "Windows" / "languages.ini",
              testsupport::ReadFile(fs::path(PRINTER_SOURCE_DIR) / "OVEditor/device-files/Windows/languages.ini"));
    // The list is a comma-separated text. German is found in a list that says Deutsch as well as
    // in one that says German, while Klingon matches nothing.
    const struct {
        const char* list;
        const char* language;
        bool listed;
    } cases[] = {
        {"Deutsch", "German", true},
        {"English,Francais,Espanol,Italiano", "German", false},
        {"English,Francais,Espanol,Italiano", "English", true},
        {"German", "German", true},
        {"Deutsch", "Klingon", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " / " + c.language);
        EXPECT_EQ(CDocTypeFile::ListsLanguage(CString(app::FromUtf8(c.list)), CString(app::FromUtf8(c.language))),
                  c.listed);
    }
}

}  // namespace
