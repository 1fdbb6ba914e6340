// What the label editor's screen shows, on the whole printer by taps, each
// check reading the headless screen's pixels: the print preview of a label
// of automatic length keeps its page in view however it is zoomed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/screen_surface.h"
#include "app/window_api.h"
#include "display/script.h"
#include "end_to_end_fixture.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/popup_print.h"
#include "renderbase/label_printing.h"
#include "renderbase/view_window.h"
#include "renderbase/vinterface.h"

namespace screen_end_to_end_test {

using namespace display::steps;

constexpr COLORREF kPaper = RGB(255, 255, 255);

class ScreenEndToEnd : public layoutdesk_test::EndToEndTest {
protected:
    static CRect ScreenRectOf(const CWnd& window) {
        const auto rect = app::ScreenRect(window.GetSafeHwnd());
        return rect ? CRect(*rect) : CRect();
    }
    // The bounds of the paper's white inside the rectangle of the screen.
    static CRect PaperIn(const CRect& where) {
        CRect paper;
        for (int y = where.top; y < where.bottom; ++y)
            for (int x = where.left; x < where.right; ++x) {
                if (app::Screen()->PixelAt(x, y) != kPaper) continue;
                const CRect dot(x, y, x + 1, y + 1);
                if (paper.IsRectEmpty())
                    paper = dot;
                else
                    paper.UnionRect(&paper, &dot);
            }
        return paper;
    }
    void Tap(int id) {
        screen_.Run(TapOn(id));
        screen_.RunUntilIdle();
    }
};

TEST_F(ScreenEndToEnd, ThePreviewOfAShortAutomaticLabelShowsItsPageWhenZoomed) {
    // Typed on the home page: a label of automatic length, as long as its
    // one line prints, well short of the length the label view outlines.
    screen_.Text(u"SN-1");
    screen_.RunUntilIdle();
    ASSERT_FALSE(window_->OnHomePage());
    VInterface& model = *GetEditorVInterface();
    const CSize printed = renderbase::PrintedLabelSize(model.Doc().Current());
    ASSERT_LT(printed.cy * 2, model.Doc().Current().Record().size.cy) << "not a short label";
    PlayWithoutQuit({TapOn(PopupPrint::kPreview)}, [&] { screen_.Run(TapOn(OVMenuBar::kPrintButtonId)); });
    ASSERT_TRUE(window_->DoingPrintPreview());
    OVPreview& preview = *window_->LabelArea()->LabelPanel()->Preview();
    ASSERT_TRUE(preview.IsWindowVisible());
    const CRect shown = ScreenRectOf(preview);

    // However zoomed, the paper fills as much of the preview as the page
    // takes at that zoom: all of it on an axis where the page is larger.
    const auto expectThePage = [&] {
        const double pixels = model.GetView()->Geometry().PixelsPerUnit();
        const CRect paper = PaperIn(shown);
        EXPECT_NEAR(paper.Width(), std::min(double(shown.Width()), printed.cx * pixels), 2);
        EXPECT_NEAR(paper.Height(), std::min(double(shown.Height()), printed.cy * pixels), 2);
    };
    expectThePage();
    const struct {
        const char* name;
        int button;
    } taps[] = {{"zoom out", OVPanelTools::kZoomOutId},
                {"zoom in", OVPanelTools::kZoomInId},
                {"zoom in again", OVPanelTools::kZoomInId}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.name);
        const double zoom = model.GetViewZoomFactor();
        Tap(tap.button);
        EXPECT_NE(model.GetViewZoomFactor(), zoom);
        expectThePage();
    }
}

}  // namespace screen_end_to_end_test
