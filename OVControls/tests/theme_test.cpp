// The theme record: its built-in defaults and what "\Boot\Theme.ini" changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ovcontrols/ov_settings.h"
#include "ovcontrols/theme.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace theme_test {

using namespace testsupport;

// Every key with its default as the theme's documentation gives it: a
// colour as red, green, blue; an integer or the point as its numbers.
struct KeyDefault {
    // Both the key in the ini file and the name of the ThemeParams member.
    const char* key;
    // Gives the value as text in the file's own form, so colours, numbers and the point can share
    // one table and one comparison.
    std::function<std::string(const ThemeParams&)> read;
    std::string expected;
};

// No spaces after the commas, because the result is compared as a string with the texts that the
// macros below build.
std::string Rgb(COLORREF c) {
    return std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," + std::to_string(GetBValue(c));
}

// The name serves as the key text and as the member to read, so the two cannot drift apart.
// COLOUR(PanelBackColor, 51, 51, 51) gives the key "PanelBackColor", a function that reads
// t.PanelBackColor, and the expected text "51,51,51", joined from neighbouring literals.
#define COLOUR(name, r, g, b) {#name, [](const ThemeParams& t) { return Rgb(t.name); }, #r "," #g "," #b}
#define NUMBER(name, n) {#name, [](const ThemeParams& t) { return std::to_string(t.name); }, #n}

const KeyDefault kDefaults[] = {
    COLOUR(MainWndBackColor, 0, 0, 0),
    COLOUR(HomePageBackColor, 255, 255, 255),
    COLOUR(HomePageTextColor, 0, 0, 0),
    COLOUR(HomePageBorderColor, 170, 170, 170),
    NUMBER(HomePageBorderThickness, 8),
    COLOUR(PanelBackColor, 51, 51, 51),
    COLOUR(PanelBorderColor, 102, 102, 102),
    COLOUR(PopupBackColor, 51, 51, 51),
    COLOUR(PopupBorderColor, 160, 160, 160),
    COLOUR(TransparentColor, 0, 255, 0),
    COLOUR(MenuButtonTextColor, 255, 255, 255),
    COLOUR(MainMenuButtonTextColor, 192, 192, 192),
    COLOUR(MainMenuButtonDownTextColor, 255, 255, 255),
    COLOUR(MainMenuButtonDisabledTextColor, 85, 85, 85),
    COLOUR(StatusLabelCaptionTextColor, 192, 192, 192),
    COLOUR(ButtonTextColor, 192, 192, 192),
    COLOUR(ButtonDownTextColor, 255, 255, 255),
    COLOUR(ButtonDisabledTextColor, 85, 85, 85),
    COLOUR(AppButtonTextColor, 255, 255, 255),
    COLOUR(AppButtonDownTextColor, 255, 255, 255),
    COLOUR(HelpHeaderColor, 255, 255, 255),
    COLOUR(HelpBodyColor, 192, 192, 192),
    COLOUR(ScrollbarThumbAreaColor, 177, 193, 203),
    COLOUR(ListboxSelectedItemColor, 33, 93, 132),
    COLOUR(ListboxNonSelectedItemColor, 255, 255, 255),
    COLOUR(ListboxTextColor, 0, 0, 0),
    COLOUR(ListboxSelectedTextColor, 255, 255, 255),
    COLOUR(EditTextColor, 0, 0, 0),
    COLOUR(EditBackColor, 255, 255, 255),
    COLOUR(WindowMaskColor, 0, 255, 0),
    COLOUR(IMEEditForegroundColor, 0, 0, 0),
    COLOUR(IMEEditBackgroundColor, 197, 195, 198),
    COLOUR(IMEEditCursorColor, 213, 211, 245),
    COLOUR(IMEDlgForegroundColor, 165, 162, 165),
    COLOUR(IMEDlgBackgroundColor, 197, 195, 198),
    COLOUR(IMETextSelectedColor, 42, 117, 156),
    COLOUR(IMETextSelectedBackgroundColor, 255, 255, 255),
    COLOUR(IMETextNonSelectedColor, 48, 48, 48),
    COLOUR(IMEDividerColor, 165, 162, 165),
    COLOUR(IMEArrowBackgroundColor, 165, 162, 165),
    COLOUR(IMEArrowEnableColor, 48, 48, 48),
    COLOUR(IMEArrowDisableColor, 197, 195, 198),
    NUMBER(IMEEditCursorWidth, 2),
    NUMBER(GasGaugeBorderWidth, 1),
    COLOUR(GasGaugeWipeout, 0, 0, 0),
    COLOUR(GroupBoxColor, 192, 192, 192),
    COLOUR(PicturePreviewWindowUnpressed, 156, 200, 220),
    COLOUR(PicturePreviewWindowOutlineUnpressed, 51, 51, 51),
    COLOUR(PicturePreviewWindowPressed, 156, 200, 220),
    COLOUR(PicturePreviewWindowColor, 51, 51, 51),
    COLOUR(PicturePreviewWindowOutlinePressed, 255, 255, 255),
    {"PicturePreviewWindowRoundRectanglePoint",
     [](const ThemeParams& t) {
         // Written out by hand because the value is made of two members, which neither macro can
         // read.
         return std::to_string(t.PicturePreviewWindowRoundRectanglePoint.x) + "," +
                std::to_string(t.PicturePreviewWindowRoundRectanglePoint.y);
     },
     "20,20"},
    NUMBER(PicturePreviewWindowBorderThickness, 5),
};

#undef COLOUR
#undef NUMBER

// A value of the key's kind that no default has.
std::string OtherValue(const KeyDefault& entry) {
    const std::string key = entry.key;
    // The point has to be tested before the commas are: its default "20,20" has one too, and it
    // would otherwise get the three numbers of a colour.
    if (key == "PicturePreviewWindowRoundRectanglePoint") return "7,9";
    // A default without a comma is a plain number. The numbers in the table are all smaller than
    // 13, so this always makes a difference.
    if (entry.expected.find(',') == std::string::npos) return "13";
    return "1,2,3";
}

TEST(Theme, WithoutAFileTheSettingsHoldEveryDefault) {
    // Guards the table itself: a row added or dropped by mistake stops the test. Change the number
    // together with the table.
    ASSERT_EQ(std::size(kDefaults), 53u);
    // The fresh device folder holds no theme file and must exist before the settings are made,
    // since they look for the file on construction.
    DeviceRootFolder root("theme");
    OVSettings settings;
    for (const auto& entry : kDefaults) {
        SCOPED_TRACE(entry.key);
        EXPECT_EQ(entry.read(settings.Theme), entry.expected);
    }
}

TEST(Theme, EachKeyOfTheFileChangesItsOwnValueAlone) {
    DeviceRootFolder root("theme");
    // A new record already holds the defaults, so it can stand for them in the comparison at the
    // end of each round.
    ThemeParams defaults;
    for (const auto& entry : kDefaults) {
        SCOPED_TRACE(entry.key);
        const std::string value = OtherValue(entry);
        WriteFile(root / "Boot" / "Theme.ini", std::string("[FlatUI]\r\n") + entry.key + "=" + value + "\r\n");
        ThemeParams read;
        // The record needs its defaults before loading, because loading replaces only the values
        // whose keys are in the file.
        read.SetDefaults();
        ASSERT_TRUE(CThemeParamsIniFile(CString(u"\\Boot\\Theme.ini")).LoadThemeParams(CString(u"FlatUI"), read));
        EXPECT_EQ(entry.read(read), value);
        // Put the one value back: the rest of the record is untouched.
        WriteFile(root / "Boot" / "Theme.ini", std::string("[FlatUI]\r\n") + entry.key + "=" + entry.expected + "\r\n");
        CThemeParamsIniFile(CString(u"\\Boot\\Theme.ini")).LoadThemeParams(CString(u"FlatUI"), read);
        // The second file names just this one key. Had the first load changed any other value too,
        // that change would still be in the record and the comparison would fail. A failed second
        // load would show here as well.
        EXPECT_TRUE(read == defaults);
    }
}

TEST(Theme, OnlyTheFlatUISectionOfTheFileCounts) {
    struct Case {
        const char* name;
        std::string file;
        COLORREF panel;
    };
    const Case cases[] = {
        {"only PanelBackColor", "[FlatUI]\r\nPanelBackColor=10,20,30\r\n", RGB(10, 20, 30)},
        {"another section", "[Other]\r\nPanelBackColor=10,20,30\r\nMainWndBackColor=1,1,1\r\n", RGB(51, 51, 51)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own device folder, declared before the settings so that it outlives
        // them.
        DeviceRootFolder root("theme");
        WriteFile(root / "Boot" / "Theme.ini", c.file);
        OVSettings settings;
        ThemeParams expected;
        expected.PanelBackColor = c.panel;
        // Compares the whole record, so the second case also shows that MainWndBackColor from the
        // other section was ignored.
        EXPECT_TRUE(settings.Theme == expected);
    }
}

TEST(Theme, AMissingFileIsReportedAndLeavesTheRecord) {
    DeviceRootFolder root("theme");
    ThemeParams read;
    // This colour is not the default of 51, 51, 51, so the last check would notice a failed load
    // that reset the record as well as one that cleared it.
    read.PanelBackColor = RGB(1, 2, 3);
    EXPECT_FALSE(CThemeParamsIniFile(CString(u"\\Boot\\Theme.ini")).LoadThemeParams(CString(u"FlatUI"), read));
    EXPECT_EQ(read.PanelBackColor, RGB(1, 2, 3));
}

}  // namespace theme_test
