// The number-system digit of UPC-E symbols given as their six digits (ids 17
// and 18): the fixed "0" or "1" stands left of the first guard bar in the
// row of the other digits, exactly where the zero-suppressed UPC-E (id 2)
// draws its own, and the reported size covers it in every quarter turn.
#include <algorithm>

#include "barcode_test_support.h"

namespace barcodes::testing {
namespace {

using platform::gdi::DeviceContext;
using platform::gdi::kWhite;

constexpr int kPicture = 700;
constexpr int kOrigin = 300;  // where anchor 0 (the symbol's top-left corner) goes
constexpr int kModule = 3;

struct ColumnsInk {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom exclusive
    bool Empty() const { return right < 0; }
};

// The ink of the columns [x0, x1) of the picture.
ColumnsInk InkOfColumns(const DeviceContext& dc, int x0, int x1) {
    ColumnsInk ink;
    for (int y = 0; y < kPicture; ++y)
        for (int x = x0; x < x1; ++x)
            if (dc.GetPixel(x, y) != kWhite) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
    return ink;
}

// The longest unbroken dark run of a column: a guard bar's is the full bar
// height, a data bar's is shorter (it leaves room for the digits).
int LongestRun(const DeviceContext& dc, int x) {
    int best = 0, run = 0;
    for (int y = 0; y < kPicture; ++y) {
        run = dc.GetPixel(x, y) != kWhite ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

Symbol UpcE(int id, int textPosition, int addOn = 0, int rightMark = 0, int rotation = 0) {
    Symbol s;
    s.id = id;
    s.textPosition = textPosition;
    s.addOnDigits = addOn;
    s.rightQuietMark = rightMark;
    s.rotation = rotation;
    s.moduleWidth = kModule;
    s.barHeight = 120;
    return s;
}

Drawing Draw(const Symbol& s, const char16_t* data) {
    return DrawAt(s, data, kPicture, kPicture, kOrigin, kOrigin);
}

// The same UPC-E symbol given as its six digits (id 17 or 18) and as the
// UPC-A number that zero suppression turns into them (id 2).
struct SameSymbolCase {
    const char* name;
    int id;
    const char16_t* six;
    const char16_t* upcA;
    int textPosition;
    int addOn = 0;
    int rightMark = 0;
};

void PrintTo(const SameSymbolCase& c, std::ostream* os) { *os << c.name; }

const SameSymbolCase kSameSymbols[] = {
    {"ZeroBelow", 17, u"360290", u"03600000029", 2},
    {"ZeroAbove", 17, u"360290", u"03600000029", 5},
    {"ZeroBelowLeft", 17, u"123453", u"01230000045", 1},
    {"OneBelow", 18, u"360290", u"13600000029", 2},
    {"OneAboveRight", 18, u"654321", u"16510000432", 6},
    {"ZeroAddOn2Marked", 17, u"36029012", u"0360000002912", 2, 2, 1},
    {"OneAddOn5Above", 18, u"36029012345", u"1360000002912345", 5, 5},
    {"OneAddOn5Marked", 18, u"36029012345", u"1360000002912345", 2, 5, 1},
};

class UpcEGivenAsSixDigits : public ::testing::TestWithParam<SameSymbolCase> {};

// Bars, digit groups, number-system digit and reported size all match the
// zero-suppressed symbol, pixel for pixel, in every quarter turn.
TEST_P(UpcEGivenAsSixDigits, DrawsLikeTheZeroSuppressedSymbol) {
    const SameSymbolCase& c = GetParam();
    for (int rotation = 0; rotation < 4; ++rotation) {
        const Drawing six = Draw(UpcE(c.id, c.textPosition, c.addOn, c.rightMark, rotation), c.six);
        const Drawing suppressed = Draw(UpcE(2, c.textPosition, c.addOn, c.rightMark, rotation), c.upcA);
        ASSERT_EQ(six.rc, 0);
        ASSERT_EQ(suppressed.rc, 0);
        EXPECT_EQ(six.width, suppressed.width) << "rotation " << rotation;
        EXPECT_EQ(six.height, suppressed.height) << "rotation " << rotation;
        int differing = 0;
        for (int y = 0; y < kPicture; ++y)
            for (int x = 0; x < kPicture; ++x)
                differing += six.dc->GetPixel(x, y) != suppressed.dc->GetPixel(x, y);
        EXPECT_EQ(differing, 0) << "rotation " << rotation;
    }
}

INSTANTIATE_TEST_SUITE_P(Symbols, UpcEGivenAsSixDigits, ::testing::ValuesIn(kSameSymbols),
                         [](const ::testing::TestParamInfo<SameSymbolCase>& info) { return info.param.name; });

struct RowCase {
    const char* name;
    int id;
    int textPosition;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

const RowCase kRows[] = {
    {"ZeroBelow", 17, 2},
    {"ZeroAbove", 17, 5},
    {"OneBelow", 18, 2},
    {"OneAbove", 18, 4},
};

class UpcENumberSystemDigit : public ::testing::TestWithParam<RowCase> {};

// Found on the picture alone: left of the first guard bar stands a digit in
// the rows of the check digit right of the last guard bar, reaching past
// the bars on the text's side, and the reported box holds it.
TEST_P(UpcENumberSystemDigit, StandsLeftOfTheBarsInTheTextRow) {
    const RowCase& c = GetParam();
    const Drawing d = Draw(UpcE(c.id, c.textPosition), u"360290");
    ASSERT_EQ(d.rc, 0);
    int guardRun = 0, firstGuard = -1, lastGuard = -1;
    for (int x = 0; x < kPicture; ++x) guardRun = std::max(guardRun, LongestRun(*d.dc, x));
    for (int x = 0; x < kPicture; ++x)
        if (LongestRun(*d.dc, x) == guardRun) {
            if (firstGuard < 0) firstGuard = x;
            lastGuard = x;
        }
    ASSERT_GE(firstGuard, kOrigin);
    const ColumnsInk bars = InkOfColumns(*d.dc, firstGuard, firstGuard + 1);
    ASSERT_EQ(bars.bottom - bars.top, guardRun);

    const ColumnsInk numberSystem = InkOfColumns(*d.dc, 0, firstGuard);
    const ColumnsInk check = InkOfColumns(*d.dc, lastGuard + 1, kPicture);
    ASSERT_FALSE(numberSystem.Empty()) << "nothing drawn left of the first guard bar";
    ASSERT_FALSE(check.Empty());
    // Right-aligned a module left of the bars.
    EXPECT_LE(numberSystem.right, firstGuard - kModule + 1);
    EXPECT_NEAR(numberSystem.top, check.top, 1);
    EXPECT_NEAR(numberSystem.bottom, check.bottom, 1);
    if (c.textPosition <= 3)
        EXPECT_GT(numberSystem.bottom, bars.bottom);
    else
        EXPECT_LT(numberSystem.top, bars.top);

    // Anchor 0 puts the reported box's top-left corner at the origin.
    EXPECT_GE(numberSystem.left, kOrigin);
    const ColumnsInk all = InkOfColumns(*d.dc, 0, kPicture);
    EXPECT_GE(all.top, kOrigin);
    EXPECT_LE(all.right, kOrigin + d.width);
    EXPECT_LE(all.bottom, kOrigin + d.height);
}

INSTANTIATE_TEST_SUITE_P(Symbols, UpcENumberSystemDigit, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

// Every quarter turn keeps the digit inside the reported box.
TEST(UpcENumberSystemDigit, InsideTheReportedBoxInEveryQuarterTurn) {
    for (int id : {17, 18})
        for (int rotation = 0; rotation < 4; ++rotation) {
            const Drawing d = Draw(UpcE(id, 2, 0, 0, rotation), u"360290");
            ASSERT_EQ(d.rc, 0);
            const int W = d.width, H = d.height, x0 = kOrigin, y0 = kOrigin;
            ColumnsInk box;
            switch (rotation) {
                case 0: box = {x0, y0, x0 + W, y0 + H}; break;
                case 1: box = {x0, y0 - W, x0 + H, y0}; break;
                case 2: box = {x0 - W, y0 - H, x0, y0}; break;
                default: box = {x0 - H, y0, x0, y0 + W}; break;
            }
            const ColumnsInk ink = InkOfColumns(*d.dc, 0, kPicture);
            ASSERT_FALSE(ink.Empty());
            const std::string where = "id " + std::to_string(id) + " rotation " + std::to_string(rotation);
            EXPECT_GE(ink.left, box.left) << where;
            EXPECT_GE(ink.top, box.top) << where;
            EXPECT_LE(ink.right, box.right) << where;
            EXPECT_LE(ink.bottom, box.bottom) << where;
        }
}

// Without text nothing stands beside the bars.
TEST(UpcENumberSystemDigit, NotDrawnWithoutText) {
    for (int id : {17, 18}) {
        const Drawing d = Draw(UpcE(id, 0), u"360290");
        ASSERT_EQ(d.rc, 0);
        const ColumnsInk ink = InkOfColumns(*d.dc, 0, kPicture);
        ASSERT_FALSE(ink.Empty());
        EXPECT_EQ(LongestRun(*d.dc, ink.left), ink.bottom - ink.top) << "id " << id;
    }
}

}  // namespace
}  // namespace barcodes::testing
