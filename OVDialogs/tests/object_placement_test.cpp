// The room an object is sized in where it stands, worked out by hand for a
// label four inches along and one across.
#include <gtest/gtest.h>

#include <vector>

#include "ovdialogs/object_placement.h"

namespace {

using ovdialogs::LargestStepWithin;
using ovdialogs::PlacedAbout;
using ovdialogs::RoomAround;

}  // namespace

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
