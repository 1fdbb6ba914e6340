// Quick labels: a typed id names its file, the templates folder follows the
// language and the US/UK choice, and the choice is kept in the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/cstring.h"
#include "ovdialogs/quick_label_files.h"
#include "hostlayer/cini_file.h"
#include "ovdialogs/quick_label_settings.h"
#include "testsupport/temp_folder.h"

namespace quick_label_test {

namespace fs = std::filesystem;

// The digits are read as a number and padded to at least three places, so "0007" becomes 7 and
// then "007.tpl", while "1234" keeps its four digits. The length limit counts significant digits
// only: fourteen characters ending in 42 still give "042.tpl", but 1000000000 gives no name. A
// sign, a space or a letter also gives none, whereas an empty id counts as zero.
TEST(QuickLabelIds, AnIdNamesItsFileOrNone) {
    const struct {
        const char16_t* id;
        std::optional<std::u16string> file;
    } cases[] = {
        {u"7", u"007.tpl"},
        {u"0007", u"007.tpl"},
        {u"1234", u"1234.tpl"},
        {u"000", u"000.tpl"},
        {u"0", u"000.tpl"},
        {u"", u"000.tpl"},
        {u"00000000000042", u"042.tpl"},  // leading zeros never count
        {u"999999999", u"999999999.tpl"},
        {u"1000000000", std::nullopt},  // ten digits: no such label
        {u"12345678901234567890", std::nullopt},
        {u"12a", std::nullopt},
        {u"-7", std::nullopt},
        {u" 7", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.id));
        const std::optional<CString> file = quicklabel::FileNameForId(CString(c.id), CString(u"tpl"));
        // The presence of a name must match before the contents are compared, because c.file is
        // dereferenced below whenever a name came back.
        ASSERT_EQ(file.has_value(), c.file.has_value());
        if (file) {
            EXPECT_EQ(file->Str(), *c.file);
        }
    }
}

// Each test writes its own doctype.ini and language folders under root and then asks Find for the
// result, so the folders on disk are part of the input.
class QuickLabelFolders : public ::testing::Test {
protected:
    void Folder(const std::string& devicePath) { fs::create_directories(root.Host(devicePath)); }
    // The folder has to exist first, since an ofstream creates no directories. The temporary
    // stream closes at the end of the statement, so the text is complete before Find reads it.
    void DocType(const std::string& text) {
        Folder("/Quick");
        std::ofstream(root.Host("/Quick/doctype.ini")) << text;
    }
    quicklabel::Folders Find(const char16_t* language, const char16_t* prefix, bool useUS) {
        return quicklabel::FindFolders(CString(u"\\Quick"), CString(u"\\Quick\\doctype.ini"), CString(language),
                                       CString(prefix), useUS);
    }

    testsupport::DeviceRootFolder root{"quicklabel"};
};

// This doctype.ini has no LanguageDir, so the English prefix and the US choice have no effect and
// the templates folder sits directly under the application.
TEST_F(QuickLabelFolders, WithoutALanguageFolderTheApplicationsOwnTemplates) {
    DocType("[name]\nEnglish=Quick Labels\n");
    const quicklabel::Folders folders = Find(u"English", u"EN_", true);
    EXPECT_FALSE(folders.hasLanguageFolder);
    EXPECT_FALSE(folders.showLabelSet);
    EXPECT_EQ(folders.templates.Str(), u"\\Quick\\templates");
}

// Both English folders exist in every case, so bothEnglishSets stays true even for Deutsch.
// Offering the choice also takes the prefix "EN_" in that exact case. Norsk reaches its folder
// through the alias, and Suomi, with neither folder nor alias, falls back to english.
TEST_F(QuickLabelFolders, LanguagesAliasesAndTheEnglishSets) {
    DocType("[general]\nLanguageDir=lang\n[LanguageDirsAliases]\nNorsk=norwegian\n");
    for (const char* language : {"english", "usenglish", "Deutsch", "norwegian"})
        Folder(std::string("/Quick/lang/") + language + "/templates");
    const struct {
        const char16_t* language;
        const char16_t* prefix;
        bool useUS;
        bool showLabelSet;
        const char16_t* templates;
    } cases[] = {
        {u"English", u"EN_", true, true, u"\\Quick\\lang\\usenglish\\templates"},
        {u"English", u"EN_", false, true, u"\\Quick\\lang\\english\\templates"},
        {u"english", u"en_", true, false, u"\\Quick\\lang\\english\\templates"},  // the prefix counts exactly
        {u"Deutsch", u"DE_", true, false, u"\\Quick\\lang\\Deutsch\\templates"},
        {u"Norsk", u"NO_", true, false, u"\\Quick\\lang\\norwegian\\templates"},
        {u"Suomi", u"FI_", false, false, u"\\Quick\\lang\\english\\templates"},  // no folder of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.language) + " " + app::ToUtf8(c.prefix));
        const quicklabel::Folders folders = Find(c.language, c.prefix, c.useUS);
        EXPECT_TRUE(folders.hasLanguageFolder);
        EXPECT_TRUE(folders.bothEnglishSets);
        EXPECT_EQ(folders.showLabelSet, c.showLabelSet);
        EXPECT_EQ(folders.templates.Str(), c.templates);
    }
}

// The US set is asked for, but with no usenglish folder on disk the english one is used.
TEST_F(QuickLabelFolders, OneEnglishSetOffersNoChoice) {
    DocType("[general]\nLanguageDir=lang\n");
    Folder("/Quick/lang/english/templates");
    const quicklabel::Folders folders = Find(u"english", u"EN_", true);
    EXPECT_FALSE(folders.bothEnglishSets);
    EXPECT_FALSE(folders.showLabelSet);
    EXPECT_EQ(folders.templates.Str(), u"\\Quick\\lang\\english\\templates");
}

class QuickLabelChoice : public ::testing::Test {
protected:
    static fs::path File() { return hostlayer::HostFileOf(SettingsFile::SettingsPath(u"QuickLabelSettings.ini")); }
    // A file that can't be opened gives an empty string, so a missing store fails the search for
    // the entry instead of stopping the test.
    static std::string StoredFile() {
        std::ifstream in(File());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    testsupport::DeviceRootFolder root{"quicklabelchoice"};
};

// With both sets present, unit 0 starts on US and unit 1 on UK. With one set the answer is 1
// whatever the unit.
TEST_F(QuickLabelChoice, TheFirstChoiceFollowsTheUnitsWhenBothSetsExist) {
    const struct {
        int unit;
        bool bothSets;
        int useUS;
    } cases[] = {{0, true, 1}, {1, true, 0}, {1, false, 1}, {0, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.unit) + (c.bothSets ? " both sets" : " one set"));
        // Without this a choice stored by an earlier case could answer for the next one. Removing
        // a file that isn't there is no error.
        fs::remove(File());
        EXPECT_EQ(QuickLabelSettings(c.unit, c.bothSets).GetUseUSEnglish(), c.useUS);
    }
}

// Units 0 with both sets would give 1 on a first start, so reading 0 back can only come from the
// stored choice.
TEST_F(QuickLabelChoice, TheChoiceIsKeptInTheStore) {
    QuickLabelSettings(0, true).SetUseUSEnglish(0);
    EXPECT_NE(StoredFile().find("UseUSEnglish=0"), std::string::npos) << StoredFile();
    // A later popup, whatever its units, finds the stored choice.
    EXPECT_EQ(QuickLabelSettings(0, true).GetUseUSEnglish(), 0);
}

}  // namespace quick_label_test
