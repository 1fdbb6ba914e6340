// The label view's scroll arrows on labels of automatic length, on the
// whole printer by taps, read back from the headless screen's pixels: such
// a label is as long as it prints, which may be shorter than the length it
// was set to, and the view places and scrolls what prints, not that length:
// centred while smaller than the view, its arrows on its middle.
// After an Adjust that shrinks the text, on a small barcode label and after
// Undo of a graphic, and after each Zoom In and Zoom Out from there, an
// arrow stands exactly while part of the label lies past the view's edge.
#include <gtest/gtest.h>

#include <cstdlib>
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

// The label of several lines and a barcode zoomed in step by step as far as
// the zoom goes; at each step the arrows are walked from one end of the
// label to the other, down and then across. At every position no arrow
// stands over the label: where a shown arrow stands the view shows its
// background only. And no tap passes part of the label over unseen: the
// label moves by no more than the view showed of it clear of the arrows,
// the line after the last one seen clear before the tap seen clear after it.
TEST_F(ScrollArrows, NoArrowStandsOverTheLabelAndNoTapPassesPartOfItOverUnseen) {
    using ui_test_support::detail::ScreenRectOf;
    StartLabelType(u"Custom Label", {});
    Play({TapOn(OVListBox::kFirstButtonId + 1), Type(u"BIN-A3-0042"), TapOn(IDOK)},
         [&] { screen_.Run(TapOn(PanelObject::kBarcodeId)); });
    Settle();
    screen_.Text(u"LOT 4471 SHELF A3");
    Settle();
    VInterface* model = GetEditorVInterface();
    CModelessIndividualZoomScroll& set = *window_->LabelArea()->LabelPanel()->ZoomScrollSet();
    CWnd* arrows[] = {set.m_pScrollRight, set.m_pScrollLeft, set.m_pScrollUp, set.m_pScrollDown};
    // A tap on an arrow, where a person's finger goes.
    auto tapArrow = [&](int side) {
        const CPoint centre = ScreenRectOf(*arrows[side]).CenterPoint();
        screen_.Run(
            display::ScriptStep{.kind = display::ScriptStep::Kind::Tap, .x = int(centre.x), .y = int(centre.y)});
        Settle();
    };
    using ui_test_support::kDown, ui_test_support::kLeft, ui_test_support::kRight, ui_test_support::kUp;
    const CRect view = ScreenRectOf(*model->GetParentWnd());
    auto noArrowOverTheLabel = [&](const ui_test_support::ScrollArrowsSeen& seen, const std::string& where) {
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(seen.labelUnder[i])
                << where << ": the label is drawn under the " << ui_test_support::kScrollSideNames[i] << " arrow";
    };
    // Walks one axis from its start to its end by the arrow `forth`.
    auto walk = [&](int back, int forth, bool across, const std::string& zoomStep) {
        auto position = [&] { return across ? model->GetScrollPosition().x : model->GetScrollPosition().y; };
        for (int taps = 0; ExpectArrows(zoomStep).shown[back] && taps < 50; ++taps) tapArrow(back);
        for (int taps = 0; taps < 50; ++taps) {
            const std::string where = zoomStep + ", " + ui_test_support::kScrollSideNames[forth] + " tap " +
                                      std::to_string(taps) + " at " + std::to_string(position());
            const ui_test_support::ScrollArrowsSeen before = ExpectArrows(where);
            noArrowOverTheLabel(before, where);
            if (!before.shown[forth]) return;
            // The clear part of the view ends where the arrow stands.
            const CRect a = ScreenRectOf(*arrows[forth]);
            const int clearEnd = across ? a.left : a.top;
            const int from = position();
            tapArrow(forth);
            const int moved = position() - from;
            const ui_test_support::ScrollArrowsSeen after =
                ui_test_support::SeeScrollArrows(screen_, *window_->LabelArea()->LabelPanel());
            const CRect b = ScreenRectOf(*arrows[back]);
            const int clearStart = after.shown[back] ? (across ? b.right : b.bottom) : (across ? view.left : view.top);
            EXPECT_GT(moved, 0) << where;
            EXPECT_GE(clearEnd - moved, clearStart) << where << ": the tap moved the label by " << moved
                                                         << ", past what showed clear of the arrows";
        }
        ADD_FAILURE() << zoomStep << ": the " << ui_test_support::kScrollSideNames[forth] << " arrow never went";
    };
    bool ranPast = false;
    for (int step = 1; step <= 8 && !HasFailure(); ++step) {
        const double zoom = model->GetViewZoomFactor();
        Tap(OVPanelTools::kZoomInId);
        if (model->GetViewZoomFactor() == zoom) break;
        const std::string zoomStep = "zoom in " + std::to_string(step);
        ranPast |= !ExpectArrows(zoomStep).WholeLabelInView();
        walk(kUp, kDown, false, zoomStep);
        walk(kLeft, kRight, true, zoomStep);
    }
    EXPECT_TRUE(ranPast) << "zoomed in, the label never ran past the view";
}

// A label an inch wide, of automatic length, printing shorter than the
// length it was set to, zoomed in step by step, four taps or as far as the
// zoom goes: at every step, read from the screen, the label as it prints is
// centred in the view on each axis it fits, and an arrow on a side along
// which it fits stands on its middle, with no white strip beside it.
// Landscape, where the length runs across the view, and portrait.
TEST_F(ScrollArrows, AZoomedLabelIsCentredWhereItFitsTheViewAndTheArrowsStandOnItsMiddle) {
    using ui_test_support::kDown, ui_test_support::kLeft, ui_test_support::kRight, ui_test_support::kUp;
    using ui_test_support::detail::ScreenRectOf;
    CModelessIndividualZoomScroll& set = *window_->LabelArea()->LabelPanel()->ZoomScrollSet();
    CWnd* arrows[] = {set.m_pScrollRight, set.m_pScrollLeft, set.m_pScrollUp, set.m_pScrollDown};
    const struct {
        const char* name;
        int orientation;
        int leastTaps;        // that Zoom In takes
        bool runsPastOneWay;  // at some step past the view one way while fitting it the other
    } cases[] = {
        {"landscape", PopupLabelOptions::kLandscapeId, 3, true},
        // Zoom In goes no further than a few times the zoom that fits the
        // set length, where the label as it prints, 1 x 0.25 in, is still
        // smaller than the view.
        {"portrait", PopupLabelOptions::kPortraitId, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!window_->OnHomePage()) Home();
        FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(c.orientation), TapOn(PopupLabelOptions::kSetWidthId),
                  WaitMs(10), TapOn(PopupLabelWidth::kCustomModeId), Type(u"1.0"), TapOn(IDOK), WaitMs(10),
                  TapOn(PopupLabelOptions::kAutosizeId), TapOn(IDOK)});
        screen_.Text(u"BIN 7");
        Settle();
        ASSERT_FALSE(window_->OnHomePage());
        VInterface* model = GetEditorVInterface();
        ASSERT_TRUE(model->Doc().Current().Record().unlimitedLength);
        const CRect view = ScreenRectOf(*model->GetParentWnd());
        bool pastOnOneAxisOnly = false;
        int step = 1;
        for (; step <= 4; ++step) {
            const std::string zoomStep = "zoom in " + std::to_string(step);
            SCOPED_TRACE(zoomStep);
            const double zoom = model->GetViewZoomFactor();
            screen_.Run(TapOn(OVPanelTools::kZoomInId));
            Settle();
            if (model->GetViewZoomFactor() == zoom) break;
            const ui_test_support::ScrollArrowsSeen seen = ExpectArrows(zoomStep);
            const CRect sheet = seen.sheet;
            ASSERT_FALSE(sheet.IsRectEmpty());
            // Centred on each axis it fits: as far in from one side of the
            // view as from the other, to a pixel.
            if (seen.wholeAcross) {
                EXPECT_LE(std::abs((sheet.left - view.left) - (view.right - sheet.right)), 1)
                    << "across the view " << view.left << " to " << view.right << ", the label " << sheet.left
                    << " to " << sheet.right;
            }
            if (seen.wholeDown) {
                EXPECT_LE(std::abs((sheet.top - view.top) - (view.bottom - sheet.bottom)), 1)
                    << "down the view " << view.top << " to " << view.bottom << ", the label " << sheet.top
                    << " to " << sheet.bottom;
            }
            pastOnOneAxisOnly |= seen.wholeAcross != seen.wholeDown;
            // A shown arrow is its button alone: no line of its window is
            // one pale colour from end to end, a bare strip lighter than the
            // view beside the arrow.
            for (int side = 0; side < 4; ++side) {
                if (!seen.shown[side]) continue;
                const CRect a = ScreenRectOf(*arrows[side]);
                const auto pixel = [&](int x, int y) { return screen_.Surface().PixelAt(x, y) & 0xFFFFFF; };
                const auto bareLine = [&](CPoint from, CSize along, int count) {
                    const COLORREF first = pixel(from.x, from.y);
                    for (int i = 1; i < count; ++i)
                        if (pixel(from.x + i * along.cx, from.y + i * along.cy) != first) return false;
                    return GetRValue(first) > GetRValue(ui_test_support::kLabelViewBackground) &&
                           GetGValue(first) > GetGValue(ui_test_support::kLabelViewBackground) &&
                           GetBValue(first) > GetBValue(ui_test_support::kLabelViewBackground);
                };
                for (int y = a.top; y < a.bottom; ++y)
                    EXPECT_FALSE(bareLine(CPoint(a.left, y), CSize(1, 0), a.Width()))
                        << "a strip across the " << ui_test_support::kScrollSideNames[side] << " arrow's window at "
                        << y;
                for (int x = a.left; x < a.right; ++x)
                    EXPECT_FALSE(bareLine(CPoint(x, a.top), CSize(0, 1), a.Height()))
                        << "a strip down the " << ui_test_support::kScrollSideNames[side] << " arrow's window at " << x;
            }
            // An arrow beside a label that fits the view along that side
            // stands on the label's middle.
            for (int side : {kRight, kLeft}) {
                if (!seen.shown[side] || !seen.wholeDown) continue;
                EXPECT_LE(std::abs(ScreenRectOf(*arrows[side]).CenterPoint().y - sheet.CenterPoint().y), 1)
                    << "the " << ui_test_support::kScrollSideNames[side] << " arrow beside the label "
                    << sheet.top << " to " << sheet.bottom;
            }
            for (int side : {kUp, kDown}) {
                if (!seen.shown[side] || !seen.wholeAcross) continue;
                EXPECT_LE(std::abs(ScreenRectOf(*arrows[side]).CenterPoint().x - sheet.CenterPoint().x), 1)
                    << "the " << ui_test_support::kScrollSideNames[side] << " arrow beside the label "
                    << sheet.left << " to " << sheet.right;
            }
        }
        EXPECT_GT(step, c.leastTaps) << "Zoom In went no further than " << step - 1 << " taps";
        EXPECT_EQ(pastOnOneAxisOnly, c.runsPastOneWay);
    }
}

}  // namespace scroll_arrows_end_to_end_test
