// Keeping the selected object in sight and printable: the rule as geometry,
// then on the editor's label model.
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

// A rectangle may pass each edge of the area by one unit and still count as inside; with the left
// edge at 100, 99 passes and 98 is out. Each side has its own row, so a slip in one comparison
// shows by name.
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

class Fitting : public LayoutdeskTest {
protected:
    VInterface& Model() { return *GetEditorVInterface(); }
    // Clears the selection before selecting the new object, so that it is the only one selected
    // when FitSelectedObject runs.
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
    // The shape's size is taken from this height, so an empty or tiny area would make the checks
    // below meaningless.
    ASSERT_GT(area.Height(), 100);
    // Twice the area's height, starting 300 above its top: with a height of 400 it runs from 300
    // above to 100 below, so moving alone can't fit it.
    VDrawObj* shape = AddSelected(kShapeTypeFirst, CRect(area.left + 10, area.top - 300, area.left + 210,
                                                         area.top - 300 + 2 * area.Height()));
    dlg.FitSelectedObject();
    const CRect fitted = RBSupport::GetObjectBoundingRectWithPen(shape);
    EXPECT_FALSE(Outside(fitted, area)) << fitted.left << "," << fitted.top << "," << fitted.right << ","
                                        << fitted.bottom;
    // Being inside isn't enough: an object shrunk much further than needed fails here.
    EXPECT_NEAR(fitted.Height(), area.Height(), 4);
}

}  // namespace fitting_test
