// The scroll arrows of both pipe-marker programs on the whole printer, by
// taps, read back from the headless screen's pixels: on the empty start
// screen, over a Standard, a Rollform and an arrow-tape marker as the wizard
// shows each (the first from Create New File, the others from the menu's New
// File without saving), and after each Zoom In and Zoom Out, an arrow stands
// only while part of the marker lies past the label view's edge.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/script.h"
#include "duct_test_pages.h"
#include "pipe_marker/wizard_engine.h"
#include "live_printer_rig.h"
#include "ovappres/dialog_picture_select.h"
#include "ovcontrols/ov_list_box.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_panel_tools.h"
#include "page_taps.h"
#include "pipe_marker/dialog_arrows.h"
#include "pipe_marker/dialog_symbol_type.h"
#include "pipe_marker/duct_app.h"
#include "pipe_marker/duct_dlg.h"
#include "pipe_marker/euro_app.h"
#include "pipe_marker/euro_dlg.h"
#include "pipe_marker/marker_panel.h"
#include "pipe_marker/panel_edit_ductlabel_data.h"
#include "ui_test_support/scroll_arrows.h"

namespace scroll_arrows_end_to_end_test {

using namespace pipemarker;
using namespace display::steps;
using pipe_marker_test::Steps;
using pipe_marker_test::Then;

constexpr int kZoomTaps = 4;

// One marker of a style, as the wizard's pages are tapped after the style
// page.
struct Marker {
    const char* name;
    int style;
    Steps pages;
};

template <class App, class Window>
class ScrollArrows : public pipemarker_test::LivePrinterRig<App, Window> {
protected:
    explicit ScrollArrows(std::string program) : pipemarker_test::LivePrinterRig<App, Window>(std::move(program)) {}

    ui_test_support::ScrollArrowsSeen ExpectArrows(const std::string& step) {
        SCOPED_TRACE(step);
        return ui_test_support::ExpectScrollArrowsAsTheViewShows(this->screen_,
                                                                 *this->window_->LabelArea()->LabelPanel());
    }
    // The taps of what the first tap opens, all of them taken.
    void Run(int firstTap, Steps taps) {
        taps.insert(taps.begin(), WaitMs(10));
        this->screen_.Attach(std::move(taps), {}, false);
        this->screen_.Run(TapOn(firstTap));
        this->screen_.RunUntilIdle();
        EXPECT_EQ(this->screen_.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(this->screen_.Finished());
    }
    // Zoomed in until the marker runs past the view, then out until it is
    // whole again.
    void ZoomInAndOut() {
        bool past = false;
        for (int tap = 1; tap <= kZoomTaps; ++tap) {
            this->screen_.Run(TapOn(OVPanelTools::kZoomInId));
            past = !ExpectArrows("zoom in " + std::to_string(tap)).WholeLabelInView() || past;
        }
        EXPECT_TRUE(past) << "zooming in never ran the marker past the view";
        bool whole = false;
        for (int tap = 1; tap <= kZoomTaps + 2; ++tap) {
            this->screen_.Run(TapOn(OVPanelTools::kZoomOutId));
            whole = ExpectArrows("zoom out " + std::to_string(tap)).WholeLabelInView();
        }
        EXPECT_TRUE(whole) << "zoomed out, the whole marker is in view again";
    }
    // Each marker in turn, from the empty start screen: the first from the
    // start panel's Create New File, the others from the menu's New File,
    // not saving the one before.
    void EachMarker(int newFileId, const std::vector<Marker>& markers) {
        ExpectArrows("the empty start screen");
        bool first = true;
        for (const Marker& marker : markers) {
            SCOPED_TRACE(marker.name);
            const Steps pages = Then({TapOn(marker.style)}, marker.pages);
            if (first)
                Run(newFileId, pages);
            else
                Run(OVMenuBar::kMenuButtonId, Then({TapOn(OVMainMenu::kNewFile), TapOn(IDNO)}, pages));
            first = false;
            ExpectArrows("the marker made");
            ZoomInAndOut();
        }
    }
    bool Cuts() { return this->app_.Session()->model.AreCutObjectsAllowed() != 0; }
};

class EuroScrollArrows : public ScrollArrows<CEuroDuctlabelApp, CEuroDuctlabelDlg> {
protected:
    EuroScrollArrows() : ScrollArrows("EuroDuctlabel") {}
};

class DuctScrollArrows : public ScrollArrows<CDuctlabelApp, CDuctlabelDlg> {
protected:
    DuctScrollArrows() : ScrollArrows("Ductlabel") {}
};

TEST_F(EuroScrollArrows, AnArrowShowsOnlyWhileTheMarkerRunsPastTheView) {
    Open(std::unique_ptr<WizardPages>());
    using pipe_marker_test::Diameter;
    using pipe_marker_test::Legend;
    const Steps noArrows = Cuts() ? Steps{TapOn(3), TapOn(IDOK)} : Steps{TapOn(IDOK)};
    EachMarker(PanelEditDuctlabelData::kNewFileId,
               {{"Standard", kStyleStandard,
                 Then(Then({TapOn(IDOK), TapOn(IDOK)}, Legend(u"Water")),
                      Then({TapOn(DialogPictureSelect::kNextId)}, noArrows))},
                {"Rollform", kStyleRollform,
                 Then(Then(Diameter(u"4"), {TapOn(IDOK)}), Then(Legend(u"Water"), {TapOn(DialogPictureSelect::kNextId)}))},
                {"arrow tape", kStyleSymbolArrow,
                 Then(Diameter(u"4"), {TapOn(IDOK), TapOn(CDialogSymbolType::kArrowId), TapOn(IDOK)})}});
}

TEST_F(DuctScrollArrows, AnArrowShowsOnlyWhileTheMarkerRunsPastTheView) {
    const duct_test::DuctModuleSearch search;
    Open(std::unique_ptr<DuctWizardPages>());
    using pipe_marker_test::Diameter;
    using pipe_marker_test::Legend;
    const Steps finish = Cuts() ? Steps{TapOn(CDialogArrows::kDuctNextId), TapOn(IDOK)} : Steps{TapOn(IDOK)};
    EachMarker(MarkerPanel::kNewFileId,
               {{"Standard", kStyleStandard,
                 Then(Then({TapOn(OVListBox::kFirstButtonId + 2), TapOn(IDOK), TapOn(IDOK)}, Legend(u"WATER")),
                      Then({TapOn(DialogPictureSelect::kNextId)}, finish))},
                {"Rollform", kStyleRollform,
                 Then(Then(Diameter(u"4"), {TapOn(IDOK)}), Then(Legend(u"Water"), {TapOn(DialogPictureSelect::kNextId)}))},
                {"arrow tape", kStyleSymbolArrow,
                 Then(Diameter(u"4"), {TapOn(IDOK), TapOn(CDialogSymbolType::kArrowId), TapOn(IDOK)})}});
}

}  // namespace scroll_arrows_end_to_end_test
