// GS1 DataBar through the exported interface: drawn to PNG at every
// rotation and read back by zxing-cpp and zbar where they read the member;
// sizes and refusals as tables.
#include <gtest/gtest.h>

#include <string>

#include "barcode_test_support.h"
#include "barcodes/vbarcode_interface.h"
#include "gs1_reader_support.h"
#include "platform/gdi/device_context.h"

namespace barcodes {
namespace {

using namespace barcodes::testing;

// Settings shared by the tests: the id stays 43 and subType selects the member. Tests that need no
// text or a faulty setting change the returned copy.
Symbol Member(int subType, int module = 3, int rotation = 0) {
    Symbol s;
    s.id = 43;
    s.subType = subType;
    s.moduleWidth = module;
    s.rotation = rotation;
    s.textPosition = 2;
    return s;
}

struct Result {
    int rc = 0;
    fs::path png;
};

// Measures the symbol first and then draws it on a canvas made to fit. A refusal at the measuring
// step comes back in rc with an empty path; the bar code handle is deleted on both ways out.
Result DrawToPng(const TestFolder& folder, const Symbol& s, const char16_t* data, int option = 0) {
    VBarcodeInterface bc;
    const std::uint32_t h =
        bc.CreateBarCode(s.id, s.subType, s.rotation, 0, s.moduleWidth, 0, s.textPosition, u"DejaVu Sans", -8, 0,
                         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 300, 300, 0, 0, option, 0, 0, 0, 0);
    Result r;
    auto scratch = platform::gdi::DeviceContext::CreateImage(8, 8, 300, 300);
    const std::uint32_t size = bc.GetBarCodeSize(scratch.get(), h, data, nullptr);
    // The size is unsigned, but a refusal is a negative number in the same 32 bits, so the sign
    // has to be tested before the halves are taken apart.
    if (std::int32_t(size) < 0) {
        r.rc = std::int32_t(size);
        bc.DeleteBarCode(h);
        return r;
    }
    // Width is in the low 16 bits and height in the high 16. The canvas is a square on the longer
    // side, with 120 pixels to spare, so a turned symbol fits as well.
    const int side = std::max<int>(size & 0xffff, size >> 16) + 120;
    auto dc = platform::gdi::DeviceContext::CreateImage(side, side, 300, 300);
    r.rc = bc.DrawBarCodeToHDC(dc.get(), side / 2, side / 2, 12, h, data, nullptr);
    bc.DeleteBarCode(h);
    // The counter gives each call its own file name, so the four rotations drawn into one folder
    // do not overwrite each other.
    static int n = 0;
    r.png = folder.Path() / ("databar" + std::to_string(n++) + ".png");
    dc->WritePng(r.png);
    return r;
}

struct ReadCase {
    const char* name;
    int subType;
    const char16_t* data;
    int option;
    const char* zxingFormat;  // null: zxing does not read the member
    const char* zxingText;
    bool zbarReads;
    const char* zbarText;
    // zxing reads stacked Expanded symbols only with their rows across the
    // picture (rotations 0 and 2).
    bool readTurned = true;
};

// Thirteen digits gain a check digit and shorter data is filled with zeros on the left: 12345
// becomes 0000000012345 and then 7. The check digit of fourteen-digit data is worked out anew, so
// a final 5 reads back as 6. Anything after '|' is left out of the linear symbol, and '#' ends a
// field of variable length without showing in the text read.
const ReadCase kReads[] = {
    {"Omnidirectional", 46, u"0061414199999", 0, "DataBar", "00614141999996", true, "0100614141999996"},
    {"OmnidirectionalId69WithAi", 69, u"(01)00614141999996", 0, "DataBar", "00614141999996", true,
     "0100614141999996"},
    {"FourteenDigitsDropTheCheck", 46, u"00614141999995", 0, "DataBar", "00614141999996", true, "0100614141999996"},
    {"ShortDataPadded", 46, u"12345", 0, "DataBar", "00000000123457", true, "0100000000123457"},
    {"LinearPartOnly", 46, u"0061414199999|ignored", 0, "DataBar", "00614141999996", true, "0100614141999996"},
    {"Truncated", 47, u"0061414199999", 0, "DataBar", "00614141999996", true, "0100614141999996"},
    {"StackedOmnidirectional", 56, u"0061414199999", 0, "DataBar", "00614141999996", false, nullptr},
    {"Expanded", 49, u"0100614141999996" u"10ABC123", 0, "DataBarExpanded", "(01)00614141999996(10)ABC123", true,
     "010061414199999610ABC123"},
    {"ExpandedBracketedGtin", 77, u"(01)0061414199999610AB", 0, "DataBarExpanded", "(01)00614141999996(10)AB",
     true, "010061414199999610AB"},
    {"ExpandedStackedFourSegments", 49, u"0100614141999996" u"10ABC123#21XYZ789", 4, "DataBarExpanded",
     "(01)00614141999996(10)ABC123(21)XYZ789", false, nullptr, false},
    {"ExpandedStackedOddOptionRaised", 49, u"0100614141999996" u"10ABC123#21XYZ789", 5, "DataBarExpanded",
     "(01)00614141999996(10)ABC123(21)XYZ789", false, nullptr, false},
};

class DataBarReadBack : public ::testing::TestWithParam<ReadCase> {};

// A new symbol is created for each rotation, and a refused drawing ends the case at once, since
// there would be no picture to read.
TEST_P(DataBarReadBack, AtEveryRotation) {
    const ReadCase& c = GetParam();
    TestFolder folder;
    for (int rotation = 0; rotation < 4; ++rotation) {
        Result r = DrawToPng(folder, Member(c.subType, 3, rotation), c.data, c.option);
        ASSERT_EQ(r.rc, 0) << rotation;
        if (c.zxingFormat && (c.readTurned || rotation % 2 == 0)) {
            // Stacked symbols only in the reader's mode for one clean symbol.
            auto zx = ReadPureWithZxing(r.png);
            // The ordinary reading mode is a fallback, used only when the pure mode finds nothing.
            if (zx.empty()) zx = ReadWithZxing(r.png);
            EXPECT_TRUE(Contains(zx, c.zxingFormat, c.zxingText)) << Describe(zx) << " rotation " << rotation;
        }
        if (c.zbarReads) {
            auto zb = ReadWithZbar(r.png);
            bool found = false;
            // One matching result is enough; further results from zbar do not fail the case.
            for (const Decoded& d : zb) found = found || d.text == c.zbarText;
            EXPECT_TRUE(found) << Describe(zb) << " rotation " << rotation;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Members, DataBarReadBack, ::testing::ValuesIn(kReads),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// Returns the packed size, or the negative refusal, as a signed number. Unlike DrawToPng it passes
// the font style on, which the refusal table needs.
std::int32_t SizeOf(const Symbol& s, const char16_t* data, int option = 0) {
    VBarcodeInterface bc;
    const std::uint32_t h =
        bc.CreateBarCode(s.id, s.subType, s.rotation, 0, s.moduleWidth, 0, s.textPosition, u"DejaVu Sans", -8,
                         s.fontStyle, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 300, 300, 0, 0, option, 0, 0,
                         0, 0);
    auto dc = platform::gdi::DeviceContext::CreateImage(8, 8, 300, 300);
    const std::uint32_t size = bc.GetBarCodeSize(dc.get(), h, data, nullptr);
    bc.DeleteBarCode(h);
    return std::int32_t(size);
}

// With text position 0 the size covers the bars alone. At a module of 2, a 96 by 33 member must
// measure 192 by 66.
TEST(DataBarAdapter, BarAreaInModules) {
    struct Case {
        int subType;
        const char16_t* data;
        int width, height;  // modules
    } cases[] = {
        {46, u"0061414199999", 96, 33}, {47, u"0061414199999", 96, 13}, {48, u"0061414199999", 50, 13},
        {56, u"0061414199999", 50, 69}, {51, u"0061414199999", 74, 10},
    };
    for (const Case& c : cases) {
        Symbol s = Member(c.subType, 2);
        s.textPosition = 0;
        const std::int32_t size = SizeOf(s, c.data);
        ASSERT_GE(size, 0) << c.subType;
        EXPECT_EQ(size & 0xffff, c.width * 2) << c.subType;
        EXPECT_EQ(size >> 16, c.height * 2) << c.subType;
    }
}

// Each setting case spoils one value of an otherwise accepted symbol, so the number returned
// belongs to that value. Too much data gives -60 and characters or values out of range give -62,
// while a zero module and null data share -9. An unlisted member is not refused: its size is
// simply 0.
TEST(DataBarAdapter, RefusalsAndEmptyMembers) {
    struct Case {
        const char* name;
        int subType;
        const char16_t* data;
        int module, rotation, fontStyle, textPosition;
        std::int32_t result;
    } cases[] = {
        {"FifteenDigits", 46, u"006141419999961", 3, 0, 0, 2, -60},
        {"NotDigits", 46, u"00614141A9999", 3, 0, 0, 2, -62},
        {"LimitedAboveRange", 51, u"2000000000000", 3, 0, 0, 2, -62},
        {"LimitedNotDigits", 51, u"1-2", 3, 0, 0, 2, -62},
        {"ExpandedDollar", 49, u"10AB$", 3, 0, 0, 2, -62},
        {"ExpandedCaret", 49, u"10A^B", 3, 0, 0, 2, -62},
        {"ExpandedTooLong", 49, u"1111111111111111111111111111111111111111111111111111111111111111111111111111",
         3, 0, 0, 2, -60},
        {"NoModule", 46, u"0061414199999", 0, 0, 0, 2, -9},
        {"Rotation", 46, u"0061414199999", 3, 4, 0, 2, -11},
        {"FontStyle", 46, u"0061414199999", 3, 0, 4, 2, -15},
        {"TextPosition", 46, u"0061414199999", 3, 0, 0, 7, -12},
        {"NullData", 46, nullptr, 3, 0, 0, 2, -9},
        {"UnlistedMemberIsEmpty", 44, u"0061414199999", 3, 0, 0, 2, 0},
    };
    // The name goes into the failure message because several rows expect the same number.
    for (const Case& c : cases) {
        Symbol s = Member(c.subType, c.module, c.rotation);
        s.fontStyle = c.fontStyle;
        s.textPosition = c.textPosition;
        EXPECT_EQ(SizeOf(s, c.data), c.result) << c.name;
    }
}

}  // namespace
}  // namespace barcodes
