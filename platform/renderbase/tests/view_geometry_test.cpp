// The view's zoom and scroll: worked examples on a 4 x 6 inch label in the
// 800 x 480 view.
#include "renderbase/view_geometry.h"

#include <gtest/gtest.h>

namespace renderbase {
namespace {

ViewGeometry FourBySix() {
    ViewGeometry g;
    g.SetWindowSize(CSize(800, 480));
    g.SetLabelSize(CSize(4000, 6000));
    return g;
}

TEST(ViewGeometry, FitZoomCentresTheLabelAndScrollsWhatDoesNotFit) {
    ViewGeometry g = FourBySix();
    // 6 inches at 96 pixels each must fill 480 pixels.
    EXPECT_DOUBLE_EQ(g.ZoomToFit(1.0), 480.0 / 576.0);
    EXPECT_DOUBLE_EQ(g.ZoomToFit(0.55), 0.55 * 480.0 / 576.0);
    struct Case {
        double fit;     // of the window's height
        CPoint origin;  // at scroll (0, 0)
        CSize range;
    };
    const Case cases[] = {
        // A label that fits is centred and has nothing to scroll to, even
        // when it fills the window or comes within the margins of its edge.
        {0.95, CPoint(248, 12), CSize(0, 0)},
        {1.0, CPoint(240, 0), CSize(0, 0)},
        // 528 pixels along: from the margin, scrolling to the far margin.
        {1.1, CPoint(224, 8), CSize(0, 528 + 16 - 480)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fit);
        g.SetZoom(g.ZoomToFit(c.fit));
        g.SetScroll(CPoint(0, 0));
        EXPECT_EQ(g.LabelOrigin(), c.origin);
        EXPECT_EQ(g.ScrollRange(), c.range);
        EXPECT_EQ(g.ActualScroll(150, 150), c.range);
        g.SetScroll(CPoint(50, 100));
        EXPECT_EQ(g.Scroll(), CPoint(c.range.cx, c.range.cy));
        EXPECT_EQ(g.LabelOrigin(), c.origin - CSize(0, c.range.cy));
        EXPECT_EQ(g.ActualScroll(0, -150), CSize(0, -c.range.cy));
    }
}

TEST(ViewGeometry, LabelAndViewPointsConvertBothWays) {
    ViewGeometry g = FourBySix();
    g.SetZoom(3.0);  // 0.288 pixels a unit: 1152 x 1728 pixels
    g.SetScroll(CPoint(100, 200));
    struct Case {
        CPoint label;
        CPoint view;
    } cases[] = {
        {{0, 0}, {8 - 100, 8 - 200}},
        {{1000, 500}, {8 - 100 + 288, 8 - 200 + 144}},
        {{4000, 6000}, {8 - 100 + 1152, 8 - 200 + 1728}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.label.x) + "," + std::to_string(c.label.y));
        EXPECT_EQ(g.ToView(c.label), c.view);
        EXPECT_EQ(g.ToLabel(c.view), c.label);
    }
    // The window shows label units from 92 / 0.288 to 892 / 0.288 across and
    // 192 / 0.288 to 672 / 0.288 along.
    EXPECT_EQ(g.ViewableRect(), CRect(319, 667, 3097, 2333));
    // A label narrower than the window stays centred whatever the scroll.
    g.SetZoom(2.0);
    EXPECT_EQ(g.ToView(CPoint(0, 0)).x, (800 - 768) / 2);
}

TEST(ViewGeometry, ZoomToRectFillsTheWindowAndCentresTheRect) {
    ViewGeometry g = FourBySix();
    const CRect r(1000, 2000, 2000, 3000);
    g.ZoomToRect(r, 1.0);
    // One inch square into 480 pixels of height: 5 times the true size.
    EXPECT_DOUBLE_EQ(g.Zoom(), 5.0);
    EXPECT_EQ(g.ToView(CPoint(1500, 2500)), CPoint(400, 240));
    // Fill 0.75 of the window: the zoom is three quarters of it.
    g.ZoomToRect(r, 0.75);
    EXPECT_DOUBLE_EQ(g.Zoom(), 3.75);
    // Near the label's corner the scroll stops at its range.
    g.ZoomToRect(CRect(0, 0, 100, 100), 1.0);
    EXPECT_EQ(g.Scroll(), CPoint(0, 0));
    EXPECT_EQ(g.ToView(CPoint(0, 0)), CPoint(8, 8));
}

// A label of automatic length set to 6 inches that prints shorter: it is
// placed by its 6 inches and scrolls only as far as its print runs.
TEST(ViewGeometry, AShortPrintScrollsNoFurtherThanItRuns) {
    ViewGeometry g;
    g.SetWindowSize(CSize(800, 480));
    g.SetZoom(1.0);  // 96 pixels an inch: the outline 576 pixels long
    struct Case {
        const char* name;
        LONG printed;  // along, in thousandths of an inch
        int range;     // of the scroll along
    };
    const Case cases[] = {
        {"within the window and its margins", 4000, 0},
        {"into the far margin", 4900, 470 + 16 - 480},
        {"past the window", 5500, 528 + 16 - 480},
        {"as long as its outline", 6000, 576 + 16 - 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.SetLabelSize({CSize(4000, 6000), CSize(4000, c.printed)});
        EXPECT_EQ(g.ScrollRange(), CSize(0, c.range));
        // Placed as the outline places it: from the margin.
        EXPECT_EQ(g.LabelOrigin(), CPoint((800 - 384) / 2, 8));
    }
}

}  // namespace
}  // namespace renderbase
