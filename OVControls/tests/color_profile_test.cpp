// The ribbon colour profile "Color.ini": the exact bytes it holds after a
// colour is added, against files written by hand.
#include <gtest/gtest.h>

#include "framework/settings_file.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "ui_test_support/recording_main_wnd.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

// ASCII text as the file holds it: FF FE, then UTF-16 little-endian.
std::string Utf16File(const std::string& text) {
    std::string bytes = "\xFF\xFE";
    for (char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

const char kOneRibbon[] =
    "[ColorCount]\r\nRibbon = \"1\"\r\n\r\n[Ribbon_1]\r\nrgb=\"200,20,30\"\r\nEnglish=\"?\"\r\nFrancais=\"?\"";

TEST(ColorProfile, EachColourAddsASectionAndCountsIt) {
    struct Case {
        const char* name;
        std::optional<std::string> before;  // nullopt: no file
        std::string after;
    };
    const Case cases[] = {
        {"new file", std::nullopt, Utf16File(kOneRibbon)},
        {"count 2 becomes 3",
         Utf16File("[ColorCount]\r\nRibbon = \"2\"\r\n\r\n[Ribbon_1]\r\nrgb=\"1,1,1\"\r\n\r\n[Ribbon_2]\r\nrgb=\"2,2,2\""),
         Utf16File("[ColorCount]\r\nRibbon = \"3\"\r\n\r\n[Ribbon_1]\r\nrgb=\"1,1,1\"\r\n\r\n[Ribbon_2]\r\nrgb=\"2,2,2\""
                   "\r\n\r\n[Ribbon_3]\r\nrgb=\"200,20,30\"\r\nEnglish=\"?\"\r\nFrancais=\"?\"")},
        {"8-bit file", std::string("[ColorCount]\r\nRibbon=2\r\n"),
         Utf16File("[ColorCount]\r\nRibbon = \"3\"\r\n\r\n\r\n[Ribbon_3]\r\nrgb=\"200,20,30\"\r\nEnglish=\"?\"\r\nFrancais=\"?\"")},
        {"a shorter count line leaves nothing of the longer one",
         Utf16File("[ColorCount]\r\nRibbon   =   \"9\"   "),
         Utf16File("[ColorCount]\r\nRibbon = \"10\"\r\n\r\n[Ribbon_10]\r\nrgb=\"200,20,30\"\r\nEnglish=\"?\"\r\nFrancais=\"?\"")},
        {"no count section", Utf16File("[Other]\r\nRibbon = \"4\""),
         Utf16File("[Other]\r\nRibbon = \"4\"\r\n\r\n[Ribbon_1]\r\nrgb=\"200,20,30\"\r\nEnglish=\"?\"\r\nFrancais=\"?\"")},
        {"LF line ends",
         Utf16File("[ColorCount]\nRibbon = \"2\"\n\n[Ribbon_1]\nrgb=\"1,1,1\"\n\n[Ribbon_2]\nrgb=\"2,2,2\"\n"),
         Utf16File("[ColorCount]\nRibbon = \"3\"\n\n[Ribbon_1]\nrgb=\"1,1,1\"\n\n[Ribbon_2]\nrgb=\"2,2,2\"\n"
                   "\n\n[Ribbon_3]\nrgb=\"200,20,30\"\nEnglish=\"?\"\nFrancais=\"?\"")},
        {"CR line ends", Utf16File("[ColorCount]\rRibbon = \"1\"\r\r[Ribbon_1]\rrgb=\"1,1,1\""),
         Utf16File("[ColorCount]\rRibbon = \"2\"\r\r[Ribbon_1]\rrgb=\"1,1,1\"\r\r[Ribbon_2]\rrgb=\"200,20,30\""
                   "\rEnglish=\"?\"\rFrancais=\"?\"")},
        {"8-bit file with LF line ends", std::string("[ColorCount]\nRibbon=2\n"),
         Utf16File("[ColorCount]\nRibbon = \"3\"\n\n\n[Ribbon_3]\nrgb=\"200,20,30\"\nEnglish=\"?\"\nFrancais=\"?\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::DeviceRootFolder root("colour");
        WriteFile(root / "Windows" / "languages.ini", "[English]\r\nPrefix=EN_\r\n[Francais]\r\nPrefix=FR_\r\n");
        fs::create_directories(root / "Store");
        if (c.before) WriteFile(root / "Store" / "Color.ini", *c.before);
        ovtest::RecordingMainWnd window;
        window.WriteColorProfileString(CString(u"ColorCount"), CString(u"Ribbon"), RGB(200, 20, 30),
                                       u"\\Store\\Color.ini");
        EXPECT_EQ(ReadFile(root / "Store" / "Color.ini"), c.after);
    }
}

// The power goes once the new profile is on disk, before it takes the
// file's name: the old profile is there, whole, at that moment and after.
TEST(ColorProfile, AWriteCutShortLeavesTheOldProfileWhole) {
    testsupport::DeviceRootFolder root("colour");
    WriteFile(root / "Windows" / "languages.ini", "[English]\r\nPrefix=EN_\r\n");
    const fs::path file = root / "Store" / "Color.ini";
    const std::string before = Utf16File("[ColorCount]\r\nRibbon = \"1\"\r\n\r\n[Ribbon_1]\r\nrgb=\"1,1,1\"");
    WriteFile(file, before);
    std::string seen;
    SetSettingsReplaceHookForTesting([&](const fs::path&) {
        seen = ReadFile(file);
        return false;
    });
    ovtest::RecordingMainWnd window;
    window.WriteColorProfileString(CString(u"ColorCount"), CString(u"Ribbon"), RGB(200, 20, 30), u"\\Store\\Color.ini");
    SetSettingsReplaceHookForTesting(nullptr);
    EXPECT_EQ(seen, before);
    EXPECT_EQ(ReadFile(file), before);
}

// The profile file as it is after one colour is added to it, in a device
// root of its own.
std::string ProfileAfterAddingAColour(const std::string& before) {
    testsupport::DeviceRootFolder root("colour");
    WriteFile(root / "Windows" / "languages.ini", "[English]\r\nPrefix=EN_\r\n");
    const fs::path file = root / "Store" / "Color.ini";
    WriteFile(file, before);
    ovtest::RecordingMainWnd window;
    window.WriteColorProfileString(CString(u"ColorCount"), CString(u"Ribbon"), RGB(200, 20, 30),
                                   u"\\Store\\Color.ini");
    return ReadFile(file);
}

// ASCII text in UTF-16 of either byte order, with or without the mark.
std::string Utf16(const std::string& text, bool bigEndian, bool mark) {
    std::string bytes = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (char c : text) bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
}

const char kTwoRibbons[] = "[ColorCount]\r\nRibbon = \"2\"\r\n\r\n[Ribbon_1]\r\nrgb=\"1,1,1\"\r\n\r\n[Ribbon_2]\r\nrgb=\"2,2,2\"";

// A profile saved in another encoding is read as every settings file is and
// gains its colour as it would in its own.
TEST(ColorProfile, AProfileInAnyEncodingTheEngineReadsGainsItsColour) {
    const std::string after = Utf16File(
        "[ColorCount]\r\nRibbon = \"3\"\r\n\r\n[Ribbon_1]\r\nrgb=\"1,1,1\"\r\n\r\n[Ribbon_2]\r\nrgb=\"2,2,2\""
        "\r\n\r\n[Ribbon_3]\r\nrgb=\"200,20,30\"\r\nEnglish=\"?\"");
    const struct {
        const char* name;
        std::string before;
    } cases[] = {
        {"UTF-16 big-endian with its mark", Utf16(kTwoRibbons, true, true)},
        {"UTF-16 little-endian without a mark", Utf16(kTwoRibbons, false, false)},
        {"UTF-16 big-endian without a mark", Utf16(kTwoRibbons, true, false)},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + std::string(kTwoRibbons)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProfileAfterAddingAColour(c.before), after);
    }
}

// A count that is no number, past what can be counted on, below nothing or
// behind the sections already there is damage, as is a file the engine
// cannot read: the profile stays as it is rather than gain a section whose
// number it holds already, or letters with NULs between them.
TEST(ColorProfile, ADamagedProfileIsLeftAsItIs) {
    const std::string sections = "\r\n\r\n[Ribbon_1]\r\nrgb=\"1,1,1\"\r\n\r\n[Ribbon_2]\r\nrgb=\"2,2,2\"\r\n\r\n"
                                 "[Ribbon_3]\r\nrgb=\"3,3,3\"";
    const struct {
        const char* name;
        std::string before;
    } cases[] = {
        {"count 2147483647", Utf16File("[ColorCount]\r\nRibbon = \"2147483647\"")},
        {"count 99999999999", Utf16File("[ColorCount]\r\nRibbon = \"99999999999\"")},
        {"count -3", Utf16File("[ColorCount]\r\nRibbon = \"-3\"")},
        {"count abc", Utf16File("[ColorCount]\r\nRibbon = \"abc\"")},
        {"count 2x", Utf16File("[ColorCount]\r\nRibbon = \"2x\"" + sections)},
        {"empty count beside three sections", Utf16File("[ColorCount]\r\nRibbon = \"\"" + sections)},
        {"count 2 beside three sections", Utf16File("[ColorCount]\r\nRibbon = \"2\"" + sections)},
        {"no count section beside three sections", Utf16File("[Other]\r\nName = \"x\"" + sections)},
        {"no count key beside three sections", Utf16File("[ColorCount]\r\nColours = \"3\"" + sections)},
        {"a NUL byte", std::string("[ColorCount]\r\nRibbon = \"1\"\0", 27)},
        {"UTF-32", std::string("\xFF\xFE\0\0[\0\0\0C\0\0\0]\0\0\0", 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProfileAfterAddingAColour(c.before), c.before);
    }
}

// The printer names its ribbon at every start: a colour the profile holds
// already is not added again (the profile grew by one section a start).
TEST(ColorProfile, AColourTheProfileHoldsIsNotAddedAgain) {
    const std::string before = Utf16File(
        "[ColorCount]\r\nRibbon = \"2\"\r\n\r\n[Ribbon_1]\r\nrgb=\"200,20,30\"\r\nEnglish=\"?\"\r\n\r\n"
        "[Ribbon_2]\r\nrgb=\"2,2,2\"");
    EXPECT_EQ(ProfileAfterAddingAColour(before), before);
}

TEST(ColorProfile, WithoutAPathNothingIsWritten) {
    testsupport::DeviceRootFolder root("colour");
    fs::create_directories(root / "Store");
    ovtest::RecordingMainWnd window;
    window.WriteColorProfileString(CString(u"ColorCount"), CString(u"Ribbon"), RGB(200, 20, 30), nullptr);
    EXPECT_FALSE(fs::exists(root / "Store" / "Color.ini"));
}

}  // namespace
