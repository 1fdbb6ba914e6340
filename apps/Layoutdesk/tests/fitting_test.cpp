// Keeping the selected object printable: the rules as geometry, then on the
// editor's label model.
#include <gtest/gtest.h>

#include "layoutdesk/fitting.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/rb_support.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace fitting_test {

using namespace layoutdesk::fitting;
using layoutdesk_test::LayoutdeskTest;
using layoutdesk_test::RecordingDlg;

const CRect kArea(100, 100, 1100, 600);  // 1000 wide, 500 tall

TEST(FittingRules, OneUnitOutIsStillInside) {
    const struct {
        const char* name;
        CRect object;
        bool outside;
    } cases[] = {
        {"inside", CRect(200, 200, 300, 300), false},
        {"on the edges", kArea, false},
        {"one unit out each side", CRect(99, 99, 1101, 601), false},
        {"two units out left", CRect(98, 200, 300, 300), true},
        {"two units out right", CRect(200, 200, 1102, 300), true},
        {"two units out top", CRect(200, 98, 300, 300), true},
        {"two units out bottom", CRect(200, 200, 300, 602), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Outside(c.object, kArea), c.outside);
    }
}

TEST(FittingRules, ShiftsAndScales) {
    const struct {
        const char* name;
        CRect object;
        CSize shift;
        double textScale;
        double ratio;
    } cases[] = {
        {"fits", CRect(200, 200, 300, 300), CSize(0, 0), 1.0, 1.0},
        {"left and above", CRect(50, 40, 150, 140), CSize(50, 60), 1.0, 1.0},
        {"right and below", CRect(1050, 550, 1150, 650), CSize(-50, -50), 1.0, 1.0},
        // Out on both sides: the right and bottom edges are aligned.
        {"wider on both sides", CRect(0, 200, 1200, 300), CSize(-100, 0), 0.95 * 1000 / 1200, 1000.0 / 1200},
        // 10 % wider: the width keeps a margin of 5 %.
        {"10 % wider", CRect(100, 200, 1200, 300), CSize(-100, 0), 0.95 / 1.1, 1 / 1.1},
        // Twice as tall: the height decides.
        {"twice as tall", CRect(100, 100, 300, 1100), CSize(0, -500), 0.5, 0.5},
        // Taller and much wider: the smaller scale wins for text, the
        // height for other objects.
        {"taller and wider", CRect(100, 100, 3100, 1100), CSize(-2000, -500), 0.95 / 3, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShiftInto(c.object, kArea), c.shift);
        EXPECT_NEAR(TextScale(c.object, kArea), c.textScale, 1e-9);
        EXPECT_NEAR(ResizeRatio(c.object, kArea), c.ratio, 1e-9);
    }
}

class Fitting : public LayoutdeskTest {
protected:
    VInterface& Model() { return *GetEditorVInterface(); }
    VDrawObj* AddSelected(int type, const CRect& rect) {
        VDrawObj* object = Model().CreateNewObject(type, rect, Model().GetNextFreeObjectId(), 0);
        Model().DeselectAll();
        Model().Select(object, 1, 0, 1);
        return object;
    }
};

TEST_F(Fitting, AnObjectTooLargeForTheLabelIsShrunkAndMovedInside) {
    RecordingDlg& dlg = Open();
    dlg.ExecuteEditorCommand(7, 0);  // a new, empty label
    screen.RunUntilIdle();
    const CRect area = RBSupport::GetPrintableLabelArea(false);
    ASSERT_GT(area.Height(), 100);
    VDrawObj* shape = AddSelected(kShapeTypeFirst, CRect(area.left + 10, area.top - 300, area.left + 210,
                                                         area.top - 300 + 2 * area.Height()));
    dlg.FitSelectedObject();
    const CRect fitted = RBSupport::GetObjectBoundingRectWithPen(shape);
    EXPECT_FALSE(Outside(fitted, area)) << fitted.left << "," << fitted.top << "," << fitted.right << ","
                                        << fitted.bottom;
    EXPECT_NEAR(fitted.Height(), area.Height(), 4);
}

}  // namespace fitting_test
