// The help and system information popups over the editor's main window:
// the help in force and the topics, the information shown, and the
// configuration label asked for from the information popup.
#include <gtest/gtest.h>

#include <regex>

#include "app/caption_rect.h"
#include "oveditor/popup_help_info.h"
#include "oveditor/popup_language_clock.h"
#include "ui_test_support/editor_fixture.h"

namespace {

using display::steps::Is;
using display::steps::TapOn;
using display::steps::TextIs;
using oveditor_test::Utf8;

// Opens the help and information popups over the main window and compares what they show with the
// program's own string table, which this function reads by number. Popups that run until they are
// closed are handled by a script attached before the call; it checks the texts and taps a button,
// and its failures are read once the call returns. The others are created without waiting, run to
// idle, inspected directly and destroyed before the test ends.
std::u16string Loaded(UINT id) {
    CString text;
    text.LoadString(id);
    return text.Str();
}

class HelpAndInfo : public oveditor_test::EditorTest {
protected:
    // Gives UTF-8, which the regular expressions and the failure messages can use directly.
    std::string DlgText(CWnd& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return Utf8(text);
    }
};

TEST_F(HelpAndInfo, HelpShowsTheHelpInForce) {
    auto& window = OpenMainWindow();
    const struct {
        const char* name;
        int body;
        // Body 0 and a number with no string both give an empty pane, not an error or the text of
        // the case before.
        std::u16string shown;
    } cases[] = {{"a topic's body", 9257, Loaded(9257)}, {"none", 0, u""}, {"a missing string", 9999, u""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.HelpHeader(9256);
        window.HelpBody(c.body);
        // The last step closes the popup, which is what lets DoHelp return.
        screen.Attach({display::steps::WaitMs(10), TextIs(PopupHelp::kTextId, c.shown), TapOn(IDCANCEL)}, {}, false);
        window.DoHelp(nullptr);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    }
}

TEST_F(HelpAndInfo, APopupWithoutHelpLeavesTheHelpOfTheScreenBehindIt) {
    auto& window = OpenMainWindow();
    window.HelpHeader(9258);
    window.HelpBody(9259);
    PopupSetupClock clock(&window);
    clock.Create(PopupSetupClock::kTemplateId, &window);
    screen.RunUntilIdle();
    screen.Attach({display::steps::WaitMs(10), TextIs(PopupHelp::kTextId, Loaded(9259)), TapOn(IDCANCEL)}, {}, false);
    // The clock popup is passed as the one asking, but it has set no help of its own, so the body
    // set on the main window, 9259, must appear.
    window.DoHelp(&clock);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    clock.DestroyWindow();
}

TEST_F(HelpAndInfo, TheTopicsAreSortedAndAChosenTopicShowsItsBodyFromTheTopOfThePane) {
    auto& window = OpenMainWindow();
    window.HelpHeader(9256);
    window.HelpBody(9257);
    PopupHelp help(&window);
    help.Create(PopupHelp::kTemplateId, &window);
    screen.RunUntilIdle();
    auto* topics = static_cast<OVListBoxControl*>(help.GetDlgItem(PopupHelp::kTopicsId));
    ASSERT_NE(topics, nullptr);
    ASSERT_NE(topics->ListBox(), nullptr);
    const CStringArray& items = topics->ListBox()->Items();
    // The fixed count keeps the order check below from passing on an empty or cut-off list.
    ASSERT_EQ(items.GetSize(), 12);
    // Neighbours are compared without regard to case, and equal headings would be allowed.
    for (int k = 1; k < items.GetSize(); ++k) EXPECT_LE(items[k - 1].CompareNoCase(items[k]), 0) << k;
    EXPECT_EQ(topics->SelectedString().Str(), Loaded(9256));

    // The text is read from the top of its pane, under the heading, however
    // short it is.
    CWnd* text = help.GetDlgItem(PopupHelp::kTextId);
    ASSERT_NE(text, nullptr);
    // Asks the control where it really drew its text; the answer comes back through the pointer,
    // and the call must report success before the rectangle means anything.
    RECT written{};
    ASSERT_TRUE(::SendMessage(text->GetSafeHwnd(), WM_GETCAPTIONRECT, 0, reinterpret_cast<LPARAM>(&written)));
    CRect pane;
    text->GetClientRect(&pane);
    EXPECT_EQ(written.top, pane.top);
    // Shows that the check of the top edge means something: a text that filled the pane would
    // start at the top however it was aligned.
    EXPECT_LT(written.bottom - written.top, pane.Height() / 2) << "a short text in a tall pane";

    // Each topic shows its own body: heading 9258 goes with body 9259.
    topics->ListBox()->SelectedString(CString(Loaded(9258)), true);
    EXPECT_EQ(DlgText(help, PopupHelp::kTextId), Utf8(CString(Loaded(9259))));
    help.DestroyWindow();
}

TEST_F(HelpAndInfo, InformationShowsTheProgramPrinterAndMemory) {
    auto& window = OpenMainWindow();
    // At this point no USB folder exists, so the external memory is "Not Available". The OK button
    // is hidden and Cancel closes the popup.
    screen.Attach({display::steps::WaitMs(10), TextIs(PopupInfo::kApplicationBoxId, u"Test Editor"),
                   TextIs(PopupInfo::kVersionId, u"1.0"), TextIs(PopupInfo::kFirmwareId, u"1.0.0"),
                   TextIs(PopupInfo::kExternalId, u"Not Available"), Is(IDOK, "visible", false),
                   Is(PopupInfo::kPrintConfigurationId, "visible", true), TapOn(IDCANCEL)},
                  {}, false);
    window.DoSystemInfo(nullptr);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});

    // The internal memory and a USB drive that is there: their free space.
    std::filesystem::create_directories(root / "Hard Disk");
    // A second popup is made after the folder, as the first one has already shown its values and
    // closed.
    PopupInfo info(&window);
    info.Create(PopupInfo::kTemplateId, &window);
    screen.RunUntilIdle();
    // Only the form is checked, since the free space differs from machine to machine.
    const std::regex space("[0-9]+ KB");
    EXPECT_TRUE(std::regex_match(DlgText(info, PopupInfo::kInternalId), space)) << DlgText(info, PopupInfo::kInternalId);
    EXPECT_TRUE(std::regex_match(DlgText(info, PopupInfo::kExternalId), space)) << DlgText(info, PopupInfo::kExternalId);
    // The day may start with a space, because a day of one figure is padded to two places.
    EXPECT_TRUE(std::regex_match(DlgText(info, PopupInfo::kBuildDateId),
                                 std::regex("[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4}   [0-9]{2}:[0-9]{2}:[0-9]{2}")))
        << DlgText(info, PopupInfo::kBuildDateId);
    info.DestroyWindow();
}

TEST_F(HelpAndInfo, AProgramWithoutTheConfigurationLabelGetsNoPrintButton) {
    auto& window = OpenMainWindow();
    // Set before the popup is created, which decides then whether to show the button. The control
    // still exists and is only hidden, so GetDlgItem finds it.
    window.showPrintConfig = false;
    PopupInfo info(&window);
    info.Create(PopupInfo::kTemplateId, &window);
    screen.RunUntilIdle();
    EXPECT_FALSE(info.GetDlgItem(PopupInfo::kPrintConfigurationId)->IsWindowVisible());
    info.DestroyWindow();
}

TEST_F(HelpAndInfo, TheConfigurationLabelIsAskedForAsThePopupCloses) {
    auto& window = OpenMainWindow();
    // Drops the calls recorded while the window opened, so that only those caused by the popup are
    // counted below.
    window.calls.clear();
    screen.Attach({display::steps::WaitMs(10), TapOn(PopupInfo::kPrintConfigurationId)}, {}, false);
    PopupInfo info(&window);
    // The print button closes the popup with the same result as Cancel, so the result alone does
    // not tell the caller that a label was asked for.
    EXPECT_EQ(info.DoModal(), IDCANCEL);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    // The request travels as a command posted to the editor, and exactly once.
    EXPECT_EQ(window.CallsOf("PostEditorCommand"), std::vector<std::string>{"PostEditorCommand"});
}

}  // namespace
