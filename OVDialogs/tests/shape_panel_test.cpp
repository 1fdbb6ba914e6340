// Shapes on the editor's label: how a new shape takes its rectangle, the
// shape panel's fill, outline and width rules read back from the label
// model (each refresh writes its corrections back), and the print/cut
// panel's choices with the smallest size the cutter cuts.
#include "hostlayer/ce_printer.h"
#include "objects_fixture.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/rb_support.h"
#include "ovdialogs/panel_hotshape.h"
#include "renderbase/draw_objects.h"

namespace {

using objects_test::ObjectsTest;
using P = PanelHotshape;
using C = PanelHotShapeCutPrint;

// Tests here change the shape through Write or a tap, call Refresh so that the panel reads the
// label model again, and then compare Record with the state of the panel's buttons. Record and
// Write name no object: they are used after CreateNewHotShapeObject, which leaves the new shape
// selected.
class ShapePanels : public ObjectsTest {
protected:
    // The base destructor runs after this body, so the panel goes while the fixture's shared
    // objects still exist.
    ~ShapePanels() override { DeleteShownPanel(); }
    // A failed read is reported without stopping the test, as a function that returns a value
    // cannot use ASSERT_TRUE.
    ShapeAttributes Record() {
        ShapeAttributes record;
        EXPECT_TRUE(Model().GetShapeAttributes(record));
        return record;
    }
    // Reads the whole record first, so the fields that the change leaves alone go back as they
    // were. A failed ASSERT_TRUE leaves only this function; the calling test goes on.
    void Write(const std::function<void(ShapeAttributes&)>& change) {
        ShapeAttributes record = Record();
        change(record);
        ASSERT_TRUE(Model().SetShapeAttributes(record));
    }
    bool Enabled(int id) { return shownPanel->GetDlgItem(id)->IsWindowEnabled(); }
    // Goes through the window handle to the control object attached to it, which the cast needs.
    // The cast is unchecked, so the id must be that of a checkbox button on the panel now shown.
    bool Checked(int id) {
        return static_cast<CEThreeStateCheckboxButton*>(CWnd::FromHandlePermanent(shownPanel->GetDlgItem(id)->m_hWnd))
            ->Checked();
    }

};

// Squaring keeps the top-left corner and takes the shorter side for both: 2000 by 1000 at (100,
// 100) ends at (1100, 1100). Shapes 103 and 105 are squared without being asked, 106 here because
// keepSquare is set.
TEST_F(ShapePanels, ANewShapeTakesItsRectangleSquaredUnlessItStretches) {
    const struct {
        const char* name;
        int shape;
        CRect rect;
        bool keepSquare;
        CRect expected;
    } cases[] = {
        {"a stretchable shape keeps its rectangle", 101, CRect(0, 0, 2000, 1000), false, CRect(0, 0, 2000, 1000)},
        {"a circle is squared, 2 by 1", 103, CRect(100, 100, 2100, 1100), false, CRect(100, 100, 1100, 1100)},
        {"a square, 1 by 2", 105, CRect(0, 0, 1000, 2000), false, CRect(0, 0, 1000, 1000)},
        {"asked square", 106, CRect(0, 0, 3000, 1000), true, CRect(0, 0, 1000, 1000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Alone on the label: a new object goes clear of those there.
        Model().DeleteAllLabelObjects();
        VDrawObj* shape = P::CreateNewHotShapeObject(c.shape, c.rect, 0, c.keepSquare);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(Model().GetSelectedObjects(), shape);
        EXPECT_EQ(shape->GetType(), c.shape);
        EXPECT_EQ(shape->GetRect(), c.expected);
    }
    // A number of no shape goes to the label model, which makes nothing.
    const int count = Model().GetLabelObjectCount();
    EXPECT_EQ(P::CreateNewHotShapeObject(0, CRect(0, 0, 100, 100), 0, false), nullptr);
    // The count was taken after the loop, so it holds the last case's shape and shows that the
    // refused call neither added nor removed an object.
    EXPECT_EQ(Model().GetLabelObjectCount(), count);
}

TEST_F(ShapePanels, FillOutlineAndWidthRules) {
    ASSERT_NE(P::CreateNewHotShapeObject(101, CRect(0, 0, 2000, 1000), 0, false), nullptr);
    ShowPanel<PanelHotshape>();
    const int narrow = RBSupport::NarrowLabelFrameWidth();
    const int medium = RBSupport::MediumLabelFrameWidth();
    const int wide = RBSupport::WideLabelFrameWidth();
    // Keeps narrow + 1 strictly between the two widths; otherwise the case for a width in between
    // would really test medium.
    ASSERT_LT(narrow + 1, medium);
    struct Case {
        const char* name;
        int fill, width, print, cut;
        // After the refresh:
        int expectedFill, expectedWidth;
        bool fillEnabled, widthEnabled;
        int checkedWidth;  // 0: none looked at
    };
    // All cases run on one shape in this order, but each writes the four fields it depends on, so
    // nothing carries over from the case before. A width is corrected only where it must be: an
    // outline of 0 becomes narrow, while wide + 5 stays as it is and merely checks the Wide
    // button.
    const Case cases[] = {
        {"filled: narrow width written back", P::kFilled, wide, 1, 0, P::kFilled, narrow, true, false, 0},
        {"no fill style with a thin line becomes filled", 7, narrow - 1, 1, 0, P::kFilled, narrow, true, false, 0},
        {"outline below narrow gets narrow", P::kOutline, 0, 1, 0, P::kOutline, narrow, true, true, P::kNarrowId},
        {"between narrow and medium is narrow", P::kOutline, narrow + 1, 1, 0, P::kOutline, narrow + 1, true, true,
         P::kNarrowId},
        {"exactly medium", P::kOutline, medium, 1, 0, P::kOutline, medium, true, true, P::kMediumId},
        {"wider than wide", P::kOutline, wide + 5, 1, 0, P::kOutline, wide + 5, true, true, P::kWideId},
        {"cut only: nothing to choose, nothing written", P::kOutline, 0, 0, 1, P::kOutline, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write([&](ShapeAttributes& r) {
            r.fillStyle = c.fill, r.lineWidth = c.width, r.print = c.print, r.cut = c.cut;
        });
        // Has to come before the record is read, as the corrected fill and width are written by
        // the refresh and not by SetShapeAttributes.
        Refresh();
        const ShapeAttributes r = Record();
        EXPECT_EQ(r.fillStyle, c.expectedFill);
        EXPECT_EQ(r.lineWidth, c.expectedWidth);
        EXPECT_EQ(Enabled(P::kFilledId), c.fillEnabled);
        EXPECT_EQ(Enabled(P::kOutlineId), c.fillEnabled);
        EXPECT_EQ(Enabled(P::kNarrowId), c.widthEnabled);
        EXPECT_EQ(Enabled(P::kWideId), c.widthEnabled);
        if (c.expectedFill == P::kFilled && c.print) { EXPECT_TRUE(Checked(P::kFilledId)); }
        // With 0 the outline and width boxes are not looked at: the filled cases and the cut-only
        // case have their width buttons disabled.
        if (c.checkedWidth) {
            EXPECT_TRUE(Checked(P::kOutlineId));
            EXPECT_TRUE(Checked(c.checkedWidth));
        }
    }
}

// The steps build on each other. Filled comes last, straight after medium, so the narrow width
// expected there shows that choosing the fill resets the line and that it was not simply left
// over.
TEST_F(ShapePanels, TheButtonsWriteTheShape) {
    ASSERT_NE(P::CreateNewHotShapeObject(101, CRect(0, 0, 2000, 1000), 0, false), nullptr);
    ShowPanel<PanelHotshape>();
    Refresh();
    const struct {
        const char* name;
        int button;
        int fill, width;
    } steps[] = {
        {"outline keeps the narrow width", P::kOutlineId, P::kOutline, RBSupport::NarrowLabelFrameWidth()},
        {"wide", P::kWideId, P::kOutline, RBSupport::WideLabelFrameWidth()},
        {"medium", P::kMediumId, P::kOutline, RBSupport::MediumLabelFrameWidth()},
        {"filled", P::kFilledId, P::kFilled, RBSupport::NarrowLabelFrameWidth()},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        Tap(*shownPanel, s.button);
        // The values compared are those after the tap and the refresh together, so either of the
        // two may have set the width.
        Refresh();
        EXPECT_EQ(Record().fillStyle, s.fill);
        EXPECT_EQ(Record().lineWidth, s.width);
    }
}

TEST_F(ShapePanels, PrintAndCutChoices) {
    Cutter(true);
    const int least = CEPrinter::GetMinCutShapeSize();
    // Keeps both sides of the shape below positive, the shorter being least - 20.
    ASSERT_GT(least, 20);
    // Smaller than the cutter cuts in both directions.
    VDrawObj* shape = P::CreateNewHotShapeObject(101, CRect(0, 0, least - 10, least - 20), 0, false);
    ASSERT_NE(shape, nullptr);
    ShowPanel<PanelHotShapeCutPrint>();
    Refresh();
    EXPECT_TRUE(Checked(C::kPrintId));
    EXPECT_FALSE(Checked(C::kCutId));
    EXPECT_FALSE(Enabled(C::kCutId)) << "too small to cut while printed";

    // Cut out once it is large enough; printed again.
    shape->SetRect(CRect(0, 0, least, least / 2));
    Refresh();
    // One side at the least size is enough: the shape is now least wide but only half as high.
    ASSERT_TRUE(Enabled(C::kCutId));
    Tap(*shownPanel, C::kCutId);
    // Print and cut exclude each other here: each tap sets one and clears the other. The record is
    // read without a refresh, so the tap itself must have written it.
    EXPECT_EQ(Record().print, 0);
    EXPECT_EQ(Record().cut, 1);
    EXPECT_FALSE(Checked(C::kPrintId));
    Tap(*shownPanel, C::kPrintId);
    EXPECT_EQ(Record().print, 1);
    EXPECT_EQ(Record().cut, 0);
}

TEST_F(ShapePanels, ACutOnlyShapeBelowTheLeastCutSizeGrowsToIt) {
    Cutter(true);
    const int least = CEPrinter::GetMinCutShapeSize();
    for (const bool metric : {false, true}) {
        SCOPED_TRACE(metric ? "millimetres" : "inches");
        // Only the first option differs between the two passes; the other seven are zero by
        // initialisation.
        int options[8] = {metric ? 1 : 0};
        Model().SetDocumentOptions(options);
        Model().DeleteAllLabelObjects();
        VDrawObj* shape = P::CreateNewHotShapeObject(101, CRect(0, 0, least / 2, least / 3), 0, false);
        ASSERT_NE(shape, nullptr);
        // Cut is set in the model directly, because the panel disables its Cut button for a
        // printed shape this small.
        Write([](ShapeAttributes& r) { r.print = 0, r.cut = 1; });
        // The panel is made in the first pass and kept for the second, so it also has to follow
        // the change of units while it is shown.
        if (!shownPanel) ShowPanel<PanelHotShapeCutPrint>();
        Refresh();
        ASSERT_TRUE(Checked(C::kCutId));
        // Cut is checked already, so this tap does not change the choice; it is what makes the
        // shape grow.
        Tap(*shownPanel, C::kCutId);
        const CRect rect = Model().GetSelectedObjects()->GetRect();
        // Both sides reach the least size, so a shape that began about 3 to 2 ends square. One
        // unit either way is accepted.
        EXPECT_NEAR(rect.Width(), least, 1);
        EXPECT_NEAR(rect.Height(), least, 1);
        EXPECT_EQ(Record().cut, 1);
        EXPECT_EQ(Record().print, 0);
    }
}

TEST_F(ShapePanels, WithoutCutCapabilityThePrintCutPanelIsDisabled) {
    Cutter(false);
    ASSERT_NE(P::CreateNewHotShapeObject(101, CRect(0, 0, 2000, 2000), 0, false), nullptr);
    ShowPanel<PanelHotShapeCutPrint>();
    Refresh();
    for (int id : {C::kHeaderId, C::kPrintId, C::kCutId}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Enabled(id));
    }
    // Being disabled is not all that is checked: the Print button must also carry the no-cut
    // picture as its image for that state.
    auto* print = static_cast<CEThreeStateButton*>(CWnd::FromHandlePermanent(shownPanel->GetDlgItem(C::kPrintId)->m_hWnd));
    EXPECT_EQ(print->Image(CEThreeStateButton::kStateDisabled), widgetset::ImageSource(C::kNoCutImage));
}

}  // namespace
