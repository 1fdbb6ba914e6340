// Shapes, pictures, the empty frame and the selection handles, checked by
// geometry: inked area against each shape's area worked out by hand, where
// a picture's corners land after a turn, which handle a finger takes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>

#include "draw_probes.h"
#include "platform/debug_output.h"
#include "renderbase/draw_marks.h"
#include "renderbase/draw_picture.h"
#include "renderbase/draw_shape.h"
#include "testsupport/temp_folder.h"

namespace renderbase::draw {
namespace {

using testing::InkBox;
using testing::InkCount;
namespace gdi = platform::gdi;

TEST(Shapes, FilledShapesCoverTheirArea) {
    constexpr double pi = std::numbers::pi;
    // Areas as fractions of a 300 x 300 box.
    struct Case {
        const char* name;
        int type;
        double area;
    } cases[] = {
        {"rectangle", shape::kRectangle, 1.0},
        {"square", shape::kSquare, 1.0},
        {"circle", shape::kCircle, pi / 4},
        {"ellipse", shape::kEllipse, pi / 4},
        {"diamond", shape::kDiamond, 0.5},
        {"triangle", shape::kTriangle, 0.5},
        {"hexagon", shape::kHexagon, 0.75},
        {"cross", shape::kCross, 5.0 / 9},
        {"arrow", shape::kArrow, 2.0 / 3 * 0.5 + 1.0 / 3 * 0.5},
        // A rounded corner leaves out (r^2 - pi r^2 / 4) per corner, r = 0.15.
        {"rounded rectangle", shape::kRoundedRectangle, 1 - 4 * 0.15 * 0.15 * (1 - pi / 4)},
        // The five-pointed star: ten triangles between radii 1/2 and 0.19.
        {"star", shape::kStar, 5 * 0.5 * 0.19 * std::sin(pi / 5)},
    };
    const int side = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dc = gdi::DeviceContext::CreateImage(side + 20, side + 20);
        ShapeLook look;
        look.type = c.type;
        look.filled = true;
        DrawShape(*dc, look, DeviceBox::FromBounds({10, 10, 10 + side, 10 + side}, 0));
        const double inked = InkCount(*dc, {0, 0, side + 20, side + 20}) / double(side * side);
        EXPECT_NEAR(inked, c.area, 0.02);
        EXPECT_EQ(InkBox(*dc).left >= 10 && InkBox(*dc).right <= 10 + side, true);
    }
}

TEST(Shapes, OutlinesStayInsideTheBoxAndLeaveTheMiddleEmpty) {
    // (Sharp corners of other shapes reach past the box by their mitre.)
    for (int type : {shape::kRectangle, shape::kSquare, shape::kCircle, shape::kEllipse, shape::kRoundedRectangle}) {
        SCOPED_TRACE(type);
        auto dc = gdi::DeviceContext::CreateImage(220, 220);
        ShapeLook look;
        look.type = type;
        look.lineWidth = 8;
        DrawShape(*dc, look, DeviceBox::FromBounds({10, 10, 210, 210}, 0));
        const gdi::Rect ink = InkBox(*dc);
        EXPECT_GE(ink.left, 10);
        EXPECT_LE(ink.right, 210);
        EXPECT_GE(ink.top, 10);
        EXPECT_LE(ink.bottom, 210);
        EXPECT_EQ(InkCount(*dc, {90, 90, 130, 130}), 0);
        // The line is as wide as asked: 8 pixels across the middle of the
        // left edge.
        EXPECT_NEAR(InkCount(*dc, {0, 110, 110, 111}), 8, 1);
    }
}

TEST(Shapes, AnOutlineOfEveryWidthLiesWhollyInsideItsBoxOnAllFourSides) {
    // Odd widths stroke through pixel centres: the right and bottom lines
    // must not slip a pixel out of the box (a line one pixel wide would
    // vanish from a page cut at the box).
    const gdi::Rect box{10, 10, 110, 70};
    for (int type : {shape::kRectangle, shape::kRoundedRectangle})
        for (int width = 1; width <= 5; ++width) {
            SCOPED_TRACE(::testing::Message() << "type " << type << ", width " << width);
            auto dc = gdi::DeviceContext::CreateImage(120, 80);
            ShapeLook look;
            look.type = type;
            look.lineWidth = width;
            DrawShape(*dc, look, DeviceBox::FromBounds(box, 0));
            EXPECT_EQ(InkBox(*dc), box);
            // Across the middle of each side: `width` pixels of ink from
            // the box's edge inwards.
            const int midX = (box.left + box.right) / 2, midY = (box.top + box.bottom) / 2;
            EXPECT_EQ(InkCount(*dc, {box.left, midY, midX, midY + 1}), width) << "left";
            EXPECT_EQ(InkCount(*dc, {midX, midY, box.right, midY + 1}), width) << "right";
            EXPECT_EQ(InkCount(*dc, {midX, box.top, midX + 1, midY}), width) << "top";
            EXPECT_EQ(InkCount(*dc, {midX, midY, midX + 1, box.bottom}), width) << "bottom";
            EXPECT_TRUE(testing::IsInk(dc->GetPixel(box.right - 1, midY)));
            EXPECT_TRUE(testing::IsInk(dc->GetPixel(midX, box.bottom - 1)));
        }
}

TEST(Shapes, TurnedShapesTurnTheirBox) {
    struct Case {
        int angle;
        gdi::Rect ink;  // of an arrow 200 x 100 pointing along its width
        gdi::Point tip;
    } cases[] = {
        {0, {50, 100, 250, 200}, {248, 150}},
        {900, {100, 50, 200, 250}, {150, 52}},    // points up
        {1800, {50, 100, 250, 200}, {52, 150}},
        {2700, {100, 50, 200, 250}, {150, 248}},  // points down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        auto dc = gdi::DeviceContext::CreateImage(300, 300);
        ShapeLook look;
        look.type = shape::kArrow;
        look.filled = true;
        // The bounds on the device: quarter turns swap the box's sides.
        const gdi::Rect bounds = c.angle % 1800 ? gdi::Rect{100, 50, 200, 250} : gdi::Rect{50, 100, 250, 200};
        DrawShape(*dc, look, DeviceBox::FromBounds(bounds, c.angle));
        const gdi::Rect ink = InkBox(*dc);
        EXPECT_NEAR(ink.left, c.ink.left, 1);
        EXPECT_NEAR(ink.right, c.ink.right, 1);
        EXPECT_NEAR(ink.top, c.ink.top, 1);
        EXPECT_NEAR(ink.bottom, c.ink.bottom, 1);
        EXPECT_TRUE(testing::IsInk(dc->GetPixel(c.tip.x, c.tip.y)));
    }
}

TEST(Shapes, ProhibitionSignIsARingWithABar) {
    auto dc = gdi::DeviceContext::CreateImage(220, 220);
    ShapeLook look;
    look.type = shape::kNot;
    DrawShape(*dc, look, DeviceBox::FromBounds({10, 10, 210, 210}, 0));
    EXPECT_TRUE(testing::IsInk(dc->GetPixel(110, 110)));   // the bar
    EXPECT_TRUE(testing::IsInk(dc->GetPixel(110, 13)));    // the ring
    EXPECT_FALSE(testing::IsInk(dc->GetPixel(160, 60)));  // inside, off the bar
    EXPECT_FALSE(testing::IsInk(dc->GetPixel(12, 12)));   // outside the ring
}

class Pictures : public ::testing::Test {
protected:
    // A 20 x 20 picture: red, green, blue and black quarters (top left,
    // top right, bottom left, bottom right).
    std::filesystem::path WriteQuarters(const std::string& name) {
        auto dc = gdi::DeviceContext::CreateImage(20, 20);
        dc->FillSolidRect({0, 0, 10, 10}, kRed);
        dc->FillSolidRect({10, 0, 20, 10}, kGreen);
        dc->FillSolidRect({0, 10, 10, 20}, kBlue);
        dc->FillSolidRect({10, 10, 20, 20}, gdi::kBlack);
        const auto path = folder / name;
        dc->WritePng(path);
        return path;
    }
    static constexpr gdi::ColourRef kRed = gdi::Rgb(255, 0, 0);
    static constexpr gdi::ColourRef kGreen = gdi::Rgb(0, 255, 0);
    static constexpr gdi::ColourRef kBlue = gdi::Rgb(0, 0, 255);
    testsupport::TempFolder folder{"pictures"};
};

TEST_F(Pictures, QuartersLandWhereTheTurnTakesThem) {
    const auto picture = LoadLabelPicture(WriteQuarters("q.png"));
    ASSERT_TRUE(picture);
    struct Case {
        int angle;
        gdi::ColourRef topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {0, kRed, kGreen, kBlue, gdi::kBlack},
        {900, kGreen, gdi::kBlack, kRed, kBlue},
        {1800, gdi::kBlack, kBlue, kGreen, kRed},
        {2700, kBlue, kRed, gdi::kBlack, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        auto dc = gdi::DeviceContext::CreateImage(200, 200);
        DrawPicture(*dc, picture.get(), DeviceBox::FromBounds({0, 0, 200, 200}, c.angle), false);
        EXPECT_EQ(dc->GetPixel(50, 50), c.topLeft);
        EXPECT_EQ(dc->GetPixel(150, 50), c.topRight);
        EXPECT_EQ(dc->GetPixel(50, 150), c.bottomLeft);
        EXPECT_EQ(dc->GetPixel(150, 150), c.bottomRight);
    }
}

TEST_F(Pictures, MetafilesUseTheRenditionBesideThemElseAnEmptyFrame) {
    WriteQuarters("logo.png");
    std::ofstream(folder / "logo.wmf") << "not a picture we read";
    std::ofstream(folder / "lonely.wmf") << "no rendition beside it";
    EXPECT_EQ(PictureSource(folder / "logo.WMF"), folder / "logo.png");
    EXPECT_EQ(PictureSource(folder / "photo.jpg"), folder / "photo.jpg");

    const auto logo = LoadLabelPicture(folder / "logo.wmf");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->PixelAt(15, 15), gdi::kBlack);

    std::string error;
    const auto lonely = LoadLabelPicture(folder / "lonely.wmf", &error);
    EXPECT_FALSE(lonely);
    EXPECT_NE(error.find("lonely.png"), std::string::npos) << error;
    auto dc = gdi::DeviceContext::CreateImage(100, 100);
    DrawPicture(*dc, lonely.get(), DeviceBox::FromBounds({0, 0, 100, 100}, 0), false);
    // The frame and its cross, nothing else.
    EXPECT_TRUE(testing::IsInk(dc->GetPixel(0, 50)));
    EXPECT_TRUE(testing::IsInk(dc->GetPixel(50, 50)));
    EXPECT_FALSE(testing::IsInk(dc->GetPixel(50, 30)));
}

TEST_F(Pictures, ADamagedPictureIsNamedInTheLogOnceAndDrawsAsAnEmptyFrame) {
    std::ofstream(folder / "damaged.png") << "\x89PNG not really";
    for (int redraw = 0; redraw < 3; ++redraw) {
        std::string error;
        EXPECT_FALSE(LoadLabelPicture(folder / "damaged.png", &error));
        EXPECT_NE(error.find("damaged.png"), std::string::npos) << error;
    }
    // The first reading said it; later ones do not say it again.
    EXPECT_FALSE(platform::DebugOutputOnce("label picture " + (folder / "damaged.png").string() +
                                           ": not a readable PNG picture; it shows as an empty frame\n"));
}

TEST_F(Pictures, ChangedFilesAreReadAgain) {
    const auto path = WriteQuarters("again.png");
    const auto first = LoadLabelPicture(path);
    EXPECT_EQ(LoadLabelPicture(path), first);  // kept, not read again
    auto dc = gdi::DeviceContext::CreateImage(30, 20);
    dc->WritePng(path);
    const auto second = LoadLabelPicture(path);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Width(), 30);
}

TEST_F(Pictures, MonoDrawsEveryPixelBlackOrWhiteByLightness) {
    auto source = gdi::DeviceContext::CreateImage(20, 10);
    source->FillSolidRect({0, 0, 10, 10}, gdi::Rgb(255, 160, 160));  // light
    source->FillSolidRect({10, 0, 20, 10}, gdi::Rgb(0, 0, 160));     // dark
    source->WritePng(folder / "two.png");
    const auto picture = LoadLabelPicture(folder / "two.png");
    ASSERT_TRUE(picture);
    auto dc = gdi::DeviceContext::CreateImage(200, 100);
    dc->FillSolidRect({0, 0, 200, 100}, gdi::Rgb(0, 128, 0));
    DrawPicture(*dc, picture.get(), DeviceBox::FromBounds({0, 0, 200, 100}, 0), true);
    EXPECT_EQ(dc->GetPixel(50, 50), gdi::kWhite);
    EXPECT_EQ(dc->GetPixel(150, 50), gdi::kBlack);
}

TEST(Handles, AFingerTakesTheNearestHandleWithinReach) {
    const gdi::Rect bounds{100, 100, 300, 200};
    struct Case {
        int x, y;
        Handle expected;
    } cases[] = {
        {100, 100, Handle::TopLeft},     {200, 95, Handle::Top},      {305, 100, Handle::TopRight},
        {300, 150, Handle::Right},       {308, 208, Handle::BottomRight}, {200, 200, Handle::Bottom},
        {92, 205, Handle::BottomLeft},   {100, 150, Handle::Left},    {200, 150, Handle::None},
        {100 - kHandleReach - 1, 100, Handle::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(HandleAt(bounds, c.x, c.y), c.expected);
    }
    // Every handle is drawn where it is taken.
    auto dc = gdi::DeviceContext::CreateImage(400, 300);
    DrawSelection(*dc, bounds, true);
    for (const gdi::Rect& r : HandleRects(bounds)) {
        const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        EXPECT_EQ(dc->GetPixel(cx, cy), gdi::kBlack);
        EXPECT_NE(HandleAt(bounds, cx, cy), Handle::None);
    }
}

}  // namespace
}  // namespace renderbase::draw
