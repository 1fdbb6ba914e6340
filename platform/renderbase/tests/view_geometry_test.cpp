// The view's zoom and scroll in the 800 x 480 view: worked examples on a
// 4 x 6 inch label, and the one placement of labels of either orientation,
// fixed or automatic length, at each step of zooming in.
#include "renderbase/view_geometry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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

// One placement at every zoom, on each axis, of the label as it prints
// (all the view draws of it): centred while it fits the window, with
// nothing to scroll; once longer, from a margin in at one end to a margin in
// at the other, and not a pixel further. A label of automatic length
// printing shorter than its set length is placed by its print, not by that
// length, while the zoom that fits it and the zoom steps are the set
// length's.
TEST(ViewGeometry, TheLabelAsItPrintsIsCentredWhileItFitsAndScrollsExactlyAsFarAsItRuns) {
    struct Case {
        const char* name;
        CSize outline;  // the label's set size as it lies on the view
        CSize sheet;    // as it prints
    };
    const Case cases[] = {
        {"landscape, fixed length", CSize(4000, 1000), CSize(4000, 1000)},
        {"portrait, fixed length", CSize(1000, 4000), CSize(1000, 4000)},
        {"landscape, automatic length printing half of it", CSize(4000, 1000), CSize(2000, 1000)},
        {"portrait, automatic length printing half of it", CSize(1000, 4000), CSize(1000, 2000)},
        {"landscape, automatic length printing past it", CSize(5000, 1000), CSize(5000, 1000)},
    };
    constexpr int kM = ViewGeometry::kMargin;
    for (const Case& c : cases) {
        ViewGeometry g;
        g.SetWindowSize(CSize(800, 480));
        g.SetLabelSize({c.outline, c.sheet});
        const double fit = g.ZoomToFit(0.95);
        // Fitted by its set size: the set length along fills 0.95 of the
        // window, whatever of it prints.
        const bool across = c.outline.cx * 480 > c.outline.cy * 800;
        EXPECT_NEAR(fit * (across ? c.outline.cx : c.outline.cy) * 0.096, 0.95 * (across ? 800 : 480), 1e-6)
            << c.name;
        double zoom = fit;
        for (int step = 0; step <= 6; ++step, zoom *= 1.5) {
            SCOPED_TRACE(std::string(c.name) + ", zoom step " + std::to_string(step));
            g.SetZoom(zoom);
            g.SetScroll(CPoint(0, 0));
            const CRect start = g.ToView(CRect(CPoint(0, 0), c.sheet));
            const CSize range = g.ScrollRange();
            g.SetScroll(CPoint(100000, 100000));
            const CRect end = g.ToView(CRect(CPoint(0, 0), c.sheet));
            EXPECT_EQ(g.Scroll(), CPoint(range.cx, range.cy));
            // A zoom step starts from the part of the set size it starts
            // from on a label printing all of it.
            ViewGeometry whole = g;
            whole.SetLabelSize(c.outline);
            whole.SetScroll(CPoint(0, 0));
            g.SetScroll(CPoint(0, 0));
            EXPECT_EQ(g.ViewableRect(), whole.ViewableRect());
            const struct {
                const char* axis;
                int window, first, last, firstAtEnd, lastAtEnd, range;
            } axes[] = {
                {"across", 800, start.left, start.right, end.left, end.right, range.cx},
                {"down", 480, start.top, start.bottom, end.top, end.bottom, range.cy},
            };
            for (const auto& a : axes) {
                SCOPED_TRACE(a.axis);
                if (a.last - a.first <= a.window) {
                    EXPECT_EQ(a.range, 0);
                    EXPECT_LE(std::abs(a.first + a.last - a.window), 1) << a.first << " to " << a.last;
                } else {
                    EXPECT_EQ(a.first, kM);
                    EXPECT_EQ(a.lastAtEnd, a.window - kM);
                    EXPECT_EQ(a.range, a.first - a.firstAtEnd);
                }
            }
        }
    }
}

}  // namespace
}  // namespace renderbase
