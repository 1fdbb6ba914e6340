// The placeholder as a person puts it down: with the object panel shown, a
// tap on a free place of the label puts a non-printing placeholder there,
// fitted into the free space; a second tap on free space takes it away, and
// an object added from the object panel takes its place.
// Every step is a tap on the headless screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/window_api.h"
#include "display/script.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_barcode_data.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_nav_panel.h"
#include "oveditor/rb_support.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"
#include "renderbase/view_window.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace placeholder_touch_test {

using layoutdesk_test::LayoutdeskTest;
using namespace display::steps;

// Long enough for a posted panel switch, the placeholder's timer tick and
// the deferred refresh (the screen's clock is simulated).
constexpr int kSettleMs = 500;
constexpr int kPlaceholderType = PanelObject::kPlaceholderType;

class PlaceholderByTouch : public LayoutdeskTest {
public:
    // A portrait label begun by typing "A": one text at the top of the
    // label, shown with the object panel.
    VInterface& OnTheObjectPanel() {
        OpenOnATypedPortraitLabel();
        screen.Wait(kSettleMs);
        TapOn(OVNavPanel::kObjectButtonId);
        EXPECT_EQ(Active(), PanelObject::kTemplateId);
        VInterface& model = *GetEditorVInterface();
        EXPECT_EQ(model.GetLabelObjectCount(), 1);
        text_ = model.GetObjectBoundingRectWithPen(model.GetHeadObject(), 1);
        return model;
    }
    int Active() { return main->Controls()->GetActivePanelID(); }
    void TapOn(int id) {
        screen.Run(display::steps::TapOn(id));
        screen.Wait(kSettleMs);
    }
    // A tap on the label view at that point of the label.
    void TapOnLabel(CPoint at) {
        VInterface& model = *GetEditorVInterface();
        const CRect view(*app::ScreenRect(model.GetParentWnd()->m_hWnd));
        const CPoint onView = model.GetView()->MeasuredGeometry().ToView(at);
        ASSERT_TRUE(view.PtInRect(onView + view.TopLeft()));
        screen.Tap(view.left + onView.x, view.top + onView.y);
        screen.Wait(kSettleMs);
    }
    // Free places below the text at the label's top and beside it.
    CPoint BelowTheText() const { return CPoint(text_.CenterPoint().x, text_.bottom + 200); }
    CPoint BesideTheText() const { return CPoint(text_.right + 200, text_.CenterPoint().y); }
    // Add Object > Barcode with its data typed into the barcode popup.
    void AddBarcode() {
        // New barcodes are UPC-A: eleven digits.
        screen.Attach({Is(PopupBarcodeData::kDataId, "visible", true), Type(u"01234567890"),
                       display::steps::TapOn(IDOK)},
                      {}, false);
        TapOn(PanelObject::kBarcodeId);
        EXPECT_TRUE(screen.Finished());
    }
    static VDrawObj* Placeholder(VInterface& model) {
        for (VDrawObj* object = model.GetHeadObject(); object; object = model.GetNextObject(object, 0))
            if (model.GetObjectType(object) == kPlaceholderType) return object;
        return nullptr;
    }

    CRect text_;
};

std::string Text(const CRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// What follows the placeholder, and the type of the object it leaves in
// the placeholder's place (0: none). A barcode's box is then fitted to its
// symbol from the placeholder's corner, and a text is no taller than the
// golden box on the label's smaller side: the free room below the text
// reaches to the end of the label's set length.
struct NextStep {
    const char* name;
    void (*run)(PlaceholderByTouch&);
    int added;
    bool fitted;
};
void PrintTo(const NextStep& step, std::ostream* out) { *out << step.name; }

class PlaceholderThen : public PlaceholderByTouch, public ::testing::WithParamInterface<NextStep> {};

TEST_P(PlaceholderThen, ATapOnAFreePlacePutsThePlaceholderThere) {
    VInterface& model = OnTheObjectPanel();
    const CPoint free = BelowTheText();
    TapOnLabel(free);
    VDrawObj* placeholder = Placeholder(model);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(model.GetLabelObjectCount(), 2);
    EXPECT_EQ(model.GetSelectedObjectType(), kPlaceholderType);
    EXPECT_EQ(model.GetSelectionCount(), 1);
    EXPECT_FALSE(placeholder->Record().print);
    EXPECT_EQ(Active(), int(PanelObject::kTemplateId));
    // Round the touch, in the free space: clear of the text, on the label.
    const CRect box = model.GetObjectBoundingRectWithPen(placeholder, 1);
    EXPECT_TRUE(box.PtInRect(free)) << Text(box);
    CRect overlap, all;
    EXPECT_FALSE(overlap.IntersectRect(&box, &text_)) << Text(box) << " over " << Text(text_);
    const CRect printable = RBSupport::GetPrintableLabelArea(false);
    all.UnionRect(&box, &printable);
    EXPECT_TRUE(all == printable) << Text(box) << " beyond " << Text(printable);

    GetParam().run(*this);
    EXPECT_EQ(Placeholder(model), nullptr);
    const int added = GetParam().added;
    EXPECT_EQ(model.GetLabelObjectCount(), added ? 2 : 1);
    if (added) {
        EXPECT_EQ(model.GetSelectedObjectType(), added);
        VDrawObj* object = model.GetSelectedObjects();
        ASSERT_NE(object, nullptr);
        const CRect place = model.GetObjectBoundingRectWithPen(object, 1);
        if (GetParam().fitted) {
            CRect within;
            within.UnionRect(&place, &box);
            EXPECT_TRUE(place.TopLeft() == box.TopLeft() && within == box) << Text(place) << " for " << Text(box);
        } else {
            EXPECT_TRUE(place == box) << Text(place) << " for " << Text(box);
        }
    } else {
        EXPECT_EQ(model.GetSelectionCount(), 0);
        EXPECT_EQ(Active(), int(PanelObject::kTemplateId));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PlaceholderThen,
    ::testing::Values(NextStep{"SecondTap", [](PlaceholderByTouch& t) { t.TapOnLabel(t.BesideTheText()); }, 0, false},
                      NextStep{"Text", [](PlaceholderByTouch& t) { t.TapOn(PanelObject::kTextId); }, 117, true},
                      NextStep{"Barcode", [](PlaceholderByTouch& t) { t.AddBarcode(); }, 118, true}),
    [](const ::testing::TestParamInfo<NextStep>& info) { return std::string(info.param.name); });

}  // namespace placeholder_touch_test
