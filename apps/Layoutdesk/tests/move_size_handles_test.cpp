// The tool windows over the label view as a person uses them in the label
// editor: the tool panel's Size puts the handles round the selection, they
// follow a tap on the object and hide while nothing is selected, and
// dragging the resize handle changes the object's size; a label zoomed in
// until it is wider than the view scrolls by its arrows, and the down arrow
// shows exactly while more of the label lies below the view.
#include <gtest/gtest.h>

#include "app/window_api.h"
#include "hostlayer/ce_resizer.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/rb_support.h"
#include "oveditor/tool_windows.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/layoutdesk_fixture.h"
#include "ui_test_support/scroll_arrows.h"

namespace {

using layoutdesk_test::LayoutdeskTest;
using layoutdesk_test::RecordingDlg;

class MoveSizeHandles : public LayoutdeskTest {
protected:
    CModelessIndividualMoveSize& Handles() { return *main->LabelArea()->LabelPanel()->MoveSizeSet(); }
    void TapSize() { TapAt(ScreenRectOf(app::FindControl(nullptr, OVPanelTools::kSizeId)).CenterPoint()); }
    // The selected object on the screen; empty when none is.
    static CRect Selection() {
        CRect r;
        return RBSupport::GetSelectedObjectScreenRect(&r, false) ? r : CRect();
    }
    // The resize handle stands off the selection's bottom-right corner,
    // the rotate handle off its top-left one.
    void ExpectHandlesRound(const CRect& object) {
        ASSERT_TRUE(Handles().m_pRotate->Visible());
        ASSERT_TRUE(Handles().m_pResize->Visible());
        const CRect rotate = ScreenRectOf(*Handles().m_pRotate), resize = ScreenRectOf(*Handles().m_pResize);
        EXPECT_TRUE(rotate.PtInRect(object.TopLeft())) << rotate.left << "," << rotate.top;
        EXPECT_GT(resize.CenterPoint().x, object.right);
        EXPECT_GT(resize.CenterPoint().y, object.bottom);
        EXPECT_LT(resize.left, object.right + CEResizer::XToActual(24));
        EXPECT_LT(resize.top, object.bottom + CEResizer::YToActual(24));
    }
};

TEST_F(MoveSizeHandles, SizeShowsTheHandlesRoundTheSelectionAndTheyFollowIt) {
    RecordingDlg& dlg = OpenOnATypedLabel();
    VInterface& model = *GetEditorVInterface();
    ASSERT_EQ(model.GetSelectionCount(), 1);
    const auto size = app::FindControl(nullptr, OVPanelTools::kSizeId);
    ASSERT_TRUE(IsWindowEnabled(size)) << "Size is offered while an object is selected";
    EXPECT_FALSE(Handles().m_pResize->Visible());

    TapSize();
    EXPECT_TRUE(dlg.MoveSizeOn());
    EXPECT_TRUE(dlg.MoveSizeVisible());
    ExpectHandlesRound(Selection());

    // A tap on the label beside the text selects nothing: the handles go;
    // a tap on the text brings them back round it.
    const CRect text = Selection();
    const CRect view = ScreenRectOf(app::FindControl(nullptr, OVPanelLabel::kLabelViewId));
    TapAt(CPoint(text.CenterPoint().x, (text.bottom + view.bottom) / 2));
    EXPECT_EQ(model.GetSelectionCount(), 0);
    EXPECT_FALSE(Handles().m_pRotate->Visible());
    EXPECT_FALSE(Handles().m_pResize->Visible());
    TapAt(text.CenterPoint());
    ASSERT_EQ(model.GetSelectionCount(), 1);
    ExpectHandlesRound(Selection());

    // Size again: the handles go and stay away.
    TapSize();
    EXPECT_FALSE(dlg.MoveSizeOn());
    EXPECT_FALSE(Handles().m_pRotate->Visible());
    EXPECT_FALSE(Handles().m_pResize->Visible());
}

TEST_F(MoveSizeHandles, DraggingTheResizeHandleMakesTheObjectBigger) {
    OpenOnATypedLabel();
    TapSize();
    const CRect before = Selection();
    ASSERT_FALSE(before.IsRectEmpty());
    ASSERT_TRUE(Handles().m_pResize->Visible());
    // Where the object starts on the label: the label, centred in the view,
    // moves on the screen as it grows with the object.
    const auto onLabel = [] { return RBSupport::GetObjectBoundingRectWithPen(RBSupport::GetSelectedObject()); };
    const CRect placed = onLabel();

    const CPoint grab = ScreenRectOf(*Handles().m_pResize).CenterPoint();
    screen.Press(grab.x, grab.y);
    for (int step = 1; step <= 4; ++step) screen.Move(grab.x + 10 * step, grab.y + 10 * step);
    screen.Release(grab.x + 40, grab.y + 40);
    screen.RunUntilIdle();

    const CRect after = Selection();
    EXPECT_GT(after.Width(), before.Width());
    EXPECT_GT(after.Height(), before.Height());
    EXPECT_EQ(onLabel().TopLeft(), placed.TopLeft());
    // The handles stand round the bigger object, and a second drag works
    // as the first did.
    ExpectHandlesRound(after);
    const CPoint again = ScreenRectOf(*Handles().m_pResize).CenterPoint();
    screen.Press(again.x, again.y);
    for (int step = 1; step <= 4; ++step) screen.Move(again.x - 10 * step, again.y - 10 * step);
    screen.Release(again.x - 40, again.y - 40);
    screen.RunUntilIdle();
    EXPECT_LT(Selection().Width(), after.Width()) << before.Width();
}

TEST_F(MoveSizeHandles, TheRotateHandleTurnsTheObjectAQuarterATap) {
    OpenOnATypedLabel();
    TapSize();
    VDrawObj* text = GetEditorVInterface()->GetSelectedObjects();
    ASSERT_NE(text, nullptr);
    for (const int turned : {90, 180, 270, 0}) {
        ASSERT_TRUE(Handles().m_pRotate->Visible());
        TapAt(ScreenRectOf(*Handles().m_pRotate).CenterPoint());
        EXPECT_EQ(text->Record().rotation, turned);
        // The handles stand round the turned object.
        ExpectHandlesRound(Selection());
    }
}

TEST_F(MoveSizeHandles, ALabelZoomedWiderThanTheViewScrollsByItsArrows) {
    OpenOnATypedLabel();
    FixLength(u"8", true);
    screen.Text(u"B");  // a second text, selected
    VInterface& model = *GetEditorVInterface();
    CModelessIndividualZoomScroll& arrows = *main->LabelArea()->LabelPanel()->ZoomScrollSet();
    const CRect zoomIn = ScreenRectOf(app::FindControl(nullptr, OVPanelTools::kZoomInId));
    EXPECT_FALSE(arrows.m_pScrollRight->Visible()) << "the whole label is in view";
    for (int taps = 0; taps < 10 && !arrows.m_pScrollRight->Visible(); ++taps) TapAt(zoomIn.CenterPoint());
    ASSERT_TRUE(arrows.m_pScrollRight->Visible());
    EXPECT_FALSE(arrows.m_pScrollLeft->Visible());
    ASSERT_EQ(model.GetSelectionCount(), 1);

    TapAt(ScreenRectOf(*arrows.m_pScrollRight).CenterPoint());
    const CPoint scrolled = model.GetScrollPosition();
    EXPECT_GT(scrolled.x, 0);
    EXPECT_TRUE(arrows.m_pScrollLeft->Visible());
    // The text, now partly out of view, is let go rather than the view
    // jumping back to it.
    EXPECT_EQ(model.GetSelectionCount(), 0);
    EXPECT_EQ(model.GetScrollPosition(), scrolled);
    TapAt(ScreenRectOf(*arrows.m_pScrollLeft).CenterPoint());
    EXPECT_EQ(model.GetScrollPosition().x, 0);
    EXPECT_FALSE(arrows.m_pScrollLeft->Visible());
}

TEST_F(MoveSizeHandles, TheDownArrowShowsExactlyWhileMoreOfTheLabelLiesBelow) {
    OpenOnATypedLabel();
    FixLength(u"6", false);
    OVPanelLabel& panel = *main->LabelArea()->LabelPanel();
    CModelessIndividualZoomScroll& arrows = *panel.ZoomScrollSet();
    const CPoint zoomIn = ScreenRectOf(app::FindControl(nullptr, OVPanelTools::kZoomInId)).CenterPoint();
    const CPoint zoomOut = ScreenRectOf(app::FindControl(nullptr, OVPanelTools::kZoomOutId)).CenterPoint();
    // The arrow stands over the label's bottom: it may only do so while
    // there is more label to scroll to, as the screen shows it.
    auto expectTheArrowAsTheViewShows = [&](const char* step) {
        SCOPED_TRACE(step);
        return ui_test_support::ExpectScrollArrowsAsTheViewShows(screen, panel).labelPast[ui_test_support::kDown];
    };
    EXPECT_FALSE(expectTheArrowAsTheViewShows("fresh")) << "the whole label is in view";
    bool overflowed = false;
    for (int taps = 0; taps < 3; ++taps) {
        TapAt(zoomIn);
        overflowed = expectTheArrowAsTheViewShows("zoom in") || overflowed;
    }
    EXPECT_TRUE(overflowed) << "zooming in runs the label past the view's bottom";
    for (int taps = 0; taps < 5; ++taps) {
        TapAt(zoomOut);
        expectTheArrowAsTheViewShows("zoom out");
    }
    EXPECT_FALSE(arrows.m_pScrollDown->Visible()) << "zoomed out, the whole label is in view again";
}

}  // namespace
