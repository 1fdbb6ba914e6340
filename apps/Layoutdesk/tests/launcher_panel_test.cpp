// The home page's launcher panel: its buttons show the home page's label
// types, and a press runs the label type's command through the editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "display/script.h"
#include "hostlayer/cini_file.h"
#include "layoutdesk/panel_launcher.h"
#include "layoutdesk_fixture.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/label_types.h"
#include "oveditor/ov_container_controls.h"

namespace {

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
    RunSteps({TextIs(first, u"General Templates"), Is(first, "visible", true), TextIs(first + 1, u"Custom Label"),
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

}  // namespace
