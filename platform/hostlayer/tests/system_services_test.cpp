// HostCore, CEResizer, CIniFile and TTFHeader on a device root of the
// test's own.
#include <gtest/gtest.h>

#include <climits>

#include "app/messages.h"
#include "hostlayer/ce_resizer.h"
#include "hostlayer/cini_file.h"
#include "hostlayer/host_core.h"
#include "hostlayer/ttf_header.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace system_services_test {

using namespace testsupport;

// Path lookup ignores case and returns the spelling found on disk. A part that does not exist
// keeps the spelling it was given, forward slashes become backslashes and a trailing separator is
// dropped.
TEST(HostCore, SystemPathsAreDevicePathsInTheSpellingThatExists) {
    DeviceRootFolder root("hostcore");
    fs::create_directories(root / "Store" / "Labels");
    // In the first case only the folder exists, so "\store" is corrected to "\Store" and the file
    // name passes through as given. The last case climbs above the device root and gets the empty
    // string, so callers have to treat an empty result as a refusal.
    const struct {
        const char* given;
        const char* expected;
    } cases[] = {
        {"\\store\\Error_Log.txt", "\\Store\\Error_Log.txt"},
        {"/STORE/labels/", "\\Store\\Labels"},
        {"\\Boot\\Theme.ini", "\\Boot\\Theme.ini"},
        {"\\Store\\..\\..\\etc\\passwd", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(HostCore::SystemPathName(CString(c.given)), CString(c.expected));
    }
    EXPECT_TRUE(HostCore::DirExists(CString("\\store\\labels")));
    EXPECT_FALSE(HostCore::FileExists(CString("\\store\\labels")));
    WriteFile(root / "Store" / "a.txt", "x");
    EXPECT_TRUE(HostCore::FileExists(CString("\\Store\\A.TXT")));
    // Every trailing separator goes, but a lone backslash stays, because stripping it would turn
    // the root into an empty path.
    EXPECT_EQ(HostCore::StripTrailingDirSep(CString("\\Store\\Labels\\\\")), CString("\\Store\\Labels"));
    EXPECT_EQ(HostCore::StripTrailingDirSep(CString("\\")), CString("\\"));
    // The program directory ends in its separator, so a file name can be appended directly.
    EXPECT_EQ(HostCore::GetProgramDir().Right(1), CString("\\"));
}

TEST(HostCore, RegistryReadsSayWhetherTheyFoundTheirValue) {
    DeviceRootFolder root("hostcore");
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"Software\\QNT\\SysSetup\\LocalSetup", 0, nullptr, 0, 0, nullptr,
                             &key, nullptr),
              0);
    const std::u16string prefix = u"FR_";
    // The size counts bytes and includes the terminator: "FR_" is (3 + 1) * 2 = 8 bytes.
    RegSetValueEx(key, u"LanguagePrefix", 0, REG_SZ, reinterpret_cast<const BYTE*>(prefix.c_str()),
                  static_cast<DWORD>((prefix.size() + 1) * 2));
    const DWORD cycles = 500;
    RegSetValueEx(key, u"Cycles", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&cycles), 4);
    RegCloseKey(key);

    // One flag serves all four reads. The expected values alternate between true and false, so
    // each read has to write the flag itself; one that left it alone would fail on the value from
    // the read before.
    bool found = false;
    EXPECT_EQ(HostCore::GetRegistryStringOrDefault(HKEY_LOCAL_MACHINE, CString("Software\\QNT\\SysSetup\\LocalSetup"),
                                                   CString("LanguagePrefix"), CString("EN_"), &found),
              CString("FR_"));
    EXPECT_TRUE(found);
    EXPECT_EQ(HostCore::GetRegistryStringOrDefault(HKEY_LOCAL_MACHINE, CString("Software\\QNT\\SysSetup\\LocalSetup"),
                                                   CString("SystemLanguage"), CString("English"), &found),
              CString("English"));
    EXPECT_FALSE(found);
    EXPECT_EQ(HostCore::GetRegistryIntOrDefault(HKEY_LOCAL_MACHINE, CString("Software\\QNT\\SysSetup\\LocalSetup"),
                                                CString("Cycles"), -1, &found),
              500);
    EXPECT_TRUE(found);
    EXPECT_EQ(HostCore::GetRegistryIntOrDefault(HKEY_CURRENT_USER, CString("Software\\QNT\\Reminders"),
                                                CString("Cycles"), -1, &found),
              -1);
    EXPECT_FALSE(found);

    // -1 and 0 have to come back as themselves, not as a failure or a default.
    for (int seconds : {60, -1, 0}) {
        SCOPED_TRACE(seconds);
        ASSERT_TRUE(HostCore::SetSleepTimeout(seconds));
        EXPECT_EQ(HostCore::GetSleepTimeout(), seconds);
    }
}

// The same three questions are asked before and after the settings file appears. An answer
// remembered from the first round, when the defaults apply, would fail the second.
TEST(HostCore, SystemFactsComeFromTheSettingsFile) {
    DeviceRootFolder root("hostcore");
    EXPECT_FALSE(HostCore::IMEIsSupported());
    EXPECT_FALSE(HostCore::FontsAreThick());
    EXPECT_EQ(HostCore::USBPortName(), CString("UPF1:"));
    WriteFile(root / "Store" / "Hostlayer.ini", "[HostCore]\r\nIMESupported=1\r\nfontsarethick=1\r\nUSBPortName=UPF2:\r\n");
    EXPECT_TRUE(HostCore::IMEIsSupported());
    EXPECT_TRUE(HostCore::FontsAreThick());
    EXPECT_EQ(HostCore::USBPortName(), CString("UPF2:"));
}

TEST(HostCore, ALanguagePrefixThatNamesAPathLoadsNothing) {
    DeviceRootFolder root("hostcore");
    // The first four prefixes hold a separator or "..", which could lead the load out of its
    // folder. The last is well formed but names no library, and fails in the same way: false, with
    // a null handle.
    for (const char* prefix : {"..\\", "../", "a\\b", "..", "NO_SUCH_"}) {
        SCOPED_TRACE(prefix);
        HINSTANCE handle = nullptr;
        EXPECT_FALSE(HostCore::LoadLanguageDll(CString(prefix), CString("Selftest.dll"), handle));
        EXPECT_EQ(handle, nullptr);
    }
}

// Each step's "before" is the "after" of the step ahead of it, so the order matters. Asking for
// the state already in force must not toggle it, and the last step puts back the state found at
// the start.
TEST(HostCore, CapsLockIsSetAsAKeyPressWouldAndThePreviousStateComesBack) {
    // The low bit of GetKeyState is the toggle state; the high bit says whether the key is held
    // down.
    const bool start = (GetKeyState(VK_CAPITAL) & 1) != 0;
    const struct {
        bool on, before, after;
    } steps[] = {{true, start, true}, {true, true, true}, {false, true, false}, {false, false, false}, {start, false, start}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.on);
        EXPECT_EQ(HostCore::SetCapsLock(step.on), step.before);
        EXPECT_EQ((GetKeyState(VK_CAPITAL) & 1) != 0, step.after);
    }
}

// Each axis has its own factor, screen size over the 800 x 480 design size. At 1024 x 600 these
// are 1.28 across and 1.25 down, and the font follows the 1.25: 100 becomes 125. At 400 x 240 the
// halves round up: 3 gives 1.5 and then 2, 101 gives 50.5 and then 51.
TEST(CEResizer, DesignCoordinatesScaleToTheScreenAndBack) {
    const struct {
        CSize screen;
        CRect design, actual;
        int font, actualFont;
    } cases[] = {
        {CSize(800, 480), CRect(10, 20, 790, 470), CRect(10, 20, 790, 470), 100, 100},
        {CSize(1024, 600), CRect(0, 0, 800, 480), CRect(0, 0, 1024, 600), 100, 125},
        {CSize(400, 240), CRect(3, 5, 101, 33), CRect(2, 3, 51, 17), 90, 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.cx);
        CEResizer::SetScreenSize(c.screen);
        CRect rect = c.design;
        EXPECT_EQ(CEResizer::ToActual(rect), c.actual);
        EXPECT_EQ(CEResizer::FontSizeToActual(c.font), c.actualFont);
        CPoint corner(c.design.right, c.design.bottom);
        // The point is changed in place and has to land on the rectangle's own corner, so both
        // overloads must round alike.
        CEResizer::ToActual(corner);
        EXPECT_EQ(corner, CPoint(c.actual.right, c.actual.bottom));
    }
    CEResizer::SetScreenSize(CSize(1024, 600));
    // The way back divides by the same factors: 1024 / 1.28 = 800 and 300 / 1.25 = 240.
    EXPECT_EQ(CEResizer::XToApp(1024), 800);
    EXPECT_EQ(CEResizer::YToApp(300), 240);
    // The screen size is static and outlives this test, so it is set back to the design size for
    // whatever runs next.
    CEResizer::SetScreenSize(CEResizer::AppResolution());
}

TEST(CIniFile, GettersLeaveTheDestinationAloneForAMissingKey) {
    DeviceRootFolder root("ini");
    WriteFile(root / "Store" / "prefs.ini",
              "[Colors]\r\nBack=255,128,0\r\nFore=0x00FF00\r\nBad=1,2\r\n[Layout]\r\nOrigin=12,-4\r\nScale=1.5\r\n"
              "Count=7\r\nLanguage=EN_\r\n");
    CIniFile ini;
    ASSERT_TRUE(ini.LoadIniFile(CString("\\store\\PREFS.ini")));
    CStringArray sections;
    EXPECT_EQ(ini.GetSectionNames(sections), 2);
    EXPECT_EQ(sections[1], CString("Layout"));

    // No section chosen: the first section holding the key.
    EXPECT_EQ(ini.GetStringValue(CString("Language")), CString("EN_"));
    EXPECT_EQ(ini.GetStringValue(CString("Missing")), CString());
    // Choosing a section, in any case, ends the search across sections: from here "Origin" is not
    // found, although the file has it under Layout.
    ini.CurrentSection(CString("colors"));
    // 1 is none of the colours in the file, so a refused read that still wrote something would
    // show.
    COLORREF colour = 1;
    EXPECT_TRUE(ini.GetColorValue(CString("Back"), colour));
    EXPECT_EQ(colour, RGB(255, 128, 0));
    EXPECT_TRUE(ini.GetColorValue(CString("Fore"), colour));
    EXPECT_EQ(colour, RGB(0, 255, 0));
    colour = 1;
    EXPECT_FALSE(ini.GetColorValue(CString("Bad"), colour));
    EXPECT_FALSE(ini.GetColorValue(CString("Origin"), colour));  // in the other section
    EXPECT_EQ(colour, 1u);

    ini.CurrentSection(CString("Layout"));
    CPoint point(9, 9);
    EXPECT_TRUE(ini.GetPointValue(CString("Origin"), point));
    EXPECT_EQ(point, CPoint(12, -4));
    float scale = 0;
    EXPECT_TRUE(ini.GetFloatValue(CString("Scale"), scale));
    EXPECT_FLOAT_EQ(scale, 1.5f);
    int count = 3;
    // "1.5" is refused as an integer, not cut down to 1.
    EXPECT_FALSE(ini.GetIntValue(CString("Scale"), count));
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(ini.GetIntValue(CString("COUNT"), count));
    EXPECT_EQ(count, 7);

    ini.SetFloatValue(CString("Scale"), 2.25f);
    ini.SetPointValue(CString("Origin"), CPoint(-1, 2));
    EXPECT_TRUE(ini.DeleteKey(CString("Count")));
    ASSERT_TRUE(ini.SaveFile());
    // Saving keeps the order of the keys, writes floats with six decimals and closes the gap left
    // by the deleted "Count".
    EXPECT_NE(ReadFile(root / "Store" / "prefs.ini").find("[Layout]\r\nOrigin=-1,2\r\nScale=2.250000\r\nLanguage=EN_\r\n"),
              std::string::npos);

    EXPECT_EQ(CIniFile::LanguageFilterKey(), CString("Language"));
    // The second argument is a comma-separated list, and a match ignores case.
    EXPECT_TRUE(CIniFile::FindInValueNoCase(CString("en_"), CString("FR_,EN_")));
    EXPECT_FALSE(CIniFile::FindInValueNoCase(CString("DE_"), CString("FR_,EN_")));
}

// A number past the range of what it is read into is refused, and the
// destination keeps its value, as for a key that is not there.
TEST(CIniFile, NumbersPastTheirRangeAreRefusedNotWrapped) {
    DeviceRootFolder root("ini");
    WriteFile(root / "Store" / "numbers.ini",
              "[N]\r\nPast32=4294967296\r\nPast64=18446744073709551615\r\nBelow32=-2147483649\r\n"
              "Channel=256,0,0\r\nNegativeChannel=-1,0,0\r\nSingleColour=0x1FFFFFFFF\r\nFarPoint=4294967296,0\r\n"
              "HugeFloat=1e308\r\nNotANumber=nan\r\nInfinite=inf\r\nEdge=-2147483648\r\n");
    CIniFile ini;
    ASSERT_TRUE(ini.LoadIniFile(CString("\\Store\\numbers.ini")));
    ini.CurrentSection(CString("N"));
    // Wrapped to 32 bits, the first three would look like valid numbers: 4294967296 becomes 0,
    // 18446744073709551615 becomes -1 and -2147483649 becomes 2147483647. The last two are not
    // plain integers at all.
    for (const char* key : {"Past32", "Past64", "Below32", "FarPoint", "HugeFloat"}) {
        SCOPED_TRACE(key);
        int count = 3;
        EXPECT_FALSE(ini.GetIntValue(CString(key), count));
        EXPECT_EQ(count, 3);
    }
    // A channel runs from 0 to 255, so 256 and -1 each fall just outside it. 0x1FFFFFFFF needs 33
    // bits.
    for (const char* key : {"Channel", "NegativeChannel", "SingleColour", "Past64"}) {
        SCOPED_TRACE(key);
        COLORREF colour = 1;
        EXPECT_FALSE(ini.GetColorValue(CString(key), colour));
        EXPECT_EQ(colour, 1u);
    }
    CPoint point(9, 9);
    // Only the first coordinate is out of range, yet neither is stored: a point is taken whole or
    // not at all.
    EXPECT_FALSE(ini.GetPointValue(CString("FarPoint"), point));
    EXPECT_EQ(point, CPoint(9, 9));
    // 1e308 fits a double but is far beyond the largest float, about 3.4e38. The words "nan" and
    // "inf" are refused as well, so a successful read gives a finite number.
    for (const char* key : {"HugeFloat", "NotANumber", "Infinite"}) {
        SCOPED_TRACE(key);
        float scale = 2;
        EXPECT_FALSE(ini.GetFloatValue(CString(key), scale));
        EXPECT_EQ(scale, 2.0f);
    }
    int edge = 0;
    // The lowest int itself is still in range; the refusals start one below it, at "Below32".
    EXPECT_TRUE(ini.GetIntValue(CString("Edge"), edge));
    EXPECT_EQ(edge, INT_MIN);
}

TEST(TTFHeader, ReadsAFontByDevicePath) {
    DeviceRootFolder root("fonts");
    // The font is copied from the machine running the test, which needs DejaVu Sans installed at
    // this path.
    WriteFile(root / "Hard Disk" / "font.ttf", ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    EXPECT_GT(TTFHeader(CString("\\Hard Disk\\FONT.TTF")).NumberOfGlyphs(), 1000);
    // A missing file and a path that climbs above the device root both report 0 glyphs, so a
    // caller can test the count instead of handling an error.
    EXPECT_EQ(TTFHeader(CString("\\Hard Disk\\none.ttf")).NumberOfGlyphs(), 0);
    EXPECT_EQ(TTFHeader(CString("\\..\\..\\font.ttf")).NumberOfGlyphs(), 0);
}

}  // namespace system_services_test
