// The label view's scroll arrows on labels of automatic length, on the
// whole printer by taps, read back from the headless screen's pixels: such
// a label is as long as it prints, which may be shorter than the length it
// was set to, and the view scrolls over what prints, not over that length.
// After an Adjust that shrinks the text, on a small barcode label and after
// Undo of a graphic, and after each Zoom In and Zoom Out from there, an
// arrow stands exactly while part of the label lies past the view's edge.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "end_to_end_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_label_options.h"
#include "ovdialogs/popup_label_width.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_panel_tools.h"
#include "ui_test_support/scroll_arrows.h"

namespace scroll_arrows_end_to_end_test {

using namespace layoutdesk_test;


class ScrollArrows : public EndToEndTest {
protected:
    ui_test_support::ScrollArrowsSeen ExpectArrows(const std::string& step) {
        SCOPED_TRACE(step);
        return ui_test_support::ExpectScrollArrowsAsTheViewShows(screen_, *window_->LabelArea()->LabelPanel());
    }
    void Tap(int id) {
        screen_.Run(TapOn(id));
        Settle();
    }
    // Zoomed in until the label runs past the view or the zoom goes no
    // further, then out until it is whole again, the arrows read after
    // every tap. Whether zooming in ran the label past the view.
    bool ZoomInAndOut() {
        VInterface* model = GetEditorVInterface();
        bool past = false;
        int taps = 0;
        for (double zoom = 0; !past && model->GetViewZoomFactor() != zoom;) {
            zoom = model->GetViewZoomFactor();
            Tap(OVPanelTools::kZoomInId);
            past = !ExpectArrows("zoom in " + std::to_string(++taps)).WholeLabelInView();
        }
        bool whole = false;
        for (int tap = 1; tap <= taps + 1; ++tap) {
            Tap(OVPanelTools::kZoomOutId);
            whole = ExpectArrows("zoom out " + std::to_string(tap)).WholeLabelInView();
        }
        EXPECT_TRUE(whole) << "zoomed out, the whole label is in view again";
        return past;
    }
};

TEST_F(ScrollArrows, AnArrowShowsExactlyWhileMoreOfAnAutomaticLabelLiesPastTheView) {
    NewLabelsPortrait();
    const struct {
        const char* name;
        std::function<void()> steps;
        bool runsPast;  // zoomed in as far as it goes, the label runs past the view
    } cases[] = {
        {"a text narrowed by Adjust",
         [&] {
             StartLabelType(u"Custom Label", {});
             screen_.Text(u"Level 2 Plant A1");
             Settle();
             PlayWithoutQuit({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10),
                              TapOn(PopupLabelWidth::kCustomModeId), Type(u"1.575"), TapOn(IDOK), WaitMs(10),
                              TapOn(IDOK), WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Label Data"),
                              TapOn(IDYES)},
                             [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
             Settle();
         },
         false},
        {"a small barcode",
         [&] {
             StartLabelType(u"Custom Label", {});
             // Code 128, second in the barcode popup's list.
             Play({TapOn(OVListBox::kFirstButtonId + 1), Type(u"LP4711"), TapOn(IDOK)},
                  [&] { screen_.Run(TapOn(PanelObject::kBarcodeId)); });
             Settle();
         },
         false},
        {"a graphic undone",
         [&] {
             StartLabelType(u"Custom Label", {});
             Play({WaitMs(10), TapOn(OVListBox::kFirstButtonId)},
                  [&] { screen_.Run(TapOn(PanelObject::kGraphicId)); });
             Settle();
             Tap(OVPanelTools::kUndoId);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!window_->OnHomePage()) Home();
        c.steps();
        ASSERT_FALSE(window_->OnHomePage());
        const renderbase::Label& label = GetEditorVInterface()->Doc().Current();
        ASSERT_TRUE(label.Record().unlimitedLength);
        ExpectArrows("the label made");
        EXPECT_EQ(ZoomInAndOut(), c.runsPast);
    }
}

}  // namespace scroll_arrows_end_to_end_test
