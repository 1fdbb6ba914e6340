// Shapes, state, memory contexts, bitmap copies and PNG output, checked on
// the pixels they produce.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/device_context.h"

namespace platform::gdi {
namespace {

constexpr ColourRef kRed = Rgb(255, 0, 0);
constexpr ColourRef kBlue = Rgb(0, 0, 255);
constexpr ColourRef kGreen = Rgb(0, 160, 0);

int Count(const DeviceContext& dc, ColourRef colour) {
    int n = 0;
    const Size s = dc.SurfaceSize();
    for (int y = 0; y < s.cy; ++y)
        for (int x = 0; x < s.cx; ++x) n += dc.GetPixel(x, y) == colour;
    return n;
}

TEST(GdiShapes, PatBltFillsExactlyTheRectangle) {
    auto dc = DeviceContext::CreateImage(50, 40);
    EXPECT_EQ(Count(*dc, kWhite), 50 * 40);  // a fresh image is white
    dc->SelectBrush(Brush::CreateSolid(kRed));
    ASSERT_TRUE(dc->PatBlt(10, 5, 7, 3, RasterOp::PatCopy));
    EXPECT_EQ(Count(*dc, kRed), 21);
    EXPECT_EQ(dc->GetPixel(10, 5), kRed);
    EXPECT_EQ(dc->GetPixel(16, 7), kRed);
    EXPECT_EQ(dc->GetPixel(17, 7), kWhite);
    EXPECT_EQ(dc->GetPixel(16, 8), kWhite);
    // Negative sizes reach left and up from the point.
    dc->SelectBrush(Brush::CreateSolid(kBlue));
    dc->PatBlt(40, 30, -4, -2, RasterOp::PatCopy);
    EXPECT_EQ(Count(*dc, kBlue), 8);
    EXPECT_EQ(dc->GetPixel(36, 28), kBlue);
    EXPECT_EQ(dc->GetPixel(40, 30), kWhite);
    dc->PatBlt(0, 0, 2, 2, RasterOp::Blackness);
    EXPECT_EQ(Count(*dc, kBlack), 4);
    dc->PatBlt(0, 0, 1, 1, RasterOp::Whiteness);
    EXPECT_EQ(Count(*dc, kBlack), 3);
    // Painting past the edges is clipped.
    dc->SelectBrush(Brush::CreateSolid(kGreen));
    dc->PatBlt(-5, -5, 8, 8, RasterOp::PatCopy);
    EXPECT_EQ(Count(*dc, kGreen), 9);
}

// Many boxes in one call, as a barcode's bars and modules come: every width
// the narrow fill special-cases and wider, overlapping, past the edges and
// under a clip with a hole. A pixel takes the brush exactly where it lies in
// a box and in the clip; every other keeps what it had.
TEST(GdiShapes, PatCopyBoxesFillsEachBoxInsideTheClipAndNothingElse) {
    constexpr int kWidth = 90;
    constexpr int kHeight = 40;
    auto dc = DeviceContext::CreateImage(kWidth, kHeight);
    // A background that differs pixel to pixel, so a stray write shows.
    const auto background = [](int x, int y) { return Rgb(x * 2, y * 5, (x + y) % 7); };
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) dc->SetPixel(x, y, background(x, y));
    std::vector<Rect> boxes;
    int x = -3;
    for (int w = 1; w <= 11; ++w) {  // bars of every narrow width, one of them running in from the left
        boxes.push_back({x, 2 + w, x + w, 30});
        x += w + 2;
    }
    boxes.push_back({20, 25, 60, 28});   // across the bars
    boxes.push_back({80, -4, 95, 45});   // past the right, top and bottom edges
    boxes.push_back({40, 10, 40, 20});   // empty
    boxes.push_back({70, 33, 64, 31});   // given right to left and bottom to top
    const Region clip = Region::Combine(Region::FromRect({0, 0, kWidth, 36}), Region::FromRect({30, 5, 45, 15}),
                                        RegionOp::Diff);
    dc->SelectClip(&clip);
    dc->SelectBrush(Brush::CreateSolid(kRed));
    dc->PatCopyBoxes(boxes);
    dc->SelectClip(nullptr);

    const auto inside = [](const Rect& r, int px, int py) {
        return px >= std::min(r.left, r.right) && px < std::max(r.left, r.right) && py >= std::min(r.top, r.bottom) &&
               py < std::max(r.top, r.bottom);
    };
    int wrong = 0;
    for (int py = 0; py < kHeight; ++py)
        for (int px = 0; px < kWidth; ++px) {
            const bool clipped = py >= 36 || (px >= 30 && px < 45 && py >= 5 && py < 15);
            bool boxed = false;
            for (const Rect& r : boxes) boxed = boxed || inside(r, px, py);
            const ColourRef expected = boxed && !clipped ? kRed : background(px, py);
            if (dc->GetPixel(px, py) != expected && ++wrong <= 5) ADD_FAILURE() << "pixel " << px << "," << py;
        }
    EXPECT_EQ(wrong, 0);
}

// Every width a row of a box may be written in one piece or in overlapping
// pieces, at every alignment of its left edge: the row is the box's and no
// pixel on either side of it changes.
TEST(GdiShapes, BoxesOfEveryWidthFillTheirPixelsAndNoOthers) {
    constexpr int kWidth = 80;
    for (int w = 1; w <= 40; ++w)
        for (int left = 1; left <= 4; ++left) {
            SCOPED_TRACE(testing::Message() << "width " << w << " from " << left);
            auto dc = DeviceContext::CreateImage(kWidth, 3);
            dc->FillSolidRect({0, 0, kWidth, 3}, kBlue);
            dc->SelectBrush(Brush::CreateSolid(kRed));
            dc->PatCopyBoxes({{left, 1, left + w, 2}});
            std::string row, expected;
            for (int x = 0; x < kWidth; ++x) {
                row += dc->GetPixel(x, 1) == kRed ? '#' : dc->GetPixel(x, 1) == kBlue ? '.' : '?';
                expected += x >= left && x < left + w ? '#' : '.';
                EXPECT_EQ(dc->GetPixel(x, 0), kBlue);
                EXPECT_EQ(dc->GetPixel(x, 2), kBlue);
            }
            EXPECT_EQ(row, expected);
        }
}

TEST(GdiShapes, RectangleOutlinesWithThePenInsideAndFillsWithTheBrush) {
    auto dc = DeviceContext::CreateImage(30, 30);
    dc->SelectPen(Pen::Create(PenStyle::Solid, 2, kBlue));
    dc->SelectBrush(Brush::CreateSolid(kRed));
    dc->Rectangle(5, 5, 15, 12);  // 10 × 7, right and bottom excluded
    EXPECT_EQ(Count(*dc, kBlue) + Count(*dc, kRed), 70);
    EXPECT_EQ(Count(*dc, kRed), 6 * 3);
    EXPECT_EQ(dc->GetPixel(5, 5), kBlue);
    EXPECT_EQ(dc->GetPixel(14, 11), kBlue);
    EXPECT_EQ(dc->GetPixel(15, 11), kWhite);
    EXPECT_EQ(dc->GetPixel(7, 7), kRed);

    // Without an outline the fill ends one short on the right and bottom;
    // a hollow brush leaves the inside alone.
    auto dc2 = DeviceContext::CreateImage(30, 30);
    dc2->SelectPen(Pen::Create(PenStyle::Null, 1, kBlack));
    dc2->SelectBrush(Brush::CreateSolid(kRed));
    dc2->Rectangle(0, 0, 10, 10);
    EXPECT_EQ(Count(*dc2, kRed), 81);
    dc2->SelectPen(Pen::Create(PenStyle::Solid, 1, kBlue));
    dc2->SelectBrush(Brush::CreateNull());
    dc2->Rectangle(12, 12, 20, 20);
    EXPECT_EQ(Count(*dc2, kBlue), 28);
    EXPECT_EQ(dc2->GetPixel(15, 15), kWhite);
}

TEST(GdiShapes, EllipseIsFilledSymmetricAndInsideItsBox) {
    auto dc = DeviceContext::CreateImage(60, 60);
    dc->SelectPen(Pen::Create(PenStyle::Solid, 1, kRed));
    dc->SelectBrush(Brush::CreateSolid(kRed));
    dc->Ellipse(10, 10, 50, 40);
    EXPECT_EQ(dc->GetPixel(30, 25), kRed);     // centre
    EXPECT_EQ(dc->GetPixel(10, 10), kWhite);   // corner of the box
    EXPECT_EQ(dc->GetPixel(49, 39), kWhite);
    EXPECT_EQ(dc->GetPixel(10, 25), kRed);     // ends of the axes
    EXPECT_EQ(dc->GetPixel(49, 25), kRed);
    EXPECT_EQ(dc->GetPixel(30, 9), kWhite);
    int left = 0, right = 0, top = 0, bottom = 0, outside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            if (dc->GetPixel(x, y) != kRed) continue;
            (x < 30 ? left : right)++;
            (y < 25 ? top : bottom)++;
            outside += x < 10 || x >= 50 || y < 10 || y >= 40;
        }
    EXPECT_EQ(left, right);
    EXPECT_EQ(top, bottom);
    EXPECT_EQ(outside, 0);
    // The area is close to pi * a * b.
    EXPECT_NEAR(left + right, 3.14159 * 20 * 15, 40);

    // A white ring pen around a dark fill: the outline is the pen's.
    auto dc2 = DeviceContext::CreateImage(40, 40);
    dc2->SelectBrush(Brush::CreateSolid(kBlack));
    dc2->SelectPen(Pen::Create(PenStyle::Solid, 3, kBlue));
    dc2->Ellipse(0, 0, 40, 40);
    EXPECT_EQ(dc2->GetPixel(20, 20), kBlack);
    EXPECT_EQ(dc2->GetPixel(1, 20), kBlue);
    EXPECT_EQ(dc2->GetPixel(38, 20), kBlue);
}

TEST(GdiShapes, LineToDrawsFromTheCurrentPosition) {
    auto dc = DeviceContext::CreateImage(20, 20);
    dc->SelectPen(Pen::Create(PenStyle::Solid, 1, kBlue));
    dc->MoveTo(2, 5);
    dc->LineTo(12, 5);
    EXPECT_EQ(dc->CurrentPosition(), (Point{12, 5}));
    EXPECT_EQ(dc->GetPixel(2, 5), kBlue);
    EXPECT_EQ(dc->GetPixel(11, 5), kBlue);
    EXPECT_EQ(dc->GetPixel(12, 5), kWhite);  // the end point is not drawn
    EXPECT_EQ(dc->GetPixel(7, 6), kWhite);
    EXPECT_EQ(dc->GetPixel(7, 4), kWhite);
}

TEST(GdiState, SaveAndRestoreBringBackEverySelection) {
    auto dc = DeviceContext::CreateImage(10, 10);
    const auto brush = Brush::CreateSolid(kRed);
    LogFont big;
    big.height = -30;
    const auto font = Font::Create(big);
    dc->SelectBrush(brush);
    dc->SetTextColour(kBlue);
    dc->SetTextAlign(text_align::kRight | text_align::kBaseline);
    const int first = dc->Save();
    EXPECT_EQ(first, 1);

    dc->SelectBrush(Brush::CreateSolid(kGreen));
    dc->SelectFont(font);
    dc->SetTextColour(kGreen);
    dc->SetBackgroundMode(BackgroundMode::Transparent);
    dc->SetTextAlign(text_align::kCenter | text_align::kUpdateCp);
    dc->MoveTo(3, 4);
    EXPECT_EQ(dc->Save(), 2);
    dc->SelectFont(Font::Default());

    ASSERT_TRUE(dc->Restore(-1));
    EXPECT_EQ(dc->CurrentFont(), font);
    ASSERT_TRUE(dc->Restore(first));
    EXPECT_EQ(dc->CurrentBrush(), brush);
    EXPECT_EQ(dc->TextColour(), kBlue);
    EXPECT_EQ(dc->TextAlign(), text_align::kRight | text_align::kBaseline);
    EXPECT_EQ(dc->Background(), BackgroundMode::Opaque);
    EXPECT_EQ(dc->CurrentPosition(), (Point{0, 0}));
    EXPECT_EQ(dc->CurrentFont(), Font::Default());
    EXPECT_FALSE(dc->Restore(1));  // nothing saved any more
    EXPECT_FALSE(dc->Restore(-1));
}

TEST(GdiBitmaps, MemoryContextHoldsAOneBitBitmapUntilAnotherIsSelected) {
    auto screen = DeviceContext::CreateImage(10, 10, 203, 300);
    auto memory = DeviceContext::CreateMemory(screen.get());
    EXPECT_TRUE(memory->IsMemory());
    EXPECT_EQ(memory->LogicalPixelsX(), 203);
    EXPECT_EQ(memory->LogicalPixelsY(), 300);
    ASSERT_TRUE(memory->CurrentBitmap());
    EXPECT_TRUE(memory->CurrentBitmap()->IsMonochrome());
    EXPECT_EQ(memory->SurfaceSize(), (Size{1, 1}));

    // Only a memory context takes a bitmap.
    EXPECT_EQ(screen->SelectBitmap(Bitmap::Create(4, 4, 32)), nullptr);

    auto mono = Bitmap::Create(16, 8, 1);
    const auto previous = memory->SelectBitmap(mono);
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous->Width(), 1);
    memory->PatBlt(0, 0, 16, 8, RasterOp::Whiteness);
    // Colours become black or white in a monochrome bitmap.
    memory->SelectBrush(Brush::CreateSolid(Rgb(200, 40, 40)));
    memory->PatBlt(0, 0, 4, 8, RasterOp::PatCopy);
    memory->SelectBrush(Brush::CreateSolid(Rgb(250, 250, 180)));
    memory->PatBlt(4, 0, 4, 8, RasterOp::PatCopy);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(mono->PixelAt(x, y), x < 4 ? kBlack : kWhite) << x << "," << y;
}

TEST(GdiBitmaps, StretchedMonochromeCopyTakesTheTargetsColours) {
    auto screen = DeviceContext::CreateImage(40, 40);
    auto memory = DeviceContext::CreateMemory(screen.get());
    auto mono = Bitmap::Create(2, 2, 1);
    memory->SelectBitmap(mono);
    memory->PatBlt(0, 0, 2, 2, RasterOp::Whiteness);
    memory->SetPixel(0, 0, kBlack);
    memory->SetPixel(1, 1, kBlack);
    screen->SetTextColour(kRed);
    screen->SetBackgroundColour(kGreen);
    ASSERT_TRUE(screen->StretchBlt(10, 10, 8, 8, *memory, 0, 0, 2, 2, RasterOp::SrcCopy));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool dark = (x < 4) == (y < 4);
            EXPECT_EQ(screen->GetPixel(10 + x, 10 + y), dark ? kRed : kGreen) << x << "," << y;
        }
    EXPECT_EQ(screen->GetPixel(9, 10), kWhite);
    EXPECT_EQ(screen->GetPixel(18, 18), kWhite);

    // AND keeps the destination where the source is white.
    auto target = DeviceContext::CreateImage(4, 4);
    target->SelectBrush(Brush::CreateSolid(kBlue));
    target->PatBlt(0, 0, 4, 4, RasterOp::PatCopy);
    auto colour = DeviceContext::CreateMemory(target.get());
    colour->SelectBitmap(Bitmap::Create(4, 4, 32));
    colour->PatBlt(0, 0, 4, 4, RasterOp::Whiteness);
    colour->PatBlt(0, 0, 2, 4, RasterOp::Blackness);
    target->BitBlt(0, 0, 4, 4, *colour, 0, 0, RasterOp::SrcAnd);
    EXPECT_EQ(target->GetPixel(0, 0), kBlack);
    EXPECT_EQ(target->GetPixel(3, 3), kBlue);
}

// A bitmap of two pixels, red then blue, painted 20 × 10 about (20, 20) of
// a white 40 × 40 image at each quarter turn: the red half lies where the
// turn carries the frame's left half, and nothing lands outside the frame.
TEST(GdiBitmaps, PaintBitmapTurnsAndScalesTheBitmapIntoItsFrame) {
    auto pair = Bitmap::Create(2, 1, 32);
    pair->SetPixel(0, 0, kRed);
    pair->SetPixel(1, 0, kBlue);
    struct Case {
        int angle;
        Rect red;
        Rect blue;
    };
    const Case cases[] = {
        {0, {10, 15, 20, 25}, {20, 15, 30, 25}},
        {900, {15, 20, 25, 30}, {15, 10, 25, 20}},  // counter-clockwise: the left end goes down
        {1800, {20, 15, 30, 25}, {10, 15, 20, 25}},
        {2700, {15, 10, 25, 20}, {15, 20, 25, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        auto dc = DeviceContext::CreateImage(40, 40);
        dc->PaintBitmap(*pair, {.centreX = 20, .centreY = 20, .angle = c.angle, .left = -10, .top = -5, .width = 20,
                                .height = 10},
                        Sampling::Nearest, Blend::Replace);
        EXPECT_EQ(Count(*dc, kRed), 100);
        EXPECT_EQ(Count(*dc, kBlue), 100);
        EXPECT_EQ(Count(*dc, kWhite), 40 * 40 - 200);
        for (const auto& [r, colour] : {std::pair{c.red, kRed}, std::pair{c.blue, kBlue}})
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) ASSERT_EQ(dc->GetPixel(x, y), colour) << x << "," << y;
    }
}

// Darken keeps the darker of each channel, so the bitmap's white lets the
// grey under it show; Replace puts white there. Either way the context's
// clip holds, and a monochrome target stays black and white.
TEST(GdiBitmaps, PaintBitmapBlendsInsideTheClipAndKeepsMonochromeTargetsTwoColoured) {
    constexpr ColourRef kGrey = Rgb(128, 128, 128);
    auto stripes = Bitmap::Create(2, 1, 32);
    stripes->SetPixel(0, 0, kBlack);
    stripes->SetPixel(1, 0, kWhite);
    const Placement whole{.centreX = 10, .centreY = 5, .left = -10, .top = -5, .width = 20, .height = 10};
    for (const Blend blend : {Blend::Darken, Blend::Replace}) {
        SCOPED_TRACE(blend == Blend::Darken ? "darken" : "replace");
        auto dc = DeviceContext::CreateImage(20, 10);
        dc->FillSolidRect({0, 0, 20, 10}, kGrey);
        const Region top = Region::FromRect({0, 0, 20, 5});
        dc->SelectClip(&top);
        dc->PaintBitmap(*stripes, whole, Sampling::Nearest, blend);
        dc->SelectClip(nullptr);  // reads reach the whole image again
        EXPECT_EQ(Count(*dc, kBlack), 50);
        EXPECT_EQ(dc->GetPixel(15, 2), blend == Blend::Darken ? kGrey : kWhite);
        EXPECT_EQ(dc->GetPixel(5, 7), kGrey);  // outside the clip
        EXPECT_EQ(Count(*dc, kGrey), blend == Blend::Darken ? 150 : 100);
    }

    auto memory = DeviceContext::CreateMemory(nullptr);
    auto mono = Bitmap::Create(20, 10, 1);
    memory->SelectBitmap(mono);
    memory->PaintBitmap(*stripes, whole, Sampling::Smooth, Blend::Replace);
    EXPECT_EQ(Count(*memory, kBlack) + Count(*memory, kWhite), 200);
    EXPECT_EQ(memory->GetPixel(2, 5), kBlack);
    EXPECT_EQ(memory->GetPixel(17, 5), kWhite);
}

// A white picture scaled into a box that does not fall on whole pixels, on
// a white page: nothing of it darkens, at its edges and corners neither,
// whether read by nearest pixel or smoothly, turned or not, on a colour
// image or a monochrome bitmap.
TEST(GdiBitmaps, PaintBitmapOfAWhitePictureLeavesTheWholeBoxWhite) {
    auto white = Bitmap::Create(57, 57, 32);
    for (int y = 0; y < 57; ++y)
        for (int x = 0; x < 57; ++x) white->SetPixel(x, y, kWhite);
    const struct {
        const char* name;
        Placement placement;
    } placements[] = {
        {"whole pixels", {.centreX = 30, .centreY = 30, .left = -20, .top = -20, .width = 40, .height = 40}},
        {"fractional",
         {.centreX = 30.3, .centreY = 29.6, .left = -20.45, .top = -20.45, .width = 40.9, .height = 40.9}},
        {"turned", {.centreX = 30.5, .centreY = 30.5, .angle = 900, .left = -17.2, .top = -21.7, .width = 34.4,
                    .height = 43.4}},
    };
    for (const auto& p : placements)
        for (const Sampling sampling : {Sampling::Nearest, Sampling::Smooth})
            for (const bool mono : {false, true}) {
                SCOPED_TRACE(std::string(p.name) + (sampling == Sampling::Nearest ? " nearest" : " smooth") +
                             (mono ? " mono" : " colour"));
                auto memory = DeviceContext::CreateMemory(nullptr);
                auto page = Bitmap::Create(60, 60, mono ? 1 : 32);
                memory->SelectBitmap(page);
                memory->FillSolidRect({0, 0, 60, 60}, kWhite);
                memory->PaintBitmap(*white, p.placement, sampling, Blend::Replace);
                EXPECT_EQ(Count(*memory, kWhite), 60 * 60);
            }
}

// A bitmap placed at no size paints nothing, and what is drawn on the
// context after it still shows.
TEST(GdiBitmaps, PaintBitmapOfNoSizePaintsNothingAndLaterDrawingShows) {
    auto pixel = Bitmap::Create(1, 1, 32);
    pixel->SetPixel(0, 0, kRed);
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const Placement cases[] = {
        {.width = 0, .height = 10},
        {.width = 10, .height = 0},
        {.width = -10, .height = 10},
        {.width = kNaN, .height = 10},
        {.width = std::numeric_limits<double>::infinity(), .height = 10},
        {.left = kNaN, .width = 10, .height = 10},
    };
    for (const Placement& placement : cases) {
        SCOPED_TRACE(std::to_string(placement.width) + " x " + std::to_string(placement.height));
        auto dc = DeviceContext::CreateImage(20, 20);
        dc->PaintBitmap(*pixel, placement, Sampling::Nearest, Blend::Darken);
        EXPECT_EQ(Count(*dc, kRed), 0);
        dc->PaintBitmap(*pixel, {.width = 10, .height = 10}, Sampling::Nearest, Blend::Replace);
        dc->FillSolidRect({10, 10, 20, 20}, kBlue);
        EXPECT_EQ(Count(*dc, kRed), 100);
        EXPECT_EQ(Count(*dc, kBlue), 100);
    }
}

TEST(GdiBitmaps, DeviceIndependentBitsKeepTheirRowOrder) {
    // Two rows of 8 pixels: the bottom row is 0xF0 (left half dark), the top
    // row 0x0F; stored bottom row first.
    BitmapInfo info;
    info.width = 8;
    info.height = 2;
    info.bitCount = 1;
    info.colours = {kBlack, kWhite};
    const std::uint8_t bottomUp[8] = {0x0F, 0, 0, 0, 0xF0, 0, 0, 0};  // bit set = colour 1 = white
    auto dc = DeviceContext::CreateImage(20, 10);
    EXPECT_EQ(dc->SetDIBitsToDevice(2, 3, 8, 2, 0, 0, 0, 2, bottomUp, info), 2);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(dc->GetPixel(2 + x, 3), x < 4 ? kWhite : kBlack) << x;  // memory row 1 = top
        EXPECT_EQ(dc->GetPixel(2 + x, 4), x < 4 ? kBlack : kWhite) << x;
    }
    // The same picture stored top row first.
    BitmapInfo topDown = info;
    topDown.height = -2;
    const std::uint8_t topFirst[8] = {0xF0, 0, 0, 0, 0x0F, 0, 0, 0};
    auto dc2 = DeviceContext::CreateImage(20, 10);
    dc2->SetDIBitsToDevice(2, 3, 8, 2, 0, 0, 0, 2, topFirst, topDown);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(dc2->GetPixel(2 + x, 3), dc->GetPixel(2 + x, 3));
        EXPECT_EQ(dc2->GetPixel(2 + x, 4), dc->GetPixel(2 + x, 4));
    }
    // Stretched threefold with its own colour table.
    info.colours = {kRed, kWhite};
    auto dc3 = DeviceContext::CreateImage(30, 10);
    EXPECT_EQ(dc3->StretchDIBits(0, 0, 24, 6, 0, 0, 8, 2, bottomUp, info, RasterOp::SrcCopy), 2);
    EXPECT_EQ(dc3->GetPixel(0, 0), kWhite);
    EXPECT_EQ(dc3->GetPixel(12, 2), kRed);
    EXPECT_EQ(dc3->GetPixel(0, 3), kRed);
    EXPECT_EQ(dc3->GetPixel(23, 5), kWhite);
    EXPECT_EQ(dc3->GetPixel(24, 5), kWhite);
    EXPECT_EQ(Count(*dc3, kRed), 12 * 3 * 2);

    // 24-bit bits: blue, green, red per pixel.
    BitmapInfo rgb;
    rgb.width = 2;
    rgb.height = 1;
    rgb.bitCount = 24;
    const std::uint8_t pixels[8] = {255, 0, 0, 0, 0, 255, 0, 0};
    auto dc4 = DeviceContext::CreateImage(4, 4);
    dc4->SetDIBitsToDevice(0, 0, 2, 1, 0, 0, 0, 1, pixels, rgb);
    EXPECT_EQ(dc4->GetPixel(0, 0), kBlue);
    EXPECT_EQ(dc4->GetPixel(1, 0), kRed);
    // Bits that cannot be read are refused.
    BitmapInfo broken = info;
    broken.colours.clear();
    EXPECT_EQ(dc4->SetDIBitsToDevice(0, 0, 8, 2, 0, 0, 0, 2, bottomUp, broken), 0);
}

TEST(GdiOutput, PngHoldsThePixels) {
    const auto file = std::filesystem::temp_directory_path() / ("gdi-png-" + std::to_string(::getpid()) + ".png");
    auto dc = DeviceContext::CreateImage(7, 5);
    dc->SetPixel(0, 0, kRed);
    dc->SetPixel(6, 4, kBlue);
    dc->SetPixel(3, 2, Rgb(12, 34, 56));
    ASSERT_TRUE(dc->WritePng(file));
    cairo_surface_t* read = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(read), 7);
    EXPECT_EQ(cairo_image_surface_get_height(read), 5);
    auto pixel = [&](int x, int y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(read) +
                                                                 y * cairo_image_surface_get_stride(read));
        const std::uint32_t v = row[x];
        return Rgb(std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v));
    };
    EXPECT_EQ(pixel(0, 0), kRed);
    EXPECT_EQ(pixel(6, 4), kBlue);
    EXPECT_EQ(pixel(3, 2), Rgb(12, 34, 56));
    EXPECT_EQ(pixel(1, 1), kWhite);
    cairo_surface_destroy(read);
    std::filesystem::remove(file);
    EXPECT_FALSE(dc->WritePng("/nonexistent-folder/x.png"));
}

}  // namespace
}  // namespace platform::gdi
