// The print preview as a person uses it: Print, Preview, then the tool
// panel's zoom and the scroll arrows. The preview shows the composed label
// where, and as large as, the label view would: one label at the zoomed
// size, and a label wider than the view scrolls until its right end shows.
// Each check reads the preview's pixels on the headless screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screen_surface.h"
#include "app/window_api.h"
#include "display/script.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/panel_preview.h"
#include "oveditor/popup_print.h"
#include "oveditor/tool_windows.h"
#include "renderbase/label_printing.h"
#include "renderbase/view_window.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace print_preview_view_test {

using layoutdesk_test::LayoutdeskTest;
using namespace display::steps;

constexpr COLORREF kPaper = RGB(255, 255, 255);

class PrintPreviewView : public LayoutdeskTest {
protected:
    void TapControl(int id) { TapAt(ScreenRectOf(app::FindControl(nullptr, id)).CenterPoint()); }
    OVPanelLabel& LabelPanel() { return *main->LabelArea()->LabelPanel(); }
    CModelessIndividualZoomScroll& Arrows() { return *LabelPanel().ZoomScrollSet(); }
    CRect Preview() { return ScreenRectOf(*LabelPanel().Preview()); }
    // Print, Preview.
    void OpenThePreview() {
        main->printLabels = true;
        screen.Attach({TapOn(PopupPrint::kPreview)}, {}, false);
        TapControl(OVMenuBar::kPrintButtonId);
        ASSERT_TRUE(screen.Finished());
        ASSERT_EQ(main->Controls()->GetActivePanelID(), PanelPreview::kTemplateId);
        ASSERT_TRUE(main->DoingPrintPreview());
        ASSERT_TRUE(LabelPanel().Preview()->Visible());
    }
    // The bounds of the paper the preview shows (a scroll arrow over it
    // counts as paper).
    CRect PaperShown() {
        std::vector<CRect> arrows;
        for (CWnd* arrow : {static_cast<CWnd*>(Arrows().m_pScrollRight), static_cast<CWnd*>(Arrows().m_pScrollLeft),
                            static_cast<CWnd*>(Arrows().m_pScrollUp), static_cast<CWnd*>(Arrows().m_pScrollDown)})
            if (arrow->IsWindowVisible()) arrows.push_back(ScreenRectOf(*arrow));
        const CRect view = Preview();
        CRect paper;
        for (int y = view.top; y < view.bottom; ++y)
            for (int x = view.left; x < view.right; ++x) {
                bool covered = false;
                for (const CRect& r : arrows) covered = covered || r.PtInRect(CPoint(x, y));
                if (covered || screen.Surface().PixelAt(x, y) != kPaper) continue;
                const CRect dot(x, y, x + 1, y + 1);
                if (paper.IsRectEmpty())
                    paper = dot;
                else
                    paper.UnionRect(&paper, &dot);
            }
        return paper;
    }
    // Where the label view puts the label's printed page on the screen: from
    // the label's top left corner, as wide as the label and as long as it
    // prints, at the view's zoom; the part of it inside the preview.
    CRect PageWhereTheViewShowsTheLabel() {
        VInterface& model = *GetEditorVInterface();
        const renderbase::Label& label = model.Doc().Current();
        CSize printed = renderbase::PrintedLabelSize(label);  // across the feed, along it
        if (!label.Record().portrait) printed = CSize(printed.cy, printed.cx);
        const renderbase::ViewGeometry& geometry = model.GetView()->MeasuredGeometry();
        const double pixels = geometry.PixelsPerUnit();
        const CPoint corner = ScreenRectOf(*model.GetParentWnd()).TopLeft() + geometry.LabelOrigin();
        CRect page(corner, CSize(int(printed.cx * pixels + 0.5), int(printed.cy * pixels + 0.5)));
        page.IntersectRect(&page, Clear());
        return page;
    }
    // The part of the preview the page is drawn in: clear of the scroll
    // arrows' room at an edge it can be scrolled past.
    CRect Clear() {
        VInterface& model = *GetEditorVInterface();
        CRect clear = model.GetViewClearRect();
        clear.OffsetRect(ScreenRectOf(*model.GetParentWnd()).TopLeft());
        clear.IntersectRect(&clear, Preview());
        return clear;
    }
    void ExpectOnePageWhereTheViewShowsTheLabel() {
        const CRect paper = PaperShown(), page = PageWhereTheViewShowsTheLabel();
        EXPECT_NEAR(paper.left, page.left, 1);
        EXPECT_NEAR(paper.top, page.top, 1);
        EXPECT_NEAR(paper.right, page.right, 2);
        EXPECT_NEAR(paper.bottom, page.bottom, 2);
    }
};

TEST_F(PrintPreviewView, ZoomingOutShowsOneLabelAtTheZoomedSize) {
    OpenOnATypedLabel();
    screen.Wait(500);
    OpenThePreview();
    ExpectOnePageWhereTheViewShowsTheLabel();
    const double zoom = GetEditorVInterface()->GetViewZoomFactor();
    TapControl(OVPanelTools::kZoomOutId);
    EXPECT_LT(GetEditorVInterface()->GetViewZoomFactor(), zoom);
    ExpectOnePageWhereTheViewShowsTheLabel();
}

TEST_F(PrintPreviewView, AWideLabelShowsWholeThenScrollsToItsRightEnd) {
    OpenOnATypedLabel();
    screen.Wait(500);
    FixLength(u"8", true);
    ASSERT_FALSE(GetEditorVInterface()->Doc().Current().Record().portrait);
    OpenThePreview();

    // The whole label, lying as it does on the screen, with the view's
    // background round it.
    const CRect view = Preview();
    CRect paper = PaperShown();
    ExpectOnePageWhereTheViewShowsTheLabel();
    EXPECT_NEAR(paper.Width(), 2 * paper.Height(), 2) << "8 inches across, 4 down";
    EXPECT_TRUE(paper.left > view.left && paper.top > view.top && paper.right < view.right &&
                paper.bottom < view.bottom);

    // Zoomed in until it is wider than the view, then scrolled right as far
    // as the arrow goes: the label's right end shows, its left part gone.
    for (int taps = 0; taps < 6 && !Arrows().m_pScrollRight->Visible(); ++taps) TapControl(OVPanelTools::kZoomInId);
    ASSERT_TRUE(Arrows().m_pScrollRight->Visible());
    ExpectOnePageWhereTheViewShowsTheLabel();
    for (int taps = 0; taps < 20 && Arrows().m_pScrollRight->Visible(); ++taps)
        TapAt(ScreenRectOf(*Arrows().m_pScrollRight).CenterPoint());
    EXPECT_FALSE(Arrows().m_pScrollRight->Visible());
    ExpectOnePageWhereTheViewShowsTheLabel();
    paper = PaperShown();
    EXPECT_GT(Clear().left, view.left) << "the left arrow's room is kept clear";
    EXPECT_EQ(paper.left, Clear().left) << "the label's left part is scrolled out of view";
    EXPECT_LT(paper.right, view.right) << "its right end is in view";
}

}  // namespace print_preview_view_test
