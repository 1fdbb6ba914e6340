// The contents, legend and preferences pages run modally with taps: what
// their lists hold, what a pick shows and what the pages give back.
#include <gtest/gtest.h>

#include "ovcontrols/ov_settings.h"
#include "page_fixture.h"
#include "pipe_marker/dialog_contents.h"
#include "pipe_marker/dialog_legend.h"
#include "pipe_marker/dialog_preferences.h"
#include "platform/device_root.h"
#include "testsupport/files.h"

namespace page_lists_test {

using namespace pipemarker_test;

// With no constructor of its own, this fixture takes PageTest's default variant and so runs on the
// European program's resources.
class ContentsPage : public PageTest {};

// The colour is checked before any row is tapped, so it must already fit the selection the page
// was opened with. OK without a tap must then give back the same index.
TEST_F(ContentsPage, TheSelectionShowsTheColoursItsNormGivesIt) {
    // The selected row counts from 0, so 10 of 11 and 7 of 8 are last rows. Norms 3 and 9 have
    // equally long lists and the same selection, and differ here just in the colour.
    struct Case {
        int norm;
        int selected;
        std::size_t items;
        std::u16string color;
    } cases[] = {
        {2, 0, 13, u"White/Green"},
        // One contents list, two colour lists.
        {3, 1, 12, u"Black/Grey"},
        {9, 1, 12, u"White/Red"},
        // Poland names no colour for its last contents.
        {19, 10, 11, u""},
        // The free choice lists the colour pairs themselves.
        {13, 20, 49, u"Black/Orange (print background)"},
        {12, 7, 8, u"Other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.norm);
        CDialogContents page(&*main, c.selected, c.norm, u"Norm name", Variant::kEuro);
        EXPECT_EQ(Run(page, {steps::TextIs(CDialogContents::kNormNameId, u"Norm name"),
                             steps::TextIs(CDialogContents::kColorId, c.color), steps::TapOn(IDOK)}),
                  IDOK);
        EXPECT_EQ(std::size_t(page.List()->Items().GetSize()), c.items);
        EXPECT_EQ(page.SelectedIndex(), c.selected);
    }
    // The row count alone would not notice a shifted list, so the first and last entries are
    // checked by name too.
    EXPECT_EQ(CDialogContents::ListsOf(2, Variant::kEuro).contents.front(), CString(u"Water"));
    EXPECT_EQ(CDialogContents::ListsOf(2, Variant::kEuro).contents.back(), CString(u"Other"));
}

// Norm 2 opens on row 0, whose colour is White/Green; the tap on the second row must change it to
// White/Red. Back has to keep the new pick as Next does, or it would be lost when the user pages
// back.
TEST_F(ContentsPage, ATappedRowIsTheNewPickOnNextAndBack) {
    for (int end : {IDOK, int(CDialogContents::kBackId)}) {
        SCOPED_TRACE(end);
        CDialogContents page(&*main, 0, 2, u"DIN 2403", Variant::kEuro);
        EXPECT_EQ(Run(page, {steps::TapOn(kFirstRow + 1), steps::TextIs(CDialogContents::kColorId, u"White/Red"),
                             steps::TapOn(end)}),
                  end);
        EXPECT_EQ(page.SelectedIndex(), 1);
    }
    CDialogContents cancelled(&*main, 3, 2, u"DIN 2403", Variant::kEuro);
    EXPECT_EQ(Run(cancelled, {steps::TapOn(IDCANCEL)}), IDCANCEL);
}

// Writes a small legend file with two language sections. The tests hand its path to their page
// with LegendFile before running it.
class LegendPage : public PageTest {
protected:
    LegendPage() {
        // The file is named by its device path, as the page expects it, while the test writes it
        // at the host path which that resolves to. The settings are ready here because the base
        // constructor has already run.
        const CString device = OrviaSettings()->ProgramFolder + u"Substance-test.dat";
        // The German section has one entry and the English one four; the blank line between "Waste
        // water" and "Acetone" does not count as an entry.
        testsupport::WriteFile(platform::ResolveDevicePath(app::ToUtf8(device.View())),
                               "$$Language=German\nWasser\n$$Language=English\nWater\nWaste water\n\n"
                               "Acetone\nAmmonia\n");
        legendFile = device;
        model->SetLanguage(u"English");
    }
    CString legendFile;
};

// A language without a section, such as French here, gives an empty list and the page still opens.
// The language is set before the page is constructed and replaces the fixture's English.
TEST_F(LegendPage, TheListHoldsTheLanguagesSection) {
    struct Case {
        const char16_t* language;
        std::size_t items;
    } cases[] = {{u"English", 4}, {u"German", 1}, {u"French", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.language));
        model->SetLanguage(c.language);
        CDialogLegend page(&*main, {}, false, Variant::kEuro);
        page.LegendFile(legendFile);
        EXPECT_EQ(Run(page, {steps::TapOn(IDCANCEL)}), IDCANCEL);
        EXPECT_EQ(std::size_t(page.List()->Items().GetSize()), c.items);
    }
}

// Case is ignored in matching: "wa" begins both "Water" and "Waste water", and the first in the
// list wins. The text is still "wa" after 1900 ms and is completed by 2100 ms, so the user has
// time to go on typing.
TEST_F(LegendPage, TypingSelectsTheFirstMatchAndCompletesItTwoSecondsLater) {
    CDialogLegend page(&*main, {}, false, Variant::kEuro);
    page.LegendFile(legendFile);
    EXPECT_EQ(Run(page, {steps::TapOn(CDialogLegend::kFirstEditId), steps::Type(u"wa"),
                         steps::TextIs(CDialogLegend::kFirstEditId, u"wa"), steps::WaitMs(1900),
                         steps::TextIs(CDialogLegend::kFirstEditId, u"wa"), steps::WaitMs(200),
                         steps::TextIs(CDialogLegend::kFirstEditId, u"Water"), steps::TapOn(IDOK)}),
              IDOK);
    EXPECT_EQ(page.GetTexts().first, CString(u"Water"));
    EXPECT_EQ(page.SelectedIndex(), 0);
}

// End is needed because the tap selects the whole text, and "z" would otherwise replace "Water".
// The wait of 2500 ms goes past the two-second completion, which must leave "Waterz" alone and no
// row selected.
TEST_F(LegendPage, ANameThatBeginsNoEntryStaysAsTyped) {
    CDialogLegend page(&*main, {CString(u"Water")}, false, Variant::kEuro);
    page.LegendFile(legendFile);
    EXPECT_EQ(Run(page, {steps::TapOn(CDialogLegend::kFirstEditId), End(), steps::Type(u"z"), steps::WaitMs(2500),
                         steps::TapOn(IDOK)}),
              IDOK);
    EXPECT_EQ(page.GetTexts().first, CString(u"Waterz"));
    EXPECT_EQ(page.List()->SelectedIndex(), OVListBox::NotSelected);
}

// The list keeps the order of the file, so the fourth row is "Ammonia". Opened with true as the
// third argument, the page hides its Back button.
TEST_F(LegendPage, APickedEntryIsTheName) {
    CDialogLegend page(&*main, {CString(u"Water")}, true, Variant::kEuro);
    page.LegendFile(legendFile);
    EXPECT_EQ(Run(page, {steps::Is(CDialogLegend::kBackId, "visible", false), steps::TapOn(kFirstRow + 3),
                         steps::TextIs(CDialogLegend::kFirstEditId, u"Ammonia"), steps::TapOn(IDOK)}),
              IDOK);
    EXPECT_EQ(page.GetTexts().first, CString(u"Ammonia"));
}

// U+0085 is shown as "^3", and a typed "^1" comes back as U+0083. A caret with no digit after it
// is dropped, so "B^1^x" becomes B, U+0083, x. Both ways of leaving the page must convert the
// texts back.
TEST_F(LegendPage, SpecialCharactersShowAsCaretsAndComeBackAsCodes) {
    for (int end : {IDOK, int(CDialogLegend::kBackId)}) {
        SCOPED_TRACE(end);
        CDialogLegend page(&*main, {CString(u"A\u0085"), CString(u"B")}, false, Variant::kEuro);
        page.LegendFile(legendFile);
        EXPECT_EQ(Run(page, {steps::TextIs(CDialogLegend::kFirstEditId, u"A^3"),
                             steps::TapOn(CDialogLegend::kSecondEditId), End(), steps::Type(u"^1^x"),
                             steps::TapOn(end)}),
                  end);
        EXPECT_EQ(page.GetTexts().first, CString(u"A\u0085"));
        EXPECT_EQ(page.GetTexts().second, CString(u"B\u0083x"));
    }
}

// The mode is set before the page runs, so the second edit field and its label are already hidden
// when the first step looks at them.
TEST_F(LegendPage, ClpModeHidesTheComments) {
    CDialogLegend page(&*main, {}, false, Variant::kEuro);
    page.LegendFile(legendFile);
    page.ClpMode(true);
    EXPECT_EQ(Run(page, {steps::Is(CDialogLegend::kSecondEditId, "visible", false),
                         steps::Is(CDialogLegend::kCommentsLabelId, "visible", false), steps::TapOn(IDCANCEL)}),
              IDCANCEL);
}

// Both helpers return references to the model's own settings, so a test can prepare values before
// a page opens and read what the page stored afterwards.
class PreferencesPage : public PageTest {
protected:
    DuctlabelSettings& Settings() { return *model->GetDuctlabelSettings(); }
    PrintingSettings& Printing() { return *model->GetPrintingSettings(); }
};

// Row and norm number are different things on the European page: norm 13 stands on row 17, and row
// 1 is norm 3. OK stores the number and the name together, so they must belong to the same row.
TEST_F(PreferencesPage, TheStoredNormIsMarkedAndOkStoresTheRowsNorm) {
    struct Case {
        int stored;
        int row;
        std::vector<display::ScriptStep> taps;
        int result;
        const char16_t* name;
    } cases[] = {
        {13, 17, {}, 13, u"Other"},
        // A number the list does not hold opens on France.
        {12, 2, {}, 4, u"NFX 08-100 (France)"},
        {2, 0, {steps::TapOn(kFirstRow + 1)}, 3, u"NBN 69/NEN 3050/BS 1710 (Benelux/UK)"},
    };
    // The case is not const because OK is appended to its own taps.
    for (Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Settings().SetEuroColorNormInt(c.stored);
        int rebuilt = 0;
        CDialogDuctlabelPreferences page(&*main, Variant::kEuro, [&] { ++rebuilt; });
        c.taps.push_back(steps::TapOn(IDOK));
        EXPECT_EQ(Run(page, c.taps), IDOK);
        // OK is in the list by now, so more than one step means that the case tapped a row, which
        // is row 1.
        EXPECT_EQ(page.NormRow(), c.taps.size() > 1 ? 1 : c.row);
        EXPECT_EQ(Settings().GetEuroColorNormInt(), c.result);
        EXPECT_EQ(Settings().GetEuroColorNormStr(), CString(c.name));
        // The callback must run exactly once for each OK, even when the norm is unchanged, as with
        // 13.
        EXPECT_EQ(rebuilt, 1);
    }
}

// The values set first differ from what OK would leave, so a page that stored something on Cancel
// would be noticed. Supply saver is set to show that OK switches off overprint and not its
// neighbour.
TEST_F(PreferencesPage, OkSwitchesOverprintOffAndCancelStoresNothing) {
    Printing().SetOverprint(1);
    Printing().SetSupplySaver(1);
    Settings().SetEuroColorNormInt(5);
    int rebuilt = 0;
    {
        CDialogDuctlabelPreferences page(&*main, Variant::kEuro, [&] { ++rebuilt; });
        // A row is tapped before Cancel, so there is a changed pick to throw away: norm 5 must
        // survive and the callback must not run.
        EXPECT_EQ(Run(page, {steps::Is(CDialogDuctlabelPreferences::kEuroOverprintId, "visible", false),
                             steps::Is(CDialogDuctlabelPreferences::kAutoLengthId, "visible", true),
                             steps::TapOn(kFirstRow), steps::TapOn(IDCANCEL)}),
                  IDCANCEL);
    }
    EXPECT_EQ(Printing().GetOverprint(), 1);
    EXPECT_EQ(Settings().GetEuroColorNormInt(), 5);
    EXPECT_EQ(rebuilt, 0);
    CDialogDuctlabelPreferences page(&*main, Variant::kEuro);
    // Overprint goes from 1 to 0 although its control is hidden on this page. The same OK stores
    // the tapped auto length setting, which is checked just for being other than 0.
    EXPECT_EQ(Run(page, {steps::TapOn(CDialogDuctlabelPreferences::kAutoLengthId), steps::TapOn(IDOK)}), IDOK);
    EXPECT_EQ(Printing().GetOverprint(), 0);
    EXPECT_EQ(Printing().GetSupplySaver(), 1);
    EXPECT_NE(Settings().GetNonStanadardEuroLength(), 0);
}

class DuctListPages : public PageTest {
protected:
    DuctListPages() : PageTest(Variant::kDuct) {}
};

// Count and colour are both needed to tell the fallback apart: norm 7 must give 8 rows with
// White/Blue, while norm 1 also has 8 rows but White/Green, and norm 3 has White/Blue but 7 rows.
TEST_F(DuctListPages, ContentsFollowTheNormIndex) {
    struct Case {
        int norm, selected;
        std::size_t items;
        std::u16string color;
    } cases[] = {
        {3, 5, 7, u"White/Blue"},
        {1, 5, 8, u"White/Green"},
        {2, 10, 11, u"Black/White"},
        // A norm index outside the list takes the first norm's lists.
        {7, 5, 8, u"White/Blue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.norm);
        CDialogContents page(&*main, c.selected, c.norm, u"", Variant::kDuct);
        EXPECT_EQ(Run(page, {steps::TextIs(CDialogContents::kColorId, c.color), steps::TapOn(IDOK)}), IDOK);
        EXPECT_EQ(std::size_t(page.List()->Items().GetSize()), c.items);
    }
}

// The 62-character line loses its last two characters and ends in "AH", while the 70 letters
// without a space come back whole. With rollform off neither line is cut, and the supplemental
// control is visible.
TEST_F(DuctListPages, ARollformLegendLineWithWordsIsCutToSixtyCharacters) {
    const CString words(u"Chilled water supply to the third floor air handling unit AHU3");   // 62
    const CString word(std::u16string(70, u'x'));
    for (bool rollform : {true, false}) {
        SCOPED_TRACE(rollform);
        CDialogLegend page(&*main, {words, word, CString(u"data")}, false, Variant::kDuct, rollform);
        EXPECT_EQ(Run(page, {steps::Is(CDialogLegend::kSupplementalId, "visible", !rollform), steps::TapOn(IDOK)}),
                  IDOK);
        EXPECT_EQ(page.GetTexts().first, rollform ? words.Left(60) : words);
        EXPECT_EQ(page.GetTexts().second, word);
    }
}

// The row is already known before the page runs. For the two norms used here, 3 and 1, row and
// stored number are the same, unlike on the European page.
TEST_F(DuctListPages, PreferencesOpenOnTheStoredNorm) {
    model->GetDuctlabelSettings()->SetColorNormInt(3);
    CDialogDuctlabelPreferences page(&*main, Variant::kDuct);
    EXPECT_EQ(page.NormRow(), 3);
    EXPECT_EQ(Run(page, {steps::Is(CDialogDuctlabelPreferences::kSecondHeaderId, "visible", false),
                         steps::TapOn(kFirstRow + 1), steps::TapOn(IDOK)}),
              IDOK);
    EXPECT_EQ(model->GetDuctlabelSettings()->GetColorNormInt(), 1);
    EXPECT_EQ(model->GetDuctlabelSettings()->GetColorNormStr(), CString(u"CAN/CGSB (CANADA)"));
}

}  // namespace page_lists_test
