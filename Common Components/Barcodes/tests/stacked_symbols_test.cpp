// Code 16K and Code 49 through the exported interface: sizes, the record
// checks, and the symbol turned in quarter turns against the unturned one.
#include <gtest/gtest.h>

#include <string>

#include "stacked_test_support.h"

namespace barcodes {
namespace {

using testing::Create;
using testing::StackedSymbol;
using testing::Symbol;

struct SizeCase {
    int id;
    const char16_t* data;
    int rotation;
    int moduleWidth, barHeight;
    long expected;  // packed size, or the error number
};

class StackedSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(StackedSizes, SizeOrError) {
    const SizeCase& c = GetParam();
    VBarcodeInterface bc;
    const std::uint32_t h = Create(bc, StackedSymbol(c.id, c.moduleWidth, c.barHeight, c.rotation));
    auto dc = platform::gdi::DeviceContext::CreateImage(400, 400, 300, 300);
    const std::uint32_t size = bc.GetBarCodeSize(dc.get(), h, c.data, nullptr);
    EXPECT_EQ(long(std::int32_t(size)), c.expected);
    if (c.expected < 0) { EXPECT_EQ(bc.DrawBarCodeToHDC(dc.get(), 0, 0, 0, h, c.data, nullptr), c.expected); }
    bc.DeleteBarCode(h);
}

constexpr long Packed(int w, int h) { return long(h) * 65536 + w; }

INSTANTIATE_TEST_SUITE_P(
    Table, StackedSizes,
    ::testing::Values(
        // Two rows: three separators of one module and two rows.
        SizeCase{23, u"A", 0, 2, 20, Packed(162, 3 * 2 + 2 * 20)},
        SizeCase{26, u"1234", 3, 1, 10, Packed(81, 3 + 20)},
        SizeCase{22, u"A", 0, 3, 15, Packed(243, 9 + 30)},
        // Size is the same whatever the rotation: it runs along the bars.
        SizeCase{22, u"A", 1, 3, 15, Packed(243, 9 + 30)},
        SizeCase{23, u"A", 4, 2, 20, -11}, SizeCase{22, u"A", -1, 2, 20, -11},
        // The rotation is checked before the length.
        SizeCase{25, u"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                     u"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                 5, 2, 20, -11},
        SizeCase{24, u"\x8c", 0, 2, 20, -34}, SizeCase{22, u"\x100", 0, 2, 20, -34}));

// The picture of a symbol turned by `rotation` quarter turns, compared with
// the unturned one turned here pixel by pixel.
TEST(StackedRotation, QuarterTurnsTurnThePicture) {
    for (int id : {22, 23}) {
        for (int rotation = 1; rotation <= 3; ++rotation) {
            VBarcodeInterface bc;
            const std::uint32_t h0 = Create(bc, StackedSymbol(id, 2, 8, 0));
            const std::uint32_t hr = Create(bc, StackedSymbol(id, 2, 8, rotation));
            const int n = 200;
            auto straight = platform::gdi::DeviceContext::CreateImage(n, n, 300, 300);
            auto turned = platform::gdi::DeviceContext::CreateImage(n, n, 300, 300);
            // Anchor 12 centres the symbol on the middle of the picture.
            ASSERT_EQ(bc.DrawBarCodeToHDC(straight.get(), n / 2, n / 2, 12, h0, u"Stacked 16K/49", nullptr), 0);
            ASSERT_EQ(bc.DrawBarCodeToHDC(turned.get(), n / 2, n / 2, 12, hr, u"Stacked 16K/49", nullptr), 0);
            bc.DeleteBarCode(h0);
            bc.DeleteBarCode(hr);
            int dark = 0, differ = 0;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    // Counter-clockwise quarter turns about the centre.
                    int sx = x, sy = y;
                    for (int q = 0; q < rotation; ++q) {
                        const int tx = n - 1 - sy, ty = sx;
                        sx = tx;
                        sy = ty;
                    }
                    const bool a = (turned->GetPixel(x, y) & 0xff) < 128;
                    const bool b = (straight->GetPixel(sx, sy) & 0xff) < 128;
                    dark += b;
                    differ += a != b;
                }
            EXPECT_GT(dark, 1000);
            // Centring by halves may shift the turned picture by a pixel.
            EXPECT_LT(differ, dark / 5) << "id " << id << " rotation " << rotation;
        }
    }
}

// Symbols of other colours drawn one after the other over the same spot:
// each shows in its own record's colour, whatever brush the one before it
// was painted with.
TEST(StackedColour, EachSymbolShowsInItsRecordsColour) {
    const std::uint32_t colours[] = {platform::gdi::Rgb(200, 0, 0), platform::gdi::Rgb(0, 0, 180),
                                     platform::gdi::Rgb(200, 0, 0), platform::gdi::kBlack};
    auto dc = platform::gdi::DeviceContext::CreateImage(200, 80, 300, 300);
    VBarcodeInterface bc;
    for (const std::uint32_t colour : colours) {
        Symbol s = StackedSymbol(22, 2, 8, 0);
        s.color = colour;
        const std::uint32_t h = Create(bc, s);
        ASSERT_EQ(bc.DrawBarCodeToHDC(dc.get(), 5, 5, 0, h, u"COLOUR 49", nullptr), 0);
        bc.DeleteBarCode(h);
        // The top separator runs across the whole symbol.
        EXPECT_EQ(dc->GetPixel(5 + 81, 5), colour);
    }
}

}  // namespace
}  // namespace barcodes
