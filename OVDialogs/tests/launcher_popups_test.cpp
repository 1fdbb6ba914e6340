// More Label Types and the launcher's customisation: the pages of label
// types, what a press hands the editor, and the home page's label types
// chosen, ordered and kept or forgotten.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "display/script.h"
#include "hostlayer/ce_file.h"
#include "objects_fixture.h"
#include "ovcontrols/ov_scroll_bar.h"
#include "ovcontrols/popup_under_construction.h"
#include "ovdialogs/label_types.h"
#include "ovdialogs/popup_customize.h"

namespace launcher_popups_test {

namespace fs = std::filesystem;
using namespace display::steps;
using C = PopupCustomize;

// Fixture for the label type popups. Install writes a doctype.ini per label type into the
// application folder, and PopupLabelTypes::LoadCommands turns those files into the shared list
// that AvailableCommands returns, so files must be written before loading and loading must precede
// any popup. RunModal drives a popup by script, while other tests open it modeless and look at its
// controls directly. What a press does is read from the main window's recorded calls. Customize
// builds on this with a launcher list cut from the same loaded types.
class LauncherPopups : public objects_test::ObjectsTest {
protected:
    // Label type `name` in folder `folder`: a new label, or a command the
    // editor does not know.
    void Install(const std::string& folder, const std::string& name, bool runnable = true) {
        // The same folder name gives the same directory, so a second Install with it overwrites
        // the earlier doctype.ini instead of adding a type.
        const fs::path dir = hostlayer::HostFileOf(OrviaSettings()->ApplicationFolder + app::FromUtf8(folder));
        fs::create_directories(dir);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before LoadCommands can read it.
        std::ofstream(dir / "doctype.ini")
            << "[name]\nEnglish=" << name << "\n[executable]\ncommand="
            << (runnable ? "RUN_APPLICATION_COMMAND" : "FLY_AWAY") << "\nname=internal\nparameters=START_NEW_LABEL\n";
    }
    // Numbers below ten get a leading zero, so i = 8 gives "Type 09" and i = 9 gives "Type 10",
    // and the names sort as text in the same order as their numbers. This holds up to 99 types.
    void InstallTypes(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string number = (i < 9 ? "0" : "") + std::to_string(i + 1);
            Install("Type" + number, "Type " + number);
        }
        PopupLabelTypes::LoadCommands(u"English");
    }
    bool Visible(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowVisible() != FALSE; }
    bool Enabled(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static std::string Name(const CProgramCommand& command) { return app::ToUtf8(command.UntranslatedCommandName().Str()); }
    static std::vector<std::string> Names(const CEditorCommands& commands) {
        std::vector<std::string> names;
        for (int i = 0; i < commands.GetCount(); ++i) names.push_back(Name(commands[i]));
        return names;
    }
    // The steps are attached first because DoModal does not return until the popup ends. A script
    // therefore has to finish with something that closes the popup.
    void RunModal(OVDialog& popup, std::vector<display::ScriptStep> steps, INT_PTR expected) {
        screen.Attach(std::move(steps));
        EXPECT_EQ(popup.DoModal(), expected);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    }
};

// The pass with 12 must come first, since it records the width that the pass with 13 is measured
// against: the scroll bar makes the window 20 wider.
TEST_F(LauncherPopups, TwelveLabelTypesFitOnePageAThirteenthPagesOn) {
    int widthOfOnePage = 0;
    for (const int count : {12, 13}) {
        SCOPED_TRACE(count);
        InstallTypes(count);
        PopupLabelTypes popup(&*main);
        Open(popup);
        CRect window;
        popup.GetWindowRect(&window);
        if (count == 12) widthOfOnePage = window.Width();
        const bool paged = count > 12;
        EXPECT_EQ(popup.Scrollbar()->IsWindowVisible() != FALSE, paged);
        EXPECT_EQ(window.Width(), widthOfOnePage + (paged ? 20 : 0));
        for (const int id : PopupLabelTypes::kGridIds) EXPECT_TRUE(Visible(popup, id)) << id;
        EXPECT_EQ(TextOf(popup, PopupLabelTypes::kGridIds[0]), CString(u"Type 01"));
        if (paged) {
            // Scrolling to 12 puts the type with index 12, "Type 13", on the first button. No
            // types are left for the other eleven, so they hide.
            popup.Scrollbar()->Value(12, true);
            screen.RunUntilIdle();
            EXPECT_EQ(TextOf(popup, PopupLabelTypes::kGridIds[0]), CString(u"Type 13"));
            for (int i = 1; i < 12; ++i) EXPECT_FALSE(Visible(popup, PopupLabelTypes::kGridIds[i])) << i;
        }
        EXPECT_FALSE(Visible(popup, IDOK));
        popup.DestroyWindow();
        screen.RunUntilIdle();
    }
}

TEST_F(LauncherPopups, APressedLabelTypeGoesToTheEditorAndAnUnknownOneIsUnderConstruction) {
    Install("A", "Alpha");
    Install("B", "Beta", false);
    PopupLabelTypes::LoadCommands(u"English");
    // The order in which the two types load is not assumed. If Beta comes first, alpha is 1, so
    // Alpha is on the second button and Beta on button 1 - 1 = 0.
    const int alpha = Name((*PopupLabelTypes::AvailableCommands())[0]) == "Alpha" ? 0 : 1;
    const int alphaId = PopupLabelTypes::kGridIds[alpha], betaId = PopupLabelTypes::kGridIds[1 - alpha];
    {
        SCOPED_TRACE("runnable");
        PopupLabelTypes popup(&*main);
        // The script has no closing tap: the press itself ends the popup, and the result is
        // IDCANCEL even though the command was posted.
        RunModal(popup, {TapOn(alphaId)}, IDCANCEL);
        EXPECT_EQ(main->CallsOf("PostEditorCommand").size(), 1u);
        EXPECT_EQ(Name(main->lastCommand), "Alpha");
    }
    // The calls pile up on the main window, so without this the press on Alpha would be counted
    // against Beta below.
    main->calls.clear();
    {
        SCOPED_TRACE("unknown command");
        PopupLabelTypes popup(&*main);
        // The first IDOK answers the under construction notice. Beta's button being visible
        // afterwards shows that the label types popup stayed open, which is why this script needs
        // its own IDCANCEL.
        RunModal(popup,
                 {TapOn(betaId), Is(PopupUnderConstruction::kTitleId, "visible", true), TapOn(IDOK),
                  Is(betaId, "visible", true), TapOn(IDCANCEL)},
                 IDCANCEL);
        EXPECT_EQ(main->CallsOf("PostEditorCommand"), std::vector<std::string>{});
    }
}

TEST_F(LauncherPopups, TheServiceButtonsShowOnlyWhereTheirProgramsAre) {
    InstallTypes(1);
    const fs::path factory = hostlayer::HostFileOf(OrviaSettings()->FactoryTestProgram);
    // The pass without the program has to run first, because the file written in the second pass
    // stays on disk.
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed);
        if (installed) {
            fs::create_directories(factory.parent_path());
            // The file holds one word and is no real program; its being there is enough to bring
            // the button up.
            std::ofstream(factory) << "program";
        }
        PopupLabelTypes popup(&*main);
        Open(popup);
        EXPECT_EQ(Visible(popup, PopupLabelTypes::kFactoryTestId), installed);
        EXPECT_FALSE(Visible(popup, PopupLabelTypes::kDiagnosticsId));
        popup.DestroyWindow();
        screen.RunUntilIdle();
    }
}

// The customisation over a launcher of `launcher` label types of four.
class Customize : public LauncherPopups {
protected:
    // Fills the shared launcher list with the first `count` available types. It empties the list
    // first, so each pass of a loop starts from a known state, and `count` may not exceed the four
    // types installed.
    void Launcher(int count) {
        InstallTypes(4);
        CEditorCommands& launcher = *PopupLabelTypes::LauncherCommands();
        launcher.RemoveAll();
        for (int i = 0; i < count; ++i) launcher.Add((*PopupLabelTypes::AvailableCommands())[i]);
    }
    void Select(OVListBox* list, int row) {
        list->SelectedIndex(row, true);
        screen.RunUntilIdle();
    }
    // One digit per button in the order Include, Remove, Up, Down, so "0101" means that only
    // Remove and Down can be pressed.
    std::string Buttons(C& popup) {
        std::string enabled;
        for (const int id : {C::kIncludeId, C::kRemoveId, C::kUpId, C::kDownId}) enabled += Enabled(popup, id) ? '1' : '0';
        return enabled;
    }
};

// Include needs a row selected on the left and fewer than three types included. Remove needs a row
// on the right, Up one that is not the first, Down one that is not the last. With three included
// and row 1 selected that gives "0111"; with a single included row both moves are off.
TEST_F(Customize, TheEditingButtonsFollowBothSelectionsAndTheCount) {
    const struct {
        const char* name;
        int launcher;
        int available;      // selected on the left, -1 for none (the list selects its first row itself)
        int included;       // selected on the right
        const char* enabled;  // Include, Remove, Up, Down
    } cases[] = {
        {"nothing selected", 2, -1, -1, "0000"},
        {"an available one", 2, 0, -1, "1000"},
        {"three included", 3, 0, -1, "0000"},
        {"the first included", 3, -1, 0, "0101"},
        {"the middle one", 3, -1, 1, "0111"},
        {"the last one", 3, -1, 2, "0110"},
        {"the only one", 1, 1, 0, "1100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Launcher(c.launcher);
        C popup(&*main);
        Open(popup);
        // Set even when the value is -1, to take away the selection the list made by itself on
        // opening.
        Select(popup.AvailableList(), c.available);
        Select(popup.IncludedList(), c.included);
        EXPECT_EQ(Buttons(popup), c.enabled);
        popup.DestroyWindow();
        screen.RunUntilIdle();
    }
}

TEST_F(Customize, IncludeRemoveAndReorderTheWorkingCopy) {
    Launcher(2);
    const std::vector<std::string> all = Names(*PopupLabelTypes::AvailableCommands());
    C popup(&*main);
    Open(popup);
    // The preview shows the launcher's two; the third hides.
    EXPECT_EQ(TextOf(popup, C::kFirstPreviewId + 1), CString(app::FromUtf8(all[1])));
    EXPECT_FALSE(Visible(popup, C::kFirstPreviewId + 2));

    // The second label type once more: twice in the list and the preview.
    Select(popup.AvailableList(), 1);
    Tap(popup, C::kIncludeId);
    // The included type goes to the end, duplicates are allowed, and the new row 2 becomes the
    // selected one.
    EXPECT_EQ(Names(popup.Working()), (std::vector<std::string>{all[0], all[1], all[1]}));
    EXPECT_EQ(popup.IncludedList()->SelectedIndex(), 2);
    EXPECT_EQ(TextOf(popup, C::kFirstPreviewId + 2), CString(app::FromUtf8(all[1])));
    // Include is off although a row on the left is still selected, because the list now holds
    // three. Down is off because the selection is on the last row.
    EXPECT_EQ(Buttons(popup), "0110");

    // A preview button selects its row; Down moves it and follows it.
    Tap(popup, C::kFirstPreviewId);
    Tap(popup, C::kDownId);
    EXPECT_EQ(Names(popup.Working()), (std::vector<std::string>{all[1], all[0], all[1]}));
    EXPECT_EQ(popup.IncludedList()->SelectedIndex(), 1);
    Tap(popup, C::kUpId);
    EXPECT_EQ(Names(popup.Working()), (std::vector<std::string>{all[0], all[1], all[1]}));
    EXPECT_EQ(popup.IncludedList()->SelectedIndex(), 0);

    // Removing the last selects the new last; removing everything leaves
    // nothing to remove or move.
    Select(popup.IncludedList(), 2);
    Tap(popup, C::kRemoveId);
    EXPECT_EQ(popup.IncludedList()->SelectedIndex(), 1);
    Tap(popup, C::kRemoveId);
    Tap(popup, C::kRemoveId);
    EXPECT_EQ(popup.Working().GetCount(), 0);
    // The first digit is dropped because Include also depends on the selection in the left list,
    // which the removals do not touch.
    EXPECT_EQ(Buttons(popup).substr(1), "000");
    for (int i = 0; i < C::kPreviewButtons; ++i) EXPECT_FALSE(Visible(popup, C::kFirstPreviewId + i));
    // The launcher itself changes only with OK.
    EXPECT_EQ(PopupLabelTypes::LauncherCommands()->GetCount(), 2);
    popup.DestroyWindow();
    screen.RunUntilIdle();
}

TEST_F(Customize, OkMakesTheChoiceTheLaunchersAndCancelForgetsIt) {
    const struct {
        int ending;
        bool kept;
    } cases[] = {{IDOK, true}, {IDCANCEL, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        Launcher(3);
        main->calls.clear();
        const std::vector<std::string> before = Names(*PopupLabelTypes::LauncherCommands());
        C popup(&*main);
        // The third preview button selects row 2 and Up swaps it with row 1, so {a, b, c} becomes
        // {a, c, b} in the working copy before the popup is ended either way.
        RunModal(popup, {TapOn(C::kFirstPreviewId + 2), TapOn(C::kUpId), TapOn(c.ending)}, c.ending);
        const std::vector<std::string> swapped{before[0], before[2], before[1]};
        EXPECT_EQ(Names(*PopupLabelTypes::LauncherCommands()), c.kept ? swapped : before);
        // Only OK tells the main window to update its list, and it does so once. The calls are
        // cleared in each pass so that the OK pass does not count for the Cancel pass.
        EXPECT_EQ(main->CallsOf("UpdateCommandsList").size(), c.kept ? 1u : 0u);
    }
}

}  // namespace launcher_popups_test
