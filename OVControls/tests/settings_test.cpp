// The settings record: where its folders lie on the device, its fonts, the
// sizes that depend on the printer and the theme, and its registry strings.
#include <gtest/gtest.h>

#include <memory>

#include "app/cdc.h"
#include "app/registry.h"
#include "app/system_calls.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/ce_resizer.h"
#include "hostlayer/scripted_printer_link.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/system_settings.h"
#include "platform/registry.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace settings_test {

using namespace testsupport;
using hostlayer::ScriptedPrinterLink;

// Turns a CString into UTF-8 so that it can be compared with the narrow literals of the case
// tables, and so that a failed check prints readable text.
std::string Text(const CString& text) { return app::ToUtf8(text.Str()); }

// Reads back the description a font was made from, so that height, width, weight and face can be
// checked without drawing anything.
LOGFONTW LogicalFont(const CFont& font) {
    LOGFONTW logical;
    font.GetLogFont(&logical);
    return logical;
}

// Each case lays out a device root first and constructs the settings afterwards, then compares the
// paths as exact text, separators included.
TEST(Settings, FoldersFollowTheDrivesAndTheStoreFolderThatExist) {
    struct Case {
        const char* name;
        std::vector<const char*> folders;
        const char* hardDisk;
        const char* savedFiles;
        const char* importedFonts;
        const char* importedGraphics;
    };
    // The first case has both drives and expects the built-in one to win over the card's. The last
    // has neither and still expects \Hard Disk, while the folders that would lie under \Store fall
    // back to \Windows.
    const Case cases[] = {
        {"hard disk and store",
         {"Hard Disk", "Storage Card/Hard Disk", "Store"},
         "\\Hard Disk",
         "\\Store\\SavedFiles\\",
         "\\Store\\Imported Fonts",
         "\\Store\\Imported Graphics\\Imported Graphics"},
        {"only the card's hard disk",
         {"Storage Card/Hard Disk", "Store"},
         "\\Storage Card\\Hard Disk",
         "\\Store\\SavedFiles\\",
         "\\Store\\Imported Fonts",
         "\\Store\\Imported Graphics\\Imported Graphics"},
        {"no drive, no store folder",
         {},
         "\\Hard Disk",
         "\\Windows\\SavedFiles\\",
         "\\Windows\\Imported Fonts",
         "\\Windows\\\\Imported Graphics\\Imported Graphics"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, before the settings, so each case has a root of its own that
        // outlives the OVSettings constructed under it.
        DeviceRootFolder root("settings");
        for (const char* folder : c.folders) fs::create_directories(root / folder);
        OVSettings settings;
        EXPECT_EQ(Text(settings.ProgramFolder), "\\Windows\\");
        EXPECT_EQ(Text(settings.HardDiskFolder), c.hardDisk);
        // The hard disk folder has no closing backslash, so the separator is added here. With only
        // the card present this expects \Storage Card\Hard Disk\Benchprobe.exe.
        EXPECT_EQ(Text(settings.FactoryTestProgram), std::string(c.hardDisk) + "\\Benchprobe.exe");
        EXPECT_EQ(Text(settings.ManufacturingTestProgram), std::string(c.hardDisk) + "\\Lineprobe.exe");
        EXPECT_EQ(Text(settings.SavedFilesFolder), c.savedFiles);
        EXPECT_EQ(Text(settings.MyLabelsFolder), std::string(c.savedFiles) + "My Labels\\");
        EXPECT_EQ(Text(settings.ImportedLabelsFolder), std::string(c.savedFiles) + "Imported Labels\\");
        EXPECT_EQ(Text(settings.StartUpFile), std::string(c.savedFiles) + "DKStartUp.ini");
        EXPECT_EQ(Text(settings.LastSavedFilesFolder), c.savedFiles);
        EXPECT_EQ(Text(settings.ImportedFontsFolder), c.importedFonts);
        EXPECT_EQ(Text(settings.ImportedGraphicsFolder), c.importedGraphics);
        // Never moved by the drives.
        EXPECT_EQ(Text(settings.StoreFolder), "\\Store");
        // Stays on \Hard Disk even in the second case, where HardDiskFolder itself has moved to
        // the storage card.
        EXPECT_EQ(Text(settings.ExternalMyLabelsFolder), "\\Hard Disk\\SavedFiles\\My Labels\\");
        EXPECT_EQ(Text(settings.IsoGraphicsFolder), "\\Windows\\Graphics\\ISO Graphics\\");
        EXPECT_EQ(Text(settings.LastGraphicsFolder), "\\Windows\\Graphics\\");
        EXPECT_EQ(Text(settings.PreferencesFile), "\\Store\\OrviaPrefs.ini");
        EXPECT_EQ(Text(settings.DocumentFilePattern), "*.lbl");
        EXPECT_EQ(Text(settings.TemplateFilePattern), "*.tpl");
    }
}

TEST(Settings, FontsScaleFromTheDesignScreenAndThickFontsTakeALighterBold) {
    struct Case {
        const char* name;
        const char* facts;
        LONG bold;
    };
    // The facts are the text of the device's Hostlayer.ini. Only the last five fonts of the table
    // below take their weight from the case; the others expect 400 in both.
    const Case cases[] = {
        {"ordinary fonts", "", 700},
        {"thick fonts", "[HostCore]\r\nFontsAreThick=1\r\n", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceRootFolder root("settings");
        // Has to be on the device before the settings are constructed on the next line, because
        // the weights checked are those of fonts the settings already hold.
        WriteFile(root / "Store" / "Hostlayer.ini", c.facts);
        OVSettings settings;
        struct Font {
            const char* name;
            // A reference into the settings object, not a copy, so the table must not outlive
            // `settings`.
            const CFont& font;
            int designSize;
            LONG weight;
        };
        const Font fonts[] = {
            // Weight 0 asks for the system's default, which the font reports as 400.
            {"menu", settings.MenuFont, 160, 400},       {"title", settings.TitleFont, 160, 400},
            {"medium", settings.MediumFont, 120, 400},   {"condensed", settings.CondensedFont, 120, 400},
            {"prompt", settings.PromptFont, 100, 400},   {"large", settings.LargeFont, 480, 400},
            {"big", settings.BigFont, 240, 400},         {"panel", settings.PanelFont, 120, c.bold},
            {"button", settings.ButtonFont, 100, c.bold}, {"header", settings.HeaderFont, 110, c.bold},
            {"edit", settings.EditFont, 140, c.bold},  {"input method", settings.IMEFont, 120, c.bold},
        };
        for (const auto& font : fonts) {
            SCOPED_TRACE(font.name);
            const LOGFONTW logical = LogicalFont(font.font);
            // Sizes are in tenths of a point and the screen has 96 dots to the inch, hence 96/720.
            // A scaled size of 120 gives 16 pixels, and 100 gives 13.33, which MulDiv rounds to
            // 13. The minus sign asks for the height of the characters, not of the whole cell.
            EXPECT_EQ(logical.lfHeight, -MulDiv(CEResizer::FontSizeToActual(font.designSize), 96, 720));
            EXPECT_EQ(logical.lfWeight, font.weight);
            EXPECT_EQ(CString(logical.lfFaceName), CString(u"Tahoma"));
        }
        const LOGFONTW condensed = LogicalFont(settings.CondensedFont);
        // The width is 7 % of the scaled size, cut off and not rounded: 120 would give 8.4, so 8.
        EXPECT_EQ(condensed.lfWidth, static_cast<LONG>(CEResizer::FontSizeToActual(120) * 0.07));
        // Width 0 leaves the proportions to the font itself, which makes the medium font the
        // natural-width partner for the comparison below.
        EXPECT_EQ(LogicalFont(settings.MediumFont).lfWidth, 0);
        // The condensed font writes narrower than the medium font of its size.
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        const CString text(u"Printhead cleaning");
        // Keeps the font the context came with. It is selected again after measuring, so that no
        // font of the settings is still in use by the context when it is destroyed.
        CFont* old = dc.SelectObject(&settings.MediumFont);
        const CSize medium = dc.GetTextExtent(text);
        dc.SelectObject(&settings.CondensedFont);
        const CSize narrow = dc.GetTextExtent(text);
        dc.SelectObject(old);
        // Without this check a failed measurement of zero width would pass as "narrower".
        EXPECT_GT(narrow.cx, 0);
        EXPECT_LT(narrow.cx, medium.cx);
        // Narrowing must change the width alone; the line height stays that of the medium font.
        EXPECT_EQ(narrow.cy, medium.cy);
    }
}

TEST(Settings, TheLanguageListNamesTheScreenFont) {
    // Sections are found by their Prefix value, not by their heading: FR_ leads to [Francais] and
    // its Screenfont.
    const std::string languages =
        "[English]\r\nPrefix=EN_\r\n"
        "[Francais]\r\nPrefix=FR_\r\nScreenfont=DejaVu Sans\r\n"
        "[Deutsch]\r\nPrefix=DE_\r\n";
    struct Case {
        const char* prefix;
        const char* font;
    };
    const Case cases[] = {
        {"FR_", "DejaVu Sans"},  // the section names one
        {"DE_", "Tahoma"},       // the section names none
        {"XX_", "Tahoma"},       // no section: the list is not looked into
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        DeviceRootFolder root("settings");
        WriteFile(root / "Windows" / "languages.ini", languages);
        WriteFile(root / "Store" / "SystemSettings.ini",
                  std::string("[SystemSettings]\r\nVersion=1\r\nLanguagePrefix=") + c.prefix + "\r\n");
        OVSettings settings;
        // The stored prefix is reported as it stands, even XX_, which no section of the list
        // carries; only the font falls back.
        EXPECT_EQ(Text(settings.LanguagePrefix()), c.prefix);
        EXPECT_EQ(Text(settings.ScreenFontName), c.font);
        // The name must also have reached the fonts built from it, not just the ScreenFontName
        // field.
        EXPECT_EQ(CString(LogicalFont(settings.ButtonFont).lfFaceName), CString(c.font));
    }
}

TEST(Settings, HomePageInsetFollowsTheBorderThickness) {
    struct Case {
        const char* theme;
        int inset;
    };
    // The expected insets fit 99 less twice the border: 99 - 2 * 8 = 83 and 99 - 2 * 3 = 93.
    const Case cases[] = {
        {"", 83},  // the default border of 8
        {"[FlatUI]\r\nHomePageBorderThickness=8\r\n", 83},
        {"[FlatUI]\r\nHomePageBorderThickness=3\r\n", 93},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.theme);
        DeviceRootFolder root("settings");
        // The empty case writes no theme file at all, so it covers the default and not an empty
        // file.
        if (*c.theme) WriteFile(root / "Boot" / "Theme.ini", c.theme);
        EXPECT_EQ(OVSettings().HomePageInset, c.inset);
    }
}

TEST(Settings, FontSizeLimitAndPicturePatternsFollowThePrinter) {
    struct Case {
        const char* name;
        bool printer;
        int widthCode;
        int fullColor;
        int maxFontSize;
        const char* patterns;
    };
    // Size limit and patterns vary separately: only width code 4 raises the limit to 1275, with
    // code 3 still at 600, and only full colour adds the JPEG and PNG patterns.
    const Case cases[] = {
        {"no printer", false, 0, 0, 600, "*.WMF,*.bmp"},
        {"wide printer", true, 4, 0, 1275, "*.WMF,*.bmp"},
        {"narrow colour printer", true, 2, 1, 600, "*.WMF,*.bmp,*.jpg,*.jpeg,*.png"},
        {"width code 3", true, 3, 0, 600, "*.WMF,*.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceRootFolder root("settings");
        // Constructed before the printer exists, so the two methods have to ask for the printer
        // when they are called and cannot rely on what the constructor saw.
        OVSettings settings;
        if (c.printer) {
            auto link = std::make_shared<ScriptedPrinterLink>();
            // The state is filled in before CEPrinter::Create receives the link, so the printer
            // starts out with this case's values.
            link->SetValues([&](hostlayer::PrinterState& state) {
                state.widthCode = c.widthCode;
                state.fullColor = c.fullColor;
            });
            CEPrinter::Create(link);
        }
        EXPECT_EQ(settings.MaxFontSize(), c.maxFontSize);
        EXPECT_EQ(Text(settings.GraphicsFileWildcardPattern()), c.patterns);
        // The printer is shared by the whole process, so it is removed before the next case. The
        // checks above are EXPECTs, which let the loop get here even when they fail.
        CEPrinter::Destroy();
    }
}

// The steps build on one another: the key is missing at first, the second save creates it, and the
// later saves and reads need it to be there.
TEST(Settings, RegistryStringsByKeyAndThroughTheRegistryManager) {
    DeviceRootFolder root("settings");
    const CString key(u"Software\\QNT\\Test");
    // The plain form only writes into a key that exists.
    EXPECT_EQ(OVSettings::SaveRegString(key, CString(u"Name"), CString(u"value")), ERROR_FILE_NOT_FOUND);
    // Reading under a missing key yields the caller's default, which also shows that the refused
    // save left no value behind.
    EXPECT_EQ(Text(OVSettings::GetRegString(key, CString(u"Name"), CString(u"default"))), "default");

    // The form with parent and subkey given separately creates the key. The umlaut in the value
    // checks that text beyond ASCII survives the round trip.
    EXPECT_EQ(OVSettings::SaveRegString(CString(u"Software\\QNT"), CString(u"Test"), CString(u"Name"),
                                        CString(u"über")),
              0);
    EXPECT_EQ(Text(OVSettings::GetRegString(key, CString(u"Name"), CString(u"default"))), "über");
    // The same plain form that was refused above now succeeds, because the key exists.
    EXPECT_EQ(OVSettings::SaveRegString(key, CString(u"Other"), CString(u"second")), ERROR_SUCCESS);
    // Reads past OVSettings, straight from the registry, to pin down that the strings land under
    // the local machine root.
    auto stored = platform::registry::Key::Open(platform::registry::Root::LocalMachine, "Software\\QNT\\Test");
    // Stops the test here if the key is missing, since the next line dereferences it.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->QueryString("Other"), "second");
    EXPECT_EQ(Text(OVSettings::GetRegString(CString(u"Software\\QNT"), CString(u"Test"), CString(u"Other"),
                                            CString(u"default"))),
              "second");
    // The other way to reach the default: here the key exists and only the value is missing.
    EXPECT_EQ(Text(OVSettings::GetRegString(key, CString(u"Missing"), CString(u"default"))), "default");
}

TEST(Settings, TheSingletonIsMadeOnceAndThePointerQueryIsTaken) {
    DeviceRootFolder root("settings");
    OVSettings* settings = OrviaSettings();
    // An ASSERT, because the checks below read through the pointer.
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(OrviaSettings(), settings);
    EXPECT_TRUE(settings->PointerFlag);
    EXPECT_TRUE(settings->DisablePopupBackground);
    EXPECT_EQ(settings->m_nMaxCopies, 999);
}

}  // namespace settings_test
