// The main dialog's frame, alignment, label, set-up and tool entries: each
// shows its own panel or popup, not the under-construction popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "display/script.h"
#include "oveditor/ov_container_controls.h"
#include "ovdialogs/panel_alignment.h"
#include "ovdialogs/panel_barcode.h"
#include "ovdialogs/panel_frame_options.h"
#include "ovdialogs/panel_graphic.h"
#include "ovdialogs/popup_barcode_data.h"
#include "ovdialogs/popup_label_frame.h"
#include "ovdialogs/popup_label_options.h"
#include "ovdialogs/popup_more_options.h"
#include "ovdialogs/popup_setup_layoutdesk.h"
#include "oveditor/file_popups.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/popup_graphics_selector.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace {

using display::steps::Is;
using display::steps::TapOn;
using display::steps::WaitMs;
using layoutdesk_test::LayoutdeskTest;
using layoutdesk_test::RecordingDlg;

class ObjectSetupEntries : public LayoutdeskTest {
protected:
    static long UnderConstruction(const RecordingDlg& dlg) {
        return std::count(dlg.calls.begin(), dlg.calls.end(), "under construction");
    }
};

TEST_F(ObjectSetupEntries, FrameAndAlignmentPanelsShowByTheirIds) {
    RecordingDlg& dlg = Open();
    for (const int id : {PanelAlignment::kTemplateId, PanelFrameOptions::kTemplateId}) {
        SCOPED_TRACE(id);
        dlg.SwitchToPanel(int(id));
        screen.RunUntilIdle();
        EXPECT_EQ(dlg.Controls()->GetActivePanelID(), int(id));
        EXPECT_NE(dynamic_cast<OVNavPanel*>(dlg.CurrentPanel()), nullptr);
    }
    // The main window's object-frame entry goes to the frame panel.
    dlg.SwitchToPanel(CLayoutdeskDlg::kLauncherPanel);
    screen.RunUntilIdle();
    dlg.DoObjectFrame();
    screen.RunUntilIdle();
    EXPECT_EQ(dlg.Controls()->GetActivePanelID(), int(PanelFrameOptions::kTemplateId));
    EXPECT_EQ(UnderConstruction(dlg), 0);
}

TEST_F(ObjectSetupEntries, EachEntryOpensItsPopup) {
    RecordingDlg& dlg = Open();
    const struct {
        const char* name;
        std::function<void()> open;
        int shownId;  // a control only that popup has
    } cases[] = {
        {"label options", [&] { dlg.DoLabelButton(0, nullptr); }, PopupLabelOptions::kFixedId},
        {"label frame", [&] { dlg.DoLabelButton(1, nullptr); }, PopupLabelFrame::kPrintCutBoxId},
        {"system set-up", [&] { EXPECT_FALSE(dlg.DoPreferencesSetup(nullptr)); }, PopupSetupLayoutdesk::kClockId},
        {"more tools", [&] { EXPECT_FALSE(dlg.DoMoreOptions(nullptr)); }, 7245},
        {"look settings", [&] { dlg.DoUserGroupSettings(); }, PopupTestSettings::kDisableBackgroundId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen.Attach({WaitMs(10), Is(c.shownId, "visible", true), TapOn(IDCANCEL)}, {}, false);
        c.open();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen.Finished());
    }
    EXPECT_EQ(UnderConstruction(dlg), 0);
}

// The main menu's file entries run their file popups over the main dialog:
// Cancel leaves each of them as not done.
TEST_F(ObjectSetupEntries, FileEntriesRunTheirFilePopups) {
    RecordingDlg& dlg = Open();
    const struct {
        const char* name;
        std::function<bool()> run;
        int shownId;  // a control only that popup shows
    } cases[] = {
        // The fixture records open and save; the program's own run here.
        {"save", [&] { return dlg.CLayoutdeskDlg::DoSaveFile(nullptr); }, PopupFileBase::kFileNameId},
        {"open", [&] { return dlg.CLayoutdeskDlg::DoOpenFile(CString(), nullptr); }, PopupFileBase::kInternalId},
        {"delete", [&] { return dlg.DoDeleteFile(nullptr); }, PopupFileBase::kInternalId},
        {"demo labels", [&] { dlg.DoDemoLabelAccel(nullptr); return false; }, PopupFileBase::kInternalId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen.Attach({WaitMs(10), Is(c.shownId, "visible", true), TapOn(IDCANCEL)}, {}, false);
        EXPECT_FALSE(c.run());
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen.Finished());
    }
}

// A template's barcode without data asks for it once the barcode panel
// shows; one with data, or on another panel, does not.
TEST_F(ObjectSetupEntries, AnEmptyBarcodeOnTheBarcodePanelAsksForItsData) {
    RecordingDlg& dlg = Open();
    const struct {
        const char* name;
        const char16_t* data;
        int panel;
        bool asks;
    } cases[] = {
        {"empty, barcode panel", u"", CLayoutdeskDlg::kBarcodePanel, true},
        {"with data, barcode panel", u"123", CLayoutdeskDlg::kBarcodePanel, false},
        {"empty, alignment panel", u"", int(PanelAlignment::kTemplateId), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VInterface* model = GetEditorVInterface();
        ASSERT_NE(model, nullptr);
        model->DeleteAllLabelObjects();
        ASSERT_NE(PanelBarcode::CreateNewBarcodeObject(c.data, CBarcodeData::IDToSymbology(5), 5,
                                                       CRect(200, 100, 1800, 900), true),
                  nullptr);
        dlg.SwitchToPanel(c.panel);
        screen.RunUntilIdle();
        ASSERT_EQ(dlg.Controls()->GetActivePanelID(), c.panel);
        // The step runs only inside a popup's own loop.
        screen.Attach({Is(PopupBarcodeData::kDataId, "visible", true), TapOn(IDCANCEL)}, {}, false);
        dlg.ExecuteEditorCommand(15, 0);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_EQ(screen.Finished(), c.asks);
        screen.Attach({}, {}, false);
    }
}

// A template's empty picture asks for its picture once the graphic panel
// shows; a picture with its file does not.
TEST_F(ObjectSetupEntries, AnEmptyPictureOnTheGraphicPanelAsksForItsPicture) {
    RecordingDlg& dlg = Open();
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty);
        VInterface* model = GetEditorVInterface();
        ASSERT_NE(model, nullptr);
        model->DeleteAllLabelObjects();
        ASSERT_NE(PanelGraphic::CreateNewGraphicObject(empty ? CString() : CString(u"\\Windows\\Graphics\\a.png"),
                                                       CRect(200, 100, 1800, 900), 0),
                  nullptr);
        dlg.SwitchToPanel(int(PanelGraphic::kTemplateId));
        screen.RunUntilIdle();
        ASSERT_EQ(dlg.Controls()->GetActivePanelID(), int(PanelGraphic::kTemplateId));
        screen.Attach({Is(PopupGraphicsSelector::kTitleId, "visible", true), TapOn(IDCANCEL)}, {}, false);
        dlg.ExecuteEditorCommand(14, 0);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_EQ(screen.Finished(), empty);
        screen.Attach({}, {}, false);
    }
}

}  // namespace
