// The support functions over the running editor's label model: hot shapes,
// rotations, stretching, text sizes and units, frame widths and tolerances.
#include <gtest/gtest.h>

#include "ovcontrols/rb_control.h"
#include "oveditor/rb_support.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"

namespace {

using oveditor_test::Utf8;

// Opening the window in the constructor gives each test a label model to work on; Model() goes
// through that window, so it must not be called before. An object made by Add is the selected one
// afterwards, and the support functions called without an object act on the selection.
class LabelSupport : public oveditor_test::EditorTest {
protected:
    LabelSupport() { OpenMainWindow(); }
    VInterface& Model() { return *main->Renderbase()->GetVInterface(); }
    VDrawObj* Add(int type, const CRect& rect) {
        return Model().CreateNewObject(type, rect, Model().GetNextFreeObjectId(), 1);
    }
};

TEST_F(LabelSupport, HotShapesByFileName) {
    struct Case {
        const char16_t* name;
        unsigned type;
    };
    // Folder and extension are dropped and case is ignored, so STAR.WMF gives 106 just as hexagon
    // without an extension gives 143. The extension need not be wmf: not.png gives 102. A type of
    // 0 means no hot shape has that name.
    const Case cases[] = {
        {u"\\Windows\\Graphics\\Shapes\\Rounded Rectangle.wmf", 114},
        {u"STAR.WMF", 106},
        {u"hexagon", 143},
        {u"C:\\x\\not.png", 102},
        {u"Shapes\\Spiral.wmf", 0},
        {u".wmf", 0},  // a dot at the start is no extension
        {u"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.name));
        EXPECT_EQ(RBSupport::GetHotShapeSelected(CString(c.name)), c.type);
    }
}

TEST_F(LabelSupport, RotationAndStretching) {
    EXPECT_FALSE(RBSupport::ObjectIsRotated(90));  // nothing selected
    VDrawObj* rectangle = Add(101, CRect(100, 100, 1100, 500));
    ASSERT_NE(rectangle, nullptr);
    ASSERT_EQ(RBSupport::GetSelectedObject(), rectangle);
    struct Case {
        int rotation;
        int step;
        bool rotated;
        bool stretchable;
    };
    // An object counts as rotated when its angle is no multiple of the step: 90 by 90 leaves
    // nothing, 90 by 180 leaves 90. Stretching ignores the step and asks only for an upright
    // object, so 90 degrees rules it out under both steps while 360 passes like 0.
    const Case cases[] = {
        {0, 90, false, true}, {90, 90, false, false}, {90, 180, true, false},
        {360, 90, false, true}, {360, 0, false, true},  // a step of 0 counts as not rotated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rotation) + " by " + std::to_string(c.step));
        rectangle->Record().rotation = c.rotation;
        EXPECT_EQ(RBSupport::ObjectIsRotated(c.step), c.rotated);
        EXPECT_EQ(RBSupport::CanStretchObject(), c.stretchable);
    }
    for (int type : {102, 103, 105, 135}) EXPECT_FALSE(RBSupport::CanStretchObject(type)) << type;
    for (int type : {101, 117, 143}) EXPECT_TRUE(RBSupport::CanStretchObject(type)) << type;
}

TEST_F(LabelSupport, TextSizesFollowTheTextUnits) {
    // Units 0 show points, 1 inches with two decimals and 2 millimetres with one. For example 12
    // points are 12 x 25.4 / 72 = 4.23 mm, shown as 4.2, and 7 points are 7 / 72 = 0.097 inch,
    // shown as 0.10.
    struct Case {
        int units;
        int size;
        const char* shown;
    };
    // Sizes are kept in points: 72 make an inch, 72 / 25.4 a millimetre.
    const Case cases[] = {{0, 12, "12"}, {1, 36, "0.50"}, {2, 12, "4.2"}, {1, 7, "0.10"}, {2, 72, "25.4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        RBSupport::SetCurrentTextUnits(c.units);
        EXPECT_EQ(RBSupport::GetCurrentTextUnits(), c.units);
        EXPECT_EQ(Utf8(RBSupport::FormatTextSize(c.size)), c.shown);
    }
}

TEST_F(LabelSupport, FrameWidthsScaleWithTheLabelHeight) {
    renderbase::LabelRecord& label = Model().Doc().Current().Record();
    label.portrait = true;
    // On a portrait label the first number of the size is the height on the screen, and the widths
    // scale with it. The 6000 must have no influence here.
    label.size = CSize(2000, 6000);  // 2 inches high on the screen
    EXPECT_EQ(RBSupport::NarrowLabelFrameWidth(), 3);  // 5 x 2 / 4 = 2.5, rounded up
    EXPECT_EQ(RBSupport::MediumLabelFrameWidth(), 5);
    EXPECT_EQ(RBSupport::WideLabelFrameWidth(), 10);
    EXPECT_FLOAT_EQ(RBSupport::NarrowFrameWidth(), 0.025f);
    EXPECT_FLOAT_EQ(RBSupport::WideFrameWidth(), 0.1f);
}

TEST_F(LabelSupport, LabelFrameWidthsOnLowLabelsStayAboveNothingAndApart) {
    renderbase::LabelRecord& label = Model().Doc().Current().Record();
    label.portrait = true;
    // At 984 the widths still scale: 1.23, 2.46 and 4.92 round to 1, 2 and 5. From 800 down they
    // hold at 1, 2 and 4, so the three frames stay visible and distinct.
    const struct {
        int high;  // thousandths of an inch
        int narrow, medium, wide;
    } cases[] = {
        {984, 1, 2, 5},  // 25 mm: scaled as on any label
        {800, 1, 2, 4},  // the narrow width just one unit
        {600, 1, 2, 4},  // scaled, narrow and medium would both be 1
        {394, 1, 2, 4},  // 10 mm: scaled, the narrow width would be 0
        {100, 1, 2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.high);
        label.size = CSize(c.high, 2000);
        EXPECT_EQ(RBSupport::NarrowLabelFrameWidth(), c.narrow);
        EXPECT_EQ(RBSupport::MediumLabelFrameWidth(), c.medium);
        EXPECT_EQ(RBSupport::WideLabelFrameWidth(), c.wide);
    }
}

TEST_F(LabelSupport, ToleranceAndPreferences) {
    EXPECT_FLOAT_EQ(RBSupport::EqualTol(), 0.001f);
    Model().GetDocumentSettings()->SetUofM(1);
    // The tolerance is a thousandth of an inch in the document's unit; in millimetres that is
    // 0.001 x 25.4.
    EXPECT_FLOAT_EQ(RBSupport::EqualTol(), 0.0254f);

    PreferenceOrvia* preferences = Model().GetPreferencesOrvia();
    // Both fields first get values other than the defaults, so the checks below fail if the reset
    // leaves them alone.
    preferences->editFlag = 1;
    preferences->defaultNumber = 2.0;
    RBSupport::SetDefaultOrviaPreferences();
    EXPECT_EQ(preferences->editFlag, 0);
    EXPECT_DOUBLE_EQ(preferences->defaultNumber, 0.9);
    ASSERT_EQ(preferences->fontFolders.size(), 3u);
    EXPECT_EQ(Utf8(preferences->fontFolders[1]), Utf8(preferences->fontFolders[0]) + "AppFonts");
}

TEST_F(LabelSupport, AQuarterTurnTurnsTheScreenRectangleAboutItsCentre) {
    CRect rect;
    EXPECT_FALSE(RBSupport::GetSelectedObjectScreenRect(&rect, false));
    VDrawObj* object = Add(101, CRect(1000, 1000, 2000, 1400));  // 100 x 40 hundredths
    ASSERT_NE(object, nullptr);
    CRect flat, turned;
    ASSERT_TRUE(RBSupport::GetSelectedObjectScreenRect(&flat, false));
    // The angle is written straight to the record, and the next call has to pick it up from there.
    // The sides are unequal so that a swap of width and height shows; the tolerance of 1 allows
    // for rounding to pixels.
    object->Record().rotation = 90;
    ASSERT_TRUE(RBSupport::GetSelectedObjectScreenRect(&turned, false));
    EXPECT_NEAR(turned.Width(), flat.Height(), 1);
    EXPECT_NEAR(turned.Height(), flat.Width(), 1);
    EXPECT_NEAR(turned.CenterPoint().x, flat.CenterPoint().x, 1);
    EXPECT_NEAR(turned.CenterPoint().y, flat.CenterPoint().y, 1);
    EXPECT_GT(flat.Width(), flat.Height());
}

TEST_F(LabelSupport, BoundsOfAllObjects) {
    EXPECT_EQ(RBSupport::GetAllObjectBounds(), CRect(0, 0, 0, 0));
    Add(101, CRect(100, 200, 1100, 500));
    Add(101, CRect(1500, 50, 1700, 400));
    // The edges are compared as limits, not exact values, which leaves room for a pen drawn round
    // the rectangles.
    const CRect all = RBSupport::GetAllObjectBounds();
    EXPECT_LE(all.left, 100);
    EXPECT_LE(all.top, 50);
    EXPECT_GE(all.right, 1700);
    EXPECT_GE(all.bottom, 500);
    // The two rectangles span 100 to 1700, a width of 1600. If the union had started from an empty
    // rectangle at the origin, the width would be at least 1700.
    EXPECT_LT(all.Width(), 1700);
}

}  // namespace
