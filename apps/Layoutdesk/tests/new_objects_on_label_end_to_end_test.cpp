// New objects start on the label, on the whole printer, worked by taps and
// typing on the headless screen and each page printed and read back: a
// text and a Code 128 added to a small landscape label, the barcode put
// where the next object goes or in a free place touched below the text,
// lie inside the label as it lies on the screen, and the page holds the
// whole text and a barcode that scans.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode_test_support/picture_readers.h"
#include "display/script.h"
#include "end_to_end_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_label_options.h"
#include "ovdialogs/popup_label_width.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_nav_panel.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"

namespace new_objects_on_label_end_to_end_test {

using namespace display::steps;
using layoutdesk_test::ExpectOnLabel;
using layoutdesk_test::PageInk;

// Code 128 is the second symbology of the barcode popup's list; the 1 in
// width is the fourth entry of the width list on the 4-inch supply.
constexpr int kCode128Place = 1;
constexpr int kOneInchPlace = 3;

class NewObjectsOnLabel : public layoutdesk_test::EndToEndTest {
protected:
    // A tap on the label view at that point of the label.
    void TapOnLabel(CPoint at) {
        VInterface* model = GetEditorVInterface();
        model->LogToDevice(&at, 1);
        model->GetParentWnd()->ClientToScreen(&at);
        screen_.Tap(at.x, at.y);
        Settle();
    }
};

// The person's case: a Custom Label 2 in long and 1 in wide, landscape,
// "Jane Miller" added with Add Object > Text and a Code 128 "SW-CAB-0042"
// with Add Object > Barcode: the label turned to landscape before the text,
// or after it (made in portrait, where that barcode is too wide for the
// label), and the barcode put where the label model places the next object
// or in a free place touched below the text.
TEST_F(NewObjectsOnLabel, ATextAndABarcodeAddedToASmallLabelLieOnItAndPrintWhole) {
    const std::u16string data = u"SW-CAB-0042";
    const struct {
        const char* name;
        bool landscapeFirst;  // turned before the text is added, else after
        bool touchFree;       // the barcode put in a free place touched below the text
    } cases[] = {{"landscape", true, false}, {"turned to landscape after the text, a free place touched", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!window_->OnHomePage()) Home();
        StartLabelType(u"Custom Label", {});
        Settle();
        auto landscape = [&] {
            FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kLandscapeId), TapOn(IDOK)});
        };
        FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kFixedId), Type(u"2"),
                  TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10), TapOn(PopupLabelWidth::kListModeId),
                  TapOn(OVListBox::kFirstButtonId + kOneInchPlace), TapOn(IDOK), WaitMs(10), TapOn(IDOK)});
        if (c.landscapeFirst) landscape();
        screen_.Run(TapOn(PanelObject::kTextId));
        Settle();
        screen_.Text(u"Jane Miller");
        Settle();
        VInterface* model = GetEditorVInterface();
        VDrawObj* text = model->GetHeadObject();
        ASSERT_NE(text, nullptr);
        if (!c.landscapeFirst) landscape();
        ASSERT_FALSE(model->IsLabelPrinterPortrait(0, nullptr));

        // Back to the object panel, maybe a touch on the free place below
        // the text, and the barcode added.
        screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
        Settle();
        const CRect written = model->GetObjectBoundingRectWithPen(text, 0);
        const CSize label = layoutdesk_test::LabelSize();
        if (c.touchFree) TapOnLabel(CPoint(written.left + 300, (written.bottom + label.cx) / 2));
        PlayWithoutQuit({TapOn(OVListBox::kFirstButtonId + kCode128Place), Type(data), TapOn(IDOK)},
                        [&] { screen_.Run(TapOn(PanelObject::kBarcodeId)); });
        Settle();
        ASSERT_EQ(model->GetLabelObjectCount(), 2);
        VDrawObj* barcode = model->GetNextObject(text, 0);
        ASSERT_NE(dynamic_cast<VDrawBarCode*>(barcode), nullptr);
        ExpectOnLabel(text);
        ExpectOnLabel(barcode);

        const auto page = Print();
        ASSERT_TRUE(page);
        // The label on the page: across the supply from the left, along it
        // from the top; the landscape label's left edge is the page's top.
        // The text's first letter may touch that edge (the printable area
        // starts there, and its bounds take in the J's hook that reaches
        // left of the letter); no ink in the label's other edges.
        const int dpi = int(model->GetPrinterDPI());
        const CRect onPage(0, 0, label.cx * dpi / 1000, label.cy * dpi / 1000);
        const CRect ink = PageInk(*page);
        EXPECT_TRUE(ink.left > onPage.left && ink.right < onPage.right && ink.bottom < onPage.bottom)
            << "ink at the label's edge: " << ink.left << "," << ink.top << " - " << ink.right << "," << ink.bottom
            << " on a label of " << onPage.right << " x " << onPage.bottom << " dots";
        const auto read = barcode_test_support::ZbarResults(lastPrinted_);
        EXPECT_TRUE(barcode_test_support::Contains(read, "CODE-128", "SW-CAB-0042"))
            << barcode_test_support::Describe(read);
    }
}

}  // namespace new_objects_on_label_end_to_end_test
