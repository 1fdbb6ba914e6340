// SettingsFile's life (made from initial values, versions, registry values)
// and the language list of "languages.ini".
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "hostlayer/clanguage_ini.h"
#include "hostlayer/host_core.h"
#include "hostlayer/settings_file.h"
#include "platform/debug_output.h"
#include "testsupport/files.h"
#include "testsupport/mutations.h"
#include "testsupport/temp_folder.h"

namespace settings_files_test {

using namespace testsupport;

// Stands in for a program's settings and records in `calls` which hooks InitSettings runs, and in
// what order, so a test can tell the paths apart: "initial" alone when the file is made,
// "registry" alone when the stored version matches, "update N" and then "registry" when it
// differs. Name() is also the section header in the file, so a file without a [TestSettings]
// section does not count as this class's own.
class TestSettings : public SettingsFile {
public:
    // The version is a parameter so that one file can be opened as by an older and then a newer
    // program, without a second class.
    explicit TestSettings(int version) : SettingsFile(SettingsPath(CString("Test.ini"))), version_(version) {}
    std::vector<std::string> calls;

protected:
    CString Name() override { return CString("TestSettings"); }
    int Version() override { return version_; }
    // Sets one value only. The Version line found in the new file is therefore added by the base
    // class, and it is added although this returns false.
    bool GetInitialValues() override {
        calls.push_back("initial");
        SetIntValue(CString("SleepTimeout"), 60);
        return false;
    }
    // `old` is the version read from the file, not the one Version() returns, so a file of version
    // 1 opened by version 2 records "update 1".
    void UpdateVersion(int old) override { calls.push_back("update " + std::to_string(old)); }
    void SaveRequiredRegistrySettings() override { calls.push_back("registry"); }

private:
    int version_;
};

TEST(SettingsFile, IsMadeOnceThenLoadedAndUpdatedByVersion) {
    DeviceRootFolder root("settings");
    fs::create_directories(root / "Store");
    // The path is in the device's form, with backslashes and no drive. The root folder maps it, so
    // "\Store\Test.ini" is Store/Test.ini under `root`.
    EXPECT_EQ(SettingsFile::SettingsPath(CString("Test.ini")), CString("\\Store\\Test.ini"));
    {
        // Each stage has its own block, so its object is gone before the next one opens the file.
        // What a later stage sees can only have come from disk.
        TestSettings settings(1);
        settings.InitSettings();
        EXPECT_EQ(settings.calls, std::vector<std::string>{"initial"});
        EXPECT_EQ(settings.IntValue(CString("SleepTimeout"), 0), 60);
    }
    // The whole file is compared byte for byte, which fixes the order too: the initial values
    // first, then the version, with CR LF line ends.
    EXPECT_EQ(ReadFile(root / "Store" / "Test.ini"), "[TestSettings]\r\nSleepTimeout=60\r\nVersion=1\r\n");
    {
        TestSettings settings(1);
        settings.InitSettings();
        EXPECT_EQ(settings.calls, std::vector<std::string>{"registry"});
    }
    {
        TestSettings settings(2);
        settings.InitSettings();
        // The stored 1 differs from 2, so the update hook runs before the registry hook.
        // GetInitialValues stays out of it, which keeps the values a person already has.
        EXPECT_EQ(settings.calls, (std::vector<std::string>{"update 1", "registry"}));
        EXPECT_EQ(settings.IntValue(CString("Version"), 0), 2);
        EXPECT_EQ(settings.IntValue(CString("Missing"), -1), -1);

        // An empty value stores the default, in the file and the registry.
        ASSERT_TRUE(settings.SetNonEmptyStringValue(CString("LanguagePrefix"), HKEY_LOCAL_MACHINE,
                                                    CString("Software\\QNT\\SysSetup\\LocalSetup"),
                                                    CString("LanguagePrefix"), CString(), CString("EN_")));
        EXPECT_EQ(settings.GetStringValue(CString("LanguagePrefix")), CString("EN_"));
        bool found = false;
        // The fallback "?" differs from the stored "EN_", so an entry that was not written cannot
        // pass for one that was.
        EXPECT_EQ(HostCore::GetRegistryStringOrDefault(HKEY_LOCAL_MACHINE, CString("Software\\QNT\\SysSetup\\LocalSetup"),
                                                       CString("LanguagePrefix"), CString("?"), &found),
                  CString("EN_"));
        EXPECT_TRUE(found);
    }
    // A plain CIniFile reads the file afresh after the settings object has gone, so the value must
    // be on disk and not only in that object's memory.
    CIniFile reread{CString("\\Store\\Test.ini")};
    EXPECT_EQ(reread.GetStringValue(CString("LanguagePrefix")), CString("EN_"));
}

// Builds the load's message to the letter. The tests pass it to DebugOutputOnce and expect false,
// meaning it was said before; one differing character would make it a new message and fail the
// test.
std::string UnreadableLineSaying(const fs::path& file, std::size_t line) {
    return "settings file " + file.string() + ": line " + std::to_string(line) +
           " is neither a section, a setting nor a comment; the settings after it may be read as the section's "
           "before it or not at all\n";
}

// A line the engine cannot read beside a whole section of the file's own is
// named, and the file is read and kept.
TEST(SettingsFile, AnUnreadableLineBesideItsOwnSectionIsNamed) {
    DeviceRootFolder root("settings");
    const std::string bytes = "[TestSettings]\r\nSleepTimeout=600\r\nLaunch2\r\nVersion=1\r\n";
    WriteFile(root / "Store" / "Test.ini", bytes);
    TestSettings settings(1);
    settings.InitSettings();
    EXPECT_EQ(settings.calls, std::vector<std::string>{"registry"});
    EXPECT_EQ(settings.IntValue(CString("SleepTimeout"), 0), 600);
    EXPECT_FALSE(platform::DebugOutputOnce(UnreadableLineSaying(root / "Store" / "Test.ini", 3)));
    EXPECT_FALSE(fs::exists(root / "Store" / "Test.ini.damaged"));
}

// A file the ini engine refuses is a person's settings all the same: it is
// set aside under a name of its own before a new one is made, or, when it
// cannot be, left as it is while nothing is written.
TEST(SettingsFile, AFileThatCannotBeReadIsSetAsideNotWrittenOver) {
    // The cases cut this text by position. "[TestSettings]" is 14 characters, so substr(14) starts
    // at its line end, substr(16) at LanguagePrefix, and substr(1) drops only the "[". A change to
    // the header or its line end moves all of these.
    const std::string settings = "[TestSettings]\r\nLanguagePrefix=DE_\r\nSleepTimeout=600\r\n"
                                 "CutterReminderCycles=20000\r\nLaunch2=Pipe Marker\r\nVersion=1\r\n";
    // The length 4 is needed: without it the string would end at the first NUL and hold only FF
    // FE. Each character then becomes four bytes, lowest first, so "T" is 54 00 00 00.
    std::string utf32("\xFF\xFE\0\0", 4);
    for (char c : settings) utf32 += std::string{c, '\0', '\0', '\0'};
    const struct {
        const char* name;
        std::string bytes;
        // The first aside has no number and the second ends in 2, so 100 fills the names from
        // Test.ini.damaged to Test.ini.damaged100.
        int asidesTaken;  // files named as the earlier asides that are there already
        std::optional<std::string> aside;  // nullopt: none is free
        std::optional<std::size_t> unreadableLine{};  // named in the log
    } cases[] = {
        {"a NUL byte at the end", settings + std::string(1, '\0'), 0, "Test.ini.damaged"},
        {"UTF-32 with its mark", utf32, 0, "Test.ini.damaged"},
        {"UTF-32 without a mark", utf32.substr(4), 0, "Test.ini.damaged"},
        {"an earlier aside is kept", settings + std::string(1, '\0'), 1, "Test.ini.damaged2"},
        {"no name is free", settings + std::string(1, '\0'), 100, std::nullopt},
        // Read on, these ran on defaults and gained a second section after
        // the person's lines.
        {"a section header without its ]", "[TestSettings" + settings.substr(14), 0, "Test.ini.damaged", 1},
        {"a section header without its [", settings.substr(1), 0, "Test.ini.damaged", 1},
        {"a flipped byte in the section name", "[TestSettingq]" + settings.substr(14), 0, "Test.ini.damaged"},
        {"settings before any section", settings.substr(16), 0, "Test.ini.damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceRootFolder root("settings");
        const fs::path store = root / "Store";
        WriteFile(store / "Test.ini", c.bytes);
        for (int n = 1; n <= c.asidesTaken; ++n)
            WriteFile(store / ("Test.ini.damaged" + (n == 1 ? std::string() : std::to_string(n))), "earlier");
        TestSettings settings(1);
        settings.InitSettings();
        EXPECT_EQ(settings.calls, std::vector<std::string>{"initial"});
        // The damaged file says 600 and the initial value is 60, so 60 shows that nothing was
        // taken from the damaged file, even where most of its lines could be read.
        EXPECT_EQ(settings.IntValue(CString("SleepTimeout"), 0), 60);
        if (c.unreadableLine) {
            // Said by the load: a second saying is refused.
            EXPECT_FALSE(platform::DebugOutputOnce(UnreadableLineSaying(store / "Test.ini", *c.unreadableLine)));
        }
        // With no free name the program still runs on its initial values, but only in memory. The
        // file is compared twice, after InitSettings and after a refused SetIntValue, because
        // either could write.
        if (!c.aside) {
            EXPECT_EQ(ReadFile(store / "Test.ini"), c.bytes);
            EXPECT_FALSE(settings.SetIntValue(CString("SleepTimeout"), 30));
            EXPECT_EQ(ReadFile(store / "Test.ini"), c.bytes);
            continue;
        }
        EXPECT_EQ(ReadFile(store / *c.aside), c.bytes);
        if (c.asidesTaken > 0) {
            EXPECT_EQ(ReadFile(store / "Test.ini.damaged"), "earlier");
        }
        EXPECT_EQ(ReadFile(store / "Test.ini"), "[TestSettings]\r\nSleepTimeout=60\r\nVersion=1\r\n");
    }
}

// A settings file of many sections, as a program changes it in place: a
// file the ini engine refuses, however it is damaged, is set aside as it
// is (bytes, pipe or link) before a new one is written, said once.
TEST(UpdateSettingsFile, ARefusedFileIsSetAsideBeforeANewOneIsWritten) {
    // Sound text that the UTF-32 and 17 MiB cases start from, so that only the encoding or the
    // size is at fault there.
    const std::string settings = "[Preferences]\r\nGridSize=50\r\nPointSize=24\r\n";
    std::string utf32("\xFF\xFE\0\0", 4);
    for (char c : settings) utf32 += std::string{c, '\0', '\0', '\0'};
    const struct {
        const char* name;
        // A function and not a string of bytes, because a pipe and a link have no contents to
        // write, and the large file is made by growing a small one.
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"one NUL byte", [&](const fs::path& file) { WriteFile(file, "[Preferences]\r\nGrid" + std::string(1, '\0') + "Size=50\r\n"); }},
        {"UTF-32", [&](const fs::path& file) { WriteFile(file, utf32); }},
        {"17 MiB", [&](const fs::path& file) {
             WriteFile(file, settings);
             // Growing the file fills the new part with zero bytes, giving 17,825,792 bytes that
             // begin with readable settings.
             fs::resize_file(file, 17u << 20);
         }},
        {"a pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
    };
    // The inner lambda copies `size`, since it runs after this call has returned. It selects the
    // section before setting the value because SetIntValue names no section itself.
    const auto gridSize = [](int size) {
        return [size](CIniFile& ini) {
            ini.CurrentSection(CString("Preferences"));
            ini.SetIntValue(CString("GridSize"), size);
        };
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceRootFolder root("update");
        const fs::path file = root / "Store" / "Prefs.ini", aside = root / "Store" / "Prefs.ini.damaged";
        // A pipe or a link can only be made in a folder that exists, and those two cases do not go
        // through WriteFile.
        fs::create_directories(file.parent_path());
        c.damage(file);
        // symlink_status looks at the link itself; status would follow it and report the kind of
        // /dev/zero. Only a regular file is read below, because reading the pipe would wait for a
        // writer and /dev/zero has no end.
        const fs::file_type kind = fs::symlink_status(file).type();
        const std::string bytes = kind == fs::file_type::regular ? ReadFile(file) : std::string();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(hostlayer::UpdateSettingsFile(CString("\\Store\\Prefs.ini"), gridSize(10)));
        // The second update meets the sound file the first one made. It must change that in place,
        // so there is still one message, no Prefs.ini.damaged2, and a GridSize of 20.
        EXPECT_TRUE(hostlayer::UpdateSettingsFile(CString("\\Store\\Prefs.ini"), gridSize(20)));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(CountOf(said, "could not be read; it is kept as Prefs.ini.damaged and a new one is made"), 1u) << said;
        EXPECT_EQ(fs::symlink_status(aside).type(), kind);
        if (kind == fs::file_type::regular) {
            EXPECT_EQ(ReadFile(aside), bytes);
        }
        EXPECT_FALSE(fs::exists(root / "Store" / "Prefs.ini.damaged2"));
        EXPECT_EQ(ReadFile(file), "[Preferences]\r\nGridSize=20\r\n");
    }
}

// A readable file keeps every line the change does not touch, a number as
// the person wrote it ("2.5") among them; a change to the values it holds
// already writes nothing; a link to a file kept elsewhere stays a link; a
// write that fails is said once, and the file stays as it was.
TEST(UpdateSettingsFile, AReadableFileIsChangedInPlaceAndOnlyWhenAValueChanges) {
    DeviceRootFolder root("update");
    const std::string own = "; a note of the person\r\n[Preferences]\r\nGridSize=50\r\nRatio=2.5\r\nKeep=this\r\n"
                            "\r\n[MyOwn]\r\nKeep=that\r\n";
    const fs::path kept = root / "elsewhere" / "Prefs.ini", file = root / "Store" / "Prefs.ini";
    WriteFile(kept, own);
    fs::create_directories(file.parent_path());
    fs::create_symlink(kept, file);
    int replaced = 0;
    bool replaceable = true;
    // Runs each time a finished temporary file is about to replace the real one, so `replaced`
    // counts the writes. Returning false refuses the replacement, and the hook then removes the
    // temporary file itself.
    SetSettingsReplaceHookForTesting([&](const fs::path& temporary) {
        ++replaced;
        if (!replaceable) fs::remove(temporary);
        return replaceable;
    });
    const auto set = [](int gridSize) {
        return [gridSize](CIniFile& ini) {
            ini.CurrentSection(CString("Preferences"));
            ini.SetIntValue(CString("GridSize"), gridSize);
            ini.SetFloatValue(CString("Ratio"), 2.5f);
        };
    };
    const CString path("\\Store\\Prefs.ini");
    EXPECT_TRUE(hostlayer::UpdateSettingsFile(path, set(50)));
    // GridSize is 50 and Ratio 2.5 already, so no replacement may be tried at all. The next call
    // changes GridSize alone and costs exactly one.
    EXPECT_EQ(replaced, 0);
    EXPECT_TRUE(hostlayer::UpdateSettingsFile(path, set(10)));
    EXPECT_EQ(replaced, 1);
    const std::string changed = "; a note of the person\r\n[Preferences]\r\nGridSize=10\r\nRatio=2.5\r\nKeep=this\r\n"
                                "\r\n[MyOwn]\r\nKeep=that\r\n";
    // Read through the real path and not the link, which shows that the new text reached the file
    // the link points to.
    EXPECT_EQ(ReadFile(kept), changed);
    EXPECT_TRUE(fs::is_symlink(file));

    replaceable = false;
    testing::internal::CaptureStderr();
    // Two different values, so both calls really try to write. The counts below then show that the
    // second failure adds no line of any kind.
    EXPECT_FALSE(hostlayer::UpdateSettingsFile(path, set(20)));
    EXPECT_FALSE(hostlayer::UpdateSettingsFile(path, set(30)));
    const std::string said = testing::internal::GetCapturedStderr();
    // The hook holds references to locals of this test and must be cleared before they go. The
    // checks before this line are EXPECT and not ASSERT, so a failed one cannot return early and
    // leave it set.
    SetSettingsReplaceHookForTesting(nullptr);
    EXPECT_EQ(CountOf(said, "could not be written"), 1u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(ReadFile(kept), changed);
    EXPECT_TRUE(fs::is_symlink(file));
}

// Each gap serves a lookup: [SimChinese] has no French name, [French] has a DefaultFont but no
// Fonts, [English] the reverse. [Hidden Fonts] is a section but no language. The literal is split
// after \xA7 because the "a" of "ais" is a hex digit and would be read as part of the escape.
const char kLanguages[] =
    "; the languages of the printer\r\n"
    "[English]\r\nPrefix=EN_\r\nLocale=409\r\nScreenfont=Tahoma\r\nFonts=Arial, Tahoma\r\nEnglish=English\r\n"
    "French=Anglais\r\n"
    "[French]\r\nPrefix=FR_\r\nLocale=40c\r\nScreenfont=Tahoma\r\nDefaultFont=Arial\r\nEnglish=French\r\n"
    "French=Fran\xC3\xA7" "ais\r\n"
    "[SimChinese]\r\nPrefix=CHS_\r\nLocale=804\r\nScreenfont=SimSun\r\nFonts=SimSun\r\nEnglish=Chinese\r\n"
    "[Hidden Fonts]\r\nFilter=1\r\nFaces=Symbol, Wingdings\r\n";

// A damaged language list reads as far as it goes: every question about it
// has an answer and none reads outside what the file holds.
TEST(CLanguageIni, DamagedListsAnswerEveryQuestion) {
    DeviceRootFolder root("languages");
    for (const auto& [index, bytes] : Mutants(kLanguages, 3905, 300)) {
        SCOPED_TRACE(index);
        WriteFile(root / "languages.ini", bytes);
        // A new object for each mutant, so that no answer can come from the list loaded before it.
        CLanguageIni languages;
        // The result is not checked: a mutant may load or be refused, and the questions must have
        // answers either way.
        languages.LoadIniFile(CString("\\languages.ini"));
        CStringArray list, prefixes, faces;
        const int count = languages.GetUnTranslatedLanguages(list);
        EXPECT_EQ(count, list.GetSize());
        const int prefixCount = languages.GetPrefixNames(prefixes);
        EXPECT_EQ(prefixCount, prefixes.GetSize());
        // The questions use the names as the damaged list gives them, so broken names are fed back
        // in. Most answers are dropped, since it only matters that the calls return.
        for (int i = 0; i < list.GetSize(); ++i) {
            CStringArray names;
            const int named = languages.GetTranslatedLanguages(list[i], names);
            EXPECT_EQ(named, names.GetSize());
            languages.TranslatedLanguage(list[i]);
            languages.GetDefaultFontForLanguage(list[i]);
            languages.GetFontsForLanguage(list[i], faces);
            languages.RebootOnLanguageSwitch(list[i], CString("English"));
            // The guard keeps names[0] inside the array when a language has no names.
            if (!names.IsEmpty()) languages.UnTranslatedLanguage(list[i], names[0]);
        }
        for (int i = 0; i < prefixes.GetSize(); ++i) languages.UntranslatedLanguage(prefixes[i]);
        languages.IsHiddenFont(CString("Symbol"));
    }
}

TEST(CLanguageIni, NamesPrefixesFontsAndSwitches) {
    DeviceRootFolder root("languages");
    WriteFile(root / "languages.ini", kLanguages);
    CLanguageIni languages;
    ASSERT_TRUE(languages.LoadIniFile(CString("\\languages.ini")));

    CStringArray list;
    // The file has four sections, but [Hidden Fonts] is not counted as a language. The languages
    // keep the order of the file.
    EXPECT_EQ(languages.GetUnTranslatedLanguages(list), 3);
    EXPECT_EQ(list[2], CString("SimChinese"));
    languages.GetPrefixNames(list);
    EXPECT_EQ(list[1], CString("FR_"));
    EXPECT_EQ(languages.UntranslatedLanguage(CString("CHS_")), CString("SimChinese"));
    EXPECT_EQ(languages.UntranslatedLanguage(CString("XX_")), CString());

    languages.GetTranslatedLanguages(CString("French"), list);
    // `list` still held three prefixes from the call above; a size of 3 and not 6 shows that a
    // query replaces what is in the array.
    EXPECT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list[0], CString("Anglais"));
    EXPECT_EQ(list[1], CString(u"Fran\u00E7ais"));
    // The fallback is the section name, not the English name "Chinese" that the section also
    // gives.
    EXPECT_EQ(list[2], CString("SimChinese"));  // no French name given
    EXPECT_EQ(languages.TranslatedLanguage(CString("French")), CString(u"Fran\u00E7ais"));
    // The way back: "Anglais" is looked for among the French names and gives the section that
    // holds it, [English]. The prefix lookup below goes one step further, from "Chinese" to
    // [SimChinese] to its CHS_.
    EXPECT_EQ(languages.UnTranslatedLanguage(CString("French"), CString("Anglais")), CString("English"));
    EXPECT_EQ(languages.GetLanguagePrefixFromTranslatedLanguage(CString("English"), CString("Chinese")), CString("CHS_"));
    EXPECT_EQ(languages.GetLanguagePrefixFromTranslatedLanguage(CString("English"), CString("Klingon")), CString());

    // French and English differ in locale and prefix but share the screen font Tahoma, so no
    // restart is needed. SimChinese has SimSun, so it needs one.
    EXPECT_FALSE(languages.RebootOnLanguageSwitch(CString("French"), CString("English")));
    EXPECT_TRUE(languages.RebootOnLanguageSwitch(CString("SimChinese"), CString("English")));
    EXPECT_EQ(languages.GetDefaultFontForLanguage(CString("French")), CString("Arial"));
    // [English] has no DefaultFont and answers with its Screenfont, not with Arial, the first of
    // its Fonts.
    EXPECT_EQ(languages.GetDefaultFontForLanguage(CString("English")), CString("Tahoma"));
    EXPECT_TRUE(languages.GetFontsForLanguage(CString("English"), list));
    EXPECT_EQ(list.GetSize(), 2);
    // The blank after the comma in "Arial, Tahoma" is not part of the name.
    EXPECT_EQ(list[1], CString("Tahoma"));
    EXPECT_FALSE(languages.GetFontsForLanguage(CString("French"), list));
    EXPECT_TRUE(languages.GetFontsForCurrentLocale(list));  // the default locale is 409
    EXPECT_EQ(list[0], CString("Arial"));
    EXPECT_TRUE(languages.HiddenFontFilter());
    // The list has "Wingdings", so the match ignores case.
    EXPECT_TRUE(languages.IsHiddenFont(CString("wingdings")));
    EXPECT_FALSE(languages.IsHiddenFont(CString("Arial")));
}

}  // namespace settings_files_test
