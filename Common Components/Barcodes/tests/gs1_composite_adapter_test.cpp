// GS1 composite members through the exported interface: the linear part of
// each composite drawn to PNG and read back by zbar (its data) and zxing-cpp
// (which shows the linkage flag of a DataBar part as a leading "1"); the
// member refusals and sizes as tables.
#include <gtest/gtest.h>

#include <string>

#include "barcode_test_support.h"
#include "barcodes/vbarcode_interface.h"
#include "gs1_composite_symbol.h"
#include "platform/gdi/device_context.h"

namespace barcodes {
namespace {

using namespace barcodes::testing;

struct Drawn {
    int rc = 0;
    std::uint32_t size = 0;
    fs::path png;
};

Drawn Draw(const TestFolder& folder, int subType, const char16_t* data, int addOn = 0, int module = 3,
           int rotation = 0) {
    VBarcodeInterface bc;
    const std::uint32_t h =
        bc.CreateBarCode(43, subType, rotation, 0, module, 60 * module, 2, u"DejaVu Sans", -8, 0, addOn, 0, 0, 0, 0, 0, 0, 0,
                         0, 0, 0, 0, 0, 0, 0, 0, 300, 300, 0, 0, 0, 0, 0, 0, 0);
    Drawn r;
    auto scratch = platform::gdi::DeviceContext::CreateImage(8, 8, 300, 300);
    r.size = bc.GetBarCodeSize(scratch.get(), h, data, nullptr);
    if (std::int32_t(r.size) < 0) {
        r.rc = std::int32_t(r.size);
        bc.DeleteBarCode(h);
        return r;
    }
    const int side = std::max<int>(r.size & 0xffff, r.size >> 16) + 160;
    auto dc = platform::gdi::DeviceContext::CreateImage(side, side, 300, 300);
    r.rc = bc.DrawBarCodeToHDC(dc.get(), side / 2, side / 2, 12, h, data, nullptr);
    bc.DeleteBarCode(h);
    static int n = 0;
    r.png = folder.Path() / ("composite" + std::to_string(n++) + ".png");
    dc->WritePng(r.png);
    return r;
}

bool AnyTextContains(const std::vector<Decoded>& results, const std::string& text) {
    for (const Decoded& d : results)
        if (d.text.find(text) != std::string::npos) return true;
    return false;
}

struct ReadCase {
    const char* name;
    int subType;
    const char16_t* data;
    int addOn;
    const char* zbarText;  // what zbar reads of the linear part
    const char* zxingText = nullptr;  // what zxing reads, when it differs
};

class CompositeLinearRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CompositeLinearRead, ZbarReadsTheLinearPart) {
    const ReadCase& c = GetParam();
    TestFolder folder;
    const Drawn d = Draw(folder, c.subType, c.data, c.addOn);
    ASSERT_EQ(d.rc, 0);
    const auto results = ReadWithZbar(d.png);
    EXPECT_TRUE(AnyTextContains(results, c.zbarText)) << Describe(results);
    // zxing reads the EAN/UPC linear parts too, guard layout and all.
    if (c.subType >= 35 && c.subType <= 38) {
        const auto zxing = ReadWithZxing(d.png);
        EXPECT_TRUE(AnyTextContains(zxing, c.zxingText ? c.zxingText : c.zbarText)) << Describe(zxing);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Members, CompositeLinearRead,
    ::testing::Values(
        ReadCase{"Gs1128CcA", 33, u"0193812345678901|10ABCD123456", 0, "0193812345678901"},
        ReadCase{"Gs1128CcC", 34, u"0193812345678901|10ABCD123456", 0, "0193812345678901"},
        ReadCase{"Gs1128LongTakesCcC", 67, u"10ABC123|21" "123456789012345678901234567890123456789012345678901234567890"
                                               "123456789012345678901234567890123456789012345678901234567890"
                                               "123456789012345678901234567890123456789012345678901234567890"
                                               "123456789012345678901234567890123456789012345678901234567890"
                                               "123456789012345678901234567890123456789012345678901234567890"
                                               "1234567890123456789012345678901234567890", 0, "10ABC123"},
        ReadCase{"Ean13", 36, u"331234567890|99123", 0, "3312345678903"},
        ReadCase{"UpcA", 37, u"03600029145|99123", 0, "036000291452"},
        ReadCase{"Ean8", 35, u"1234567|21A", 0, "12345670"},
        ReadCase{"UpcE", 38, u"04210000526|21A", 0, "042100005264", "04252614"},
        ReadCase{"Ean13AddOn2", 36, u"33123456789012|99123", 2, "3312345678903"},
        ReadCase{"UpcAAddOn5", 37, u"0360002914512345|99123", 5, "036000291452"},
        ReadCase{"Ean8AddOn2", 35, u"123456712|21A", 2, "12345670"},
        ReadCase{"Ean8TallComponent", 35, u"1234567|21ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 0, "12345670"},
        ReadCase{"UpcEAddOn2", 38, u"0421000052612|21A", 2, "042100005264", "04252614"},
        ReadCase{"DataBarOmnidirectional", 39, u"0361234567890|99123", 0, "0103612345678904"},
        ReadCase{"DataBarTruncated", 72, u"(01)03612345678901|99123", 0, "0103612345678904"},
        ReadCase{"DataBarExpanded", 50, u"0193812345678901|10ABCD", 0, "0193812345678901"}),
    [](const auto& info) { return std::string(info.param.name); });

// The guard layout turns with the symbol: the linear part still reads at
// every quarter turn.
TEST(CompositeLinearTurns, EanUpcPartsReadAtEveryRotation) {
    struct Case {
        int subType;
        const char16_t* data;
        const char* zbarText;
    } cases[] = {{36, u"331234567890|99123", "3312345678903"}, {38, u"04210000526|21A", "042100005264"}};
    for (const Case& c : cases)
        for (int rotation = 0; rotation < 4; ++rotation) {
            TestFolder folder;
            const Drawn d = Draw(folder, c.subType, c.data, 0, 3, rotation);
            ASSERT_EQ(d.rc, 0);
            const auto results = ReadWithZbar(d.png);
            EXPECT_TRUE(AnyTextContains(results, c.zbarText)) << "rotation " << rotation << " " << Describe(results);
        }
}

// zxing reads the value with the linkage flag's 10^13 added: a leading "1".
TEST(CompositeLinkage, ZxingShowsTheFlagOfADataBarPart) {
    TestFolder folder;
    const Drawn d = Draw(folder, 39, u"0361234567890|99123");
    ASSERT_EQ(d.rc, 0);
    const auto results = ReadWithZxing(d.png);
    EXPECT_TRUE(AnyTextContains(results, "10361234567890")) << Describe(results);
}

TEST(CompositeMembers, RefusalsAndSizes) {
    struct Case {
        const char* name;
        int subType;
        const char16_t* data;
        int rc;
    } cases[] = {
        {"Gs1128LinearTooLong", 33, u"0123456789012345678901234567890123456789012345678|10A", -60},
        {"Gs1128CcCTooShort", 34, u"1|10A", -61},
        {"CompositeDollar", 33, u"10ABC|21$", -62},
        {"CompositeCaretFirst", 39, u"0361234567890|^21", -62},
        {"CompositeTooLongForCcC", 67, nullptr, -60},
        {"Ean13TooManyDigits", 36, u"1234567890123|10A", -60},
        {"Ean13Letter", 36, u"12345678901A|10A", -62},
        {"UpcENotSuppressible", 38, u"01234512345|10A", -62},
        {"DataBarFifteenDigits", 39, u"123456789012345|10A", -60},
        {"DataBarLetter", 40, u"12345A|10A", -62},
        {"TwoColumnsTooMuch", 41, nullptr, -60},
        {"UnlistedMember", 44, u"0361234567890|99123", 0},
    };
    std::u16string tooLongForCcC = u"10A|" + std::u16string(2361, u'1');
    std::u16string tooMuchForTwoColumns = u"1|" + std::u16string(96, u'2');  // 337 bits
    for (const Case& c : cases) {
        TestFolder folder;
        const char16_t* data = c.data ? c.data : c.subType == 67 ? tooLongForCcC.c_str() : tooMuchForTwoColumns.c_str();
        const Drawn d = Draw(folder, c.subType, data);
        EXPECT_EQ(d.rc, c.rc) << c.name;
        if (c.rc == 0) { EXPECT_EQ(d.size, 0u) << c.name; }
    }
}

// A missing "|" gives an empty two-dimensional part, still drawn.
TEST(CompositeMembers, MissingBarGivesAnEmptyComponent) {
    gs1::CompositeSymbol symbol;
    ASSERT_EQ(gs1::build_composite(gs1::CompositeMember::DataBar14, "0361234567890", {}, symbol), 0);
    EXPECT_EQ(symbol.component.kind, gs1::CompositeKind::A);
    EXPECT_EQ(symbol.component.rows, 3);
    // 2D rows, the separator, the linear row of 33.
    ASSERT_EQ(symbol.rows.rows.size(), 5u);
    EXPECT_EQ(symbol.rows.heightUnits(), 3 * 2 + 1 + 33);
}

// ------------------------------------------- EAN/UPC composite pixels

namespace guard_pixels {

constexpr int kModule = 3;
constexpr int kLinearUnits = 60;  // barHeight / moduleWidth
constexpr int kOrigin = 200;      // the bar area's top-left corner on the page

struct Page {
    std::unique_ptr<platform::gdi::DeviceContext> dc;
    int rc = 0;
    bool Dark(int x, int y) const {
        const auto c = dc->GetPixel(x, y);
        return (c & 0xff) + ((c >> 8) & 0xff) + ((c >> 16) & 0xff) < 3 * 128;
    }
};

// Draws with anchor 6, so the bar area's top-left corner is (kOrigin, kOrigin).
Page DrawAtOrigin(int subType, const char16_t* data, int textPosition, int addOn, int leftQuietMark = 0) {
    VBarcodeInterface bc;
    const std::uint32_t h = bc.CreateBarCode(43, subType, 0, 0, kModule, kLinearUnits * kModule, textPosition,
                                             u"DejaVu Sans", -8, 0, addOn, 0, 0, 0, 0, leftQuietMark, 0, 0, 0, 0, 0,
                                             0, 0, 0, 0, 0, 300, 300, 0, 0, 0, 0, 0, 0, 0);
    Page p;
    p.dc = platform::gdi::DeviceContext::CreateImage(900, 900, 300, 300);
    p.rc = bc.DrawBarCodeToHDC(p.dc.get(), kOrigin, kOrigin, 6, h, data, nullptr);
    bc.DeleteBarCode(h);
    return p;
}

// The standard's guard patterns by module position: the bars of the start,
// centre and end guards of each symbol (UPC-A also the bars of its first
// and last digit).
bool IsGuardModule(gs1::CompositeMember member, int m) {
    switch (member) {
    case gs1::CompositeMember::Ean13: return m <= 2 || (m >= 45 && m <= 49) || m >= 92;
    case gs1::CompositeMember::UpcA: return m <= 9 || (m >= 45 && m <= 49) || m >= 85;
    case gs1::CompositeMember::Ean8: return m <= 2 || (m >= 31 && m <= 35) || m >= 64;
    default: return m <= 2 || m >= 45;  // UPC-E: start and the six-module end
    }
}

int MainWidth(gs1::CompositeMember member) {
    return member == gs1::CompositeMember::Ean8 ? 67 : member == gs1::CompositeMember::UpcE ? 51 : 95;
}

struct GuardCase {
    const char* name;
    int subType;
    const char16_t* data;
    int addOn;
    bool digitLeftOfBars;  // the number system or first digit
};

class EanUpcCompositeBars : public ::testing::TestWithParam<GuardCase> {};

// Below the bars: guard bars run to the bottom, data bars stop short of it
// for the digits, add-on bars start lower; the digits stand in groups on
// either side of the centre guard, the first one left of the bars.
TEST_P(EanUpcCompositeBars, GuardBarsLongDigitsInGroups) {
    const GuardCase& c = GetParam();
    const Page page = DrawAtOrigin(c.subType, c.data, 2, c.addOn);
    ASSERT_EQ(page.rc, 0);
    const gs1::CompositeMember member = gs1::composite_member(c.subType);
    gs1::CompositeOptions options;
    options.addOnDigits = c.addOn;
    options.linearHeight = kLinearUnits;
    gs1::CompositeSymbol symbol;
    std::string narrow(c.data, c.data + std::char_traits<char16_t>::length(c.data));
    ASSERT_EQ(gs1::build_composite(member, narrow, options, symbol), 0);
    const gs1::SymbolRow& linear = symbol.rows.rows.back();
    const int top = kOrigin + (symbol.rows.heightUnits() - kLinearUnits) * kModule;
    const int bottom = kOrigin + symbol.rows.heightUnits() * kModule;  // first row below the bars
    const int left = kOrigin + linear.offset * kModule;

    int guards = 0, data = 0, addOns = 0;
    for (size_t i = 0; i < linear.modules.size();) {
        size_t j = i;
        while (j < linear.modules.size() && linear.modules[j] == linear.modules[i]) ++j;
        if (!linear.modules[i]) {
            i = j;
            continue;
        }
        const int m = int(i);
        const int x = left + m * kModule + 1;
        int y = top;
        while (page.Dark(x, y)) ++y;  // from the top of the linear part down
        if (m >= MainWidth(member)) {
            ++addOns;
            EXPECT_FALSE(page.Dark(x, top + 1)) << "add-on bar at module " << m << " starts lower";
            EXPECT_TRUE(page.Dark(x, bottom - 1)) << "add-on bar at module " << m;
        } else if (IsGuardModule(member, m)) {
            ++guards;
            EXPECT_EQ(y, bottom) << "guard bar at module " << m << " runs the full height";
        } else {
            ++data;
            EXPECT_LT(y, bottom - 4) << "data bar at module " << m << " leaves room for the digits";
            EXPECT_GT(y, top + kLinearUnits * kModule * 3 / 4) << "data bar at module " << m;
        }
        i = j;
    }
    EXPECT_GE(guards, member == gs1::CompositeMember::UpcA ? 10 : member == gs1::CompositeMember::UpcE ? 5 : 6);
    EXPECT_GT(data, 10);
    EXPECT_EQ(addOns > 0, c.addOn > 0);

    // Nothing under the centre guard (UPC-E: under the end guard's last
    // bars): the digits stand in groups, not one line across the bars.
    const int gapFrom = member == gs1::CompositeMember::UpcE ? 49 : MainWidth(member) / 2 - 1;
    for (int y = bottom; y < bottom + 12; ++y)
        for (int x = left + gapFrom * kModule; x < left + (gapFrom + 3) * kModule; ++x)
            EXPECT_FALSE(page.Dark(x, y)) << "text under the guard at " << x << "," << y;
    // Digits below the data bars of the left half.
    bool digitsLeftHalf = false;
    for (int y = bottom - 20; y < bottom + 30 && !digitsLeftHalf; ++y)
        for (int x = left + 10 * kModule; x < left + 20 * kModule; ++x) digitsLeftHalf |= page.Dark(x, y) && y >= bottom;
    EXPECT_TRUE(digitsLeftHalf);
    bool digitLeft = false;
    for (int y = bottom - 30; y < bottom + 30; ++y)
        for (int x = left - 10 * kModule; x < left - 1; ++x) digitLeft |= page.Dark(x, y);
    EXPECT_EQ(digitLeft, c.digitLeftOfBars);
}

INSTANTIATE_TEST_SUITE_P(
    Members, EanUpcCompositeBars,
    ::testing::Values(GuardCase{"Ean13", 36, u"331234567890|99123", 0, true},
                      GuardCase{"Ean13AddOn2", 36, u"33123456789012|99123", 2, true},
                      GuardCase{"UpcA", 37, u"03600029145|99123", 0, true},
                      GuardCase{"UpcAAddOn5", 37, u"0360002914512345|99123", 5, true},
                      GuardCase{"Ean8", 35, u"1234567|21A", 0, false},
                      GuardCase{"Ean8TallComponent", 35, u"1234567|21" "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 0, false},
                      GuardCase{"UpcE", 38, u"04210000526|21A", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// With the text above, the text is one line over the symbol and every bar
// of the linear part runs its full height.
TEST(EanUpcCompositeText, AboveKeepsEveryBarFull) {
    for (int subType : {35, 36, 37, 38}) {
        const char16_t* data = subType == 35 ? u"1234567|21A" : subType == 38 ? u"04210000526|21A" : u"03600029145|21A";
        const Page page = DrawAtOrigin(subType, data, 5, 0);
        ASSERT_EQ(page.rc, 0);
        gs1::CompositeSymbol symbol;
        gs1::CompositeOptions options;
        options.linearHeight = kLinearUnits;
        std::string narrow(data, data + std::char_traits<char16_t>::length(data));
        ASSERT_EQ(gs1::build_composite(gs1::composite_member(subType), narrow, options, symbol), 0);
        const gs1::SymbolRow& linear = symbol.rows.rows.back();
        const int top = kOrigin + (symbol.rows.heightUnits() - kLinearUnits) * kModule;
        const int bottom = kOrigin + symbol.rows.heightUnits() * kModule;
        for (size_t m = 0; m < linear.modules.size(); ++m) {
            if (!linear.modules[m] || (m > 0 && linear.modules[m - 1])) continue;
            const int x = kOrigin + (linear.offset + int(m)) * kModule + 1;
            int y = top;
            while (page.Dark(x, y)) ++y;
            EXPECT_EQ(y, bottom) << subType << " bar at module " << m;
        }
        // Above the 2D rows stands the line of text.
        bool textAbove = false;
        for (int y = kOrigin - 40; y < kOrigin; ++y)
            for (int x = kOrigin; x < kOrigin + 60 * kModule; ++x) textAbove |= page.Dark(x, y);
        EXPECT_TRUE(textAbove) << subType;
    }
}

// The first character left of the bars only with the left quiet mark for
// EAN-8 ("<"), like the plain EAN-8.
TEST(EanUpcCompositeText, Ean8LeftMarkOnlyWhenAsked) {
    const Page page = DrawAtOrigin(35, u"1234567|21A", 2, 0, 1);
    ASSERT_EQ(page.rc, 0);
    gs1::CompositeSymbol symbol;
    gs1::CompositeOptions options;
    options.linearHeight = kLinearUnits;
    ASSERT_EQ(gs1::build_composite(gs1::CompositeMember::Ean8, "1234567|21A", options, symbol), 0);
    const int bottom = kOrigin + symbol.rows.heightUnits() * kModule;
    bool mark = false;
    for (int y = bottom - 30; y < bottom + 30; ++y)
        for (int x = kOrigin - 30; x < kOrigin - 1; ++x) mark |= page.Dark(x, y);
    EXPECT_TRUE(mark);
}

// Everything drawn lies inside the size the interface reports: the digit
// groups where they stand, the add-on digits, the line above.
TEST(EanUpcCompositeText, InkStaysInsideTheReportedSize) {
    struct Case {
        int subType;
        const char16_t* data;
        int addOn, textPosition, leftMark, rightMark;
    } cases[] = {
        {36, u"331234567890|99123", 0, 2, 0, 1},   {36, u"33123456789012|99123", 2, 1, 0, 1},
        {37, u"0360002914512345|99123", 5, 3, 0, 1}, {35, u"1234567|21A", 0, 2, 1, 1},
        {35, u"1234567|21ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 0, 2, 1, 0},
        {38, u"0421000052612|21A", 2, 2, 0, 1},    {37, u"03600029145|21A", 0, 5, 0, 0},
        {36, u"331234567890|99123", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        VBarcodeInterface bc;
        const std::uint32_t h = bc.CreateBarCode(43, c.subType, 0, 0, kModule, kLinearUnits * kModule, c.textPosition,
                                                 u"DejaVu Sans", -8, 0, c.addOn, 0, 0, 0, c.rightMark, c.leftMark, 0, 0,
                                                 0, 0, 0, 0, 0, 0, 0, 0, 300, 300, 0, 0, 0, 0, 0, 0, 0);
        auto dc = platform::gdi::DeviceContext::CreateImage(900, 900, 300, 300);
        const std::uint32_t size = bc.GetBarCodeSize(dc.get(), h, c.data, nullptr);
        ASSERT_EQ(bc.DrawBarCodeToHDC(dc.get(), kOrigin, kOrigin, 0, h, c.data, nullptr), 0);
        bc.DeleteBarCode(h);
        const int w = int(size & 0xffff), ht = int(size >> 16);
        int inkLeft = 900, inkTop = 900, inkRight = -1, inkBottom = -1;
        Page page{std::move(dc)};
        for (int y = 0; y < 900; ++y)
            for (int x = 0; x < 900; ++x)
                if (page.Dark(x, y)) {
                    inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
                    inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
                }
        SCOPED_TRACE(::testing::Message() << "subType " << c.subType << " text position " << c.textPosition);
        EXPECT_GE(inkLeft, kOrigin);
        EXPECT_GE(inkTop, kOrigin);
        EXPECT_LT(inkRight, kOrigin + w);
        EXPECT_LT(inkBottom, kOrigin + ht);
        // ... and the box is no larger than the ink needs (a few pixels of
        // the digits' cells aside).
        EXPECT_LE(kOrigin + w - 1 - inkRight, 12);
        EXPECT_LE(inkLeft - kOrigin, 12);
    }
}

}  // namespace guard_pixels

}  // namespace
}  // namespace barcodes
