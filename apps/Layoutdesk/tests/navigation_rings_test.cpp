// The editing panels as a person reaches them: a text or a barcode made by
// taps, More Options and the arrows through every panel of the object's
// ring, Add Object back to the object panel; Print, Preview and Start Print,
// and the panels after a print.
// Every step is a tap on the headless screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/cwin_app.h"
#include "display/script.h"
#include "ovdialogs/panel_barcode.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_barcode_data.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_nav_panel.h"
#include "oveditor/panel_preview.h"
#include "oveditor/popup_print.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace navigation_rings_test {

using layoutdesk_test::LayoutdeskTest;
using layoutdesk_test::RecordingDlg;
using namespace display::steps;

// Long enough for a posted panel switch and the deferred refresh.
constexpr int kSettleMs = 500;

class NavigationRings : public LayoutdeskTest {
protected:
    int Active() { return main->Controls()->GetActivePanelID(); }
    // A tap on the visible window of that control id, then time to settle.
    void TapOn(int id) {
        screen.Run(display::steps::TapOn(id));
        screen.Wait(kSettleMs);
    }
    // The panels that the next arrow steps through from the shown one,
    // until it comes back to the first.
    std::vector<int> WalkNext() {
        std::vector<int> ring{Active()};
        for (int step = 0; step < 8; ++step) {
            TapOn(OVNavPanel::kNextButtonId);
            if (Active() == ring.front()) break;
            ring.push_back(Active());
        }
        return ring;
    }
    std::vector<int> WalkPrevious() {
        std::vector<int> ring{Active()};
        for (int step = 0; step < 8; ++step) {
            TapOn(OVNavPanel::kPrevButtonId);
            if (Active() == ring.front()) break;
            ring.push_back(Active());
        }
        return ring;
    }
    // Every control of the active panel apart from the navigation buttons
    // lies clear of the navigation buttons that show.
    void ExpectNothingUnderTheNavigationButtons() {
        auto* panel = dynamic_cast<OVNavPanel*>(main->CurrentPanel());
        ASSERT_NE(panel, nullptr);
        std::vector<RECT> navigation;
        for (CWnd* button : {static_cast<CWnd*>(&panel->ObjectButton()), static_cast<CWnd*>(&panel->MoreOptionsButton()),
                             static_cast<CWnd*>(&panel->PrevButton()), static_cast<CWnd*>(&panel->NextButton())})
            if (button->IsWindowVisible()) navigation.push_back(*app::ScreenRect(button->m_hWnd));
        for (HWND child = GetWindow(panel->m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            const int id = GetDlgCtrlID(child);
            if (!IsWindowVisible(child) || (id >= OVNavPanel::kMoreOptionsButtonId && id <= OVNavPanel::kCaptionId))
                continue;
            const RECT control = *app::ScreenRect(child);
            for (const RECT& button : navigation) {
                CRect overlap;
                EXPECT_FALSE(overlap.IntersectRect(CRect(control), CRect(button)))
                    << "control " << id << " of panel " << Active() << " lies under a navigation button";
            }
        }
    }
};

TEST_F(NavigationRings, ATextsPanelsByTheArrowsAndBackToAddObject) {
    OpenOnATypedLabel();
    screen.Wait(kSettleMs);
    ASSERT_EQ(Active(), CLayoutdeskDlg::kTextPanel);
    ExpectNothingUnderTheNavigationButtons();
    // The scripted printer has an XY cutter: print/cut ends the ring.
    const std::vector<int> ring{7000, 7004, 7218, 7124, 7289};
    std::vector<int> walked = WalkNext();
    EXPECT_EQ(walked, ring);
    walked = WalkPrevious();
    EXPECT_EQ(walked, (std::vector<int>{7000, 7289, 7124, 7218, 7004}));
    for (int panel : ring) {
        SCOPED_TRACE(panel);
        while (Active() != panel) TapOn(OVNavPanel::kNextButtonId);
        ExpectNothingUnderTheNavigationButtons();
    }
    TapOn(OVNavPanel::kObjectButtonId);
    EXPECT_EQ(Active(), CLayoutdeskDlg::kObjectPanel);
    // The text stays, no longer selected.
    EXPECT_EQ(GetEditorVInterface()->GetLabelObjectCount(), 1);
    EXPECT_EQ(GetEditorVInterface()->GetSelectionCount(), 0);
}

TEST_F(NavigationRings, ALinearBarcodesPanelsByTheArrowsAndBackToAddObject) {
    OpenOnATypedLabel();
    screen.Wait(kSettleMs);
    TapOn(OVNavPanel::kObjectButtonId);
    ASSERT_EQ(Active(), CLayoutdeskDlg::kObjectPanel);
    // New barcodes are UPC-A: eleven digits.
    screen.Attach({Is(PopupBarcodeData::kDataId, "visible", true), Type(u"01234567890"), display::steps::TapOn(IDOK)},
                  {}, false);
    TapOn(PanelObject::kBarcodeId);
    EXPECT_TRUE(screen.Finished());
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    ASSERT_EQ(Active(), CLayoutdeskDlg::kBarcodePanel);
    ASSERT_EQ(GetEditorVInterface()->GetSelectedObjectType(), 118);
    ExpectNothingUnderTheNavigationButtons();
    EXPECT_EQ(WalkNext(), (std::vector<int>{7135, 7136, 7218}));
    EXPECT_EQ(WalkPrevious(), (std::vector<int>{7135, 7218, 7136}));
    TapOn(OVNavPanel::kNextButtonId);
    ASSERT_EQ(Active(), PanelBarcodeAdv::kTemplateId);
    ExpectNothingUnderTheNavigationButtons();
    TapOn(OVNavPanel::kObjectButtonId);
    EXPECT_EQ(Active(), CLayoutdeskDlg::kObjectPanel);
    EXPECT_EQ(GetEditorVInterface()->GetLabelObjectCount(), 2);
}

TEST_F(NavigationRings, ATouchOnAFreePlaceAfterTypingShowsTheObjectPanelThere) {
    OpenOnATypedLabel();
    screen.Wait(kSettleMs);
    ASSERT_EQ(Active(), CLayoutdeskDlg::kTextPanel);
    VInterface& model = *GetEditorVInterface();
    // A free place of the label, in the middle of the label view below
    // the text at its top.
    CWnd* view = model.GetParentWnd();
    ASSERT_NE(view, nullptr);
    const RECT viewRect = *app::ScreenRect(view->m_hWnd);
    const POINT free{(viewRect.left + viewRect.right) / 2, (viewRect.top + viewRect.bottom) / 2};
    ASSERT_EQ(WindowFromPoint(free), view->m_hWnd);
    screen.Tap(free.x, free.y);
    screen.Wait(kSettleMs);
    EXPECT_EQ(Active(), CLayoutdeskDlg::kObjectPanel);
    EXPECT_TRUE(IsWindowVisible(app::FindControl(nullptr, PanelObject::kBarcodeId)));
    // The text stays on the label, no longer selected.
    EXPECT_EQ(model.GetLabelObjectCount(), 1);
    EXPECT_EQ(model.GetSelectionCount(), 0);
}

TEST_F(NavigationRings, TheMoveAndSizeHandlesGoWithTheSelectionAndAtHome) {
    RecordingDlg& dlg = OpenOnATypedLabel();
    screen.Wait(kSettleMs);
    VInterface& model = *GetEditorVInterface();
    CWnd* view = model.GetParentWnd();
    ASSERT_NE(view, nullptr);
    const RECT viewRect = *app::ScreenRect(view->m_hWnd);
    // A touch on a free place drops the selection and its handles.
    screen.Tap((viewRect.left + viewRect.right) / 2, (viewRect.top + viewRect.bottom) / 2);
    screen.Wait(kSettleMs);
    ASSERT_EQ(model.GetSelectionCount(), 0);
    EXPECT_FALSE(dlg.MoveSizeVisible());
    // Home takes them away.
    dlg.ExecuteEditorCommand(1, 1);
    screen.Wait(kSettleMs);
    EXPECT_TRUE(dlg.OnHomePage());
    EXPECT_FALSE(dlg.MoveSizeVisible());
    EXPECT_FALSE(dlg.MoveSizeOn());
}

// Printing takes the selection away; the panels follow it, so the next
// change a person makes reaches the label rather than a panel of an object
// no longer selected.
TEST_F(NavigationRings, AfterPrintingThePanelsFollowTheSelection) {
    RecordingDlg& dlg = OpenOnATypedLabel();
    dlg.printLabels = true;
    screen.Wait(kSettleMs);
    TapOn(OVNavPanel::kObjectButtonId);
    screen.Attach({Is(PopupBarcodeData::kDataId, "visible", true), Type(u"01234567890"), display::steps::TapOn(IDOK)},
                  {}, false);
    TapOn(PanelObject::kBarcodeId);
    ASSERT_EQ(Active(), CLayoutdeskDlg::kBarcodePanel);

    screen.Attach({display::steps::TapOn(IDOK)}, {}, false);
    TapOn(OVMenuBar::kPrintButtonId);
    ASSERT_TRUE(screen.Finished());
    ASSERT_FALSE(link->PrintData().empty());
    EXPECT_EQ(GetEditorVInterface()->GetSelectionCount(), 0);
    EXPECT_EQ(Active(), CLayoutdeskDlg::kObjectPanel);
    EXPECT_EQ(GetEditorVInterface()->GetLabelObjectCount(), 2);
}

TEST_F(NavigationRings, PreviewThenStartPrintPrintsWhatPrintPrints) {
    RecordingDlg& dlg = OpenOnATypedLabel();
    dlg.printLabels = true;
    screen.Wait(kSettleMs);
    // Print, OK: the label as the print popup sets it up.
    screen.Attach({display::steps::TapOn(IDOK)}, {}, false);
    TapOn(OVMenuBar::kPrintButtonId);
    ASSERT_TRUE(screen.Finished());
    const std::string printed = link->PrintData();
    ASSERT_FALSE(printed.empty());

    // Print, Preview: the preview panel shows the label; Start Print prints.
    screen.Attach({display::steps::TapOn(PopupPrint::kPreview)}, {}, false);
    TapOn(OVMenuBar::kPrintButtonId);
    ASSERT_TRUE(screen.Finished());
    ASSERT_EQ(Active(), PanelPreview::kTemplateId);
    EXPECT_TRUE(dlg.DoingPrintPreview());
    EXPECT_EQ(link->PrintData(), printed);  // the preview printed nothing
    TapOn(IDOK);
    EXPECT_FALSE(dlg.DoingPrintPreview());
    EXPECT_EQ(link->PrintData(), printed + printed);
    EXPECT_EQ(Active(), CLayoutdeskDlg::kObjectPanel);
}

}  // namespace navigation_rings_test

namespace navigation_rings_test {

class ProgramIdentity : public layoutdesk_test::LayoutdeskTest {};

TEST_F(ProgramIdentity, TheEditorNamesThePrinterAndTheBuildAndShowsItsIcon) {
    link->SetValues([](hostlayer::PrinterState& s) { s.printerId = "B4-123456"; });
    layoutdesk_test::RecordingDlg& dlg = Open();
    CString name, version;
    dlg.GetAppNameAndVersion(name, version);
    EXPECT_EQ(app::ToUtf8(name.View()), "B4-123456 Editor");
    EXPECT_EQ(version, dlg.MakeVersionString());
    // The printer hears the same version at the start.
    const std::vector<std::string> commands = link->Commands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), "SetUISoftwareVersion " + app::ToUtf8(version.View())),
              commands.end());
    EXPECT_EQ(app::IconResourceId(reinterpret_cast<HICON>(dlg.SendMessage(WM_GETICON, ICON_BIG, 0))),
              CLayoutdeskDlg::kIconId);
}

}  // namespace navigation_rings_test
