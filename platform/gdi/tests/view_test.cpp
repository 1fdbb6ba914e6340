// Contexts over part of a shared surface (windows on a screen), clipping,
// exact XOR drawing, dashed pens and palette-relative colours, checked pixel
// by pixel: a pixel drawn where it must not be, or missing where it must be,
// fails with its position.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/device_context.h"

namespace platform::gdi {
namespace view_test {

constexpr ColourRef kRed = Rgb(255, 0, 0);
constexpr ColourRef kBlue = Rgb(0, 0, 255);
constexpr ColourRef kGrey = Rgb(0x5a, 0xa5, 0x3c);

// Every pixel of a surface, to compare before and after.
std::vector<ColourRef> Pixels(const Bitmap& b) {
    std::vector<ColourRef> out;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) out.push_back(b.PixelAt(x, y));
    return out;
}

std::shared_ptr<Bitmap> WhiteScreen(int width, int height) {
    auto screen = Bitmap::Create(width, height, 32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) screen->SetPixel(x, y, kWhite);
    return screen;
}

// Each drawing call, asked to cover far more than the window, must change
// pixels of the visible part only and reach every visible pixel it covers.
TEST(GdiView, EveryDrawingCallStaysInsideTheVisibleRegion) {
    struct Case {
        const char* name;
        std::function<void(DeviceContext&)> draw;
    };
    auto source = DeviceContext::CreateImage(200, 200);
    source->SelectBrush(Brush::CreateSolid(kBlue));
    source->PatBlt(0, 0, 200, 200, RasterOp::PatCopy);
    const Case cases[] = {
        {"PatBlt", [](DeviceContext& dc) { dc.PatBlt(-50, -50, 200, 200, RasterOp::PatCopy); }},
        {"FillRect", [](DeviceContext& dc) { dc.FillRect({-50, -50, 150, 150}, *Brush::CreateSolid(kRed)); }},
        {"FillSolidRect", [](DeviceContext& dc) { dc.FillSolidRect({-50, -50, 150, 150}, kRed); }},
        {"Rectangle", [](DeviceContext& dc) { dc.Rectangle(-50, -50, 150, 150); }},
        {"Ellipse", [](DeviceContext& dc) { dc.Ellipse(-80, -80, 180, 180); }},
        {"Polygon", [](DeviceContext& dc) { dc.Polygon({{-50, -50}, {150, -50}, {150, 150}, {-50, 150}}); }},
        {"DstInvert", [](DeviceContext& dc) { dc.PatBlt(-50, -50, 200, 200, RasterOp::DstInvert); }},
        {"BitBlt", [&](DeviceContext& dc) { dc.BitBlt(-50, -50, 200, 200, *source, 0, 0, RasterOp::SrcCopy); }},
        {"StretchBlt",
         [&](DeviceContext& dc) { dc.StretchBlt(-50, -50, 200, 200, *source, 0, 0, 20, 20, RasterOp::SrcCopy); }},
        {"XorLines",
         [](DeviceContext& dc) {
             dc.SetMix(Mix::XorPen);
             for (int x = -50; x < 150; ++x) {
                 dc.MoveTo(x, -50);
                 dc.LineTo(x, 150);
             }
         }},
        {"SetPixel",
         [](DeviceContext& dc) {
             for (int y = -50; y < 150; ++y)
                 for (int x = -50; x < 150; ++x) dc.SetPixel(x, y, kRed);
         }},
    };
    // A 30 x 20 window at (10, 8) on a 60 x 40 screen, its top-right corner
    // covered by a popup.
    const Rect window{10, 8, 40, 28};
    const Region visible = Region::Combine(Region::FromRect(window), Region::FromRect({30, 0, 60, 15}), RegionOp::Diff);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = WhiteScreen(60, 40);
        const std::vector<ColourRef> before = Pixels(*screen);
        auto dc = DeviceContext::CreateView(screen, {window.left, window.top}, visible);
        ASSERT_TRUE(dc);
        dc->SelectPen(Pen::Create(PenStyle::Solid, 1, kRed));
        dc->SelectBrush(Brush::CreateSolid(kRed));
        c.draw(*dc);
        const std::vector<ColourRef> after = Pixels(*screen);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                const bool changed = after[std::size_t(y * 60 + x)] != before[std::size_t(y * 60 + x)];
                ASSERT_EQ(changed, visible.Contains(x, y)) << "screen pixel " << x << "," << y;
            }
    }
}

TEST(GdiView, CoordinatesStartAtTheOriginAndClipsCombine) {
    auto screen = WhiteScreen(50, 50);
    auto dc = DeviceContext::CreateView(screen, {20, 10}, Region::FromRect({20, 10, 40, 30}));
    EXPECT_EQ(dc->Origin(), (Point{20, 10}));
    EXPECT_EQ(dc->ClipBox(), (Rect{0, 0, 20, 20}));
    dc->SetPixel(0, 0, kRed);
    EXPECT_EQ(screen->PixelAt(20, 10), kRed);
    EXPECT_EQ(dc->GetPixel(0, 0), kRed);
    EXPECT_EQ(dc->GetPixel(-1, 0), kInvalidColour);
    EXPECT_EQ(dc->GetPixel(20, 0), kInvalidColour);

    // A clip of the caller's own narrows the visible part; saving and
    // restoring bring the earlier clip back; a null clip lifts the caller's.
    const int level = dc->Save();
    const Region own = Region::FromRect({-5, 5, 10, 100});
    EXPECT_EQ(dc->SelectClip(&own), RegionKind::Simple);
    EXPECT_EQ(dc->ClipBox(), (Rect{0, 5, 10, 20}));
    dc->FillSolidRect({0, 0, 20, 20}, kBlue);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x < 10 && y >= 5;
            ASSERT_EQ(screen->PixelAt(20 + x, 10 + y) == kBlue, inside) << x << "," << y;
        }
    EXPECT_TRUE(dc->Restore(level));
    EXPECT_EQ(dc->ClipBox(), (Rect{0, 0, 20, 20}));
    const Region outside = Region::FromRect({100, 100, 110, 110});
    EXPECT_EQ(dc->SelectClip(&outside), RegionKind::Null);
    EXPECT_FALSE(dc->SetPixel(5, 5, kRed));
    EXPECT_EQ(dc->SelectClip(nullptr), RegionKind::Simple);
    EXPECT_TRUE(dc->SetPixel(5, 5, kRed));

    // Text goes through the same origin and clip.
    auto text = DeviceContext::CreateView(screen, {0, 40}, Region::FromRect({0, 40, 50, 50}));
    text->SetBackgroundMode(BackgroundMode::Transparent);
    text->SetTextColour(kBlue);
    const std::vector<ColourRef> before = Pixels(*screen);
    text->TextOut(0, -8, u"WWWW");  // the top of the text is clipped off
    const std::vector<ColourRef> after = Pixels(*screen);
    int changed = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            if (after[std::size_t(y * 50 + x)] != before[std::size_t(y * 50 + x)]) {
                ASSERT_GE(y, 40) << x << "," << y;
                ++changed;
            }
    EXPECT_GT(changed, 0);
}

TEST(GdiView, DrawingMarksTheDrawnPartOfTheSurfaceAsDamaged) {
    auto screen = WhiteScreen(100, 100);
    ASSERT_FALSE(screen->TakeDamage());
    auto dc = DeviceContext::CreateView(screen, {10, 20}, Region::FromRect({10, 20, 30, 50}));
    dc->SetPixel(1, 1, kRed);
    EXPECT_EQ(screen->TakeDamage(), (Rect{10, 20, 30, 50}));
    EXPECT_FALSE(screen->TakeDamage());
    auto other = DeviceContext::CreateView(screen, {60, 60}, Region::FromRect({60, 60, 70, 70}));
    dc->FillSolidRect({0, 0, 5, 5}, kRed);
    other->FillSolidRect({0, 0, 5, 5}, kRed);
    EXPECT_EQ(screen->TakeDamage(), (Rect{10, 20, 70, 70}));
}

// XOR with the pen colour flips exactly the bits of the colour in every
// pixel the line covers, once, whatever was there; drawn twice it leaves the
// picture as it was (the caret's blink).
TEST(GdiXor, PenXorFlipsEachCoveredPixelOnceAndTwiceRestores) {
    auto dc = DeviceContext::CreateImage(24, 16);
    const ColourRef paint[] = {kWhite, kBlack, kRed, kBlue, kGrey};
    for (int x = 0; x < 24; ++x) {
        dc->SelectBrush(Brush::CreateSolid(paint[x % 5]));
        dc->PatBlt(x, 0, 1, 16, RasterOp::PatCopy);
    }
    const std::vector<ColourRef> before = Pixels(*dc->CurrentBitmap());
    const ColourRef caret = Rgb(0x12, 0xf0, 0x81);
    dc->SelectPen(Pen::Create(PenStyle::Solid, 1, caret));
    EXPECT_EQ(dc->SetMix(Mix::XorPen), Mix::CopyPen);
    auto drawCaret = [&] {  // a caret 3 pixels wide from row 2 to row 12
        for (int x = 5; x <= 7; ++x) {
            dc->MoveTo(x, 2);
            dc->LineTo(x, 12);
        }
    };
    drawCaret();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool under = x >= 5 && x <= 7 && y >= 2 && y < 12;
            const ColourRef was = before[std::size_t(y * 24 + x)];
            ASSERT_EQ(dc->GetPixel(x, y), under ? (was ^ caret) : was) << x << "," << y;
        }
    drawCaret();
    EXPECT_EQ(Pixels(*dc->CurrentBitmap()), before);

    // A rectangle's outline and fill XOR each pixel once: the corners where
    // the sides meet are not flipped back.
    dc->SelectBrush(Brush::CreateSolid(kBlue));
    dc->SelectPen(Pen::Create(PenStyle::Solid, 2, kRed));
    dc->Rectangle(10, 3, 20, 11);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool box = x >= 10 && x < 20 && y >= 3 && y < 11;
            const bool inner = x >= 12 && x < 18 && y >= 5 && y < 9;
            const ColourRef was = before[std::size_t(y * 24 + x)];
            const ColourRef want = !box ? was : inner ? (was ^ kBlue) : (was ^ kRed);
            ASSERT_EQ(dc->GetPixel(x, y), want) << x << "," << y;
        }
    // Fills by brush ignore the mix.
    dc->FillSolidRect({0, 0, 2, 2}, kRed);
    EXPECT_EQ(dc->GetPixel(0, 0), kRed);
}

TEST(GdiPens, DashedLinesFollowTheirPatternAndLinesStopBeforeTheirEnd) {
    struct Case {
        const char* name;
        PenStyle style;
        std::string pattern;  // one period: '#' on, '.' off
    };
    const Case cases[] = {
        {"solid", PenStyle::Solid, "#"},
        {"dash", PenStyle::Dash, std::string(18, '#') + std::string(6, '.')},
        {"dot", PenStyle::Dot, "###..."},
        {"dash dot", PenStyle::DashDot, "#########......###......"},
        {"dash dot dot", PenStyle::DashDotDot, "#########...###...###..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dc = DeviceContext::CreateImage(70, 70);
        dc->SelectPen(Pen::Create(c.style, 1, kBlue));
        dc->MoveTo(2, 5);
        dc->LineTo(62, 5);  // rightwards along row 5
        dc->MoveTo(66, 60);
        dc->LineTo(66, 10);  // upwards along column 66
        for (int i = 0; i < 60; ++i) {
            const bool on = c.pattern[std::size_t(i) % c.pattern.size()] == '#';
            ASSERT_EQ(dc->GetPixel(2 + i, 5) == kBlue, on) << "row pixel " << i;
            ASSERT_EQ(dc->GetPixel(66, 60 - i) == kBlue, i < 50 && on) << "column pixel " << i;
        }
        EXPECT_EQ(dc->GetPixel(2, 4), kWhite);
        EXPECT_EQ(dc->GetPixel(2, 6), kWhite);
        // A dashed rectangle carries its pattern round the corners.
        auto box = DeviceContext::CreateImage(40, 40);
        box->SelectPen(Pen::Create(c.style, 1, kBlue));
        box->SelectBrush(Brush::CreateNull());
        box->Rectangle(0, 0, 30, 30);
        for (int i = 0; i < 29; ++i) {
            const bool on = c.pattern[std::size_t(i) % c.pattern.size()] == '#';
            ASSERT_EQ(box->GetPixel(i, 0) == kBlue, on) << "top pixel " << i;
            ASSERT_EQ(box->GetPixel(29, i) == kBlue, c.pattern[std::size_t(29 + i) % c.pattern.size()] == '#')
                << "right pixel " << i;
        }
    }
    // Wide dashed pens draw solid.
    auto dc = DeviceContext::CreateImage(40, 10);
    dc->SelectPen(Pen::Create(PenStyle::Dash, 3, kBlue));
    dc->MoveTo(0, 4);
    dc->LineTo(40, 4);
    for (int x = 0; x < 40; ++x)
        for (int y = 3; y <= 5; ++y) ASSERT_EQ(dc->GetPixel(x, y), kBlue) << x << "," << y;
}

TEST(GdiShapes, RoundRectAndPolygonStayInsideTheirOutlines) {
    auto dc = DeviceContext::CreateImage(60, 60);
    dc->SelectPen(Pen::Create(PenStyle::Solid, 2, kBlue));
    dc->SelectBrush(Brush::CreateSolid(kRed));
    dc->RoundRect(10, 10, 50, 40, 20, 20);
    // Straight sides are the pen's width; the corners are cut round.
    EXPECT_EQ(dc->GetPixel(30, 10), kBlue);
    EXPECT_EQ(dc->GetPixel(30, 11), kBlue);
    EXPECT_EQ(dc->GetPixel(30, 12), kRed);
    EXPECT_EQ(dc->GetPixel(49, 25), kBlue);
    EXPECT_EQ(dc->GetPixel(50, 25), kWhite);
    EXPECT_EQ(dc->GetPixel(10, 10), kWhite);
    EXPECT_EQ(dc->GetPixel(49, 39), kWhite);
    EXPECT_EQ(dc->GetPixel(30, 25), kRed);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (x < 10 || x >= 50 || y < 10 || y >= 40) {
                ASSERT_EQ(dc->GetPixel(x, y), kWhite) << x << "," << y;
            }

    // An arrow: filled inside, the pen on its edges, nothing past its box.
    auto arrow = DeviceContext::CreateImage(40, 40);
    arrow->SelectPen(Pen::Create(PenStyle::Solid, 1, kBlue));
    arrow->SelectBrush(Brush::CreateSolid(kRed));
    ASSERT_TRUE(arrow->Polygon({{5, 20}, {20, 5}, {35, 20}, {25, 20}, {25, 35}, {15, 35}, {15, 20}}));
    EXPECT_EQ(arrow->GetPixel(20, 25), kRed);
    EXPECT_EQ(arrow->GetPixel(20, 12), kRed);
    EXPECT_EQ(arrow->GetPixel(15, 28), kBlue);
    EXPECT_EQ(arrow->GetPixel(10, 28), kWhite);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 5 || x > 35 || y < 5 || y > 35) {
                ASSERT_EQ(arrow->GetPixel(x, y), kWhite) << x << "," << y;
            }
    EXPECT_FALSE(arrow->Polygon({{1, 1}}));
}

TEST(GdiColours, PaletteRelativeColoursMeanTheSameColour) {
    const ColourRef relative = 0x02000000u | kGrey;
    struct Case {
        const char* name;
        std::function<void(DeviceContext&)> draw;
    };
    const Case cases[] = {
        {"brush", [&](DeviceContext& dc) {
             dc.SelectBrush(Brush::CreateSolid(relative));
             dc.PatBlt(0, 0, 4, 4, RasterOp::PatCopy);
         }},
        {"pen", [&](DeviceContext& dc) {
             dc.SelectPen(Pen::Create(PenStyle::Solid, 4, relative));
             dc.SelectBrush(Brush::CreateNull());
             dc.Rectangle(0, 0, 8, 8);
         }},
        {"solid fill", [&](DeviceContext& dc) { dc.FillSolidRect({0, 0, 4, 4}, relative); }},
        {"pixel", [&](DeviceContext& dc) { dc.SetPixel(0, 0, relative); }},
        {"text background", [&](DeviceContext& dc) {
             dc.SetBackgroundColour(relative);
             dc.TextOut(0, 0, u" ");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dc = DeviceContext::CreateImage(10, 10);
        c.draw(*dc);
        EXPECT_EQ(dc->GetPixel(0, 0), kGrey);
    }
}

}  // namespace view_test
}  // namespace platform::gdi
