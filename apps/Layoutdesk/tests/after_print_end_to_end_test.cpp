// The label editor on the whole printer after a print, worked by taps and
// typing: what the person does next reaches the label as it did before
// the print.
#include <gtest/gtest.h>

#include <algorithm>

#include "end_to_end_fixture.h"
#include "ovdialogs/panel_object.h"
#include "oveditor/get_editor_vinterface.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/vinterface.h"

namespace after_print_end_to_end_test {

using namespace layoutdesk_test;

bool IsInk(gdi::ColourRef c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128; }

// How many dots of the page inside the rectangle (printer dots) print.
int InkWithin(const gdi::Bitmap& page, const CRect& r) {
    int ink = 0;
    for (int y = std::max<int>(0, r.top); y < std::min<int>(r.bottom, page.Height()); ++y)
        for (int x = std::max<int>(0, r.left); x < std::min<int>(r.right, page.Width()); ++x) ink += IsInk(page.PixelAt(x, y));
    return ink;
}

class AfterPrint : public EndToEndTest {};

TEST_F(AfterPrint, KeysReachANewTextAddedAfterAPrint) {
    NewLabelsPortrait();
    StartLabelType(u"Custom Label", {});
    screen_.Text(u"Pump");
    screen_.RunUntilIdle();
    VInterface* model = GetEditorVInterface();
    ASSERT_EQ(model->GetLabelObjectCount(), 1);
    ASSERT_TRUE(Print());

    // Add Object > Text, then the letters.
    screen_.Run(TapOn(PanelObject::kTextId));
    screen_.Text(u"HELLO");
    screen_.RunUntilIdle();
    ASSERT_EQ(model->GetLabelObjectCount(), 2);
    VDrawObj* typed = model->GetNextObject(model->GetHeadObject(), 0);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(app::ToUtf8(model->GetVInterfaceTextProperties()->GetText(0, typed).Str()), "HELLO");

    // The letters print in the new text's box.
    const CRect box = typed->GetRect();
    const auto page = Print();
    ASSERT_TRUE(page);
    const int dpi = int(model->GetPrinterDPI());
    const CRect dots(box.left * dpi / 1000, box.top * dpi / 1000, box.right * dpi / 1000, box.bottom * dpi / 1000);
    EXPECT_GT(InkWithin(*page, dots), dots.Width() * dots.Height() / 50);
}

}  // namespace after_print_end_to_end_test
