// Nothing an object draws in the label view stands past the label's edge,
// on the whole printer by taps and keys, read from the screen's pixels: a
// text typed on the label starts at its left edge, and the outline round the
// open text, which reaches out before its first letter for the caret, stops
// at the label's edge, and the caret moved before the first letter still
// shows there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "end_to_end_fixture.h"

namespace label_edge_end_to_end_test {

using namespace layoutdesk_test;

// The label view's rectangle on the screen.
CRect ViewOnScreen() { return CRect(*app::ScreenRect(app::FindControl(nullptr, OVPanelLabel::kLabelViewId))); }

// The sheet's left and top edge lines on the screen: the first column and
// row of the view that the sheet edge's colour runs along for much of the
// longest such line (an object at the edge covers part of it).
CRect SheetEdgeOnScreen() {
    const CRect view = ViewOnScreen();
    auto edgeAt = [](int x, int y) { return app::Screen()->PixelAt(x, y) == ui_test_support::kLabelSheetEdge; };
    std::vector<int> columns, rows;
    for (int x = view.left; x < view.right; ++x) {
        columns.push_back(0);
        for (int y = view.top; y < view.bottom; ++y) columns.back() += edgeAt(x, y);
    }
    for (int y = view.top; y < view.bottom; ++y) {
        rows.push_back(0);
        for (int x = view.left; x < view.right; ++x) rows.back() += edgeAt(x, y);
    }
    auto first = [](const std::vector<int>& counts) {
        const int most = *std::max_element(counts.begin(), counts.end());
        return int(std::find_if(counts.begin(), counts.end(), [&](int n) { return 4 * n >= most; }) - counts.begin());
    };
    return CRect(view.left + first(columns), view.top + first(rows), view.right, view.bottom);
}

class LabelEdge : public EndToEndTest {};

TEST_F(LabelEdge, AnOpenTextsOutlineAndCaretStayOnTheLabel) {
    screen_.Text(u"REGAL");
    Settle();
    ASSERT_FALSE(window_->OnHomePage());
    const CRect view = ViewOnScreen();
    const struct Case {
        const char* name;
        UINT key;  // 0: none
    } cases[] = {{"the caret after the last letter", 0}, {"the caret before the first letter", VK_HOME}};
    // The pixels by the label's left edge, where the caret comes before the
    // first letter.
    std::vector<COLORREF> byTheEdge;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.key) {
            screen_.Key(c.key);
            Settle();
        }
        screen_.RunUntilIdle();
        const CRect edge = SheetEdgeOnScreen();
        std::vector<COLORREF> pixels;
        for (int y = edge.top + 1; y < view.bottom; ++y)
            for (int x = edge.left; x < edge.left + 4; ++x) pixels.push_back(app::Screen()->PixelAt(x, y));
        if (c.key) {
            EXPECT_NE(pixels, byTheEdge) << "no caret shows before the first letter";
        }
        byTheEdge = pixels;
        // The text begins at the label's left edge, where its outline would
        // reach out before it.
        const CRect ink = InkBox(CRect(edge.left, edge.top + 1, view.right, view.bottom),
                                 [](int x, int y) { return app::Screen()->PixelAt(x, y); });
        ASSERT_FALSE(ink.IsRectEmpty());
        ASSERT_LE(ink.left - edge.left, 3) << "the text does not start at the label's edge";
        // The selection's dotted line runs a pixel round the text, on the
        // view's side of the edge; nothing else of it stands there.
        const CRect outside = BoundsWhere(CRect(view.left, view.top, edge.left - 1, view.bottom), [](int x, int y) {
            return app::Screen()->PixelAt(x, y) != ui_test_support::kLabelViewBackground;
        });
        EXPECT_TRUE(outside.IsRectEmpty()) << "drawn left of the label's edge at x " << outside.left << ".."
                                           << outside.right << " (edge at " << edge.left << ")";
        const CRect above = BoundsWhere(CRect(view.left, view.top, view.right, edge.top - 1), [](int x, int y) {
            return app::Screen()->PixelAt(x, y) != ui_test_support::kLabelViewBackground;
        });
        EXPECT_TRUE(above.IsRectEmpty()) << "drawn above the label's edge at y " << above.top;
    }
}

}  // namespace label_edge_end_to_end_test
