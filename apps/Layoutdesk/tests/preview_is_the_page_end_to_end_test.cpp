// The print preview shows the page that prints, on the whole printer by
// taps, the preview's pixels read from the headless screen against the
// printed page: a frame of Menu > Frame > Rectangle shows along every edge
// of the previewed page as it prints along every edge of the page; a
// Code 128's bars are as dark in the preview, taken across the symbol, as
// they are on the page, not merged into solid blocks; and zoomed in until
// its modules have room, the symbol in the preview reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/screen_surface.h"
#include "app/window_api.h"
#include "barcode_test_support/picture_readers.h"
#include "end_to_end_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_label_frame.h"
#include "ovdialogs/popup_label_options.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/popup_print.h"
#include "oveditor/tool_windows.h"
#include "platform/gdi/objects.h"

namespace preview_is_the_page_end_to_end_test {

using namespace layoutdesk_test;

// What the preview paints round the page, as the label view does.
constexpr gdi::ColourRef kRoundThePage = gdi::Rgb(200, 200, 200);

// How dark a pixel is, from 0 (white) to 1 (black).
double Darkness(gdi::ColourRef c) {
    return 1.0 - ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) / (3.0 * 255);
}

// The mean darkness of a line of a picture's pixels.
double LineDarkness(const gdi::Bitmap& picture, CPoint from, CSize step, int count) {
    double sum = 0;
    for (int i = 0; i < count; ++i) sum += Darkness(picture.PixelAt(from.x + step.cx * i, from.y + step.cy * i));
    return count > 0 ? sum / count : 0;
}

class PreviewIsThePage : public EndToEndTest {
protected:
    // Print > Preview.
    void OpenThePreview() {
        PlayWithoutQuit({TapOn(PopupPrint::kPreview)}, [&] { screen_.Run(TapOn(OVMenuBar::kPrintButtonId)); });
        Settle();
        ASSERT_TRUE(window_->DoingPrintPreview());
    }
    // The preview's pixels as a picture of their own.
    std::shared_ptr<gdi::Bitmap> PreviewPicture() {
        const CRect shown(*app::ScreenRect(window_->LabelArea()->LabelPanel()->Preview()->GetSafeHwnd()));
        auto picture = gdi::Bitmap::Create(shown.Width(), shown.Height(), 32);
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x)
                picture->SetPixel(x, y, app::Screen()->PixelAt(shown.left + x, shown.top + y));
        return picture;
    }
};

TEST_F(PreviewIsThePage, TheFrameAndTheBarsShowAsTheyPrint) {
    // A 4 x 2 in label with a frame and a Code 128.
    StartLabelType(u"Custom Label", {});
    Settle();
    FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kFixedId), Type(u"2"), TapOn(IDOK)});
    FromMenu({TapOn(OVMainMenu::kLabelButton1), TapOn(PopupLabelFrame::kRectId), TapOn(IDOK)});
    // Code 128, second in the barcode popup's list.
    Play({TapOn(OVListBox::kFirstButtonId + 1), Type(u"LP4711"), TapOn(IDOK)},
         [&] { screen_.Run(TapOn(PanelObject::kBarcodeId)); });
    Settle();
    VInterface& model = *GetEditorVInterface();
    ASSERT_EQ(model.GetLabelObjectCount(), 1);
    const CRect symbol = model.GetObjectBoundingRectWithPen(model.GetHeadObject(), 0);
    const auto page = Print();
    ASSERT_TRUE(page);
    OpenThePreview();
    const auto preview = PreviewPicture();

    // The previewed page: what is not the preview's ground round it.
    CRect paper;
    for (int y = 0; y < preview->Height(); ++y)
        for (int x = 0; x < preview->Width(); ++x) {
            if ((preview->PixelAt(x, y) & 0xFFFFFF) == kRoundThePage) continue;
            const CRect dot(x, y, x + 1, y + 1);
            if (paper.IsRectEmpty())
                paper = dot;
            else
                paper.UnionRect(&paper, &dot);
        }
    ASSERT_FALSE(paper.IsRectEmpty()) << "no page in the preview";
    const double scale = double(paper.Width()) / page->Width();
    EXPECT_NEAR(double(paper.Height()) / page->Height(), scale, 0.02) << "the page keeps its proportions";

    // Each edge: a line of ink all along the page, a darker line all
    // along the previewed page than its white inside.
    const struct {
        const char* side;
        CPoint pageFrom, previewFrom;
        CSize step;
        int pageCount, previewCount;
    } edges[] = {
        {"top", {0, 0}, paper.TopLeft(), {1, 0}, page->Width(), paper.Width()},
        {"bottom", {0, page->Height() - 1}, {paper.left, paper.bottom - 1}, {1, 0}, page->Width(), paper.Width()},
        {"left", {0, 0}, paper.TopLeft(), {0, 1}, page->Height(), paper.Height()},
        {"right", {page->Width() - 1, 0}, {paper.right - 1, paper.top}, {0, 1}, page->Height(), paper.Height()},
    };
    for (const auto& e : edges) {
        SCOPED_TRACE(e.side);
        ASSERT_GT(LineDarkness(*page, e.pageFrom, e.step, e.pageCount), 0.9) << "the page's frame";
        EXPECT_GT(LineDarkness(*preview, e.previewFrom, e.step, e.previewCount), 0.25) << "no frame in the preview";
    }

    // Across the bars, a quarter of the way up from their foot: the
    // preview as dark as the page's ink there.
    const int dpi = int(model.GetPrinterDPI());
    const CPoint pageFrom(symbol.left * dpi / 1000, (symbol.top + symbol.Height() * 3 / 4) * dpi / 1000);
    const int pageCount = symbol.Width() * dpi / 1000;
    const CPoint previewFrom(paper.left + int(pageFrom.x * scale + 0.5), paper.top + int(pageFrom.y * scale + 0.5));
    const int previewCount = int(pageCount * scale + 0.5);
    const double inked = LineDarkness(*page, pageFrom, {1, 0}, pageCount);
    ASSERT_GT(inked, 0.2) << "the line crosses the bars";
    EXPECT_NEAR(LineDarkness(*preview, previewFrom, {1, 0}, previewCount), inked, 0.12)
        << "the bars are darker or lighter in the preview than on the page";

    // Zoomed in twice and scrolled to the label's top left corner, where
    // the symbol stands, the preview gives each module room to read.
    for (int tap = 0; tap < 2; ++tap) {
        screen_.Run(TapOn(OVPanelTools::kZoomInId));
        Settle();
    }
    CModelessIndividualZoomScroll& arrows = *window_->LabelArea()->LabelPanel()->ZoomScrollSet();
    for (CWnd* arrow : {static_cast<CWnd*>(arrows.m_pScrollLeft), static_cast<CWnd*>(arrows.m_pScrollUp)})
        for (int tap = 0; tap < 20 && arrow->IsWindowVisible(); ++tap) {
            const CRect at(*app::ScreenRect(arrow->GetSafeHwnd()));
            screen_.Tap(at.CenterPoint().x, at.CenterPoint().y);
            Settle();
        }
    const std::filesystem::path picture = barcode_test_support::ScratchFolder() / "zoomed preview.png";
    ASSERT_TRUE(PreviewPicture()->WritePng(picture));
    const auto read = barcode_test_support::ZbarResults(picture);
    EXPECT_TRUE(barcode_test_support::Contains(read, "CODE-128", "LP4711")) << barcode_test_support::Describe(read);
}

}  // namespace preview_is_the_page_end_to_end_test
