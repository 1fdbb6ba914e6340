// The object frame and alignment panels on the editor's label: which frame
// and width buttons show for a selection and what the buttons write, the
// remembered width, and which alignments are offered and how far they
// move the object.
#include "objects_fixture.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/rb_support.h"
#include "ovdialogs/panel_alignment.h"
#include "ovdialogs/panel_frame_options.h"

namespace {

using objects_test::ObjectsTest;

// The object type passed to CreateNewObject for a plain rectangle, the shape whose frame and
// position these tests change.
constexpr int kRectangleShape = 101;

// Puts one panel into the main window's controls for the length of a test. Panel must offer
// kTemplateId, a constructor taking the id, the parent and a number, and UpdateControls.
template <class Panel>
class PanelTest : public ObjectsTest {
protected:
    PanelTest() {
        panel = new Panel(Panel::kTemplateId, main->Controls(), 0);
        panel->Create(Panel::kTemplateId, main->Controls());
        // The panel's window is created before it is added, and it is added before it is made
        // active by its template id. The pending work then runs, so a test starts with the panel
        // settled.
        main->Controls()->AddPanel(panel, Panel::kTemplateId);
        main->Controls()->SetActivePanel(Panel::kTemplateId, 0);
        screen.RunUntilIdle();
    }
    // Removal goes through the controls the panel was added to; the fixture does not delete the
    // pointer itself.
    ~PanelTest() override { main->Controls()->DeletePanel(panel); }

    // Tests change the model directly, so they call this before reading a button; otherwise they
    // could see the state from before the change.
    void Refresh() {
        panel->UpdateControls(false);
        screen.RunUntilIdle();
    }
    bool Enabled(int id) { return panel->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    bool Checked(int id) { return static_cast<CEThreeStateCheckboxButton*>(panel->GetDlgItem(id))->Checked(); }
    void Press(int id) {
        Tap(*panel, id);
        Refresh();
    }
    // The new object becomes the selection, which is why the tests can go on to change the pen
    // width or move the selected object without selecting it first.
    VDrawObj* Shape(const CRect& rect) {
        VDrawObj* shape = Model().CreateNewObject(kRectangleShape, rect, 0, 1);
        Refresh();
        return shape;
    }

    Panel* panel = nullptr;
};

using FramePanel = PanelTest<PanelFrameOptions>;
using F = PanelFrameOptions;

TEST_F(FramePanel, NothingSelectedDisablesEveryChoice) {
    Model().DeselectAll();
    Refresh();
    for (int id : {F::kNoneId, F::kRectId, F::kRoundedId, F::kNarrowId, F::kMediumId, F::kWideId}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Enabled(id));
    }
}

// A button stands for the range from its own width up to just below the next one. Medium less one
// unit is still Narrow, halfway between Medium and Wide is Medium, and anything from Wide upwards
// is Wide.
TEST_F(FramePanel, EachPenWidthShowsTheButtonItBelongsTo) {
    Shape(CRect(500, 500, 2500, 1500));
    // The panel's widths are in inches and the pen's in the label's logical units, so each is
    // converted before it is compared.
    const long medium = Model().InchToLog(RBSupport::MediumFrameWidth());
    const long wide = Model().InchToLog(RBSupport::WideFrameWidth());
    const struct {
        long width;
        int button;
    } cases[] = {{1, F::kNarrowId},          {medium - 1, F::kNarrowId}, {medium, F::kMediumId},
                 {(medium + wide) / 2, F::kMediumId}, {wide, F::kWideId}, {wide * 2, F::kWideId}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        Model().SetPenWidth(int(c.width));
        Refresh();
        EXPECT_TRUE(Checked(c.button));
        EXPECT_TRUE(Checked(F::kRectId));
        EXPECT_FALSE(Checked(F::kNoneId));
        EXPECT_TRUE(Enabled(c.button));
    }
}

TEST_F(FramePanel, NoneThenWideBecomesTheWidthOfTheNextRectangle) {
    Shape(CRect(500, 500, 2500, 1500));
    Press(F::kNoneId);
    EXPECT_EQ(Model().GetSelectedPenWidth(), 0);
    EXPECT_TRUE(Checked(F::kNoneId));
    // None disables the width buttons, so the next step sets the width through the panel's own
    // method instead of a tap.
    EXPECT_FALSE(Enabled(F::kWideId));
    // Wide while None is checked changes nothing on the label.
    panel->SetFrameWidth(RBSupport::WideFrameWidth());
    EXPECT_EQ(Model().GetSelectedPenWidth(), 0);
    Refresh();
    EXPECT_TRUE(Checked(F::kWideId));
    Press(F::kRectId);
    // The object's pen was 0 under None, so this width can only come from the one the panel
    // remembered.
    EXPECT_EQ(Model().GetSelectedPenWidth(), Model().InchToLog(RBSupport::WideFrameWidth()));
    // Rounded keeps the width and rounds the corners.
    Press(F::kRoundedId);
    EXPECT_TRUE(Checked(F::kRoundedId));
    EXPECT_EQ(Model().GetDrawObjectBorderType(), 1);
    EXPECT_EQ(Model().GetSelectedPenWidth(), Model().InchToLog(RBSupport::WideFrameWidth()));
    // A width button on a framed object changes its line at once.
    Press(F::kNarrowId);
    EXPECT_EQ(Model().GetSelectedPenWidth(), Model().InchToLog(RBSupport::NarrowFrameWidth()));
}

TEST_F(FramePanel, AnObjectThatIsNotPrintedCannotBeFramed) {
    Shape(CRect(500, 500, 2500, 1500));
    ShapeAttributes attributes;
    // Starts from the shape's own attributes, so that only print and cut differ when they are
    // written back.
    Model().GetShapeAttributes(attributes);
    attributes.print = 0;
    attributes.cut = 1;
    Model().SetShapeAttributes(attributes);
    Refresh();
    for (int id : {F::kNoneId, F::kRectId, F::kRoundedId, F::kNarrowId, F::kMediumId, F::kWideId}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Enabled(id));
    }
}

using AlignmentPanel = PanelTest<PanelAlignment>;
using A = PanelAlignment;

class Alignment : public AlignmentPanel {
protected:
    // A fixed-length label: the boundary is the printable area.
    void FixedLabel() {
        // The fixed size matters: on a label that grows, the far edge of the boundary follows the
        // objects instead.
        Model().SetPageSizeUnlimited(0);
        Model().SetLabelData(6.0f, 4.0f, 4.0f, 0, 1);
    }
    // The pen counts as part of the object, so expected edges are compared with this rectangle and
    // not with the bare one.
    CRect Bounds(VDrawObj* object) { return RBSupport::GetObjectBoundingRectWithPen(object); }
};

TEST_F(Alignment, NothingSelectedDisablesEveryControl) {
    FixedLabel();
    Model().DeselectAll();
    Refresh();
    for (int id : {A::kLeftId, A::kTopId, A::kRightId, A::kBottomId, A::kCenterVerticalId, A::kCenterHorizontalId,
                   A::kExactSizeId, A::kSizeRotateId}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Enabled(id));
    }
    // Selecting an object while the panel stays brings the exact size back.
    Shape(CRect(500, 500, 1500, 1500));
    EXPECT_TRUE(Enabled(A::kExactSizeId));
}

TEST_F(Alignment, AButtonIsOfferedOnlyWhenItMovesTheObjectTwoUnitsOrMore) {
    FixedLabel();
    Refresh();
    Shape(CRect(500, 500, 1500, 1500));
    const CRect area = panel->AlignmentBoundary();
    const struct {
        int offFromLeft;
        bool leftEnabled;
    } cases[] = {{0, false}, {1, false}, {2, true}, {-1, false}, {-2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offFromLeft);
        // Moves are relative and each case starts where the last one ended, so the position is
        // read again. Going from offset 1 to offset 2 moves the object by 1, and from 2 to -1 by
        // -3.
        const CRect now = Bounds(Model().GetSelectedObjects());
        Model().MoveSelectedObject(CSize(area.left + c.offFromLeft - now.left, 0), 1);
        Refresh();
        EXPECT_EQ(Enabled(A::kLeftId), c.leftEnabled);
    }
}

TEST_F(Alignment, EachButtonMovesTheObjectToItsEdgeOrCentre) {
    FixedLabel();
    Refresh();
    VDrawObj* shape = Shape(CRect(700, 900, 1700, 1600));
    const CRect b = panel->AlignmentBoundary();
    // -1 marks the coordinate the button must leave alone, which works only while the expected
    // edges are not negative. The object's size is read before the first move, and no alignment
    // changes it.
    const struct {
        int button;
        int left, top;  // expected, from the boundary b and the size 1000 x 700 with pen
    } cases[] = {
        {A::kLeftId, b.left, -1},
        {A::kTopId, -1, b.top},
        {A::kRightId, b.right - Bounds(shape).Width(), -1},
        {A::kBottomId, -1, b.bottom - Bounds(shape).Height()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Read for each case, because the object stays where the previous button put it.
        const CRect before = Bounds(shape);
        Press(c.button);
        const CRect after = Bounds(shape);
        EXPECT_EQ(after.left, c.left >= 0 ? c.left : before.left);
        EXPECT_EQ(after.top, c.top >= 0 ? c.top : before.top);
        // Once there, the button is no longer offered.
        EXPECT_FALSE(Enabled(c.button));
    }
    Press(A::kCenterHorizontalId);
    const CRect centred = Bounds(shape);
    // Halving drops remainders, so the two centres may differ by one unit.
    EXPECT_LE(std::abs((centred.left + centred.right) / 2 - (b.left + b.right) / 2), 1);
    EXPECT_FALSE(Enabled(A::kCenterHorizontalId));
}

// The boundary's centre and the object's centre are each halved with the
// remainder dropped: with boundary 0..101 and object 10..21 the move is
// 50 - 15 = 35, where halving the difference would give 34.
TEST_F(Alignment, CentringHalvesBoundaryAndObjectEachOnItsOwn) {
    FixedLabel();
    Refresh();
    bool oddAgainstEven = false;
    for (int shift : {0, 1}) {
        SCOPED_TRACE(shift);
        VDrawObj* shape = Shape(CRect(700 + shift, 900 + shift, 1701 + shift, 1601 + shift));
        const CRect b = panel->AlignmentBoundary();
        // Taken before both presses and valid for both: the vertical one changes only the top, so
        // r.left is still the starting point of the horizontal one.
        const CRect r = Bounds(shape);
        oddAgainstEven |= (b.top + b.bottom) % 2 != (r.top + r.bottom) % 2 && (b.left + b.right) % 2 != (r.left + r.right) % 2;
        Press(A::kCenterVerticalId);
        // With edges that sum to 100 for the boundary and 31 for the object, the move is 50 - 15 =
        // 35, while half of the difference, 69 / 2, is 34.
        EXPECT_EQ(Bounds(shape).top, r.top + (b.top + b.bottom) / 2 - (r.top + r.bottom) / 2);
        Press(A::kCenterHorizontalId);
        EXPECT_EQ(Bounds(shape).left, r.left + (b.left + b.right) / 2 - (r.left + r.right) / 2);
    }
    EXPECT_TRUE(oddAgainstEven) << "no case where the two ways of halving differ";
}

TEST_F(Alignment, OnALabelThatGrowsTheFarEdgeIsTheObjectsOwn) {
    // Landscape and auto-sized: the label grows to the right.
    Model().SetLabelOrientation(FALSE);
    Model().SetPageSizeUnlimited(1);
    Refresh();
    VDrawObj* far = Model().CreateNewObject(kRectangleShape, CRect(3000, 200, 4000, 800), 0, 1);
    // Created last so that it is the selection; the far object only sets how far right the
    // boundary reaches.
    VDrawObj* near = Model().CreateNewObject(kRectangleShape, CRect(500, 200, 1000, 800), 0, 1);
    Refresh();
    ASSERT_EQ(Model().GetSelectedObjects(), near);
    // The boundary ends at the far object's outer edge, pen included, so Right lines the two
    // objects up instead of using the edge of the label.
    EXPECT_EQ(panel->AlignmentBoundary().right, Bounds(far).right);
    Press(A::kRightId);
    EXPECT_EQ(Bounds(near).right, Bounds(far).right);
    // The rightmost object has the right button disabled.
    Model().SetSelectByObject(far, 0);
    Refresh();
    // The far object already lies on the boundary it defines, so the button would not move it.
    EXPECT_FALSE(Enabled(A::kRightId));
}

}  // namespace
