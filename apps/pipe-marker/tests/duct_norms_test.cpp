// The duct-label program's norms: index to norm number, the colours of
// each norm and contents index, the printer type with its own palette and
// the colour names in English.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/module_chain.h"
#include "duct_test_pages.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/scripted_printer_link.h"
#include "pipe_marker/color_norms.h"
#include "pipe_marker/duct_norms.h"
#include "testsupport/temp_folder.h"

namespace duct_norms_test {

using pipemarker::PaletteColor;
using namespace pipemarker::duct;
using pipemarker::duct::ColorName;

// Follows a colour from the norm index a user picks to the pair on the label: NormNumberOf turns
// the index into a norm number, and that number with a contents index selects the pair. The number
// mapping and ColorPairOf are tested without a fixture because they take everything as arguments.
// ResolveColorPair depends on the current printer and on the program's strings, so its test runs
// in the fixture, which provides both.
constexpr COLORREF kWhiteValue = PaletteColor(255, 255, 255);
constexpr COLORREF kBlackValue = PaletteColor(0, 0, 0);

class DuctNorms : public ::testing::Test {
protected:
    // The module search is started only after the resources are in place. As a plain member it
    // would be constructed before this body, and so before the copy.
    DuctNorms() {
        const std::filesystem::path target = app::ResourceRoot() / "Ductlabel";
        std::filesystem::create_directories(target);
        std::filesystem::copy(std::filesystem::path(PRINTER_SOURCE_DIR) / "apps/pipe-marker/resources/Ductlabel",
                              target, std::filesystem::copy_options::recursive);
        search.emplace();
    }
    // The printer is destroyed first, while the search and the root folder are still there;
    // members go only after this body.
    ~DuctNorms() override { CEPrinter::Destroy(); }

    // The scripted link gets its type before the printer object is created on it, so the type is
    // there from the start.
    void Printer(int type) {
        auto link = std::make_shared<hostlayer::ScriptedPrinterLink>();
        link->SetValues([type](hostlayer::PrinterState& state) { state.printerType = type; });
        CEPrinter::Create(link);
    }

    testsupport::DeviceRootFolder root{"ductnorms"};
    // Declared after root, so it is destroyed before the folder is.
    std::optional<duct_test::DuctModuleSearch> search;
};

// Only 2 and 3 are changed, to 12 and 21. A value that is no index passes through, so applying the
// mapping to 12 again leaves 12.
TEST(DuctNormNumbers, TheFourIndexesAndAnyOtherUnchanged) {
    const int cases[][2] = {{0, 0}, {1, 1}, {2, 12}, {3, 21}, {4, 4}, {-1, -1}, {12, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(NormNumberOf(c[0]), c[1]);
    }
}

// The norm here is the number, not the index: 2 as a number matches no norm and gives black on
// white, although index 2 stands for norm 12. The same default answers a contents index past the
// list or below zero. The palette flag moves only the value, as with 0/0, which stays yellow at
// 255,205,0 or 255,208,45.
TEST(DuctColorPairs, ByNormAndContents) {
    struct Case {
        int norm, index;
        bool ownPalette;
        ColorName background, text;
        COLORREF value;
    } cases[] = {
        {0, 0, false, kYellow, kBlack, PaletteColor(255, 205, 0)},
        {0, 0, true, kYellow, kBlack, PaletteColor(255, 208, 45)},
        {0, 5, false, kBlue, kWhite, PaletteColor(27, 53, 143)},
        {1, 5, false, kGreen, kWhite, PaletteColor(60, 132, 52)},  // the one place norm 1 differs
        {0, 6, false, kRed, kWhite, PaletteColor(200, 31, 31)},
        {1, 7, false, kWhite, kBlack, kWhiteValue},
        {12, 1, false, kTan, kBlack, PaletteColor(240, 210, 140)},  // "Gas"
        {12, 3, true, kPurple, kWhite, PaletteColor(65, 0, 79)},
        {12, 3, false, kPurple, kWhite, PaletteColor(172, 45, 134)},
        {12, 6, false, kDarkBrown, kWhite, PaletteColor(153, 102, 51)},
        {12, 8, false, kGray, kBlack, PaletteColor(148, 152, 159)},
        {12, 9, false, kBlack, kWhite, kBlackValue},
        {12, 10, false, kWhite, kBlack, kWhiteValue},
        {21, 0, false, kRed, kWhite, PaletteColor(200, 31, 31)},
        {21, 1, false, kOrange, kBlack, PaletteColor(255, 100, 0)},
        {21, 3, true, kBrown, kWhite, PaletteColor(153, 102, 51)},
        {21, 3, false, kBrown, kWhite, PaletteColor(117, 58, 0)},
        {21, 6, false, kWhite, kBlack, kWhiteValue},  // "Other"
        {21, 11, false, kWhite, kBlack, kWhiteValue},  // beyond every list
        {0, -1, false, kWhite, kBlack, kWhiteValue},
        {2, 0, false, kWhite, kBlack, kWhiteValue},  // a number no norm has (a foreign file's)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.norm) + "/" + std::to_string(c.index) + (c.ownPalette ? " own" : ""));
        const ColorPair pair = ColorPairOf(c.norm, c.index, c.ownPalette);
        // The pair holds its names as UINT, hence the casts from ColorName.
        EXPECT_EQ(pair.backgroundName, UINT(c.background));
        EXPECT_EQ(pair.textName, UINT(c.text));
        EXPECT_EQ(pair.background, c.value);
        EXPECT_EQ(pair.text, c.text == kWhite ? kWhiteValue : kBlackValue);
    }
}

// Contents 0 of norm 0 is chosen because its yellow differs between the two palettes, so the value
// shows which one the printer type selected.
TEST_F(DuctNorms, ThePrinterTypeChoosesTheYellowAndTheNamesAreEnglish) {
    for (int type : {65, pipemarker::kPrinterTypeWithOwnPalette}) {
        SCOPED_TRACE(type);
        Printer(type);
        CString background, text;
        COLORREF backgroundValue = 0, textValue = 0;
        ResolveColorPair(NormNumberOf(0), 0, background, backgroundValue, text, textValue);
        EXPECT_EQ(background, CString(u"Yellow"));
        EXPECT_EQ(text, CString(u"Black"));
        EXPECT_EQ(textValue, kBlackValue);
        EXPECT_EQ(backgroundValue, type == pipemarker::kPrinterTypeWithOwnPalette ? PaletteColor(255, 208, 45)
                                                                                  : PaletteColor(255, 205, 0));
        // Index 2 becomes norm 12 before the lookup; passed on unmapped it would give the white
        // default. The variables still hold Yellow and Black from the first call, so the checks
        // also show that both names are overwritten.
        ResolveColorPair(NormNumberOf(2), 2, background, backgroundValue, text, textValue);
        EXPECT_EQ(background, CString(u"Light Blue"));
        EXPECT_EQ(text, CString(u"White"));
        // Ends this pass's printer so that the next type starts with a new one.
        CEPrinter::Destroy();
    }
}

}  // namespace duct_norms_test
