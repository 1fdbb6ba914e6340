// The special-character popup: its pages, the characters typed into its
// field, the recent row, and what OK and Cancel keep.
#include <gtest/gtest.h>

#include "ovcontrols/ov_settings.h"
#include "oveditor/popup_special_characters.h"
#include "ui_test_support/editor_fixture.h"

namespace {

using P = PopupSpecialCharacters;
using oveditor_test::Utf8;

// Each test opens the popup over a real main window, drives it with the messages a finger or
// button would send, then reads back its controls, its result and the stored recent row. Open has
// to run first, because the other helpers dereference the popup it creates.
class SpecialCharacters : public oveditor_test::EditorTest {
protected:

    // The popup made modeless over the main window.
    P& Open() {
        OpenMainWindow();
        popup.emplace(&*main);
        popup->Create(P::kTemplateId, &*main);
        screen.RunUntilIdle();
        return *popup;
    }
    CETextGrid& Grid(int id) { return *static_cast<CETextGrid*>(popup->GetDlgItem(id)); }
    // A finger on a cell of a grid.
    void Pick(int id, int cell) {
        CETextGrid& grid = Grid(id);
        const CPoint centre = grid.CellRect(cell).CenterPoint();
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
        screen.RunUntilIdle();
    }
    std::u16string Typed() {
        CString text;
        popup->GetDlgItemText(P::kInsertId, text);
        return text.Str();
    }
    // Destroys the window if the button left it standing. The popup object itself stays in the
    // optional, so a test can still read its result after closing.
    void Close(UINT button) {
        popup->SendMessage(WM_COMMAND, button, 0);
        screen.RunUntilIdle();
        if (popup->GetSafeHwnd()) popup->DestroyWindow();
    }

    std::optional<P> popup;
};

TEST_F(SpecialCharacters, PagesRunFromTheSpaceToTheSubscriptsAndCurrencies) {
    P& p = Open();
    EXPECT_EQ(Grid(P::kGridId).ItemChar(0), u' ');
    EXPECT_EQ(Grid(P::kGridId).ItemChar(59), char16_t(0x20 + 59));
    // A page holds 60 cells, so value 60 gives page 1, starting at 0x20 + 60 = 0x5C. The last page
    // breaks the run: it starts at 0x2080, not at 0x20 + 19 * 60. The final case checks the way
    // back to the first page.
    const struct {
        int value;
        int page;
        char16_t first;
    } cases[] = {{60, 1, 0x5C}, {18 * 60, 18, 0x20 + 18 * 60}, {P::kScrollMaximum, 19, 0x2080}, {0, 0, 0x20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        p.Scrollbar()->Value(c.value, true);
        EXPECT_EQ(p.CurrentPage(), c.page);
        EXPECT_EQ(Grid(P::kGridId).ItemChar(0), c.first);
    }
    p.Scrollbar()->Value(P::kScrollMaximum, true);
    // 0x2080 + 59 = 0x20BB, so the last page is also filled without gaps.
    EXPECT_EQ(Grid(P::kGridId).ItemChar(59), char16_t(0x20BB));
    Close(IDCANCEL);
}

TEST_F(SpecialCharacters, PickedCharactersAreTypedAndTheRecentRowKeepsTheLastTen) {
    Open();
    Pick(P::kGridId, 1);  // '!'
    Pick(P::kGridId, 2);  // '"'
    Pick(P::kGridId, 1);  // '!' again: one copy, at the front
    EXPECT_EQ(Typed(), u"!\"!");
    EXPECT_EQ(Grid(P::kRecentId).Characters().Str(), u"!\"");

    // A pick from the recent row types but does not reorder.
    Pick(P::kRecentId, 1);
    EXPECT_EQ(Typed(), u"!\"!\"");
    EXPECT_EQ(Grid(P::kRecentId).Characters().Str(), u"!\"");

    // Eleven different characters: the oldest goes.
    for (int cell = 10; cell < 20; ++cell) Pick(P::kGridId, cell);
    std::u16string expected;
    // Newest first: cell 19 ('3', 0x33) leads and cell 10 ('*', 0x2A) ends the row.
    for (int cell = 19; cell >= 10; --cell) expected += char16_t(0x20 + cell);
    EXPECT_EQ(Grid(P::kRecentId).Characters().Str(), expected);
    Close(IDOK);
    // Three picks, one from the recent row and ten more make 14: the typed text keeps repeats that
    // the recent row drops.
    EXPECT_EQ(popup->SpecialCharacters().Str().size(), 14u);
    EXPECT_EQ(OrviaSettings()->RecentSpecialCharacters.Str(), expected);
}

TEST_F(SpecialCharacters, CancelLeavesTheRecentRowOfTheNextOpening) {
    // Set before opening, since the popup's row is expected to start from the stored setting.
    OrviaSettings()->RecentSpecialCharacters = CString(u"ab");
    Open();
    EXPECT_EQ(Grid(P::kRecentId).Characters().Str(), u"ab");
    Pick(P::kGridId, 3);
    Close(IDCANCEL);
    EXPECT_EQ(OrviaSettings()->RecentSpecialCharacters.Str(), u"ab");
    EXPECT_TRUE(popup->SpecialCharacters().IsEmpty());
}

}  // namespace
