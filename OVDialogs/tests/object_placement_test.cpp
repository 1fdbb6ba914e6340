// Where new objects and the placeholder go, worked out by hand for a label
// four inches along and one across (and one turned the other way): the
// default rectangle, fitting on the tape, and the free space around a
// touch between objects; the room an object is sized in where it stands.
#include <gtest/gtest.h>

#include <vector>

#include "ovdialogs/object_placement.h"

namespace {

using ovdialogs::AdjustObjectRectToFitOnTape;
using ovdialogs::FreeRectAround;
using ovdialogs::kGoldenRatio;
using ovdialogs::KeepOffObjects;
using ovdialogs::LargestStepWithin;
using ovdialogs::NewObjectRect;
using ovdialogs::PlacedAbout;
using ovdialogs::RoomAround;

const CRect kWide(0, 0, 4000, 1000);  // wider than tall
const CRect kTall(0, 0, 1000, 4000);

CRect Union(const std::vector<CRect>& rects) {
    CRect all;
    for (const CRect& r : rects) all = all.IsRectEmpty() ? r : CRect(std::min(all.left, r.left), std::min(all.top, r.top),
                                                                     std::max(all.right, r.right), std::max(all.bottom, r.bottom));
    return all;
}

TEST(ObjectPlacement, NewObjectsTakeTheDefaultRectangleAfterTheObjects) {
    struct Case {
        const char* name;
        CRect printable;
        std::vector<CRect> objects;
        double aspect, fraction;
        CRect expected;
    };
    const Case cases[] = {
        {"empty wide label: full height, golden width", kWide, {}, kGoldenRatio, 1.0, CRect(0, 0, 1618, 1000)},
        {"empty wide label, square of a quarter of its height", kWide, {}, 1.0, 0.25, CRect(0, 0, 250, 250)},
        {"wide label with an object: to its right", kWide, {CRect(0, 0, 1200, 800)}, kGoldenRatio, 1.0,
         CRect(1200, 0, 2818, 1000)},
        {"tall label: width-limited height, then the width", kTall, {}, kGoldenRatio, 1.0, CRect(0, 0, 1000, 618)},
        {"tall label with an object: below it", kTall, {CRect(0, 0, 1000, 500)}, kGoldenRatio, 1.0,
         CRect(0, 500, 1000, 1118)},
        {"square a quarter of a tall label's width", kTall, {}, 1.0, 0.25, CRect(0, 0, 250, 250)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NewObjectRect(c.printable, Union(c.objects), c.aspect, c.fraction), c.expected);
    }
}

TEST(ObjectPlacement, RectanglesAreFittedOnTheTape) {
    struct Case {
        const char* name;
        CRect rect;
        double margin;
        CRect expected;
    };
    const Case cases[] = {
        {"too wide: the width of the area, the aspect kept", CRect(0, 0, 5000, 500), 0.0, CRect(0, 0, 4000, 400)},
        {"too tall: the height of the area", CRect(100, 0, 600, 2000), 0.0, CRect(100, 0, 350, 1000)},
        {"off to the left and below: moved in", CRect(-500, 700, 500, 1200), 0.0, CRect(0, 500, 1000, 1000)},
        {"off to the right", CRect(3500, 0, 4500, 500), 0.0, CRect(3000, 0, 4000, 500)},
        {"a margin of a tenth of the smaller side", CRect(0, 0, 4000, 400), 0.1, CRect(40, 40, 3960, 360)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRect rect = c.rect;
        AdjustObjectRectToFitOnTape(rect, kWide, CRect(), c.margin, false);
        EXPECT_EQ(rect, c.expected);
    }
}

TEST(ObjectPlacement, ATouchBetweenObjectsGetsTheGapWhenItIsWideEnough) {
    const CRect fallback(1, 2, 3, 4);
    struct Case {
        const char* name;
        std::vector<CRect> objects;
        CPoint touch;
        CRect expected;
    };
    const Case cases[] = {
        {"no objects", {}, CPoint(2000, 500), fallback},
        {"a gap between two objects", {CRect(0, 0, 1000, 1000), CRect(3000, 0, 4000, 1000)}, CPoint(2000, 500),
         CRect(1000, 0, 3000, 1000)},
        {"a gap under an object and beside another",
         {CRect(0, 0, 4000, 300), CRect(0, 300, 1000, 1000)}, CPoint(2000, 600), CRect(1000, 300, 4000, 1000)},
        {"a gap too narrow", {CRect(0, 0, 1900, 1000), CRect(2050, 0, 4000, 1000)}, CPoint(2000, 500), fallback},
        {"right of all objects: the room beside them, as far as the label goes", {CRect(0, 0, 1000, 1000)},
         CPoint(3000, 500), CRect(1000, 0, 4000, 1000)},
        {"below all objects: the room below them", {CRect(0, 0, 4000, 300)}, CPoint(2000, 700),
         CRect(0, 300, 4000, 1000)},
        {"past the label", {CRect(0, 0, 1000, 1000)}, CPoint(4500, 500), fallback},
        {"objects given right to left still count", {CRect(1000, 1000, 0, 0), CRect(4000, 1000, 3000, 0)},
         CPoint(2000, 500), CRect(1000, 0, 3000, 1000)},
        {"an object off the point's lines reaching into the gap", {CRect(0, 0, 1000, 1000), CRect(1500, 0, 2500, 400)},
         CPoint(3000, 700), fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CRect> normalised;
        for (CRect r : c.objects) {
            r.NormalizeRect();
            normalised.push_back(r);
        }
        EXPECT_EQ(FreeRectAround(c.touch, kWide, Union(normalised), c.objects, fallback),
                  c.expected);
    }
}

// A label of fixed length 1 in by 2 in filled from the top: a new object's
// rectangle that runs past the area's end or over an object goes to the
// largest free place of its proportions, however small, never onto the
// objects; with no free place there is none.
TEST(ObjectPlacement, ANewObjectOnAFullLabelOfFixedLengthKeepsOffTheObjects) {
    const CRect label(0, 0, 1000, 2000);
    const std::vector<CRect> filled = {CRect(0, 0, 1000, 618), CRect(0, 618, 770, 1247), CRect(0, 1247, 290, 1537)};
    struct Case {
        const char* name;
        std::vector<CRect> objects;
        CRect rect;
        CRect expected;
    };
    const Case cases[] = {
        {"clear of the objects and on the label: kept", filled, CRect(0, 1537, 700, 1900), CRect(0, 1537, 700, 1900)},
        {"after the objects, past the label's end: the room below them", filled, CRect(0, 1537, 1000, 2155),
         CRect(0, 1537, 749, 2000)},
        {"moved back over the objects: the room below them", filled, CRect(0, 1382, 1000, 2000),
         CRect(0, 1537, 749, 2000)},
        {"no room below: beside the last object", {CRect(0, 0, 1000, 1500), CRect(0, 1500, 300, 2000)},
         CRect(0, 2000, 1000, 2618), CRect(300, 1500, 999, 1932)},
        {"room less than a fifth of the label's width: the strip left", {CRect(0, 0, 1000, 1900)},
         CRect(0, 1900, 1000, 2518), CRect(0, 1900, 161, 2000)},
        {"no room at all: none", {CRect(0, 0, 1000, 2000)}, CRect(0, 1382, 1000, 2000), CRect()},
        {"room for its whole size: that size, in the highest such place", filled, CRect(0, 1382, 700, 1782),
         CRect(290, 1247, 990, 1647)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRect placed = KeepOffObjects(c.rect, label, c.objects);
        EXPECT_EQ(placed, c.expected);
    }
}

}  // namespace

// A label 2 in along and 1 in across lying on its side, as a person filled
// it: a text and a QR code along the top, a barcode in the lower right
// corner and a graphic in the lower left.
TEST(ObjectPlacement, AnObjectIsSizedInTheFreeRoomAboutItsPlace) {
    const CRect label(0, 0, 2000, 1000);
    const CRect text(0, 0, 1200, 300), qr(1300, 0, 1600, 300), barcode(1000, 600, 2000, 1000);
    const CRect graphic(100, 500, 400, 800);
    const struct {
        const char* name;
        CRect object;
        std::vector<CRect> others;
        CRect room;
    } rooms[] = {
        {"graphic: below the text, left of the barcode", graphic, {text, qr, barcode}, CRect(0, 300, 1000, 1000)},
        {"alone: the whole label", graphic, {}, label},
        {"an object down and right: cut where it leaves more", CRect(100, 100, 200, 200), {CRect(500, 600, 700, 700)},
         CRect(0, 0, 2000, 600)},
        {"an object it lies on is not counted", graphic, {CRect(300, 700, 600, 900)}, label},
    };
    for (const auto& c : rooms) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoomAround(c.object, label, c.others), c.room);
    }

    const CRect room(0, 300, 1000, 1000);
    // Grown as far as the room's height lets it, kept in the room; shrunk
    // again it stays at the room's left edge it grew to and about its
    // middle across the room's height it fills, not at the label's top.
    const CRect grown = PlacedAbout(graphic, CSize(700, 700), room);
    EXPECT_EQ(grown, CRect(0, 300, 700, 1000));
    EXPECT_EQ(PlacedAbout(grown, CSize(630, 630), room), CRect(0, 335, 630, 965));
    EXPECT_EQ(PlacedAbout(CRect(0, 700, 300, 1000), CSize(270, 270), room), CRect(0, 730, 270, 1000));
    // Away from the room's edges it grows and shrinks about its middle.
    EXPECT_EQ(PlacedAbout(CRect(400, 500, 600, 700), CSize(220, 220), room), CRect(390, 490, 610, 710));

    auto square = [&](double f) { return CSize(LONG(300 * f), LONG(300 * f)); };
    EXPECT_DOUBLE_EQ(LargestStepWithin(1.1, square, room.Size()), 1.1);
    EXPECT_DOUBLE_EQ(LargestStepWithin(0.9, square, room.Size()), 0.9);
    const double most = LargestStepWithin(3.0, square, room.Size());
    EXPECT_LE(square(most).cy, 700);
    EXPECT_GE(square(most).cy, 699);
    EXPECT_DOUBLE_EQ(LargestStepWithin(1.1, square, CSize(300, 250)), 1.0);
}
