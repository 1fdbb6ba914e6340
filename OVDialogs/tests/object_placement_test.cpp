// An object sized in the free room about its place, worked out by hand for
// a room below a text on a label two inches along and one across.
#include <gtest/gtest.h>

#include "ovdialogs/object_placement.h"

namespace {

using ovdialogs::LargestStepWithin;
using ovdialogs::PlacedAbout;

}  // namespace

TEST(ObjectPlacement, AnObjectIsSizedInTheFreeRoomAboutItsPlace) {
    const CRect graphic(100, 500, 400, 800);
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
