// The tool panel's Delete and Undo as a person uses them in the label
// editor: a selected object goes with Delete and comes back with Undo, and
// the view shows each step at once, whatever was deleted.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/screen_surface.h"
#include "app/window_api.h"
#include "display/script.h"
#include "layoutdesk/layoutdesk_app.h"
#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_barcode_data.h"
#include "oveditor/ov_callbacks.h"
#include "oveditor/ov_nav_panel.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/rb_support.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace {

using layoutdesk_test::LayoutdeskTest;
using namespace display::steps;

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
    // Taps the control with nothing run after it: no timer comes due.
    void TapAtOnce(int id) { screen.Run(TapOn(id)); }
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
    // How many pixels of the label view drawing the view anew changes: what
    // it still shows of an earlier state of the label.
    int StalePixels() {
        CWnd* view = GetLabelViewWnd();
        if (!view) return -1;
        const CRect r(*app::ScreenRect(view->m_hWnd));
        screen.RunUntilIdle();
        std::vector<COLORREF> shown;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) shown.push_back(app::Screen()->PixelAt(x, y));
        view->Invalidate();
        screen.RunUntilIdle();
        int stale = 0;
        auto pixel = shown.begin();
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) stale += *pixel++ != app::Screen()->PixelAt(x, y);
        return stale;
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

// The ways to a deleted object that Undo brings back.
enum class Deleted {
    TypedTextUndoneAtOnce,  // Undo before the place for the next object is put down
    TypedText,
    ClosedText,  // the text closed by Add Object, then tapped
    BarcodeBesideText,
    BarcodeZoomedIn,
    GraphicBesideText,
};

struct DeletePath {
    const char* name;
    Deleted deleted;
    int type;  // of the object deleted
};

void PrintTo(const DeletePath& path, std::ostream* out) { *out << path.name; }

class DeleteAndUndoRedraw : public DeleteAndUndo, public ::testing::WithParamInterface<DeletePath> {
protected:
    // The label with the object that the case deletes selected.
    void MakeLabel(Deleted deleted) {
        OpenOnATypedLabel();
        screen.Wait(500);
        if (deleted == Deleted::TypedText || deleted == Deleted::TypedTextUndoneAtOnce) return;
        Tap(OVNavPanel::kObjectButtonId);
        EXPECT_EQ(StalePixels(), 0) << "the text is drawn closed, without its outline";
        if (deleted == Deleted::ClosedText) {
            VInterface& model = *GetEditorVInterface();
            POINT centre = model.GetObjectBoundingRectWithPen(model.GetHeadObject(), 0).CenterPoint();
            model.LogToDevice(&centre, 1);
            CWnd* view = GetLabelViewWnd();
            ASSERT_NE(view, nullptr);
            view->ClientToScreen(&centre);
            screen.Tap(centre.x, centre.y);
            screen.Wait(500);
        } else if (deleted == Deleted::GraphicBesideText) {
            ASSERT_TRUE(CLayoutdeskApp::InstallShippedProgramData());  // the pictures to choose from
            screen.Attach({WaitMs(10), TapOn(OVListBox::kFirstButtonId)}, {}, false);
            Tap(PanelObject::kGraphicId);
            EXPECT_TRUE(screen.Finished());
        } else {
            // New barcodes are UPC-A: eleven digits.
            screen.Attach({Is(PopupBarcodeData::kDataId, "visible", true), Type(u"01234567890"), TapOn(IDOK)}, {},
                          false);
            Tap(PanelObject::kBarcodeId);
            EXPECT_TRUE(screen.Finished());
            if (deleted == Deleted::BarcodeZoomedIn) Tap(OVPanelTools::kZoomInId);
        }
    }
};

TEST_P(DeleteAndUndoRedraw, TheViewShowsTheDeletionAndTheUndoAtOnce) {
    const DeletePath& path = GetParam();
    MakeLabel(path.deleted);
    VInterface& model = *GetEditorVInterface();
    ASSERT_EQ(model.GetSelectionCount(), 1);
    ASSERT_EQ(model.GetSelectedObjectType(), path.type);
    const int objects = LabelObjects(model);
    EXPECT_EQ(StalePixels(), 0);

    const bool atOnce = path.deleted == Deleted::TypedTextUndoneAtOnce;
    atOnce ? TapAtOnce(OVPanelTools::kDeleteId) : Tap(OVPanelTools::kDeleteId);
    EXPECT_EQ(LabelObjects(model), objects - 1);
    EXPECT_EQ(StalePixels(), 0) << "the view shows the label without the object";

    atOnce ? TapAtOnce(OVPanelTools::kUndoId) : Tap(OVPanelTools::kUndoId);
    EXPECT_EQ(LabelObjects(model), objects);
    EXPECT_EQ(StalePixels(), 0) << "the view shows the object back";
}

// Cut, paste and undo by the keys change the label as Delete and Undo do.
TEST_F(DeleteAndUndo, CutPasteAndUndoByTheKeysShowAtOnce) {
    OpenOnATypedLabel();
    screen.Wait(500);
    VInterface& model = *GetEditorVInterface();
    const auto pressWithCtrl = [&](unsigned key) {
        keybd_event(VK_CONTROL, 0, 0, 0);
        screen.Key(key);
        keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
    };
    const struct {
        unsigned key;
        int objects;
    } steps[] = {{'X', 0}, {'V', 1}, {'V', 2}, {'Z', 1}, {'Z', 0}, {'Z', 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "Ctrl+" << char(step.key) << " to " << step.objects << " objects");
        pressWithCtrl(step.key);
        EXPECT_EQ(LabelObjects(model), step.objects);
        EXPECT_EQ(StalePixels(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DeleteAndUndoRedraw,
    ::testing::Values(DeletePath{"TypedTextUndoneAtOnce", Deleted::TypedTextUndoneAtOnce, kTextObjectType},
                      DeletePath{"TypedText", Deleted::TypedText, kTextObjectType},
                      DeletePath{"ClosedText", Deleted::ClosedText, kTextObjectType},
                      DeletePath{"BarcodeBesideText", Deleted::BarcodeBesideText, kBarcodeObjectType},
                      DeletePath{"BarcodeZoomedIn", Deleted::BarcodeZoomedIn, kBarcodeObjectType},
                      DeletePath{"GraphicBesideText", Deleted::GraphicBesideText, kPictureObjectType}),
    [](const ::testing::TestParamInfo<DeletePath>& info) { return std::string(info.param.name); });

}  // namespace
