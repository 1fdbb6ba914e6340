// Regions as pixel sets: every combination is checked pixel by pixel against
// the operation applied to membership of the two operands.
#include <gtest/gtest.h>

#include <functional>

#include "platform/gdi/region.h"

namespace platform::gdi {
namespace {

// Folds the rectangles into one region by union, starting from an empty one, so they may overlap
// and an empty list gives the empty region.
Region Of(std::initializer_list<Rect> rects) {
    Region r;
    for (const Rect& rect : rects) r = Region::Combine(r, Region::FromRect(rect), RegionOp::Or);
    return r;
}

TEST(GdiRegion, CombinationsHoldExactlyThePixelsTheOperationKeeps) {
    // The two rectangles of `a` overlap each other, and `b` crosses both and runs on below them,
    // so pixels in both, in one and in neither all occur.
    const Region a = Of({{0, 0, 10, 10}, {5, 5, 20, 12}});
    const Region b = Of({{8, 2, 14, 30}});
    struct Case {
        const char* name;
        RegionOp op;
        // Takes membership in `a`, then in `b`; the order matters for diff and copy. Pixel (9, 3)
        // lies in both, so diff drops it and copy keeps it.
        std::function<bool(bool, bool)> keeps;
    };
    const Case cases[] = {
        {"and", RegionOp::And, [](bool x, bool y) { return x && y; }},
        {"or", RegionOp::Or, [](bool x, bool y) { return x || y; }},
        {"xor", RegionOp::Xor, [](bool x, bool y) { return x != y; }},
        {"diff", RegionOp::Diff, [](bool x, bool y) { return x && !y; }},
        {"copy", RegionOp::Copy, [](bool x, bool) { return x; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Region r = Region::Combine(a, b, c.op);
        // The operands span x 0 to 19 and y 0 to 29; the scan goes two pixels beyond on every side
        // to catch strays.
        for (int y = -2; y < 32; ++y)
            for (int x = -2; x < 24; ++x)
                ASSERT_EQ(r.Contains(x, y), c.keeps(a.Contains(x, y), b.Contains(x, y))) << x << "," << y;
        // The rectangles never overlap.
        const auto& rects = r.Rects();
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const Rect& p = rects[i];
                const Rect& q = rects[j];
                // Right and bottom are exclusive, so rectangles that only share an edge pass.
                EXPECT_FALSE(p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom);
            }
    }
}

TEST(GdiRegion, KindBoxOffsetAndEquality) {
    EXPECT_EQ(Region::FromRect({5, 5, 5, 9}).Kind(), RegionKind::Null);  // no area
    EXPECT_EQ(Region::FromRect({5, 5, 9, 9}).Kind(), RegionKind::Simple);
    Region r = Of({{0, 0, 4, 4}, {10, 10, 12, 15}});
    EXPECT_EQ(r.Kind(), RegionKind::Complex);
    EXPECT_EQ(r.Box(), (Rect{0, 0, 12, 15}));
    r.Offset(3, -2);
    EXPECT_EQ(r.Box(), (Rect{3, -2, 15, 13}));
    EXPECT_TRUE(r.Contains(3, -2));
    // The old corner pixel (0, 0) is now (3, -2), which makes this the first pixel outside on the
    // left.
    EXPECT_FALSE(r.Contains(2, -2));
    // Two halves that meet make the same region as the whole.
    EXPECT_EQ(Of({{0, 0, 10, 5}, {0, 5, 10, 10}}), Region::FromRect({0, 0, 10, 10}));
    // Here the seam is vertical, so equality may not depend on which way the pieces meet.
    EXPECT_EQ(Of({{0, 0, 5, 10}, {5, 0, 10, 10}}), Region::FromRect({0, 0, 10, 10}));
    // A hole punched and filled again leaves the whole.
    const Region whole = Region::FromRect({0, 0, 10, 10});
    // Removes pixels 3 to 5 each way, leaving a ring that no single rectangle can describe.
    const Region holed = Region::Combine(whole, Region::FromRect({3, 3, 6, 6}), RegionOp::Diff);
    EXPECT_EQ(holed.Kind(), RegionKind::Complex);
    EXPECT_EQ(Region::Combine(holed, Region::FromRect({3, 3, 6, 6}), RegionOp::Or), whole);
}

}  // namespace
}  // namespace platform::gdi
