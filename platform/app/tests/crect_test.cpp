// CRect, CPoint and CSize: the tests and arithmetic as tables of cases,
// including the edges (right and bottom outside, empty rectangles).
#include "app/crect.h"

#include <gtest/gtest.h>

namespace {

// Plain left, top, right and bottom, so a table row can spell a rectangle as four numbers in
// braces.
struct Box {
    int l, t, r, b;
};

// Takes the base type RECT, so a CRect can be passed directly. Comparing edge by edge makes a
// failure name the edge that is wrong.
void ExpectRect(const RECT& got, Box expected) {
    EXPECT_EQ(got.left, expected.l);
    EXPECT_EQ(got.top, expected.t);
    EXPECT_EQ(got.right, expected.r);
    EXPECT_EQ(got.bottom, expected.b);
}

// The rectangle covers x from 10 to 29 and y from 20 to 39. The cases take the last point inside
// and the first one outside along the edges.
TEST(CRect, PtInRectTakesLeftAndTopButNotRightAndBottom) {
    const CRect r(10, 20, 30, 40);
    struct Case {
        const char* name;
        CPoint point;
        bool inside;
    };
    const Case cases[] = {
        {"top-left corner", {10, 20}, true},   {"inside", {15, 25}, true},
        {"last pixel", {29, 39}, true},        {"right edge", {30, 25}, false},
        {"bottom edge", {15, 40}, false},      {"left of it", {9, 25}, false},
        {"above it", {15, 19}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bool(r.PtInRect(c.point)), c.inside);
    }
    EXPECT_FALSE(CRect(5, 5, 5, 9).PtInRect(CPoint(5, 6)));  // no width: holds no point
}

TEST(CRect, IntersectAndUnion) {
    struct Case {
        const char* name;
        Box a, b;
        bool overlaps;
        Box intersection;
        Box unionBox;
    };
    // An intersection takes the larger left and top and the smaller right and bottom: 0 0 10 10
    // with 5 5 15 15 gives 5 5 10 10. The union takes the opposite choice and gives 0 0 15 15.
    // Rectangles that only touch share no pixel, since the right edge is outside, so they do not
    // overlap.
    const Case cases[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 5, 15, 15}, true, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {"one inside the other", {0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}, {0, 0, 10, 10}},
        {"touching edges", {0, 0, 10, 10}, {10, 0, 20, 10}, false, {0, 0, 0, 0}, {0, 0, 20, 10}},
        {"apart", {0, 0, 5, 5}, {8, 8, 9, 9}, false, {0, 0, 0, 0}, {0, 0, 9, 9}},
        {"empty one counts for nothing", {0, 0, 5, 5}, {50, 50, 50, 60}, false, {0, 0, 0, 0}, {0, 0, 5, 5}},
        {"negative coordinates", {-10, -10, 0, 0}, {-5, -20, 5, -5}, true, {-5, -10, 0, -5}, {-10, -20, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRect a(c.a.l, c.a.t, c.a.r, c.a.b);
        CRect b(c.b.l, c.b.t, c.b.r, c.b.b);
        // Starts with numbers that no case expects, so the zeros of a failed intersection must
        // really have been written.
        CRect out(1, 2, 3, 4);
        EXPECT_EQ(bool(out.IntersectRect(a, b)), c.overlaps);
        ExpectRect(out, c.intersection);
        ExpectRect(a & b, c.intersection);
        CRect u;
        // The result is true as long as one of the two is not empty, which holds for every row.
        EXPECT_TRUE(u.UnionRect(a, b));
        ExpectRect(u, c.unionBox);
        ExpectRect(a | b, c.unionBox);
    }
    CRect empty;
    // The first rectangle has no size and the second has its right and bottom before its left and
    // top. Both count as empty, so there is no union and the result is all zeros.
    EXPECT_FALSE(empty.UnionRect(CRect(1, 1, 1, 1), CRect(3, 3, 2, 2)));
    ExpectRect(empty, {0, 0, 0, 0});
}

TEST(CRect, GeometryAndMoves) {
    using Op = void (*)(CRect&);
    // Each operation starts from 10 20 30 40. Inflating moves the edges outwards, so 1, 2, 3, 4
    // gives 10-1, 20-2, 30+3, 40+4, which is 9 18 33 44. Deflating by the same numbers moves them
    // inwards to 11 22 27 36. The MoveTo calls keep the size of 20 by 20.
    struct Case {
        const char* name;
        Op op;
        Box expected;
    };
    const Case cases[] = {
        {"OffsetRect", [](CRect& r) { r.OffsetRect(5, -5); }, {15, 15, 35, 35}},
        {"OffsetRect by point", [](CRect& r) { r.OffsetRect(CPoint(1, 2)); }, {11, 22, 31, 42}},
        {"plus size", [](CRect& r) { r = r + CSize(1, 1); }, {11, 21, 31, 41}},
        {"minus point", [](CRect& r) { r -= CPoint(10, 20); }, {0, 0, 20, 20}},
        {"InflateRect", [](CRect& r) { r.InflateRect(2, 3); }, {8, 17, 32, 43}},
        {"InflateRect four sides", [](CRect& r) { r.InflateRect(1, 2, 3, 4); }, {9, 18, 33, 44}},
        {"DeflateRect", [](CRect& r) { r.DeflateRect(5, 5); }, {15, 25, 25, 35}},
        {"DeflateRect by rect", [](CRect& r) { r.DeflateRect(CRect(1, 2, 3, 4)); }, {11, 22, 27, 36}},
        {"MoveToXY", [](CRect& r) { r.MoveToXY(0, 0); }, {0, 0, 20, 20}},
        {"MoveToX", [](CRect& r) { r.MoveToX(100); }, {100, 20, 120, 40}},
        {"SetRectEmpty", [](CRect& r) { r.SetRectEmpty(); }, {0, 0, 0, 0}},
        {"NormalizeRect", [](CRect& r) { r.SetRect(30, 40, 10, 20); r.NormalizeRect(); }, {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRect r(10, 20, 30, 40);
        c.op(r);
        ExpectRect(r, c.expected);
    }
    // Width and height differ here, so a mix-up of the two would show.
    const CRect r(10, 20, 30, 60);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_EQ(r.Size(), CSize(20, 40));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight(), CPoint(30, 60));
    // The middle is (10+30)/2 = 20 across and (20+60)/2 = 40 down.
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 40));
    // A point and a size give the far corner by addition: 1+3 = 4 and 2+4 = 6.
    EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));
    EXPECT_TRUE(CRect(0, 0, 0, 5).IsRectEmpty());
    // A negative height makes a rectangle empty, just as a width of zero does above.
    EXPECT_TRUE(CRect(0, 5, 5, 0).IsRectEmpty());
    EXPECT_FALSE(CRect(0, 0, 1, 1).IsRectEmpty());
    EXPECT_TRUE(CRect().IsRectNull());
}

// The free functions take pointers and report failure for a null one, whether it stands for the
// result or for a source. IsRectEmpty answers true instead: no rectangle counts as an empty one.
TEST(CRect, PlainFunctionsRefuseNullPointers) {
    RECT r{};
    EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
    EXPECT_FALSE(IntersectRect(&r, nullptr, &r));
    EXPECT_FALSE(UnionRect(nullptr, &r, &r));
    EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
    EXPECT_TRUE(IsRectEmpty(nullptr));
}

TEST(CPoint, ArithmeticAndPackedCoordinates) {
    CPoint p(3, 4);
    EXPECT_EQ(p + CSize(1, 2), CPoint(4, 6));
    EXPECT_EQ(p - CSize(1, 2), CPoint(2, 2));
    // The difference of two points is a size, while a point less a size stays a point.
    EXPECT_EQ(p - CPoint(1, 1), CSize(2, 3));
    EXPECT_EQ(-p, CPoint(-3, -4));
    p.Offset(10, 10);
    EXPECT_EQ(p, CPoint(13, 14));
    // A mouse position left of and above the window arrives as negative words.
    EXPECT_EQ(CPoint(MAKELPARAM(WORD(-5), WORD(7))), CPoint(-5, 7));
    // x is the low word and y the high word, each read as a signed 16-bit number: 0xFFFF must
    // become -1 and not 65535.
    EXPECT_EQ(CPoint(MAKELPARAM(100, WORD(-1))), CPoint(100, -1));
    EXPECT_EQ(CSize(2, 3) + CSize(1, 1), CSize(3, 4));
    // Four different values show that the conversion there and back swaps no edges.
    EXPECT_EQ(app::FromGdi(app::ToGdi(CRect(1, 2, 3, 4))), CRect(1, 2, 3, 4));
}

}  // namespace
