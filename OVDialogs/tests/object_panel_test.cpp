// The object panel's placeholder on the editor's label: a touch on blank
// space gives a placeholder within one 100 ms tick, in the gap between the
// objects around the touch when that is wide enough and else in the
// default place after them; a second touch removes it, and a label made
// from a template gets none.
#include "fitting/fitting.h"
#include "objects_fixture.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_container_controls.h"
#include "ovdialogs/object_placement.h"
#include "ovdialogs/panel_object.h"
#include "oveditor/rb_support.h"
#include "renderbase/draw_label.h"
#include "renderbase/draw_objects.h"

namespace {

using objects_test::ObjectsTest;

constexpr int kRectangleShape = 101;

class ObjectPanel : public ObjectsTest {
protected:
    ObjectPanel() {
        panel = new PanelObject(PanelObject::kTemplateId, main->Controls(), 0);
        panel->Create(PanelObject::kTemplateId, main->Controls());
        main->Controls()->AddPanel(panel, PanelObject::kTemplateId);
        main->Controls()->SetActivePanel(PanelObject::kTemplateId, 0);
        screen.RunUntilIdle();
        label = CRect(CPoint(0, 0), renderbase::SeenLabelSize(Model().Doc().Current()));
    }
    ~ObjectPanel() override { main->Controls()->DeletePanel(panel); }

    VDrawObj* Placeholder() {
        for (VDrawObj* o = Model().GetHeadObject(); o; o = Model().GetNextObject(o, 0))
            if (Model().GetObjectType(o) == PanelObject::kPlaceholderType) return o;
        return nullptr;
    }
    CRect Bounds(VDrawObj* object) {
        CRect r = Model().GetObjectBoundingRectWithPen(object, 1);
        r.NormalizeRect();
        return r;
    }
    VDrawObj* AddShape(const CRect& rect) {
        return Model().CreateNewObject(kRectangleShape, rect, Model().GetNextFreeObjectId(), 0);
    }

    PanelObject* panel = nullptr;
    CRect label;
};

TEST_F(ObjectPanel, ATouchGetsAPlaceholderWithinOneTickInTheFreeSpace) {
    ASSERT_GT(label.Width(), 0);
    const int w = label.Width(), h = label.Height();
    struct Case {
        const char* name;
        int gapLeft, gapRight;  // the two objects leave this gap across the label (0, 0: no objects)
    };
    const Case cases[] = {
        {"empty label", 0, 0},
        {"a wide gap", w / 4, 3 * w / 4},
        {"a narrow gap", w / 2 - w / 50, w / 2 + w / 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model().DeleteAllLabelObjects();
        VDrawObj* left = nullptr;
        VDrawObj* right = nullptr;
        if (c.gapRight > 0) {
            left = AddShape(CRect(0, h / 4, c.gapLeft, 3 * h / 4));
            right = AddShape(CRect(c.gapRight, h / 4, w, 3 * h / 4));
        }
        panel->TogglePlaceholderOnObjectScreen(CPoint(w / 2, h / 2));
        EXPECT_TRUE(main->PutPlaceholderOnObjectScreen());
        EXPECT_EQ(Placeholder(), nullptr) << "made on the next tick";
        screen.Wait(PanelObject::kPlaceholderTickMs);
        VDrawObj* placeholder = Placeholder();
        ASSERT_NE(placeholder, nullptr);
        const CRect place = Bounds(placeholder);
        const CRect area = RBSupport::GetPrintableLabelArea(false);
        EXPECT_TRUE(area.PtInRect(place.TopLeft()) && place.right <= area.right && place.bottom <= area.bottom);
        // About the touch, in the gap however narrow, clear of both objects.
        EXPECT_TRUE(place.PtInRect(CPoint(w / 2, h / 2)));
        if (left) {
            EXPECT_GE(place.left, Bounds(left).right + fitting::kClearance);
            EXPECT_LE(place.right, Bounds(right).left - fitting::kClearance);
        }
        EXPECT_FALSE(placeholder->Record().print);
        EXPECT_EQ(Model().GetSelectedObjects(), placeholder);
        EXPECT_FALSE(main->PutPlaceholderOnObjectScreen());
        EXPECT_EQ(PanelObject::GetNextObjectRectStatic(), Bounds(placeholder));

        // A second touch on blank space removes it.
        panel->TogglePlaceholderOnObjectScreen(CPoint(w / 2, h / 2));
        EXPECT_EQ(Placeholder(), nullptr);
        screen.Wait(PanelObject::kPlaceholderTickMs);
        EXPECT_EQ(Placeholder(), nullptr);
        EXPECT_EQ(PanelObject::GetNextObjectRectStatic(), CRect());
    }
}

// New objects start inside the printable area, not at the label's first
// dot where the settings keep a margin.
TEST_F(ObjectPanel, NewObjectsStartInsideThePrintableArea) {
    OVSettings& settings = *OrviaSettings();
    const int kept = settings.LabelMargin;
    settings.LabelMargin = 100;
    const CRect area = RBSupport::GetPrintableLabelArea(false);
    ASSERT_EQ(area.TopLeft(), CPoint(100, 100));
    const auto inside = [&](const CRect& r) {
        return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
    };
    const CRect fresh = PanelObject::NewObjectRect(ovdialogs::kGoldenRatio, 1.0);
    EXPECT_EQ(fresh.TopLeft(), area.TopLeft());
    EXPECT_TRUE(inside(fresh));
    settings.LabelMargin = kept;
}

// A new placeholder brings the whole label back into view, scrolled to its
// start, so that the place where the next object goes can be seen.
TEST_F(ObjectPanel, ANewPlaceholderScrollsTheLabelBackToItsStart) {
    Model().SetViewZoomFactor(4.0, 1);
    Model().SetScrollPosition(300, 200, 1);
    ASSERT_NE(Model().GetScrollPosition(), CPoint(0, 0));
    panel->TogglePlaceholderOnObjectScreen(CPoint(10, 10));
    screen.Wait(PanelObject::kPlaceholderTickMs);
    ASSERT_NE(Placeholder(), nullptr);
    EXPECT_EQ(Model().GetScrollPosition(), CPoint(0, 0));
}

TEST_F(ObjectPanel, ALabelFromATemplateGetsNoPlaceholderAndTheRequestStays) {
    main->CurLabelIsFromTemplate(true);
    panel->TogglePlaceholderOnObjectScreen(CPoint(10, 10));
    screen.Wait(3 * PanelObject::kPlaceholderTickMs);
    EXPECT_EQ(Placeholder(), nullptr);
    EXPECT_TRUE(main->PutPlaceholderOnObjectScreen());
}

TEST_F(ObjectPanel, LeavingThePanelRemovesThePlaceholder) {
    panel->TogglePlaceholderOnObjectScreen(CPoint(10, 10));
    screen.Wait(PanelObject::kPlaceholderTickMs);
    ASSERT_NE(Placeholder(), nullptr);
    panel->OnKillActive();
    EXPECT_EQ(Placeholder(), nullptr);
}

TEST_F(ObjectPanel, SizeButtonsShowWithASelectionAndStepByTheResizeFactor) {
    EXPECT_FALSE(panel->GetDlgItem(PanelObject::kEnlargeId)->IsWindowVisible());
    VDrawObj* shape = AddShape(CRect(1000, 100, 2000, 600));
    Model().SetSelectByObject(shape, 0);
    panel->UpdateControls(false);
    screen.RunUntilIdle();
    EXPECT_TRUE(panel->GetDlgItem(PanelObject::kEnlargeId)->IsWindowVisible());
    EXPECT_TRUE(panel->GetDlgItem(PanelObject::kSizeLabelId)->IsWindowVisible());
    const int before = shape->GetRect().Width();
    Tap(*panel, PanelObject::kReduceId);
    EXPECT_NEAR(shape->GetRect().Width(), before * 0.9, 2);
    Tap(*panel, PanelObject::kEnlargeId);
    EXPECT_NEAR(shape->GetRect().Width(), before, 2);
}

}  // namespace
