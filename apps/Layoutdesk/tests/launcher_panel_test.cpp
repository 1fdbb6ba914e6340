// The home page's launcher panel: its buttons show the home page's label
// types, and a press runs the label type's command through the editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/window_api.h"
#include "display/script.h"
#include "hostlayer/cini_file.h"
#include "layoutdesk/panel_launcher.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/label_types.h"
#include "oveditor/ov_container_controls.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace launcher_panel_test {

using namespace display::steps;
using layoutdesk_test::LayoutdeskTest;
using layoutdesk_test::RecordingDlg;

class LauncherPanel : public LayoutdeskTest {
protected:
    void AddLabelType(const char* folder, const char* name, const char* command, const char* parameters) {
        const std::filesystem::path path = hostlayer::HostFileOf(OrviaSettings()->ApplicationFolder + CString(folder));
        std::filesystem::create_directories(path);
        std::ofstream(path / "doctype.ini") << "[name]\nEnglish=" << name << "\n[executable]\ncommand=" << command
                                            << "\nname=internal\nparameters=" << parameters << "\n";
    }
    void RunSteps(const std::vector<display::ScriptStep>& steps) {
        for (const display::ScriptStep& step : steps) screen.Run(step);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    }
};

TEST_F(LauncherPanel, ItsButtonsAreTheHomePagesLabelTypes) {
    AddLabelType("CustomLabel", "Custom Label", "RUN_APPLICATION_COMMAND", "START_NEW_LABEL");
    AddLabelType("GeneralTemplates", "General Templates", "RUN_TEMPLATE_SELECTOR", "GeneralTemplates");
    RecordingDlg& dlg = Open();
    ASSERT_EQ(PopupLabelTypes::LauncherCommands()->GetCount(), 2);
    const int first = PanelLauncher::kFirstLauncherId;
    // The stored order: General Templates, then Custom Label; the third
    // button has no label type and hides.
    RunSteps({TextIs(first, u"General\r\nTemplates"), Is(first, "visible", true), TextIs(first + 1, u"Custom Label"),
              Is(first + 1, "visible", true), Is(first + 2, "visible", false),
              Is(PanelLauncher::kMoreLabelTypesId, "visible", true), TapOn(first + 1)});
    // Custom Label's command starts a new label once the press has returned.
    EXPECT_EQ(dlg.calls.back(), "new label");
}

TEST_F(LauncherPanel, ACustomisedHomePageShowsAtOnceAndIsStored) {
    AddLabelType("CustomLabel", "Custom Label", "RUN_APPLICATION_COMMAND", "START_NEW_LABEL");
    AddLabelType("GeneralTemplates", "General Templates", "RUN_TEMPLATE_SELECTOR", "GeneralTemplates");
    RecordingDlg& dlg = Open();
    CEditorCommands& launcher = *PopupLabelTypes::LauncherCommands();
    const CProgramCommand custom = launcher[1];
    launcher.RemoveAll();
    launcher.Add(custom);
    dlg.UpdateCommandsList();
    const int first = PanelLauncher::kFirstLauncherId;
    RunSteps({TextIs(first, u"Custom Label"), Is(first + 1, "visible", false)});
    CIniFile settings(OrviaSettings()->StoreFolder + u"\\SystemSettings.ini", true);
    settings.CurrentSection(u"SystemSettings");
    EXPECT_EQ(settings.GetStringValue(u"Launch0"), CString(u"Custom Label"));
    EXPECT_EQ(settings.GetStringValue(u"Launch1"), CString());
}

// Every label type's button shows its picture and, under it, its whole
// name, More Label Types beside them alike; the panel itself is drawn below
// the label.
TEST_F(LauncherPanel, TheHomePageShowsEachLabelTypesPictureAndName) {
    namespace fs = std::filesystem;
    layoutdesk_test::CopyResources("DKBitmaps", "DKBitmaps/resources/DKBitmaps");
    layoutdesk_test::CopyResources("OVBitmaps", "OVBitmaps/resources/OVBitmaps");
    for (const char* folder : {"GeneralTemplates", "CustomLabel"}) {
        const fs::path shipped = fs::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/Applications" / folder;
        const fs::path installed = hostlayer::HostFileOf(OrviaSettings()->ApplicationFolder + CString(folder));
        fs::create_directories(installed);
        for (const char* file : {"doctype.ini", "button_normal.jpg", "button_down.jpg", "button_disabled.jpg"})
            fs::copy_file(shipped / file, installed / file);
    }
    Open();
    const auto pixel = [&](int x, int y) { return screen.Surface().PixelAt(x, y); };
    const auto lit = [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200; };
    // The panel's body, not the black of an unpainted screen.
    const CRect panel(*app::ScreenRect(::GetParent(app::FindControl(nullptr, PanelLauncher::kFirstLauncherId))));
    EXPECT_NE(pixel(panel.right - 4, panel.bottom - 4), RGB(0, 0, 0));
    for (int id : {PanelLauncher::kFirstLauncherId, PanelLauncher::kFirstLauncherId + 1, PanelLauncher::kMoreLabelTypesId}) {
        SCOPED_TRACE(id);
        HWND hwnd = app::FindControl(nullptr, id);
        auto* button = dynamic_cast<OVCommandButton*>(CWnd::FromHandlePermanent(hwnd));
        ASSERT_NE(button, nullptr);
        const CRect r(*app::ScreenRect(hwnd));
        // The picture's face (the buttons' dark grey with a white drawing
        // in its upper part) fills the button's corner.
        const COLORREF face = pixel(r.left + 3, r.top + 3);
        EXPECT_NEAR(GetRValue(face), 64, 8);
        bool drawn = false;
        for (int y = r.top; y < r.top + 60 && !drawn; ++y)
            for (int x = r.left; x < r.right && !drawn; ++x) drawn = lit(pixel(x, y));
        EXPECT_TRUE(drawn) << "no picture";
        // The name, broken onto two lines where it is too wide, lies within
        // the button below the picture and has ink.
        CRect text = button->GetCurrentTextRect();
        CRect client;
        button->GetClientRect(&client);
        EXPECT_TRUE(client.left <= text.left && text.right <= client.right && text.bottom <= client.bottom)
            << app::ToUtf8(button->Text().Str());
        EXPECT_GE(text.top, 60);
        text.OffsetRect(r.left, r.top);
        bool ink = false;
        for (int y = text.top; y < text.bottom && !ink; ++y)
            for (int x = text.left; x < text.right && !ink; ++x) ink = lit(pixel(x, y));
        EXPECT_TRUE(ink) << "no name";
    }
    EXPECT_EQ(app::ToUtf8(dynamic_cast<OVCommandButton*>(CWnd::FromHandlePermanent(app::FindControl(
                                                              nullptr, PanelLauncher::kFirstLauncherId)))
                              ->Text()
                              .Str()),
              "General\r\nTemplates");
}

// The home page's prompt stays inside its text box: scanned from the
// middle of its ink along the middle row, the box's frame lies left and
// right of all of it (give or take a pixel of smoothing).
TEST_F(LauncherPanel, TheHomePagesPromptFitsItsBox) {
    constexpr int kLabelViewId = 9002;
    constexpr COLORREF kFrame = RGB(128, 128, 128);
    Open();
    const auto pixel = [&](int x, int y) { return screen.Surface().PixelAt(x, y); };
    const auto ink = [](COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; };
    const CRect view(*app::ScreenRect(app::FindControl(nullptr, kLabelViewId)));
    CRect text(view.right, view.bottom, view.left, view.top);
    for (int y = view.top; y < view.bottom; ++y)
        for (int x = view.left; x < view.right; ++x)
            if (ink(pixel(x, y))) {
                text.left = std::min(text.left, LONG(x));
                text.right = std::max(text.right, LONG(x + 1));
                text.top = std::min(text.top, LONG(y));
                text.bottom = std::max(text.bottom, LONG(y + 1));
            }
    ASSERT_LT(text.left, text.right) << "the prompt shows";
    const CPoint middle = text.CenterPoint();
    int left = middle.x, right = middle.x;
    while (left > view.left && pixel(left, middle.y) != kFrame) --left;
    while (right < view.right && pixel(right, middle.y) != kFrame) ++right;
    EXPECT_GE(text.left, left - 2);
    EXPECT_LE(text.right, right + 3);
}

}  // namespace launcher_panel_test
