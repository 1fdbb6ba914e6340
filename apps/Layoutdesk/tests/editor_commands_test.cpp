// The main dialog's editor commands, panel switches and deferred refresh,
// on the headless screen's simulated clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/script.h"
#include "hostlayer/cini_file.h"
#include "hostlayer/printer_state.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/label_types.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace {

using layoutdesk_test::LayoutdeskTest;
using layoutdesk_test::RecordingDlg;
using display::steps::TapOn;
using display::steps::TextIs;

class EditorCommands : public LayoutdeskTest {};

TEST_F(EditorCommands, StartingShowsTheHomePageThenContinues) {
    RecordingDlg& dlg = Open();
    EXPECT_TRUE(dlg.OnHomePage());
    ASSERT_NE(dlg.Controls(), nullptr);
    EXPECT_EQ(dlg.Controls()->GetActivePanelID(), CLayoutdeskDlg::kLauncherPanel);
    // The first reading of the supply changed the label's layout on the
    // home page, which asks for the home page again (forced): that builds
    // it. The home button's posted command then finds the flag set and
    // changes nothing. The continuation's forced supply change lays the
    // home page's label out for the supply once more.
    EXPECT_EQ(dlg.calls,
              (std::vector<std::string>{"home forced asking", "home asking", "startup", "home forced asking"}));
}

TEST_F(EditorCommands, StartingWarnsOfARibbonOfTheLabelsColour) {
    for (const bool sameColour : {true, false}) {
        SCOPED_TRACE(sameColour ? "white ribbon on white labels" : "black ribbon on white labels");
        link->SetValues([&](hostlayer::PrinterState& state) {
            state.supplyColor = 0xFFFFFF;
            state.ribbonColor = state.reportedRibbonColor = sameColour ? 0xFFFFFF : 0x000000;
        });
        // The warning is answered when it comes; a second one would be left
        // open and fail the script.
        screen.Attach({TextIs(OVErrorMsgDlg::kTitleId, u"Invalid Supply"), TapOn(IDOK)}, {}, false);
        Open();
        EXPECT_EQ(screen.Finished(), sameColour);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        screen.Attach({}, {}, false);
        main->DestroyWindow();
        screen.RunUntilIdle();
        main.reset();
    }
}

TEST_F(EditorCommands, StartingLoadsTheLabelTypes) {
    const std::filesystem::path folder = hostlayer::HostFileOf(OrviaSettings()->ApplicationFolder + u"CustomLabel");
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "doctype.ini") << "[name]\nEnglish=Custom Label\n[executable]\n"
                                             "command=RUN_APPLICATION_COMMAND\nname=internal\n"
                                             "parameters=START_NEW_LABEL\n";
    Open();
    const CEditorCommands& launcher = *PopupLabelTypes::LauncherCommands();
    ASSERT_EQ(launcher.GetCount(), 1);
    EXPECT_EQ(launcher[0].InternalCommand(), 7);
}

TEST_F(EditorCommands, EachCommandRunsItsRoutine) {
    RecordingDlg& dlg = Open();
    dlg.recordOnly = true;
    const CString path(u"\\Store\\a.lbl");
    const struct {
        int command;
        LPARAM argument;
        const char* runs;  // null: nothing
    } cases[] = {
        {0, 0, "home asking"},
        {0, 1, "home forced asking"},
        {1, 0, "home"},
        {1, 1, "home forced"},
        {2, 0, "print"},
        {3, LPARAM(static_cast<LPCTSTR>(path)), "open \\Store\\a.lbl"},
        {3, 0, "open "},
        {4, LPARAM(static_cast<LPCTSTR>(path)), "open exported \\Store\\a.lbl"},
        {5, 0, "save"},
        {6, 0, "print with current settings"},
        {7, 0, "new label"},
        {8, LPARAM(&path), "text 8 \\Store\\a.lbl"},
        {9, 0, nullptr},
        {10, LPARAM(&path), "text 10 \\Store\\a.lbl"},
        {11, LPARAM(static_cast<LPCTSTR>(path)), "text 11 \\Store\\a.lbl"},
        {12, LPARAM(&path), "text 12 \\Store\\a.lbl"},
        {13, 0, nullptr},  // only a handed-over program command runs
        {14, 0, "graphics selector if empty"},
        {15, 0, "barcode popup if empty"},
        {16, 0, nullptr},
        {17, 0, "quick label"},
        {18, 0, "browse quick labels"},
        {19, LPARAM(static_cast<LPCTSTR>(path)), "template \\Store\\a.lbl"},
        {20, 0, "startup"},
        {21, 0, nullptr},
        {-1, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        dlg.calls.clear();
        dlg.SendCommandMessage(c.command, c.argument);
        EXPECT_EQ(dlg.calls, c.runs ? std::vector<std::string>{c.runs} : std::vector<std::string>{});
    }
}

// The home page's prompt: the only object on the home page's label.
VDrawRichText* HomePrompt() {
    VInterface* model = GetEditorVInterface();
    return model && model->GetLabelObjectCount() == 1 ? dynamic_cast<VDrawRichText*>(model->GetHeadObject())
                                                      : nullptr;
}

// A default changed and not saved during a label lasts until Home: the home
// page starts from the saved preferences, its prompt in their font.
TEST_F(EditorCommands, HomeReloadsTheSavedPreferencesAndThePromptTakesTheirFont) {
    std::ofstream(hostlayer::HostFileOf(u"\\Store\\OrviaPrefs.ini")) << "[TextDefaults]\nFontName=DejaVu Serif\n";
    RecordingDlg& dlg = Open();
    VInterface& model = *GetEditorVInterface();
    ASSERT_NE(HomePrompt(), nullptr);
    EXPECT_EQ(layoutdesk_test::Utf8(HomePrompt()->Text().runs.front().face), "DejaVu Serif");

    dlg.typeTexts = true;
    dlg.SetFocus();
    screen.Text(u"A");
    ASSERT_FALSE(dlg.OnHomePage());
    model.SetDefaultFontName(u"DejaVu Sans Mono");
    dlg.DoHomeButton(true, true);
    screen.RunUntilIdle();
    ASSERT_TRUE(dlg.OnHomePage());
    EXPECT_EQ(layoutdesk_test::Utf8(model.GetDefaultFontName()), "DejaVu Serif");
    ASSERT_NE(HomePrompt(), nullptr);
    EXPECT_EQ(layoutdesk_test::Utf8(HomePrompt()->Text().runs.front().face), "DejaVu Serif");
}

// The colour picked for one label does not carry over to the next: Home on
// a spot-colour printer sets the prompt and the next object's colour to the
// printer's; on a black ribbon the prompt stays black, so it shows.
TEST_F(EditorCommands, HomeStartsTheNextLabelInThePrintersColour) {
    constexpr COLORREF kRed = RGB(200, 0, 0), kBlue = RGB(0, 0, 255), kBlack = RGB(0, 0, 0);
    const struct {
        const char* name;
        COLORREF ribbon;
        COLORREF promptAfterHome, nextObjectAfterHome;
    } cases[] = {
        {"spot-colour ribbon", kRed, kRed, kRed},
        {"black ribbon", kBlack, kBlack, kBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        link->SetValues([&](hostlayer::PrinterState& s) { s.ribbonColor = s.reportedRibbonColor = c.ribbon; });
        RecordingDlg& dlg = Open();
        VInterface& model = *GetEditorVInterface();
        dlg.typeTexts = true;
        dlg.SetFocus();
        screen.Text(u"A");
        ASSERT_FALSE(dlg.OnHomePage());
        dlg.CurrentObjectColor(kBlue);
        model.SetCurrentDrawingColor(kBlue, 0, 1);
        dlg.DoHomeButton(true, true);
        screen.RunUntilIdle();
        ASSERT_TRUE(dlg.OnHomePage());
        ASSERT_NE(HomePrompt(), nullptr);
        EXPECT_EQ(HomePrompt()->Record().colour & 0xFFFFFF, c.promptAfterHome);
        EXPECT_EQ(dlg.CurrentObjectColor() & 0xFFFFFF, c.nextObjectAfterHome);
        dlg.DestroyWindow();
        screen.RunUntilIdle();
        main.reset();
    }
}

TEST_F(EditorCommands, QuickKeystrokesBothArriveInOrder) {
    RecordingDlg& dlg = Open();
    dlg.calls.clear();
    {
        // The typed texts are gone before the commands run.
        CString first(u"a"), second(u"b");
        dlg.PostTextCommand(8, first);
        dlg.PostTextCommand(12, second);
        dlg.PostTextCommand(3, CString(u"\\Store\\x.lbl"));
    }
    screen.RunUntilIdle();
    EXPECT_EQ(dlg.calls, (std::vector<std::string>{"text 8 a", "text 12 b", "open \\Store\\x.lbl"}));
}

CProgramCommand Internal(int editorCommand, const char16_t* text) {
    CProgramCommand command(CProgramCommand::RUN_APPLICATION_COMMAND);
    command.InternalCommand(editorCommand);
    command.CommandString(text);
    return command;
}

TEST_F(EditorCommands, HandedOverProgramCommandsEachRunOnceInOrder) {
    RecordingDlg& dlg = Open();
    dlg.calls.clear();
    {
        // Two hand-overs in one click; the caller's commands are gone
        // before either runs.
        CProgramCommand open = Internal(19, u"\\Store\\first.tpl");
        CProgramCommand text = Internal(8, u"typed");
        dlg.PostEditorCommand(open);
        dlg.PostEditorCommand(text);
    }
    screen.RunUntilIdle();
    EXPECT_EQ(dlg.calls, (std::vector<std::string>{"template \\Store\\first.tpl", "text 8 typed"}));
}

TEST_F(EditorCommands, AProgramCommandRunsByItsType) {
    RecordingDlg& dlg = Open();
    dlg.recordOnly = true;
    const struct {
        CProgramCommand::ProgramCommand_t type;
        const char* runs;  // null: nothing
    } cases[] = {
        {CProgramCommand::NO_COMMAND, nullptr},
        {CProgramCommand::RUN_PROGRAM_NO_WAIT, nullptr},
        {CProgramCommand::RUN_TEMPLATE_SELECTOR, "template selector "},
        {CProgramCommand::RUN_MORE_LABELS_SELECTOR, "more label types"},
        {CProgramCommand::PRINT_CONFIGURATION_LABEL, "configuration label"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        dlg.calls.clear();
        CProgramCommand command(c.type);
        dlg.PostEditorCommand(command);
        screen.RunUntilIdle();
        EXPECT_EQ(dlg.calls, c.runs ? std::vector<std::string>{c.runs} : std::vector<std::string>{});
    }
}

TEST_F(EditorCommands, ABurstOfSwitchRequestsShowsOnlyTheLast) {
    RecordingDlg& dlg = Open();
    dlg.calls.clear();
    dlg.SwitchToPanel(7000);
    dlg.SwitchToPanel(7218);
    dlg.SwitchToPanel(7124);
    screen.RunUntilIdle();
    EXPECT_EQ(dlg.calls, (std::vector<std::string>{"panel 7124"}));
    EXPECT_EQ(dlg.Controls()->GetActivePanelID(), 7124);
}

TEST_F(EditorCommands, ASwitchToTheActivePanelMakesNothingNew) {
    RecordingDlg& dlg = Open();
    CEPanel* launcher = dlg.CurrentPanel();
    ASSERT_NE(launcher, nullptr);
    dlg.ShowPanelById(CLayoutdeskDlg::kLauncherPanel, 0);
    EXPECT_EQ(dlg.CurrentPanel(), launcher);
    EXPECT_EQ(dlg.Controls()->PanelCount(), 1);
}

TEST_F(EditorCommands, RefreshRequestsComeTogether) {
    RecordingDlg& dlg = Open();
    dlg.refreshes = 0;
    for (int i = 0; i < 10; ++i) {
        dlg.UpdateControls(false);
        screen.Wait(15);
    }
    EXPECT_EQ(dlg.refreshes, 0);
    screen.Wait(200);
    EXPECT_EQ(dlg.refreshes, 1);
    EXPECT_FALSE(dlg.RefreshPending());

    // During a touch even an immediate refresh waits for its end.
    dlg.refreshes = 0;
    dlg.DelayUpdates(true);
    dlg.UpdateControls(true);
    dlg.UpdateControls(false);
    screen.Wait(500);
    EXPECT_EQ(dlg.refreshes, 0);
    dlg.DelayUpdates(false);
    EXPECT_EQ(dlg.refreshes, 1);
    screen.Wait(500);
    EXPECT_EQ(dlg.refreshes, 1);
}

}  // namespace
