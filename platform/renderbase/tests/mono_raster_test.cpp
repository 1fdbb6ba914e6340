// A label's colours on the one-colour page: dark colours ink it, light ones
// leave it bare, so a legend shows on a coloured band whichever of the two
// it is drawn in.
#include "renderbase/mono_raster.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/objects.h"

namespace renderbase {
namespace {

namespace gdi = platform::gdi;

TEST(MonoRasterColours, DarkColoursInkAndLightOnesStayBare) {
    struct Case {
        const char* name;
        gdi::ColourRef colour;
        bool prints;
        bool nearHalf = false;  // a 16-bit pixel cannot hold it exactly
    } cases[] = {
        {"black", gdi::Rgb(0, 0, 0), true},
        {"white", gdi::Rgb(255, 255, 255), false},
        {"pure red", gdi::Rgb(255, 0, 0), true},
        {"pure green", gdi::Rgb(0, 255, 0), false},  // lighter than a mid grey
        {"pure blue", gdi::Rgb(0, 0, 255), true},
        {"marker yellow", gdi::Rgb(255, 208, 45), false},
        {"bright yellow", gdi::Rgb(255, 255, 0), false},
        {"marker green", gdi::Rgb(60, 132, 52), true},
        {"dark green", gdi::Rgb(0, 100, 0), true},
        {"marker red", gdi::Rgb(200, 31, 31), true},
        {"marker blue", gdi::Rgb(27, 53, 143), true},
        {"orange", gdi::Rgb(255, 100, 0), false},
        {"sky blue", gdi::Rgb(0, 100, 255), true},  // orange with red and blue swapped
        {"light grey", gdi::Rgb(192, 192, 192), false},
        {"just below half", gdi::Rgb(127, 127, 127), true, true},
        {"half", gdi::Rgb(128, 128, 128), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MonoRaster::Prints(c.colour), c.prints);
        // The same through a drawing, in both pixel layouts that print.
        for (const int depth : {32, 16}) {
            if (depth == 16 && c.nearHalf) continue;
            SCOPED_TRACE(std::to_string(depth) + " bits");
            auto dc = gdi::DeviceContext::CreateMemory(nullptr);
            const auto bitmap = gdi::Bitmap::Create(2, 2, depth);
            dc->SelectBitmap(bitmap);
            dc->FillSolidRect({0, 0, 2, 2}, c.colour);
            const MonoRaster raster = MonoRaster::FromBitmap(*bitmap);
            ASSERT_EQ(raster.Width(), 2);
            EXPECT_EQ(raster.Dot(1, 1), c.prints);
        }
    }
}

// A legend across the middle of a band, as a pipe marker has it.
class LegendOnBand : public ::testing::Test {
protected:
    static constexpr int kWidth = 240, kHeight = 80;
    static constexpr gdi::Rect kText{20, 10, 220, 70};

    // The page of the legend drawn in `text` on a band of `band`.
    static MonoRaster Printed(gdi::ColourRef band, gdi::ColourRef text) {
        auto dc = gdi::DeviceContext::CreateImage(kWidth, kHeight);
        dc->FillSolidRect({0, 0, kWidth, kHeight}, band);
        gdi::LogFont logical;
        logical.faceName = u"DejaVu Sans";
        logical.height = -44;
        logical.weight = gdi::kWeightBold;
        dc->SelectFont(gdi::Font::Create(logical));
        dc->SetBackgroundMode(gdi::BackgroundMode::Transparent);
        dc->SetTextColour(text);
        gdi::Rect box = kText;
        dc->DrawText(u"Water", box, gdi::draw_text::kCenter | gdi::draw_text::kVCenter | gdi::draw_text::kSingleLine);
        return MonoRaster::FromBitmap(*dc->CurrentBitmap());
    }
    static bool InText(int x, int y) { return x >= kText.left && x < kText.right && y >= kText.top && y < kText.bottom; }
};

TEST_F(LegendOnBand, ShowsAsInkOnALightBandAndAsGapsOnADarkOne) {
    // The legend's own shape: black on white.
    const MonoRaster legend = Printed(gdi::kWhite, gdi::kBlack);
    struct Case {
        const char* name;
        gdi::ColourRef band, text;
        bool bandPrints;
    } cases[] = {
        {"black on yellow", gdi::Rgb(255, 208, 45), gdi::kBlack, false},
        {"black on orange", gdi::Rgb(255, 100, 0), gdi::kBlack, false},
        {"white on green", gdi::Rgb(60, 132, 52), gdi::kWhite, true},
        {"white on red", gdi::Rgb(200, 31, 31), gdi::kWhite, true},
        {"white on blue", gdi::Rgb(27, 53, 143), gdi::kWhite, true},
    };
    int legendDots = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) legendDots += legend.Dot(x, y);
    ASSERT_GT(legendDots, 500) << "the legend drew nothing";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MonoRaster page = Printed(c.band, c.text);
        int wrongBand = 0, lostLegend = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Away from the legend the page is the band's; wherever the
                // legend is solid, the page shows it (ink on a bare band,
                // a gap in an inked one).
                if (!InText(x, y)) wrongBand += page.Dot(x, y) != c.bandPrints;
                else if (legend.Dot(x, y)) lostLegend += page.Dot(x, y) == c.bandPrints;
            }
        EXPECT_EQ(wrongBand, 0);
        EXPECT_EQ(lostLegend, 0);
    }
}

}  // namespace
}  // namespace renderbase
