// Label types: the folders found under the program's and the store's
// "Applications", what their "doctype.ini" makes of them, and the home
// page's three kept in the system settings' launcher slots.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/cstring.h"
#include "hostlayer/cini_file.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/system_settings.h"
#include "ovdialogs/label_types.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace label_types_test {

namespace fs = std::filesystem;

// The label types of the printer, made in a device root of their own.
class LabelTypes : public ::testing::Test {
protected:
    // The settings give paths as the device sees them, so each must be turned into a host path
    // before the standard library can open it.
    static fs::path Host(const CString& devicePath) { return hostlayer::HostFileOf(devicePath); }

    // A label type "<folder>" under the program's (or the store's)
    // applications folder with that "doctype.ini".
    void Install(const std::string& folder, const std::string& docType, bool inStore = false) {
        // The folder name is appended without a separator, so both settings must end in one. The
        // unnamed stream closes at the end of its statement, which means the file is complete
        // before any list is loaded.
        const CString base = inStore ? OrviaSettings()->StoredApplicationFolder : OrviaSettings()->ApplicationFolder;
        const fs::path dir = Host(base + app::FromUtf8(folder));
        fs::create_directories(dir);
        std::ofstream(dir / "doctype.ini") << docType;
    }
    // One in the usual form: its English and German names, running `program`.
    void InstallNamed(const std::string& folder, const std::string& english, bool inStore = false) {
        // "Custom Label" becomes "Custom Label (de)" in German, so a test can tell from a button's
        // text which language was used. The program named after the folder is never created, as
        // these tests load the commands without running them.
        Install(folder,
                "[name]\nEnglish=" + english + "\nDeutsch=" + english + " (de)\n[executable]\n"
                "command=RUN_PROGRAM_WAIT\nname=" + folder + ".exe\n",
                inStore);
    }
    // Three of these fill the home page. The pipe markers are the fourth and take a place there
    // only when the GHS type is not installed.
    void InstallDefaults() {
        InstallNamed("GeneralTemplates", "General Templates");
        InstallNamed("CustomLabel", "Custom Label");
        InstallNamed("GHS", "GHS (CLP)");
        InstallNamed("Pipes", "CLP Pipe Markers");
    }
    void StoreSlots(const std::vector<std::string>& names) {
        // Only as many slots are written as names are given, so a test that wants a slot empty has
        // to pass an empty name for it.
        for (size_t i = 0; i < names.size(); ++i)
            OVSettings::GetSystemSettings()->SetLaunchApp(int(i), app::FromUtf8(names[i]));
    }

    static std::vector<std::string> Names(const CEditorCommands& commands) {
        std::vector<std::string> names;
        // The untranslated name is compared because that is what the slots store, whatever the
        // language of the buttons.
        for (int i = 0; i < commands.GetCount(); ++i) names.push_back(app::ToUtf8(commands[i].UntranslatedCommandName().Str()));
        return names;
    }
    // The launcher slots as the file holds them, read by the ini reader.
    static std::vector<std::string> StoredSlots() {
        // The file is read afresh and not through the settings object, so the tests see what was
        // really written. A new string for each key keeps one slot's text from passing for the
        // next one's.
        CIniFile file(SettingsFile::SettingsPath(u"SystemSettings.ini"));
        std::vector<std::string> slots;
        for (const char16_t* key : {u"Launch0", u"Launch1", u"Launch2"}) {
            CString value;
            file.GetStringValue(key, value);
            slots.push_back(app::ToUtf8(value.Str()));
        }
        return slots;
    }

    // gtest builds a new fixture for each test, so types installed by one test are not found by
    // another.
    testsupport::DeviceRootFolder root{"labeltypes"};
};

TEST_F(LabelTypes, FirstStartTakesTheDefaultsAndStoresThem) {
    InstallDefaults();
    // A folder without a "doctype.ini" is no label type, so the count below stays at 4.
    fs::create_directories(Host(OrviaSettings()->ApplicationFolder + u"NoDocType"));
    // The two lists belong to the class and are filled by this call, so they are read only after
    // it. Each load replaces what the one before it found.
    PopupLabelTypes::LoadCommands(u"English");
    EXPECT_EQ(Names(*PopupLabelTypes::LauncherCommands()),
              (std::vector<std::string>{"General Templates", "Custom Label", "GHS (CLP)"}));
    EXPECT_EQ(StoredSlots(), (std::vector<std::string>{"General Templates", "Custom Label", "GHS (CLP)"}));
    EXPECT_EQ(PopupLabelTypes::AvailableCommands()->GetCount(), 4);
}

TEST_F(LabelTypes, StoredSlotsInAnyCaseAreToppedUpAndRewritten) {
    InstallDefaults();
    // The first name matches in spite of its case and is written back in the type's own spelling.
    // The empty slot closes up, which moves "General Templates" to second place, and the free
    // third place goes to "GHS (CLP)", the first default not yet on the page.
    StoreSlots({"custom LABEL", "", "General Templates"});
    PopupLabelTypes::LoadCommands(u"English");
    EXPECT_EQ(Names(*PopupLabelTypes::LauncherCommands()),
              (std::vector<std::string>{"Custom Label", "General Templates", "GHS (CLP)"}));
    EXPECT_EQ(StoredSlots(), (std::vector<std::string>{"Custom Label", "General Templates", "GHS (CLP)"}));
}

TEST_F(LabelTypes, WithoutGhsThePipeMarkersTopUpAndUnknownNamesDropFromTheScreenOnly) {
    InstallNamed("CustomLabel", "Custom Label");
    InstallNamed("Pipes", "CLP Pipe Markers");
    // "Gone Away" is not installed and gets no button, "Custom Label" keeps its own, and the pipe
    // markers fill up. As "General Templates" is missing too, only two buttons result.
    StoreSlots({"Gone Away", "Custom Label", ""});
    PopupLabelTypes::LoadCommands(u"English");
    EXPECT_EQ(Names(*PopupLabelTypes::LauncherCommands()),
              (std::vector<std::string>{"Custom Label", "CLP Pipe Markers"}));
    // The slot of the type not found is the person's and stays.
    EXPECT_EQ(StoredSlots(), (std::vector<std::string>{"Gone Away", "Custom Label", ""}));
}

// The shipped types name German as "Deutsch", the system as "German". A
// type without a name in the language is not offered in it (that is how a
// type is kept to some languages), so a language that names none of them
// leaves the home page empty; whatever the language, the slots keep their
// names.
TEST_F(LabelTypes, EveryLanguageKeepsTheSlotsAndOffersTheTypesNamedInIt) {
    // The types below carry a "Deutsch" name and none for "German", so the list of languages must
    // be in place before German is asked for.
    testsupport::WriteFile(Host(OrviaSettings()->LanguageListFile),
                           testsupport::ReadFile(fs::path(PRINTER_SOURCE_DIR) / "OVEditor/device-files/Windows/languages.ini"));
    InstallDefaults();
    Install("EnglishOnly", "[name]\nEnglish=English Only\n[executable]\ncommand=RUN_PROGRAM_WAIT\nname=e.exe\n");
    // The order matters: the first case has to run before any slot is stored. "EnglishOnly" has no
    // German name, which is why German offers four types and English all five.
    const struct {
        const char16_t* language;
        bool firstStart;
        std::vector<std::string> buttons;
        int available;
    } cases[] = {
        // Only the first case finds no slots stored.
        {u"German", true, {"General Templates (de)", "Custom Label (de)", "GHS (CLP) (de)"}, 4},
        {u"German", false, {"General Templates (de)", "Custom Label (de)", "GHS (CLP) (de)"}, 4},
        {u"Klingon", false, {}, 0},
        {u"English", false, {"General Templates", "Custom Label", "GHS (CLP)"}, 5},
        // No language at all (no label model to give one): none is named.
        {u"", false, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.language) + (c.firstStart ? " first start" : " stored"));
        // The slots are put back before each later case, so every one starts from the same state.
        // In the first case they are left for LoadCommands to store, and it must store the
        // untranslated names although German is the language.
        if (!c.firstStart) StoreSlots({"General Templates", "Custom Label", "GHS (CLP)"});
        PopupLabelTypes::LoadCommands(c.language);
        std::vector<std::string> buttons;
        const CEditorCommands& home = *PopupLabelTypes::LauncherCommands();
        // This reads the translated text a button shows, unlike the Names helper, which reads the
        // names the slots use.
        for (int i = 0; i < home.GetCount(); ++i) buttons.push_back(app::ToUtf8(home[i].ButtonText().Str()));
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(StoredSlots(), (std::vector<std::string>{"General Templates", "Custom Label", "GHS (CLP)"}));
        EXPECT_EQ(PopupLabelTypes::AvailableCommands()->GetCount(), c.available);
    }
}

TEST_F(LabelTypes, TypesWithANameAndTheirLanguageFolderAreOffered) {
    InstallNamed("Plain", "Plain");
    // This type has no executable section and is offered all the same, as a name in the language
    // is enough for it.
    Install("EnglishOnly", "[name]\nEnglish=English Only\n");
    // An internal command takes the language folder (a quick-label set).
    Install("Folders", "[name]\nEnglish=Folders\nDeutsch=Ordner\nNorsk=Mapper\n[general]\nLanguageDir=lang\n"
                       "[LanguageDirsAliases]\nNorsk=norwegian\n[executable]\ncommand=RUN_APPLICATION_COMMAND\n"
                       "name=internal\nparameters=RUN_QUICK_LABEL\n");
    const CString folders = OrviaSettings()->ApplicationFolder + u"Folders";
    // For "Norsk" the folder is made up of LanguageDir and the alias, giving "lang\norwegian". It
    // is the only one created, so "Folders" drops out in English and German even though it has a
    // name in both.
    fs::create_directories(Host(folders + u"\\lang\\norwegian"));
    const struct {
        const char16_t* language;
        std::vector<std::string> offered;
        std::u16string languageFolder;
    } cases[] = {
        {u"English", {"EnglishOnly", "Plain"}, u""},    // "Folders" has no "English" folder
        {u"Deutsch", {"Plain"}, u""},                   // nor a "Deutsch" one
        {u"Norsk", {"Folders"}, u"\\lang\\norwegian"},  // its alias; no other type has a Norwegian name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.language));
        PopupLabelTypes::LoadCommands(c.language);
        const CEditorCommands& available = *PopupLabelTypes::AvailableCommands();
        std::vector<std::string> folderNames;
        for (int i = 0; i < available.GetCount(); ++i) {
            // Keeps the part after the last backslash, so a path ending in "\Folders" gives
            // "Folders".
            const CString appDir = available[i].AppDir();
            folderNames.push_back(app::ToUtf8(appDir.Mid(appDir.ReverseFind(u'\\') + 1).Str()));
            // This holds only in the "Norsk" case, the one where the type is offered. The command
            // string is then the type's folder with the language folder added, and RUN_QUICK_LABEL
            // has become internal command 17.
            if (appDir == folders) {
                EXPECT_EQ(available[i].CommandString().Str(), folders.Str() + c.languageFolder);
                EXPECT_EQ(available[i].InternalCommand(), 17);
            }
        }
        // The order in which folders are found is not what this test is about, so both sides are
        // compared in sorted order.
        std::sort(folderNames.begin(), folderNames.end());
        EXPECT_EQ(folderNames, c.offered);
    }
}

TEST_F(LabelTypes, TheDocTypeSaysWhatTheButtonRuns) {
    Install("Program", "[name]\nEnglish=Program\n[executable]\ncommand=RUN_PROGRAM_WAIT\nname=Pipes.exe\n");
    Install("NewLabel", "[name]\nEnglish=New Label\n[executable]\ncommand=run_application_command\nname=internal\n"
                        "parameters=START_NEW_LABEL\n");
    Install("Templates", "[name]\nEnglish=Templates\n[executable]\ncommand=RUN_TEMPLATE_SELECTOR\nname=Internal\n"
                         "parameters=General\n");
    Install("Strange", "[name]\nEnglish=Strange\n[executable]\ncommand=FLY_AWAY\nname=x.exe\n");
    PopupLabelTypes::LoadCommands(u"English");
    const CString apps = OrviaSettings()->ApplicationFolder;
    // What the command string holds depends on the command: a program gives its file name, an
    // internal command the type's own folder, the template selector its parameters. An internal
    // command of -1 means there is none. The command word is read in any case, and an unknown one
    // still yields a listed type, with NO_COMMAND.
    const struct {
        const char16_t* name;
        CProgramCommand::ProgramCommand_t command;
        int internal;
        CString commandString;
    } cases[] = {
        {u"Program", CProgramCommand::RUN_PROGRAM_WAIT, -1, u"Pipes.exe"},
        {u"New Label", CProgramCommand::RUN_APPLICATION_COMMAND, 7, apps + u"NewLabel"},
        {u"Templates", CProgramCommand::RUN_TEMPLATE_SELECTOR, -1, u"General"},
        {u"Strange", CProgramCommand::NO_COMMAND, -1, u"x.exe"},
    };
    const CEditorCommands& available = *PopupLabelTypes::AvailableCommands();
    ASSERT_EQ(available.GetCount(), 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.name));
        int found = -1;
        // The position in the list is not fixed, so the type is looked up by name. The assertion
        // below stops the test before -1 is used as an index.
        for (int i = 0; i < available.GetCount(); ++i)
            if (available[i].UntranslatedCommandName() == CString(c.name)) found = i;
        ASSERT_NE(found, -1);
        const CProgramCommand command = available[found];
        EXPECT_EQ(command.Command(), c.command);
        EXPECT_EQ(command.InternalCommand(), c.internal);
        EXPECT_EQ(command.CommandString().Str(), c.commandString.Str());
        EXPECT_EQ(command.ButtonText().Str(), c.name);
        // Only "doctype.ini" was installed, so the picture paths are built from the type's folder
        // whether or not the pictures exist.
        EXPECT_EQ(command.DocTypeFileName().Str(), command.AppDir().Str() + u"\\doctype.ini");
        EXPECT_EQ(command.ImageNormalFile().Str(), command.AppDir().Str() + u"\\button_normal.jpg");
        EXPECT_EQ(command.ImageDisabledFile().Str(), command.AppDir().Str() + u"\\button_disabled.jpg");
    }
}

TEST_F(LabelTypes, TheStoresTypesFollowTheProgramsEvenWhenTheSame) {
    InstallNamed("CustomLabel", "Custom Label");
    InstallNamed("CustomLabel", "Custom Label", true);
    InstallNamed("Extra", "Extra", true);
    PopupLabelTypes::LoadCommands(u"English");
    const CEditorCommands& available = *PopupLabelTypes::AvailableCommands();
    // An equal name does not merge the two "Custom Label" types, so there are three entries. The
    // count is asserted because the indices below rely on it.
    ASSERT_EQ(available.GetCount(), 3);
    EXPECT_EQ(available[0].AppDir().Str(), (OrviaSettings()->ApplicationFolder + u"CustomLabel").Str());
    // The store's two types may come in either order, so only the start of their folder is
    // compared.
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(available[i].AppDir().Left(OrviaSettings()->StoredApplicationFolder.GetLength()).Str(),
                  OrviaSettings()->StoredApplicationFolder.Str());
}

TEST(EditorCommandLists, EntriesAreCopiesAndBadIndicesThrow) {
    CEditorCommands list;
    CProgramCommand command(CProgramCommand::RUN_PROGRAM_WAIT);
    command.ButtonText(u"first");
    list.Add(command);
    // The command is changed after it was added, so the list shows the old text only if it holds a
    // copy.
    command.ButtonText(u"changed");
    EXPECT_EQ(list[0].ButtonText().Str(), u"first");

    CEditorCommands copy;
    // The target has an entry of its own before the assignment, which must replace it and not add
    // to it. Emptying the source afterwards shows that the two lists share nothing.
    copy.Add(CProgramCommand());
    copy = list;
    list.RemoveAll();
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(copy[0].ButtonText().Str(), u"first");

    // One entry and index 3 make four: "first", two default entries and "changed".
    copy.InsertAt(3, command);  // grows with default entries up to the index
    ASSERT_EQ(copy.GetCount(), 4);
    EXPECT_EQ(copy[1].Command(), CProgramCommand::NO_COMMAND);
    EXPECT_EQ(copy[3].ButtonText().Str(), u"changed");
    // The arguments are the start and the number of entries, so the two default ones go and
    // "first" and "changed" remain.
    copy.RemoveAt(1, 2);
    EXPECT_EQ(copy.GetCount(), 2);

    // With two entries only 0 and 1 are valid. Removing two from index 1 would reach past the end,
    // and it throws instead of removing just the one that is there.
    EXPECT_THROW(copy[2], std::out_of_range);
    EXPECT_THROW(copy[-1], std::out_of_range);
    EXPECT_THROW(copy.RemoveAt(1, 2), std::out_of_range);
}

}  // namespace label_types_test
