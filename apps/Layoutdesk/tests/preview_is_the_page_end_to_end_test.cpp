// The print preview shows the page that prints, on the whole printer by
// taps, the preview's pixels read from the headless screen against the
// printed page: a frame of Menu > Frame > Rectangle shows along every edge
// of the previewed page as it prints along every edge of the page; a
// Code 128's bars are as dark in the preview, taken across the symbol, as
// they are on the page, not merged into solid blocks; and zoomed in until
// its modules have room, the symbol in the preview reads. On labels of
// several sizes, in both languages, each frame shape and line width tapped
// in Menu > Frame stays as tapped, the page has all four lines inside the
// label, each as many dots thick as the frame's width, the preview carries
// as much ink across each edge as the page, and the label view draws each
// line at its own scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/cwnd.h"
#include "app/screen_surface.h"
#include "app/window_api.h"
#include "barcode_test_support/picture_readers.h"
#include "end_to_end_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_label_frame.h"
#include "ovdialogs/popup_label_options.h"
#include "ovdialogs/popup_label_width.h"
#include "ovdialogs/popup_setup_layoutdesk.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/popup_language_clock.h"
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

// The previewed page: what is not the preview's ground round it.
CRect PaperIn(const gdi::Bitmap& preview) {
    return BoundsWhere(CRect(0, 0, preview.Width(), preview.Height()),
                       [&](int x, int y) { return (preview.PixelAt(x, y) & 0xFFFFFF) != kRoundThePage; });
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
    NewLabelsPortrait();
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

    const CRect paper = PaperIn(*preview);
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

// How many pixels of ink run in from `from` in steps of `step`, up to
// `most`, by the darkness of each (for the preview's shaded pixels: the
// share of a pixel the ink covers).
double InkAcross(const gdi::Bitmap& picture, CPoint from, CSize step, int most) {
    double ink = 0;
    for (int i = 0; i < most; ++i) ink += Darkness(picture.PixelAt(from.x + step.cx * i, from.y + step.cy * i));
    return ink;
}

// How many pixels from `from` in steps of `step` are ink before the first
// that is not.
int InkRun(CPoint from, CSize step, const std::function<gdi::ColourRef(int, int)>& pixelAt) {
    int run = 0;
    while (run < 100 && IsInk(pixelAt(from.x + step.cx * run, from.y + step.cy * run))) ++run;
    return run;
}

// The middle of each side of a rectangle and the step from it inwards.
struct Side {
    const char* name;
    CPoint edge;
    CSize inwards;
};
std::vector<Side> Sides(const CRect& r) {
    const CPoint mid = r.CenterPoint();
    return {{"top", {mid.x, r.top}, {0, 1}},
            {"bottom", {mid.x, r.bottom - 1}, {0, -1}},
            {"left", {r.left, mid.y}, {1, 0}},
            {"right", {r.right - 1, mid.y}, {-1, 0}}};
}

TEST_F(PreviewIsThePage, EveryFrameLinePrintsAsThickAsItsWidthAndShowsSoInThePreviewAndTheLabelView) {
    NewLabelsPortrait();
    const struct {
        const char* name;
        bool german;
        const char16_t* length;  // millimetres
        const char16_t* width;
        int shape, line;  // the label frame popup's buttons
    } cases[] = {
        {"50 x 25 mm, Rect., Wide", false, u"50", u"25", PopupLabelFrame::kRectId, PopupLabelFrame::kWideId},
        {"50 x 25 mm, Rounded, Medium", false, u"50", u"25", PopupLabelFrame::kRoundedId, PopupLabelFrame::kMediumId},
        {"50.8 x 10 mm, Rect., Narrow", false, u"50.8", u"10", PopupLabelFrame::kRectId, PopupLabelFrame::kNarrowId},
        {"101.6 x 50.8 mm, Rect., Wide", false, u"50.8", u"101.6", PopupLabelFrame::kRectId, PopupLabelFrame::kWideId},
        {"German, 50.8 x 10 mm, Rect., Narrow", true, u"50.8", u"10", PopupLabelFrame::kRectId,
         PopupLabelFrame::kNarrowId},
        {"German, 50.8 x 10 mm, Rect., Wide", true, u"50.8", u"10", PopupLabelFrame::kRectId, PopupLabelFrame::kWideId},
        {"German, 50 x 25 mm, Rounded, Wide", true, u"50", u"25", PopupLabelFrame::kRoundedId,
         PopupLabelFrame::kWideId},
    };
    bool german = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.german != german) ChooseLanguage(c.german ? kGerman : kEnglish);
        german = c.german;
        FromMenu({TapOn(OVMainMenu::kSetup), TapOn(PopupSetupLayoutdesk::kLocalizationId),
                  TapOn(PopupSetupLocalization::kMillimetresId), TapOn(IDOK)});
        if (!window_->OnHomePage()) Home();
        StartLabelType(u"Custom Label", {});
        Settle();
        FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kFixedId), Type(c.length),
                  TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10), TapOn(PopupLabelWidth::kCustomModeId),
                  Type(c.width), TapOn(IDOK), WaitMs(10), TapOn(IDOK)});
        FromMenu({TapOn(OVMainMenu::kLabelButton1), TapOn(c.shape), TapOn(c.line), TapOn(IDOK)});
        // Opened again, the popup shows what was tapped.
        FromMenu({TapOn(OVMainMenu::kLabelButton1), Is(c.shape, "checked", true), Is(c.line, "checked", true),
                  TapOn(IDCANCEL)});
        VInterface& model = *GetEditorVInterface();
        const int width = model.GetLabelBorderData().width;  // thousandths of an inch
        ASSERT_GT(width, 0);
        const int dpi = int(model.GetPrinterDPI());
        const int dots = std::max(1, int(std::lround(width * dpi / 1000.0)));

        // The label view: each line from the sheet's edge inwards, as thick
        // as the frame's width at the view's scale, in the frame's ink, not
        // the grey of a bare sheet's edge.
        CPoint corners[] = {{0, 0}, {LabelSize().cx, LabelSize().cy}};
        model.LogToDevice(corners, 2);
        for (CPoint& corner : corners) model.GetParentWnd()->ClientToScreen(&corner);
        const CRect sheet(corners[0], corners[1]);
        const double pixelsPerUnit = double(sheet.Width()) / LabelSize().cx;
        const auto onScreen = [](int x, int y) { return app::Screen()->PixelAt(x, y); };
        for (const Side& side : Sides(sheet)) {
            SCOPED_TRACE(std::string("screen, ") + side.name);
            const int run = InkRun(side.edge, side.inwards, onScreen);
            EXPECT_GE(run, 1);
            EXPECT_LE(run, std::max(1.0, width * pixelsPerUnit + 1));
        }

        screen_.Text(u"PATCH PANEL A3");
        Settle();
        const auto page = Print();
        ASSERT_TRUE(page);
        // The frame is the page's outermost ink: the whole label.
        const CRect label = PageInk(*page);
        EXPECT_EQ(label.TopLeft(), CPoint(0, 0));
        EXPECT_NEAR(label.Width(), LabelSize().cx * dpi / 1000.0, 1);
        EXPECT_NEAR(label.Height(), LabelSize().cy * dpi / 1000.0, 1);
        const auto onPage = [&](int x, int y) { return page->PixelAt(x, y); };
        for (const Side& side : Sides(label)) {
            SCOPED_TRACE(std::string("page, ") + side.name);
            EXPECT_EQ(InkRun(side.edge, side.inwards, onPage), dots);
        }
        if (c.shape == PopupLabelFrame::kRectId) {
            // Every dot of the outer lines.
            int missing = 0;
            for (int x = label.left; x < label.right; ++x)
                missing += !IsInk(page->PixelAt(x, label.top)) + !IsInk(page->PixelAt(x, label.bottom - 1));
            for (int y = label.top; y < label.bottom; ++y)
                missing += !IsInk(page->PixelAt(label.left, y)) + !IsInk(page->PixelAt(label.right - 1, y));
            EXPECT_EQ(missing, 0);
        }

        // The preview: across each edge as much ink as the page has there,
        // at the preview's scale.
        OpenThePreview();
        const auto preview = PreviewPicture();
        const CRect paper = PaperIn(*preview);
        ASSERT_FALSE(paper.IsRectEmpty()) << "no page in the preview";
        const double scale = double(paper.Width()) / label.Width();
        for (const Side& side : Sides(paper)) {
            SCOPED_TRACE(std::string("preview, ") + side.name);
            EXPECT_NEAR(InkAcross(*preview, side.edge, side.inwards, int(dots * scale) + 3), dots * scale, 0.4);
        }
        screen_.Run(TapOn(IDCANCEL));
        Settle();
        ASSERT_FALSE(window_->DoingPrintPreview());
    }
}

}  // namespace preview_is_the_page_end_to_end_test
