// The language-string dump: each language's texts through the resource
// search in a UTF-16 file, read back by the C library's own converter; and
// the dump as the translators' tool asks the running editor for it.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/module_chain.h"
#include "hostlayer/cini_file.h"
#include "hostlayer/host_core.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_container_controls.h"
#include "layoutdesk/language_dump.h"
#include "testsupport/temp_folder.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the byte-order mark and line ends exactly as stored. A file that cannot be
// opened gives an empty string, which the callers' size checks catch.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// UTF-16 with its byte-order mark to UTF-8, by iconv.
std::string FromUtf16(std::string bytes) {
    // Naming plain UTF-16 lets iconv take the byte order from the mark and leave the mark out of
    // the result, so the expected texts hold none.
    iconv_t converter = iconv_open("UTF-8", "UTF-16");
    // Twice the input is room enough: a two-byte unit becomes at most three UTF-8 bytes, and a
    // four-byte surrogate pair becomes four.
    std::string out(bytes.size() * 2, '\0');
    char* in = bytes.data();
    size_t inLeft = bytes.size(), outLeft = out.size();
    char* outAt = out.data();
    const size_t done = iconv(converter, &in, &inLeft, &outAt, &outLeft);
    iconv_close(converter);
    EXPECT_NE(done, size_t(-1));
    // outLeft is the room not used. For the mark and "AB", 6 bytes come in, 12 are reserved, 10
    // stay free and 2 are kept. After a failed conversion this keeps the part converted so far,
    // next to the recorded failure.
    out.resize(out.size() - outLeft);
    return out;
}

// Calls the dump directly, without an editor. The callback stands in for the editor's language
// switch: it notes the name, then loads that language's library into the one shared handle.
class LanguageDump : public ::testing::Test {
protected:
    LanguageDump() {
        const fs::path target = app::ResourceRoot() / "Layoutdesk";
        // The parent folders must exist first, as fs::copy makes only the last one. It is given no
        // overwrite option, so a file already in the target would make it throw.
        fs::create_directories(target);
        fs::copy(fs::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/resources/Layoutdesk", target,
                 fs::copy_options::recursive);
        app::Modules().AddProgram("Layoutdesk");
        // names and prefixes are parallel lists: entry 0 is English with EN_, entry 1 Deutsch with
        // DE_. Add to both in the same order.
        names.Add(u"English");
        names.Add(u"Deutsch");
        prefixes.Add(u"EN_");
        prefixes.Add(u"DE_");
    }
    ~LanguageDump() override {
        // Still null when a test loaded no language.
        if (language) FreeLibrary(language);
    }
    bool Dump() {
        return layoutdesk::WriteLanguageDump(layoutdesk::kLanguageDumpFile, names, prefixes,
                                             [this](const CString& prefix, const CString& name) {
                                                 // Noted before the load, so switched shows the order
                                                 // of the calls even if a load fails.
                                                 switched.push_back(app::ToUtf8(name.Str()));
                                                 HostCore::LoadLanguageDll(prefix, u"Layoutdesk.dll", language);
                                             });
    }

    // Declared first, so it is built before the constructor's body copies files and destroyed
    // after the library is freed.
    testsupport::DeviceRootFolder root{"languagedump"};
    CStringArray names, prefixes;
    HINSTANCE language = nullptr;
    std::vector<std::string> switched;
};

// The expected part of one library: an empty line, its name, then one line per text, of which only
// the first may have words. Block("General", 1) is "\nGeneral\n\n"; with 16 lines, 15 more line
// ends follow.
std::string Block(const std::string& library, int lines, const std::string& first = "") {
    std::string text = "\n" + library + "\n" + first + "\n";
    for (int i = 1; i < lines; ++i) text += "\n";
    return text;
}

TEST_F(LanguageDump, EveryLanguagesTextsOneALine) {
    // This folder stands for the memory card; the test without it expects the dump to be refused.
    fs::create_directories(hostlayer::HostFileOf(u"\\storage card"));
    ASSERT_TRUE(Dump());
    EXPECT_EQ(switched, (std::vector<std::string>{"English", "Deutsch"}));

    const std::string bytes = ReadFile(hostlayer::HostFileOf(layoutdesk::kLanguageDumpFile));
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE"));  // little-endian

    // Only the program's own texts are loaded in this test; the libraries'
    // are empty lines.
    const std::string rule = "\n" + std::string(43, '-') + "\n";
    // The doubled backslashes are meant: a line break inside a text is dumped as the visible
    // characters \r\n, which keeps each text on one line.
    const std::string english =
        "Type a text to start a label with it, or touch the label area to start an empty label.\\r\\n\\r\\n"
        "Touch a label type below to start a label of that type, or More Label Types to see all label types of "
        "the printer.\\r\\n\\r\\nPrint prints the label shown; Home comes back here.";
    const std::string german =
        "Tippen Sie einen Text, um ein Etikett damit zu beginnen, oder berühren Sie die Etikettenfläche für ein "
        "leeres Etikett.\\r\\n\\r\\nBerühren Sie unten einen Etikettentyp, um ein Etikett dieses Typs zu "
        "beginnen, oder Weitere Etikettentypen für alle Etikettentypen des Druckers.\\r\\n\\r\\nDrucken druckt "
        "das gezeigte Etikett; Start führt hierher zurück.";
    const std::string expected = "\nEnglish\n" + Block("Layoutdesk", 1, english) + Block("OVDialogs", 16) +
                                 Block("OVEditor", 16) + Block("General", 1) + rule + "\nDeutsch\n" +
                                 Block("Layoutdesk", 1, german) + Block("OVDialogs", 16) + Block("OVEditor", 16) +
                                 Block("General", 1) + rule;
    EXPECT_EQ(FromUtf16(bytes), expected);
}

TEST_F(LanguageDump, WithoutAMemoryCardNothingIsWrittenOrSwitched) {
    EXPECT_FALSE(Dump());
    // The card must be checked before the first switch, or a refused dump would leave another
    // language loaded.
    EXPECT_TRUE(switched.empty());
    EXPECT_FALSE(fs::exists(hostlayer::HostFileOf(layoutdesk::kLanguageDumpFile)));
}

// The editor asked for the dump while it shows German: every language of the
// printer's list in turn, each with the texts of its own libraries, and the
// editor back on its home page in English.
class LanguageDumpFromTheEditor : public layoutdesk_test::LayoutdeskTest {};

TEST_F(LanguageDumpFromTheEditor, EveryListedLanguageInTurnThenEnglish) {
    // The temporary stream closes at the end of this statement, so the list is on disk before the
    // editor opens.
    std::ofstream(hostlayer::HostFileOf(OrviaSettings()->LanguageListFile))
        << "[English]\nPrefix=EN_\n[Deutsch]\nPrefix=DE_\n";
    // Starting in German makes the closing check for EN_ prove a switch.
    OrviaSettings()->SetLanguage(u"DE_");
    layoutdesk_test::RecordingDlg& dlg = Open();
    dlg.typeTexts = true;
    dlg.SetFocus();
    screen.Text(u"A");
    // Without leaving the home page first, the later check that the editor is back there would
    // prove nothing.
    ASSERT_FALSE(dlg.OnHomePage());
    fs::create_directories(hostlayer::HostFileOf(u"\\storage card"));

    OVEditorMainWnd::SecretLanguageStringCallback();
    // Lets the editor's pending work finish before the file and the editor's state are looked at.
    screen.RunUntilIdle();

    const std::string bytes = ReadFile(hostlayer::HostFileOf(layoutdesk::kLanguageDumpFile));
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE"));
    const std::string text = FromUtf16(bytes);
    const std::string rule = "\n" + std::string(43, '-') + "\n";
    const std::size_t english = text.find("\nEnglish\n\nLayoutdesk\nType a text to start a label");
    const std::size_t german = text.find("\nDeutsch\n\nLayoutdesk\nTippen Sie einen Text");
    // Both places must be found before they are used as offsets; substr throws on a start past the
    // end.
    ASSERT_NE(english, std::string::npos) << text;
    ASSERT_NE(german, std::string::npos) << text;
    EXPECT_EQ(english, 0u);
    EXPECT_LT(english, german);
    // Each language's block ends with the rule.
    const std::string englishBlock = text.substr(english, german - english);
    EXPECT_TRUE(englishBlock.ends_with(rule));
    EXPECT_TRUE(text.ends_with(rule));
    // Per language: 2 line ends around its name, 8 for the four library headings, 16 + 16 + 1 + 1
    // for the texts and 2 for the rule, which makes 46, so 92 in all. A text with a real line
    // break would raise the count.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 * (1 + 1 + 4 * 2 + 1 + 16 + 16 + 1 + 2));

    EXPECT_EQ(layoutdesk_test::Utf8(OrviaSettings()->LanguagePrefix()), "EN_");
    EXPECT_TRUE(dlg.OnHomePage());
    ASSERT_NE(dlg.Controls(), nullptr);
    EXPECT_EQ(dlg.Controls()->GetActivePanelID(), CLayoutdeskDlg::kLauncherPanel);
}

}  // namespace
