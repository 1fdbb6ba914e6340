// The print popup over the test editor's label model: the copies face and
// the range face put what the user chose on the print list and into the
// settings' print state; numbers out of range and a reversed range are
// refused with their messages; the label is checked against the supply;
// Mirror follows cut objects and reaches the print options; the cancel of
// the printer's current job shows only with a print queue.
#include <gtest/gtest.h>

#include <cmath>

#include "display/script.h"
#include "oveditor/popup_print.h"
#include "renderbase/label_printing.h"
#include "ui_test_support/test_editor_fixture.h"

namespace print_popup_test {

using namespace display::steps;
using testeditor_test::EditorWindow;

constexpr int kMessageText = 9237;  // the message dialog's text
// Read only by the supply check, where the dialog's title tells a label that is too wide from one
// that is too long.
constexpr int kMessageTitle = 9244;

// Taps the edit, empties it and types the text.
std::vector<display::ScriptStep> Enter(int id, std::u16string text) {
    // The tap gives the edit the keyboard focus, and End puts the caret behind the last character,
    // since Backspace deletes only what stands before it.
    std::vector<display::ScriptStep> steps{TapOn(id), KeyPress(VK_END)};
    // Six presses empty a field of up to six characters. On a prefilled "1" the first press
    // deletes it and the other five find nothing left; a longer content would keep its front, and
    // the new text would be added to it.
    for (int i = 0; i < 6; ++i) steps.push_back(KeyPress(VK_BACK));
    // An empty `text` adds no typing step, so the field is left blank; the "copies empty" case
    // needs this.
    if (!text.empty()) steps.push_back(Type(std::move(text)));
    return steps;
}

// Joins two step lists into one, `first` before `rest`. `first` is taken by value, so the list
// built from the caller's braces can be extended and handed back, and calls nest in the order the
// steps run.
std::vector<display::ScriptStep> Then(std::vector<display::ScriptStep> first,
                                      const std::vector<display::ScriptStep>& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// A text whose serial source counts `items` labels (1: a plain text).
void AddText(VInterface& model, int items) {
    // The cast gives null if the model made nothing or another type. The ASSERT then leaves only
    // this helper, and the calling test goes on after recording the failure.
    auto* text = dynamic_cast<VDrawRichText*>(model.CreateNewObject(kTextObjectType, CRect(50, 50, 950, 350), 0, 1));
    ASSERT_NE(text, nullptr);
    text->SetPlainText(u"No. 1");
    if (items > 1) {
        // Set only for more than one item, so that a plain text keeps the data source it was
        // created with. The popup takes its item count from this source: 12 labels here give the
        // range 1 to 12 when all are printed.
        text->Record().dataSource.kind = kDataSourceSerial;
        text->Record().dataSource.serial.start = u"1";
        text->Record().dataSource.serial.labels = items;
    }
}

// The print state as plain numbers, copied out of the settings so that a test can compare it after
// the popup has closed.
struct PrintState {
    int first, last, current, mode;
};

// Takes no editor, so it reads the same settings object whichever window ran the popup; call it
// right after the run whose result is wanted. The values fill PrintState by position, so both must
// keep the same order.
PrintState Settings() {
    const OVSettings* s = OrviaSettings();
    return {s->m_nFirstLabel, s->m_nLastLabel, s->m_nCurrentLabel, s->m_nPrintMode};
}

class PrintPopup : public ::testing::Test {
protected:
    // The single item of the print list: first and last label.
    std::pair<int, int> Range() {
        // Looks at the fixture's editor only. Tests that run the popup over an editor of their own
        // have to read that editor's list themselves.
        const auto& list = editor.Model().GetPrintData();
        EXPECT_EQ(list.size(), 1u);
        // EXPECT does not stop the method, so this return keeps an empty list from being indexed.
        // Labels count from 1, so (0, 0) matches no expected range.
        if (list.size() != 1) return {0, 0};
        EXPECT_EQ(list[0].name, CString(renderbase::kCurrentLabel));
        EXPECT_EQ(list[0].copies, 1);
        return {list[0].first, list[0].last};
    }
    // Built anew for each test, so the print list and label of one test do not reach the next.
    EditorWindow editor;
};

TEST_F(PrintPopup, OneItemShowsTheCopiesAndPrintsThatMany) {
    AddText(editor.Model(), 1);
    PopupPrint popup(editor.window.operator->());
    const INT_PTR result = editor.RunModal(
        popup, Then({Is(PopupPrint::kCopies, "visible", true), Is(PopupPrint::kFrom, "visible", false),
                     Is(PopupPrint::kPrintAll, "visible", false), Is(PopupPrint::kPreview, "visible", true),
                     TextIs(PopupPrint::kCopies, u"1")},
                    Then(Enter(PopupPrint::kCopies, u"5"), {TapOn(IDOK)})));
    EXPECT_EQ(result, IDOK);
    // Copies of a one-item label go on the list as a range and not as a copy count: 5 copies
    // become labels 1 to 5, with `copies` staying 1.
    EXPECT_EQ(Range(), std::pair(1, 5));
    const PrintState state = Settings();
    EXPECT_EQ(state.first, 1);
    EXPECT_EQ(state.last, 5);
    EXPECT_EQ(state.current, 1);
    EXPECT_EQ(state.mode, 1);
    EXPECT_FALSE(OrviaSettings()->m_bPrintInterrupted);
}

TEST_F(PrintPopup, TwelveItemsPrintAllOfThem) {
    AddText(editor.Model(), 12);
    const struct {
        const char* name;
        std::vector<display::ScriptStep> steps;
        std::pair<int, int> range;
    } cases[] = {
        {"all", {Is(PopupPrint::kCopies, "visible", false), Is(PopupPrint::kFrom, "enabled", false), TapOn(IDOK)},
         {1, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one editor, and Range() wants exactly one item, so the list is set up
        // again before each popup.
        editor.Model().InitPrintData();
        PopupPrint popup(editor.window.operator->());
        EXPECT_EQ(editor.RunModal(popup, c.steps), IDOK);
        EXPECT_EQ(Range(), c.range);
        EXPECT_EQ(Settings().first, c.range.first);
        EXPECT_EQ(Settings().last, c.range.second);
    }
}

TEST_F(PrintPopup, SelectedLabelsPrintThatRangeAndAReversedOneIsRefused) {
    const struct {
        const char16_t *from, *to;
        std::pair<int, int> range;  // (0, 0): refused
    } cases[] = {{u"3", u"7", {3, 7}}, {u"4", u"4", {4, 4}}, {u"7", u"3", {0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.from) + " to " + app::ToUtf8(c.to));
        // A new editor for each case, so that a refused range can be told by an empty list,
        // whatever the case before it printed.
        EditorWindow fresh;
        AddText(fresh.Model(), 12);
        fresh.Model().InitPrintData();
        PopupPrint popup(fresh.window.operator->());
        // The user picks "Select labels", taps each field and types on the
        // screen: the tapped field must hold the keyboard focus.
        std::vector<display::ScriptStep> steps =
            Then({TapOn(PopupPrint::kSelectLabels), Is(PopupPrint::kFrom, "enabled", true)},
                 Then(Enter(PopupPrint::kFrom, c.from), Enter(PopupPrint::kTo, c.to)));
        // Both fields are read back only after both were filled. Had the focus stayed in From, the
        // digits meant for To would have ended up there and this step would fail.
        steps.push_back(TextIs(PopupPrint::kFrom, c.from));
        steps.push_back(TextIs(PopupPrint::kTo, c.to));
        steps.push_back(TapOn(IDOK));
        // A first label of 0 can mark refusal because labels count from 1. Equal ends are not
        // refused: 4 to 4 prints the one label 4.
        const bool refused = c.range.first == 0;
        if (refused) {
            steps.push_back(TextIs(kMessageText, u"Invalid range. From value must be less than to value."));
            // This OK closes the message, not the popup. The title is then checked to show that
            // the popup is still open, and Cancel ends it, which is why a refused run answers
            // IDCANCEL.
            steps.push_back(TapOn(IDOK));
            steps.push_back(Is(PopupPrint::kTitle, "visible", true));
            steps.push_back(TapOn(IDCANCEL));
        }
        EXPECT_EQ(fresh.RunModal(popup, steps), refused ? IDCANCEL : IDOK);
        if (refused) {
            EXPECT_TRUE(fresh.Model().GetPrintData().empty());
            continue;
        }
        const auto& list = fresh.Model().GetPrintData();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(std::pair(list[0].first, list[0].last), c.range);
        EXPECT_EQ(Settings().first, c.range.first);
        EXPECT_EQ(Settings().last, c.range.second);
        // Printing starts at the chosen range's first label, so 3 to 7 sets the current label to 3
        // and not to 1.
        EXPECT_EQ(Settings().current, c.range.first);
    }
}

TEST_F(PrintPopup, RefusedNumbersKeepThePopupOpenAndThePrintListAsItWas) {
    const struct {
        const char* name;
        int items;
        std::vector<display::ScriptStep> entry;
        // Null marks an entry that is accepted. The refused numbers lie just outside the limits, 0
        // below 1 and 1000 above 999, while "12abc" counts as its leading digits and prints labels
        // 1 to 12.
        const char16_t* message;
    } cases[] = {
        {"copies 0", 1, Enter(PopupPrint::kCopies, u"0"), u"Enter an integer between 1 and 999."},
        {"copies 1000", 1, Enter(PopupPrint::kCopies, u"1000"), u"Enter an integer between 1 and 999."},
        {"copies 12abc is 12", 1, Enter(PopupPrint::kCopies, u"12abc"), nullptr},
        {"copies empty", 1, Enter(PopupPrint::kCopies, u""), u"Enter an integer between 1 and 999."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindow fresh;
        AddText(fresh.Model(), c.items);
        fresh.Model().InitPrintData();
        PopupPrint popup(fresh.window.operator->());
        std::vector<display::ScriptStep> steps = c.entry;
        steps.push_back(TapOn(IDOK));
        if (c.message) {
            steps.push_back(TextIs(kMessageText, c.message));
            steps.push_back(TapOn(IDOK));
            steps.push_back(Is(PopupPrint::kTitle, "visible", true));
            steps.push_back(TapOn(IDCANCEL));
        }
        const INT_PTR result = fresh.RunModal(popup, steps);
        if (c.message) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_TRUE(fresh.Model().GetPrintData().empty());
        } else {
            EXPECT_EQ(result, IDOK);
            ASSERT_EQ(fresh.Model().GetPrintData().size(), 1u);
            EXPECT_EQ(fresh.Model().GetPrintData()[0].last, 12);
        }
    }
}

TEST_F(PrintPopup, MoreItemsThanTheMostCopiesAreRefusedThoughTheCopiesAreHidden) {
    // 1200 items exceed the limit of 999 that also holds for typed copies, so a plain OK is
    // refused although the user entered nothing.
    AddText(editor.Model(), 1200);
    PopupPrint popup(editor.window.operator->());
    EXPECT_EQ(editor.RunModal(popup, {TapOn(IDOK), TextIs(kMessageText, u"Enter an integer between 1 and 999."),
                                      TapOn(IDOK), TapOn(IDCANCEL)}),
              IDCANCEL);
    EXPECT_TRUE(editor.Model().GetPrintData().empty());
}

TEST_F(PrintPopup, CopiesOnlyOnSeveralItemsPrefillsTheItemCountWithoutPreviewOrMirror) {
    AddText(editor.Model(), 12);
    PopupPrint popup(editor.window.operator->());
    // Has to come before the run, as the first steps already look at the controls. Without it, 12
    // items would show the range controls and hide the copies.
    popup.CopiesControlsOnly(true);
    EXPECT_EQ(editor.RunModal(popup, {Is(PopupPrint::kCopies, "visible", true),
                                      Is(PopupPrint::kSelectLabels, "visible", false),
                                      Is(PopupPrint::kPreview, "visible", false),
                                      Is(PopupPrint::kMirror, "visible", false), TextIs(PopupPrint::kCopies, u"12"),
                                      TapOn(IDOK)}),
              IDOK);
    // The prefilled 12 was left as it stood, and it gives the same range as printing all 12 items.
    EXPECT_EQ(Range(), std::pair(1, 12));
}

// The supply's printable page against the label, whichever way the label
// lies: 0.05 inch over passes, 0.06 inch over is refused; the length only on
// program types with a length limit ("Custom" is one).
TEST_F(PrintPopup, TheLabelIsCheckedAgainstTheSupply) {
    float pageWidth = 0, pageLength = 0;
    editor.Model().GetPrinterPageSize(&pageWidth, &pageLength);
    ASSERT_GT(pageWidth, 0.5f);
    // Leaves room for the landscape case that is 1.0 inch longer than the page is wide: it still
    // ends more than 0.1 inch short of the page length, so only a check that swapped the two
    // dimensions would refuse it.
    ASSERT_GT(pageLength, pageWidth + 1.1f);
    // The label's first dimension is across the head, also when it lies
    // landscape.
    const auto labelOf = [&](double width, double length) {
        // Sizes are in thousandths of an inch, so 2.0 becomes 2000. Rounding matters because the
        // cases lie only 10 units apart, at 50 and 60 over, and the page sizes come as floats.
        return CSize(std::lround(width * 1000), std::lround(length * 1000));
    };
    const double fitsLength = 2.0;
    const struct {
        const char* name;
        bool portrait;
        double width, length;
        const char* appType;
        const char16_t* title;  // null: accepted
        INT_PTR result;
    } cases[] = {
        {"0.05 inch too wide", true, pageWidth + 0.05, fitsLength, "Custom", nullptr, IDOK},
        {"0.06 inch too wide", true, pageWidth + 0.06, fitsLength, "Custom", u"Label Too Wide", IDCANCEL},
        {"too long, length limited", true, 1.0, pageLength + 0.06, "Custom", u"Label Too Long", IDCANCEL},
        {"too long, no limit", true, 1.0, pageLength + 0.06, "", nullptr, IDOK},
        {"landscape, 0.05 inch too wide", false, pageWidth + 0.05, fitsLength, "Custom", nullptr, IDOK},
        {"landscape, 0.06 inch too wide", false, pageWidth + 0.06, fitsLength, "Custom", u"Label Too Wide", IDCANCEL},
        {"landscape, longer than the page is wide", false, 1.0, pageWidth + 1.0, "Custom", nullptr, IDOK},
        {"landscape, too long", false, 1.0, pageLength + 0.06, "Custom", u"Label Too Long", IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindow fresh;
        AddText(fresh.Model(), 1);
        fresh.Model().SetAppType(CString(c.appType));
        // Only the flag changes between portrait and landscape; the size keeps its order, with the
        // dimension across the head first.
        fresh.Label().Record().portrait = c.portrait;
        fresh.Label().Record().size = labelOf(c.width, c.length);
        fresh.Model().InitPrintData();
        PopupPrint popup(fresh.window.operator->());
        std::vector<display::ScriptStep> steps{TapOn(IDOK)};
        if (c.title) {
            steps.push_back(TextIs(kMessageTitle, c.title));
            steps.push_back(TapOn(IDOK));
            // Too wide: the popup stays for another try; too long: it is gone.
            if (c.result == IDCANCEL && std::u16string_view(c.title) == u"Label Too Wide")
                steps.push_back(TapOn(IDCANCEL));
        }
        EXPECT_EQ(fresh.RunModal(popup, steps), c.result);
        // The list must be empty for exactly the cases that show a message, so a refusal that
        // still queued the label fails here.
        EXPECT_EQ(fresh.Model().GetPrintData().empty(), c.title != nullptr);
    }
}

TEST_F(PrintPopup, MirrorIsOffWithCutObjectsAndOtherwiseReachesThePrintOptions) {
    AddText(editor.Model(), 1);
    {
        PopupPrint popup(editor.window.operator->());
        EXPECT_EQ(editor.RunModal(popup, {Is(PopupPrint::kMirror, "enabled", true), TapOn(PopupPrint::kMirror),
                                          TapOn(IDOK)}),
                  IDOK);
        // Zeroed first, so the 1 in the last entry, which carries Mirror, can only come from the
        // model.
        int options[6] = {};
        editor.Model().GetPrintOptions(options);
        EXPECT_EQ(options[5], 1);
    }
    // One cut object is enough to disable Mirror. The popup before this one left the option at 1,
    // so the second run also shows that it goes back to 0.
    editor.Label().Objects().front()->Record().cut = true;
    PopupPrint popup(editor.window.operator->());
    EXPECT_EQ(editor.RunModal(popup, {Is(PopupPrint::kMirror, "enabled", false), TapOn(IDOK)}), IDOK);
    int options[6] = {};
    editor.Model().GetPrintOptions(options);
    EXPECT_EQ(options[5], 0);
}

TEST_F(PrintPopup, TheCurrentJobsCancelShowsWithAPrintQueueAndCancelsIt) {
    AddText(editor.Model(), 1);
    {
        PopupPrint popup(editor.window.operator->());
        EXPECT_EQ(editor.RunModal(popup, {Is(PopupPrint::kCancelJob, "visible", false), TapOn(IDCANCEL)}), IDCANCEL);
    }
    // Gives the scripted printer a queue with two active jobs. The popup above ran without one and
    // kept its cancel button hidden.
    editor.link->SetValues([](hostlayer::PrinterState& s) {
        s.printQueue = 1;
        s.activeJobs = 2;
    });
    // The scripted printer's jobs are a host's: their On Line Status stands
    // before the person opens the popup over it.
    editor.screen.RunUntilIdle();
    PopupPrint popup(editor.window.operator->());
    EXPECT_EQ(editor.RunModal(popup, {Is(PopupPrint::kCancelJob, "visible", true),
                                      Is(PopupPrint::kCancelJob, "enabled", true), TapOn(PopupPrint::kCancelJob),
                                      TextIs(kMessageText, u"Print Job Interrupted"), TapOn(IDOK),
                                      Is(PopupPrint::kTitle, "visible", true), TapOn(IDCANCEL)}),
              IDCANCEL);
    const auto commands = editor.link->Commands();
    // Two jobs are active but one tap sends the command once, for the current job alone. The
    // closing Cancel of the popup must not send another.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "CancelCurrentPrintJob"), 1);
}

}  // namespace print_popup_test
