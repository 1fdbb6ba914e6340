// The colour norms as tables: pairs by norm and contents, the printer type
// with its own palette, the free choice's supplies, the norm names, and
// the names in English from the program's strings.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/module_chain.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/scripted_printer_link.h"
#include "pipe_marker/color_norms.h"
#include "testsupport/temp_folder.h"

namespace color_norms_test {

using namespace pipemarker;

// Checks the colour lookup at two levels. ColorPairOf takes norm, contents index and palette flag
// as plain arguments, so its table needs no printer, while ResolveColorPair takes the palette from
// the current CEPrinter and returns names as well as values. The fixture therefore lays out the
// program's resources first, and the tests that resolve names create a printer of a given type
// before the call and destroy it after. The last test splits comma lists without any fixture.
constexpr COLORREF kWhiteValue = PaletteColor(255, 255, 255);
constexpr COLORREF kBlackValue = PaletteColor(0, 0, 0);

class ColorNorms : public ::testing::Test {
protected:
    // The root member is already built when this body runs, so the resources are copied below the
    // test's own folder. They are copied before the program is registered under the same folder
    // name.
    ColorNorms() {
        const std::filesystem::path target = app::ResourceRoot() / "EuroDuctlabel";
        std::filesystem::create_directories(target);
        std::filesystem::copy(std::filesystem::path(PRINTER_SOURCE_DIR) / "apps/pipe-marker/resources/EuroDuctlabel",
                              target, std::filesystem::copy_options::recursive);
        app::Modules().AddProgram("EuroDuctlabel");
    }
    // Runs before the root member is destroyed, so the printer object goes while its folder still
    // exists. It also clears up when a failed ASSERT leaves a test early.
    ~ColorNorms() override { CEPrinter::Destroy(); }

    // Makes a scripted printer of the given type the current one. The type is set on the link
    // before Create receives it, and captured by value because the lambda may outlive this call.
    void Printer(int type) {
        auto link = std::make_shared<hostlayer::ScriptedPrinterLink>();
        link->SetValues([type](hostlayer::PrinterState& state) { state.printerType = type; });
        CEPrinter::Create(link);
    }

    testsupport::DeviceRootFolder root{"pipemarker"};
};

// An index outside a norm's row gives that row's default, which is not the same for every norm:
// 2/13 and 2/-1 give black on white, but 19/40 gives black on blue. The palette flag changes the
// value and leaves the name alone: 2/6 is purple either way, 65,0,79 with the own palette and
// 172,45,134 without.
TEST_F(ColorNorms, PairsByNormAndContents) {
    struct Case {
        int norm, index;
        bool ownPalette;
        UINT text, background;
        COLORREF value;
    } cases[] = {
        {2, 0, false, kWhite, kGreen, PaletteColor(60, 132, 52)},   // DIN 2403 "Water"
        {2, 12, false, kBlack, kWhite, kWhiteValue},
        {2, 13, false, kBlack, kWhite, kWhiteValue},  // beyond the row: its default
        {2, -1, false, kBlack, kWhite, kWhiteValue},
        {2, 6, true, kWhite, kPurple, PaletteColor(65, 0, 79)},
        {2, 6, false, kWhite, kPurple, PaletteColor(172, 45, 134)},
        {2, 3, true, kBlack, kYellow, PaletteColor(255, 208, 45)},
        {3, 3, false, kBlack, kYellow, PaletteColor(255, 205, 0)},  // "Steam" under 3
        {4, 8, false, kWhite, kBlack, kBlackValue},  // as 3
        {9, 3, false, kBlack, kYellow, PaletteColor(255, 205, 0)},  // "Steam" under 9
        {8, 4, true, kBlack, kLightBrown, PaletteColor(128, 128, 0)},
        {16, 10, false, kWhite, kBlue, PaletteColor(27, 53, 143)},
        {16, 7, true, kWhite, kDarkBrown, PaletteColor(153, 102, 51)},
        {15, 3, false, kBlack, kOchre, PaletteColor(190, 155, 14)},  // as 14
        {15, 11, false, kWhite, kBlack, kBlackValue},
        {19, 1, false, kBlack, kGrey, PaletteColor(44, 163, 207)},
        {19, 7, false, kBlack, kBrown, PaletteColor(255, 100, 0)},
        {19, 40, false, kBlack, kBlue, PaletteColor(44, 163, 207)},
        {20, 11, false, kWhite, kBlack, kBlackValue},  // as 17
        {99, 0, false, kBlack, kWhite, kWhiteValue},  // no such norm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.norm) + "/" + std::to_string(c.index) + (c.ownPalette ? " own" : ""));
        const ColorPair pair = ColorPairOf(c.norm, c.index, c.ownPalette);
        EXPECT_EQ(pair.textName, c.text);
        // Legends come in two colours only, so the expected value follows from the name: white for
        // kWhite, black for anything else.
        EXPECT_EQ(pair.text, c.text == kWhite ? kWhiteValue : kBlackValue);
        EXPECT_EQ(pair.backgroundName, c.background);
        EXPECT_EQ(pair.background, c.value);
        // A supply kind belongs to the free choice; pairs from these norms must not carry one.
        EXPECT_FALSE(pair.supplyKind);
    }
}

// "Any tape" has no colour of its own, so its value is the contrast to the legend: white under
// black at index 8, black under white at 17. A black print background is 1,1,1 and not 0,0,0.
// Indexes outside the list, 49 and -5 here, fall back to black on a white print background.
TEST_F(ColorNorms, TheFreeChoiceNamesItsSuppliesAndKeepsItsOwnColours) {
    struct Case {
        int index;
        const char16_t* text;
        const char16_t* background;
        COLORREF value;
    } cases[] = {
        {4, u"Black", u"Grey (silver tape)", PaletteColor(230, 230, 230)},
        {5, u"Black", u"Light Brown (gold tape)", PaletteColor(201, 155, 80)},
        {8, u"Black", u"Any tape (tape)", kWhiteValue},
        {17, u"White", u"Any tape (tape)", kBlackValue},
        {34, u"White", u"Olive Green (print background)", PaletteColor(89, 142, 64)},
        {45, u"White", u"Black (print background)", PaletteColor(1, 1, 1)},
        {48, u"White", u"Maroon (print background)", PaletteColor(142, 36, 47)},
        {49, u"Black", u"White (print background)", kWhiteValue},
        {-5, u"Black", u"White (print background)", kWhiteValue},
    };
    // The same table has to hold for both printer types, since the free choice does not follow the
    // printer's palette.
    for (int type : {65, kPrinterTypeWithOwnPalette}) {
        Printer(type);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(type) + "/" + std::to_string(c.index));
            CString background, text;
            COLORREF backgroundValue = 0, textValue = 0;
            ResolveColorPair(kNormOther, c.index, background, backgroundValue, text, textValue);
            EXPECT_EQ(text, CString(c.text));
            EXPECT_EQ(background, CString(c.background));
            EXPECT_EQ(backgroundValue, c.value);
        }
        CEPrinter::Destroy();
    }
    // The contents list of the free choice: 49 items, one per pair.
    CString first, second;
    // The two strings are joined with nothing between them, so whatever separates the items at the
    // seam must come from the strings themselves. The count below would change if two items ran
    // together there.
    first.LoadString(kOtherContentsString);
    second.LoadString(kOtherContentsMoreString);
    const std::vector<CString> items = SplitCommaList(first + second);
    // Must be an ASSERT, because item 48 is read below. Valid indexes are 0 to 48, which is why 49
    // counts as out of range in the table above.
    ASSERT_EQ(items.size(), 49u);
    EXPECT_EQ(items[4], CString(u"Black/Grey (silver tape)"));
    // Trimming works on the ends of an item only, so the space after the slash stays.
    EXPECT_EQ(items[8], CString(u"Black/ Any tape"));
    EXPECT_EQ(items[17], CString(u"White/Any tape"));
    EXPECT_EQ(items[48], CString(u"White/Maroon (print background)"));
}

// Norm 2, index 6 is used because its purple differs between the palettes; a pair with equal
// values would pass whichever palette was chosen.
TEST_F(ColorNorms, ThePrinterTypeChoosesThePalette) {
    for (int type : {65, kPrinterTypeWithOwnPalette}) {
        SCOPED_TRACE(type);
        Printer(type);
        CString background, text;
        COLORREF backgroundValue = 0, textValue = 0;
        ResolveColorPair(2, 6, background, backgroundValue, text, textValue);
        EXPECT_EQ(background, CString(u"Purple"));
        EXPECT_EQ(text, CString(u"White"));
        EXPECT_EQ(textValue, kWhiteValue);
        EXPECT_EQ(backgroundValue,
                  type == kPrinterTypeWithOwnPalette ? PaletteColor(65, 0, 79) : PaletteColor(172, 45, 134));
        CEPrinter::Destroy();
    }
}

TEST_F(ColorNorms, NormNames) {
    struct Case {
        int norm;
        const char16_t* name;
    } cases[] = {
        {2, u"DIN 2403 (Germany/Switzerland)"},
        {3, u"NBN 69/NEN 3050/BS 1710 (Benelux/UK)"},
        {20, u"Slovenian norm"},
        {13, u"Other"},
        {99, u"NFX 08-100 (France)"},
        {12, u"NFX 08-100 (France)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.norm);
        // The fallback text must not come back even for the unknown number 99, which gets the same
        // French name as 12.
        EXPECT_EQ(GetColorNormName(c.norm, u"fallback"), CString(c.name));
    }
}

// A comma at the start of the remaining text is not a separator: the rest becomes one last item.
// In "a,,b" the first comma ends "a", what remains is ",b", and that is kept whole. An empty text
// gives one empty item, and a trailing comma adds one, so the list is never empty in these cases.
TEST(CommaLists, ItemsAreTrimmedAndALeadingCommaEndsTheList) {
    struct Case {
        const char16_t* text;
        std::vector<std::u16string> items;
    } cases[] = {
        {u" a , b,c ", {u"a", u"b", u"c"}},
        {u"single", {u"single"}},
        {u"", {u""}},
        {u"a,,b", {u"a", u",b"}},
        {u",x", {u",x"}},
        {u"a,", {u"a", u""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(app::ToUtf8(std::u16string_view(c.text)));
        std::vector<std::u16string> items;
        for (const CString& item : SplitCommaList(c.text)) items.push_back(item.Str());
        EXPECT_EQ(items, c.items);
    }
}

}  // namespace color_norms_test
