// The tool windows over the label view, driven by taps, presses and
// releases on the headless screen: rotating, handle drags through the
// label model's own drag, which windows show for which objects, the hit
// squares that take taps near a window, and the repeating scroll buttons.
#include <gtest/gtest.h>

#include <string>

#include "hostlayer/ce_resizer.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/rb_support.h"
#include "oveditor/tool_windows.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"

namespace {

// What the label model's own drag callbacks saw; they must run in turn
// while a tool window drags, and be back afterwards.
int g_modelMoves = 0;
int g_modelReleases = 0;
int ModelMove(int, int, void*) { return ++g_modelMoves; }
int ModelRelease(int, int, void*) { return ++g_modelReleases; }

class ToolWindows : public oveditor_test::EditorTest {
protected:
    ToolWindows() {
        OpenMainWindow();
        g_modelMoves = g_modelReleases = 0;
    }
    VInterface& Model() { return *main->Renderbase()->GetVInterface(); }
    OVPanelLabel& Panel() { return *main->LabelArea()->LabelPanel(); }
    CModelessIndividualMoveSize& Handles() { return *Panel().MoveSizeSet(); }
    CModelessIndividualZoomScroll& Scrolls() { return *Panel().ZoomScrollSet(); }
    // A new object, selected.
    VDrawObj* Add(int type, const CRect& rect) {
        VDrawObj* object = Model().CreateNewObject(type, rect, Model().GetNextFreeObjectId(), 1);
        screen.RunUntilIdle();
        return object;
    }
    void SetSymbology(int id) {
        CString name, text;
        int symbology = 0, x = 0, human = 0, check = 0, hrCheck = 0, hrStartStop = 0, option = 0, autoSize = 0;
        float height = 0, ratio = 0;
        ASSERT_TRUE(Model().GetSelectedBarcodeSettings(name, symbology, height, x, ratio, human, check, hrCheck,
                                                       hrStartStop, option, autoSize, text));
        ASSERT_TRUE(Model().SetSelectedBarcodeSettings(Model().GetBarcodeSymbologyName(id), x, human, height,
                                                       ratio, check, hrCheck, hrStartStop, option, text, 0));
    }
    // A window's centre on the screen.
    static CPoint Centre(const CEControl& window) {
        CPoint centre = window.CenterPt();
        return CEResizer::ToActual(centre);
    }
    void ShowHandles() {
        Panel().MoveSizeOn(true);
        screen.RunUntilIdle();
    }
};

TEST_F(ToolWindows, RotateTurnsTheSelectionAQuarterOnFromItsAngle) {
    VDrawObj* rectangle = Add(101, CRect(500, 300, 1500, 700));
    ASSERT_NE(rectangle, nullptr);
    ShowHandles();
    ASSERT_TRUE(Handles().m_pRotate->Visible());
    struct Case {
        int from;
        int asked;  // what the main window is told and the model asked for
    };
    const Case cases[] = {{0, 90}, {90, 180}, {270, 0}, {300, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from));
        rectangle->Record().rotation = c.from;
        main->calls.clear();
        const CPoint at = Centre(*Handles().m_pRotate);
        screen.Tap(at.x, at.y);
        EXPECT_EQ(main->CallsOf("HandlePreRotatedObject"),
                  std::vector<std::string>{"HandlePreRotatedObject " + std::to_string(c.asked)});
        // The model turns by quarters only; other angles it leaves as they are.
        EXPECT_EQ(rectangle->Record().rotation, c.asked % 90 == 0 ? c.asked : c.from);
    }
}

TEST_F(ToolWindows, HandleDragsChangeTheObjectThroughTheModelsOwnDrag) {
    using Pick = CModelessIndividuaMoveSizeDialog* (*)(CModelessIndividualMoveSize&);
    struct Case {
        const char* name;
        Pick window;
        bool wider, taller;
    };
    const Case cases[] = {
        {"resize", [](CModelessIndividualMoveSize& set) -> CModelessIndividuaMoveSizeDialog* { return set.m_pResize; },
         true, true},
        {"stretch right",
         [](CModelessIndividualMoveSize& set) -> CModelessIndividuaMoveSizeDialog* { return set.m_pStretchRight; },
         true, false},
        {"stretch down",
         [](CModelessIndividualMoveSize& set) -> CModelessIndividuaMoveSizeDialog* { return set.m_pStretchDown; },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model().DeleteAllLabelObjects();
        VDrawObj* rectangle = Add(101, CRect(500, 300, 1500, 700));
        ASSERT_NE(rectangle, nullptr);
        ShowHandles();
        renderbase::ViewCallbacks& callbacks = Model().Callbacks();
        callbacks.mouseMove = &ModelMove;
        callbacks.lButtonUp = &ModelRelease;
        g_modelMoves = g_modelReleases = 0;
        const CRect before = rectangle->GetRect();

        CModelessIndividuaMoveSizeDialog& window = *c.window(Handles());
        ASSERT_TRUE(window.Visible());
        const CPoint start = Centre(window);
        screen.Press(start.x, start.y);
        EXPECT_EQ(CModelessIndividuaMoveSizeDialog::m_pActiveDialog, &window);
        EXPECT_EQ(callbacks.mouseMove, &CModelessIndividuaMoveSizeDialog::OnDragMove);
        screen.Move(start.x + 20, start.y + 20);
        screen.Move(start.x + 40, start.y + 40);
        screen.Release(start.x + 40, start.y + 40);
        screen.RunUntilIdle();

        const CRect after = rectangle->GetRect();
        EXPECT_EQ(after.Width() > before.Width(), c.wider) << after.Width() << " from " << before.Width();
        EXPECT_EQ(after.Height() > before.Height(), c.taller) << after.Height() << " from " << before.Height();
        EXPECT_EQ(after.TopLeft(), before.TopLeft());
        // The window followed the finger; the model's callbacks ran in turn
        // and are its own again.
        EXPECT_NE(Centre(window), start);
        EXPECT_EQ(g_modelMoves, 2);
        EXPECT_EQ(g_modelReleases, 1);
        EXPECT_EQ(callbacks.mouseMove, &ModelMove);
        EXPECT_EQ(callbacks.lButtonUp, &ModelRelease);
        EXPECT_TRUE(Model().GetHandleFlags().canMove);
        EXPECT_FALSE(Model().GetHandleFlags().canResize);
        EXPECT_FALSE(main->DisbaleControlUpdating());
    }
}

TEST_F(ToolWindows, WhichHandleWindowsShowForWhichObject) {
    struct Case {
        const char* name;
        int type;
        int symbology;  // barcodes only
        bool rotate, resize, right, down;
    };
    const Case cases[] = {
        {"rectangle", 101, 0, true, true, true, true},
        {"linear barcode", 118, 8, true, false, false, true},
        {"two-dimensional barcode", 118, 16, true, false, false, false},
        {"exported object", 135, 0, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model().DeleteAllLabelObjects();
        ASSERT_NE(Add(c.type, CRect(500, 300, 1500, 700)), nullptr);
        if (c.symbology) SetSymbology(c.symbology);
        ShowHandles();
        EXPECT_EQ(Handles().m_pRotate->Visible(), c.rotate);
        EXPECT_EQ(Handles().m_pResize->Visible(), c.resize);
        EXPECT_EQ(Handles().m_pStretchRight->Visible(), c.right);
        EXPECT_EQ(Handles().m_pStretchDown->Visible(), c.down);
    }
    // Out of move/size mode every window hides and the model hears that
    // the handle windows are gone.
    Panel().MoveSizeOn(false);
    EXPECT_FALSE(Handles().m_pRotate->Visible());
    EXPECT_EQ(Model().GetPreferencesOrvia()->handleWindowFlag, 1);
    Panel().MoveSizeVisible(true);  // asked for while the mode is off
    EXPECT_FALSE(Panel().MoveSizeVisible());
    EXPECT_FALSE(Handles().m_pRotate->Visible());
    EXPECT_EQ(Model().GetPreferencesOrvia()->handleWindowFlag, 1);
}

TEST_F(ToolWindows, HitSquaresAndPlacementRoundASmallObject) {
    struct Case {
        const char* name;
        CModelessIndividuaMoveSizeDialog* window;
        CRect square;
    };
    const Case cases[] = {
        {"rotate", Handles().m_pRotate, CRect(-43, -43, 17, 17)},
        {"resize", Handles().m_pResize, CRect(-16, -16, 44, 44)},
        {"stretch right", Handles().m_pStretchRight, CRect(-16, -30, 44, 30)},
        {"stretch down", Handles().m_pStretchDown, CRect(-30, -16, 30, 44)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.window->HitSquare(), c.square);
    }
    // So small an object that the resize window would lie on the rotate
    // window: it steps away down and right, and the stretch windows keep
    // clear of it.
    ASSERT_NE(Add(101, CRect(500, 300, 530, 320)), nullptr);
    ShowHandles();
    CRect object;
    ASSERT_TRUE(RBSupport::GetSelectedObjectScreenRect(&object, true));
    const CRect rotate = Handles().m_pRotate->Bounds(), resize = Handles().m_pResize->Bounds();
    EXPECT_EQ(Handles().m_pRotate->CenterPt(), CPoint(object.left - 8, object.top - 8));
    CRect overlap;
    EXPECT_FALSE(overlap.IntersectRect(&rotate, &resize));
    EXPECT_GT(Handles().m_pResize->CenterPt().x, object.right + 8);
    const CRect right = Handles().m_pStretchRight->Bounds(), down = Handles().m_pStretchDown->Bounds();
    EXPECT_FALSE(overlap.IntersectRect(&right, &resize));
    EXPECT_FALSE(overlap.IntersectRect(&down, &resize));
}

TEST_F(ToolWindows, TapsNearAWindowGoToItFirst) {
    VDrawObj* rectangle = Add(101, CRect(500, 300, 1500, 700));
    ASSERT_NE(rectangle, nullptr);
    Model().SetViewZoomFactor(4.0, 1);
    ShowHandles();
    // A tap 5 pixels inside the object's top-left corner lies on the
    // object and in the rotate window's square: the window takes it.
    CRect object;
    ASSERT_TRUE(RBSupport::GetSelectedObjectScreenRect(&object, false));
    ASSERT_GT(object.Width(), 120) << "the object must stand clear of its windows' squares";
    ASSERT_GT(object.Height(), 120) << object.Height();
    CPoint tap(object.left + 5, object.top + 5);
    ASSERT_TRUE(Panel().PreLButtonDown(&tap));
    EXPECT_EQ(tap, Centre(*Handles().m_pRotate));
    screen.RunUntilIdle();
    EXPECT_EQ(rectangle->Record().rotation, 90);

    // Far from every window nothing is taken.
    CPoint away(object.left + object.Width() / 2 + 1, object.top + object.Height() / 2 + 1);
    const CPoint unchanged = away;
    EXPECT_FALSE(Panel().PreLButtonDown(&away));
    EXPECT_EQ(away, unchanged);

    // Scroll windows take nothing while the zoom/scroll choice is off, even
    // with their set still wanted.
    Panel().MoveSizeOn(false);
    Model().SetViewZoomFactor(6.0, 1);
    Model().SetScrollPosition(300, 300, 1);
    Panel().ZoomScrollVisible(true);
    ASSERT_TRUE(Scrolls().m_pScrollLeft->Visible());
    CPoint nearLeft = Centre(*Scrolls().m_pScrollLeft);
    nearLeft.x += 30;
    CPoint copy = nearLeft;
    EXPECT_TRUE(Panel().PreLButtonDown(&copy));
    OrviaSettings()->ZoomScrollToolsVisible = false;
    copy = nearLeft;
    EXPECT_FALSE(Panel().PreLButtonDown(&copy));
    screen.RunUntilIdle();
}

TEST_F(ToolWindows, AHandleStaysAboveAScrollArrowItMeets) {
    ASSERT_NE(Add(101, CRect(500, 300, 1500, 700)), nullptr);
    Model().SetViewZoomFactor(8.0, 1);
    Panel().ZoomScrollVisible(true);
    ShowHandles();
    Panel().UpdateControls(false);
    CModelessIndividuaMoveSizeDialog& handle = *Handles().m_pStretchDown;
    CModelessIndividuaZoomScrollDialog& arrow = *Scrolls().m_pScrollDown;
    ASSERT_TRUE(handle.Visible());
    ASSERT_TRUE(arrow.Visible());
    // An object low in the view puts its stretch-down handle on the
    // scroll-down arrow at the view's bottom edge.
    CRect onArrow = handle.Bounds();
    onArrow.OffsetRect(arrow.CenterPt() - onArrow.CenterPoint());
    handle.Bounds(onArrow, false);
    Panel().UpdateControls(false);  // the arrows refresh, as after every change
    const CPoint centre = Centre(handle);
    EXPECT_EQ(WindowFromPoint(centre), handle.GetDlgItem(CModelessStretchDown::kButtonId)->GetSafeHwnd());
}

TEST_F(ToolWindows, ScrollButtonsStepRepeatAndStopAtTheEdges) {
    ASSERT_NE(Add(101, CRect(500, 300, 1500, 700)), nullptr);
    Model().DeselectAll();
    Model().SetViewZoomFactor(8.0, 1);
    Panel().ZoomScrollVisible(true);
    screen.RunUntilIdle();
    EXPECT_FALSE(Scrolls().m_pScrollLeft->Visible());  // at 0 already
    EXPECT_TRUE(Scrolls().m_pScrollRight->Visible());

    // Left from 100 stops at 0, and the left window goes at 0.
    Model().SetScrollPosition(100, 0, 1);
    Panel().UpdateControls(false);
    ASSERT_TRUE(Scrolls().m_pScrollLeft->Visible());
    CPoint left = Centre(*Scrolls().m_pScrollLeft);
    screen.Tap(left.x, left.y);
    EXPECT_EQ(Model().GetScrollPosition(), CPoint(0, 0));
    EXPECT_FALSE(Scrolls().m_pScrollLeft->Visible());
    EXPECT_TRUE(main->ZoomScrollButtonIsCurrentlyPressed());

    // Held, the right button steps at once, then on the clock's repeats.
    const CPoint right = Centre(*Scrolls().m_pScrollRight);
    screen.Press(right.x, right.y);
    EXPECT_EQ(Model().GetScrollPosition().x, 150);
    screen.Wait(650);  // repeats after 500 and 600 ms
    screen.Release(right.x, right.y);
    screen.Wait(500);
    EXPECT_EQ(Model().GetScrollPosition().x, 450);

    // At the far right the actual step is 0 and the window hides.
    Model().SetScrollPosition(1000000, 0, 1);
    Model().SetScrollPosition(Model().GetScrollPosition().x, 0, 1);
    Panel().UpdateControls(false);
    EXPECT_EQ(Model().GetScrollActualAmounts(150, 0).cx, 0);
    EXPECT_FALSE(Scrolls().m_pScrollRight->Visible());
    EXPECT_TRUE(Scrolls().m_pScrollLeft->Visible());
}

}  // namespace
