// The tool panel's Delete and Undo as a person uses them in the label
// editor: a selected object goes with Delete and comes back with Undo.
#include <gtest/gtest.h>

#include "app/screen_surface.h"
#include "app/window_api.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/rb_support.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace {

using layoutdesk_test::LayoutdeskTest;

class DeleteAndUndo : public LayoutdeskTest {
protected:
    void Tap(int id) {
        const HWND button = app::FindControl(nullptr, id);
        ASSERT_NE(button, nullptr);
        const auto rect = app::ScreenRect(button);
        ASSERT_TRUE(rect);
        const CRect r(*rect);
        screen.Tap(r.CenterPoint().x, r.CenterPoint().y);
        screen.Wait(500);
    }
    static bool Enabled(int id) { return IsWindowEnabled(app::FindControl(nullptr, id)) != FALSE; }
    // The label's own objects: the placeholder that keeps a place free for
    // the next object is none of them.
    // Whether any pixel inside the rectangle (its frame left out) is dark,
    // as a text's ink is.
    static bool InkWithin(CRect r) {
        r.DeflateRect(3, 3);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (GetRValue(app::Screen()->PixelAt(x, y)) < 100) return true;
        return false;
    }
    static int LabelObjects(VInterface& model) {
        int count = 0;
        for (VDrawObj* object = model.GetHeadObject(); object; object = model.GetNextObject(object, 0))
            count += model.GetObjectType(object) != kPlaceholderObjectType;
        return count;
    }
};

TEST_F(DeleteAndUndo, DeleteTakesTheSelectedObjectAwayAndUndoBringsItBack) {
    OpenOnATypedLabel();
    VInterface& model = *GetEditorVInterface();
    screen.Wait(500);
    ASSERT_EQ(LabelObjects(model), 1);
    ASSERT_EQ(model.GetSelectionCount(), 1);
    ASSERT_TRUE(Enabled(OVPanelTools::kDeleteId)) << "Delete is offered for the selected object";
    CRect text;
    ASSERT_TRUE(RBSupport::GetSelectedObjectScreenRect(&text, false));
    ASSERT_TRUE(InkWithin(text));

    Tap(OVPanelTools::kDeleteId);
    EXPECT_EQ(LabelObjects(model), 0);
    EXPECT_FALSE(InkWithin(text)) << "the view shows the label without the text";
    ASSERT_TRUE(Enabled(OVPanelTools::kUndoId)) << "the deletion can be undone";

    // Undo brings the text back as it was, not the place kept free for the
    // next object that the deletion put down.
    Tap(OVPanelTools::kUndoId);
    ASSERT_EQ(LabelObjects(model), 1);
    const auto* back = dynamic_cast<VDrawRichText*>(model.GetHeadObject());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->PlainText(), u"A");
    EXPECT_TRUE(InkWithin(text));
}

}  // namespace
