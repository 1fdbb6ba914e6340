// A label of automatic length on the whole printer, worked by taps and
// typing: it prints as long as everything on it that prints, a barcode's
// text under its bars included, and the label view shows its edge and
// frame where the printed label ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/screen_surface.h"
#include "barcode_test_support/picture_readers.h"
#include "end_to_end_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/panel_alignment.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_label_frame.h"
#include "ovdialogs/popup_object_size_pos.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_nav_panel.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"
#include "renderbase/view_window.h"

namespace label_extent_end_to_end_test {

using namespace layoutdesk_test;

bool IsInk(gdi::ColourRef c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128; }

// The last row of the page that holds ink (-1 for none).
int LastInkRow(const gdi::Bitmap& page) {
    for (int y = page.Height(); y-- > 0;)
        for (int x = 0; x < page.Width(); ++x)
            if (IsInk(page.PixelAt(x, y))) return y;
    return -1;
}

class LabelExtent : public EndToEndTest {
protected:
    // Types the four values into Exact Size & Position, reached through the
    // panels' Next button; a value given as null is left as it is.
    void ExactSize(int nexts, const char16_t* left, const char16_t* top, const char16_t* height) {
        for (int i = 0; i < nexts; ++i) {
            screen_.Run(TapOn(OVNavPanel::kNextButtonId));
            Settle();
        }
        ASSERT_TRUE(app::FindControl(nullptr, PanelAlignment::kExactSizeId));
        std::vector<ScriptStep> steps;
        const std::pair<int, const char16_t*> values[] = {{PopupObjectSizePos::kLeftId, left},
                                                          {PopupObjectSizePos::kTopId, top},
                                                          {PopupObjectSizePos::kHeightId, height}};
        for (const auto& [id, value] : values) {
            if (!value) continue;
            steps.insert(steps.end(), {TapOn(id), Type(std::u16string(8, u'\b')), Type(value)});
        }
        steps.push_back(TapOn(IDOK));
        Play(std::move(steps), [&] { screen_.Run(TapOn(PanelAlignment::kExactSizeId)); });
    }
};

TEST_F(LabelExtent, ABarcodeAtTheEndPrintsWholeWithItsText) {
    NewLabelsPortrait();
    StartLabelType(u"Custom Label", {});
    // Code 128, second in the barcode popup's list.
    Play({TapOn(OVListBox::kFirstButtonId + 1), Type(u"LP4711"), TapOn(IDOK)},
         [&] { screen_.Run(TapOn(PanelObject::kBarcodeId)); });
    VInterface* model = GetEditorVInterface();
    ASSERT_EQ(model->GetLabelObjectCount(), 1);
    ExactSize(2, u"1.0", u"1.9", u"0.5");
    screen_.RunUntilIdle();
    const auto page = Print();
    ASSERT_TRUE(page);
    // The bars, under the symbol's text, print as tall as they are set,
    // down to the label's end at most: nothing is cut there. (The page may
    // end with the bars' last dots: the label's length is the symbol's as
    // it prints.)
    const int dpi = int(model->GetPrinterDPI());
    const int last = LastInkRow(*page);
    ASSERT_GE(last, 0);
    int bars = 0;
    for (int x = 0; x < page->Width(); ++x) {
        int run = 0;
        for (int y = last; y >= 0 && IsInk(page->PixelAt(x, y)); --y) ++run;
        bars = std::max(bars, run);
    }
    auto* barcode = dynamic_cast<VDrawBarCode*>(model->GetHeadObject());
    ASSERT_NE(barcode, nullptr);
    EXPECT_GE(bars, std::lround(barcode->Barcode().barHeight * dpi))
        << "bars cut at the label's end, set " << barcode->Barcode().barHeight << " in";
    EXPECT_GT(page->Height(), 2.45 * dpi) << "the symbol stands out of the box that ends at 2.4 in";
    const auto read = barcode_test_support::ZbarResults(lastPrinted_, "");
    EXPECT_TRUE(barcode_test_support::Contains(read, "CODE-128", "LP4711")) << barcode_test_support::Describe(read);
}

TEST_F(LabelExtent, TheViewShowsTheLabelsEdgeAndFrameWhereThePrintEnds) {
    NewLabelsPortrait();
    StartLabelType(u"Custom Label", {});
    Play({TapOn(OVMainMenu::kLabelButton1), TapOn(PopupLabelFrame::kRoundedId), TapOn(PopupLabelFrame::kWideId),
          TapOn(IDOK)},
         [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
    screen_.Text(u"Short");
    screen_.RunUntilIdle();
    VInterface* model = GetEditorVInterface();
    ASSERT_EQ(model->GetLabelObjectCount(), 1);
    screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
    screen_.RunUntilIdle();
    const auto page = Print();
    ASSERT_TRUE(page);
    const int dpi = int(model->GetPrinterDPI());
    const long printedEnd = long(page->Height()) * 1000 / dpi;
    CSize label;
    model->GetLabelSize(0, label, 1, 0, nullptr, 1);
    ASSERT_GT(label.cy, printedEnd + 300) << "the label's set length is longer than what prints";

    // Down the middle of the label on the screen: the frame's line ends the
    // sheet where the page ends, and under it only the view's background.
    screen_.RunUntilIdle();
    const CRect view(*app::ScreenRect(model->GetParentWnd()->m_hWnd));
    const auto& geometry = model->GetView()->MeasuredGeometry();
    const CPoint end = geometry.ToView(CPoint(label.cx / 2, printedEnd));
    const auto screen = app::Screen();
    const int x = view.left + end.x, y = view.top + end.y;
    ASSERT_LT(y + 12, view.bottom) << "the page's end is on the screen";
    int frame = 0;
    for (int dy = -6; dy <= 0; ++dy) frame += GetRValue(screen->PixelAt(x, y + dy)) < 128;
    EXPECT_GT(frame, 0) << "the frame's bottom line at the page's end";
    constexpr COLORREF kViewBackground = RGB(200, 200, 200);
    for (int dy = 4; dy < 12; ++dy) EXPECT_EQ(screen->PixelAt(x, y + dy), kViewBackground) << dy << " below";
}

}  // namespace label_extent_end_to_end_test
