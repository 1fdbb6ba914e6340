// What the label editor's screen shows after an edit, by taps: nothing a
// full redraw of every window would change (no handle left behind where it
// stood before), and a status bar that reads the label's size as it now is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screen_surface.h"
#include "app/window_api.h"
#include "display/script.h"
#include "ovcontrols/barcode_data.h"
#include "ovdialogs/panel_barcode.h"
#include "ovdialogs/panel_text.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_nav_panel.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/ov_status_bar.h"
#include "oveditor/rb_support.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace {

using layoutdesk_test::LayoutdeskTest;
using layoutdesk_test::RecordingDlg;

class ScreenAfterEdits : public LayoutdeskTest {
protected:
    void Tap(int id) {
        const HWND control = app::FindControl(nullptr, id);
        ASSERT_NE(control, nullptr) << id;
        ASSERT_TRUE(IsWindowVisible(control)) << id;
        TapAt(ScreenRectOf(control).CenterPoint());
    }
    // How many pixels of the screen change when every window draws itself
    // anew: what the screen still shows of an earlier state.
    int StalePixels() {
        screen.RunUntilIdle();
        const auto shot = [] {
            std::vector<COLORREF> pixels;
            for (int y = 0; y < app::kDefaultScreenHeight; ++y)
                for (int x = 0; x < app::kDefaultScreenWidth; ++x) pixels.push_back(app::Screen()->PixelAt(x, y));
            return pixels;
        };
        const std::vector<COLORREF> shown = shot();
        for (HWND window : app::TopLevelWindows()) InvalidateRect(window, nullptr, TRUE);
        screen.RunUntilIdle();
        const std::vector<COLORREF> redrawn = shot();
        int stale = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) stale += shown[i] != redrawn[i];
        return stale;
    }
};

// With the Size handles on, each edit that moves, hides or brings back the
// selection leaves nothing of the handles where they stood.
TEST_F(ScreenAfterEdits, TheSizeHandlesLeaveNothingBehind) {
    const struct {
        const char* name;
        std::vector<int> taps;
    } cases[] = {
        {"size down", {PanelText::kReduceId, PanelText::kReduceId}},
        {"size up", {PanelText::kEnlargeId}},
        {"delete then undo", {OVPanelTools::kDeleteId, OVPanelTools::kUndoId}},
        {"add object", {OVNavPanel::kObjectButtonId}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDlg& dlg = OpenOnATypedLabel();
        screen.Wait(500);
        Tap(OVPanelTools::kSizeId);
        ASSERT_TRUE(dlg.MoveSizeVisible());
        ASSERT_EQ(StalePixels(), 0) << "before the edit";
        for (int id : c.taps) {
            Tap(id);
            EXPECT_EQ(StalePixels(), 0) << "after tapping " << id;
        }
        main->DestroyWindow();
        screen.RunUntilIdle();
        main.reset();
    }
}

// The barcode panel's Size up and down change the label's length at once,
// and the status bar says so without waiting for anything else.
TEST_F(ScreenAfterEdits, TheStatusBarFollowsABarcodesSize) {
    constexpr int kCode128Auto = 8;
    // Portrait, the bars run along the label's length.
    RecordingDlg& dlg = OpenOnATypedPortraitLabel();
    VInterface& model = *GetEditorVInterface();
    model.DeleteAllLabelObjects();
    ASSERT_NE(PanelBarcode::CreateNewBarcodeObject(u"123456789012", CBarcodeData::IDToSymbology(kCode128Auto),
                                                   kCode128Auto, CRect(), true),
              nullptr);
    dlg.SwitchToPanel(CLayoutdeskDlg::kBarcodePanel);
    screen.Wait(500);
    ASSERT_EQ(dlg.Controls()->GetActivePanelID(), CLayoutdeskDlg::kBarcodePanel);
    ASSERT_NE(dlg.StatusBar(), nullptr);
    for (const int id : {PanelBarcode::kLargerId, PanelBarcode::kSmallerId}) {
        SCOPED_TRACE(id);
        const CString before = dlg.StatusBar()->Text();
        const CSize sizeBefore = model.GetPrintedLabelSize();
        for (int i = 0; i < 3; ++i) Tap(id);
        ASSERT_NE(model.GetPrintedLabelSize(), sizeBefore) << "the barcode's size changed the label's";
        EXPECT_NE(dlg.StatusBar()->Text(), before);
        EXPECT_EQ(dlg.StatusBar()->Text(), OVStatusBar::LabelSizeText());
    }
}

}  // namespace
