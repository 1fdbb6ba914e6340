// Popups over popups on the headless screen: each dims the dialog beneath
// it until the last matching enable, the fader covers its owner and one
// pixel more, the placeholder popup follows its template, the language
// library's texts win, and validating panels refuse to be left.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/window_api.h"
#include "ovcontrols/ov_controls_module.h"
#include "ovcontrols/ov_panel.h"
#include "ovcontrols/popup_under_construction.h"
#include "ui_test_support/ovcontrols_fixture.h"

namespace {

using ovcontrols_test::ControlsTest;
using ovcontrols_test::ScreenRect;

// The popup's back colour as the theme sets it, and what a fader makes of
// it (each channel halved).
constexpr COLORREF kPopupBack = RGB(51, 51, 51);
// Integer halving drops the remainder, 51 / 2 = 25, and the pixel comparisons below are exact, so
// a fader that rounded up to 26 would fail them.
constexpr COLORREF kDimmedPopupBack = RGB(25, 25, 25);

// The placeholder popup made modeless and moved, so that popups over
// popups leave part of each visible.
std::unique_ptr<PopupUnderConstruction> OpenPopup(int shift) {
    // The constructor gets no parent, yet m_pParentWnd is set by the time Create reads it. The
    // stacking test finds the popup opened before it there, so the order of the calls to this
    // helper decides which popup lies over which.
    auto popup = std::make_unique<PopupUnderConstruction>(nullptr);
    popup->Create(PopupUnderConstruction::kTemplateId, popup->m_pParentWnd);
    CRect r = ScreenRect(*popup);
    // The shift is added to both left and top while the size stays, so popups with different
    // shifts overlap diagonally.
    popup->MoveWindow(r.left + shift, r.top + shift, r.Width(), r.Height());
    return popup;
}

using Dialogs = ControlsTest;

// Three popups are opened, then closed from the top down, and the disable count, the fader, the
// enabled state and one pixel on the screen are compared at each stage. The count is what joins
// them: a popup adds one to its owner's count when it opens and takes one off when it closes.
TEST_F(Dialogs, StackedPopupsDimTheOneBeneathUntilItsLastEnable) {
    std::vector<std::unique_ptr<PopupUnderConstruction>> popups;
    // Neighbours lie 60 pixels apart, which leaves a strip 60 pixels wide at the left and top of
    // each lower popup uncovered. The pixel read 5 in from the corner falls in that strip.
    for (int shift : {-60, 0, 60}) popups.push_back(OpenPopup(shift));
    screen.RunUntilIdle();
    ASSERT_TRUE(screen.Shot(root / "three_popups.png"));
    // These are references to the vector's own elements, so they may be taken only after the last
    // push_back; growing the vector would leave them dangling.
    auto& a = popups[0];
    auto& b = popups[1];
    auto& c = popups[2];

    EXPECT_EQ(b->m_pParentWnd, a.get());
    EXPECT_EQ(c->m_pParentWnd, b.get());
    EXPECT_FALSE(main.IsWindowEnabled());
    // Each popup but the top one is disabled once and dimmed; the corners
    // that stick out show it.
    const struct {
        const char* name;
        PopupUnderConstruction* popup;
        bool dimmed;
    } open[] = {{"bottom", a.get(), true}, {"middle", b.get(), true}, {"top", c.get(), false}};
    for (const auto& o : open) {
        SCOPED_TRACE(o.name);
        EXPECT_EQ(o.popup->Fader().Visible(), o.dimmed);
        EXPECT_EQ(o.popup->DisableCount(), o.dimmed ? 1 : 0);
        EXPECT_EQ(bool(o.popup->IsWindowEnabled()), !o.dimmed);
        const CRect r = ScreenRect(*o.popup);
        EXPECT_EQ(At(r.left + 5, r.top + 5), o.dimmed ? kDimmedPopupBack : kPopupBack);
    }

    // An extra disable of the middle one outlives the top popup's close.
    b->Enabled(false);
    // The middle popup now stands at 2, one from the top popup and one from the call above.
    // Closing the top one takes back its own share, 2 - 1 = 1, so the fader has to stay.
    c->DestroyWindow();
    screen.RunUntilIdle();
    EXPECT_TRUE(b->Fader().Visible());
    EXPECT_EQ(b->DisableCount(), 1);
    // This enable takes the count from 1 to 0, and that is the step at which the fader goes and
    // the undimmed back colour returns.
    b->Enabled(true);
    screen.RunUntilIdle();
    EXPECT_FALSE(b->Fader().Visible());
    EXPECT_TRUE(b->IsWindowEnabled());
    EXPECT_EQ(At(ScreenRect(*b).left + 5, ScreenRect(*b).top + 5), kPopupBack);
    // The bottom popup stays dimmed because the middle one is still open over it; the counts of
    // two popups do not affect each other.
    EXPECT_TRUE(a->Fader().Visible());

    // The popups close from the top down, so that no owner is destroyed while a popup still lies
    // over it. The main window is enabled again once the last one has gone.
    b->DestroyWindow();
    a->DestroyWindow();
    screen.RunUntilIdle();
    EXPECT_TRUE(main.IsWindowEnabled());
}

TEST_F(Dialogs, TheDisableCountNeverGoesBelowZero) {
    auto popup = OpenPopup(0);
    screen.RunUntilIdle();
    // The second enable in a row at 0 leaves the count at 0. Had it gone to -1, the disable after
    // it would give 0 and no fader, where the table asks for 1 and a fader.
    const struct {
        bool enable;
        int count;
        bool faded;
    } steps[] = {{false, 1, true}, {false, 2, true}, {true, 1, true}, {true, 0, false}, {true, 0, false},
                 {false, 1, true}, {true, 0, false}};
    int n = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(n++);
        popup->Enabled(s.enable);
        EXPECT_EQ(popup->DisableCount(), s.count);
        EXPECT_EQ(popup->Fader().Visible(), s.faded);
        // The window's enabled state follows the latest call and not the count. After false,
        // false, true the count is 1 and the fader still shows, yet the window itself is enabled.
        EXPECT_EQ(bool(popup->IsWindowEnabled()), s.enable);
    }
}

TEST_F(Dialogs, TheFaderCoversItsOwnerAndOnePixelMore) {
    auto popup = OpenPopup(0);
    screen.RunUntilIdle();
    const struct {
        const char* name;
        // The first entry is measured while the array is built, before the loop moves the popup,
        // so it stands for the place the popup was made in.
        CRect bounds;  // the popup's, in screen pixels
    } cases[] = {{"as made", ScreenRect(*popup)}, {"resized", CRect(100, 50, 500, 400)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen is not run between the move and the check, so the fader has to follow within
        // the move itself.
        popup->MoveWindow(&c.bounds);
        CRect client;
        popup->GetClientRect(&client);
        popup->ClientToScreen(&client);
        // The expected rectangle comes from the client area in screen coordinates, widened by one
        // on all four sides. Where the client area fills the window, (100, 50, 500, 400) becomes
        // (99, 49, 501, 401).
        EXPECT_EQ(ScreenRect(popup->Fader()), CRect(client.left - 1, client.top - 1, client.right + 1, client.bottom + 1));
    }
}

TEST_F(Dialogs, WithoutTheFaderNothingBeneathIsDisabled) {
    auto under = OpenPopup(0);
    auto popup = std::make_unique<PopupUnderConstruction>(nullptr);
    // The flag has to be cleared before Create, because the window beneath is disabled during
    // Create and a later change would come too late to prevent it.
    popup->DisableParentOnPopup(false);
    popup->Create(PopupUnderConstruction::kTemplateId, popup->m_pParentWnd);
    screen.RunUntilIdle();
    EXPECT_EQ(popup->m_pParentWnd, under.get());
    // Without the flag the fader's window is not even created, so the handle is null and not just
    // hidden. The parent link is still set, as the line above shows.
    EXPECT_EQ(popup->Fader().m_hWnd, nullptr);
    EXPECT_TRUE(under->IsWindowEnabled());
    EXPECT_FALSE(under->Fader().Visible());
}

TEST_F(Dialogs, ThePlaceholderPopupFollowsItsTemplate) {
    auto popup = std::make_unique<PopupUnderConstruction>(nullptr);
    popup->Create(PopupUnderConstruction::kTemplateId, popup->m_pParentWnd);
    screen.RunUntilIdle();
    // 199 x 113 dialog units are 299 x 184 pixels (x 1.5, x 1.625), centred
    // on the 800 x 480 screen.
    EXPECT_EQ(ScreenRect(*popup), CRect(250, 148, 250 + 299, 148 + 184));
    CWnd* ok = popup->GetDlgItem(IDOK);
    CWnd* title = popup->GetDlgItem(PopupUnderConstruction::kTitleId);
    // Both pointers are dereferenced below, so a missing control has to stop the test here.
    ASSERT_TRUE(ok && title);
    CRect r = ScreenRect(*ok);
    popup->ScreenToClient(&r);
    // 53 x 1.625 = 86.125 gives 86 and 41 x 1.625 = 66.625 gives 67. Position and size are rounded
    // separately and then added.
    EXPECT_EQ(r, CRect(111, 86, 111 + 75, 86 + 67));  // (74, 53), 50 x 41 units
    r = ScreenRect(*title);
    popup->ScreenToClient(&r);
    // Halves round up here too: 20 x 1.625 = 32.5 gives 33 and 167 x 1.5 = 250.5 gives 251. The
    // right edge is 24 + 251 = 275 and the bottom 33 + 24 = 57.
    EXPECT_EQ(r, CRect(24, 33, 275, 57));  // (16, 20), 167 x 15 units
    CString text;
    title->GetWindowText(text);
    EXPECT_EQ(text.Str(), u"Under Construction");
    EXPECT_EQ(popup->BackColor(), kPopupBack);
    EXPECT_EQ(popup->OutlineColor(), RGB(160, 160, 160));
    EXPECT_TRUE(popup->DrawOutline());
}

TEST_F(Dialogs, TheOKButtonEndsThePopup) {
    PopupUnderConstruction popup(nullptr);
    // The steps have to be attached before DoModal, which does not return until the popup has
    // ended; the tap on OK is carried out while it runs.
    screen.Attach({display::steps::WaitMs(10), display::steps::TapOn(IDOK)}, {}, false);
    EXPECT_EQ(popup.DoModal(), IDOK);
    // A step that could not be carried out is reported here and not by DoModal, so both have to be
    // checked.
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_TRUE(main.IsWindowEnabled());
}

TEST_F(Dialogs, TheLanguageLibrarysTextsWin) {
    const struct {
        const char* prefix;
        bool loaded;
        std::u16string title;
    } cases[] = {{"DE_", true, u"In Arbeit"}, {"XX_", false, u"Under Construction"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        // The order of the cases matters. The second load fails while the German library is still
        // loaded, and the null expected on the next line shows that a failed load lets go of the
        // earlier library. It also means the test ends with none loaded.
        EXPECT_EQ(bool(OVControlsLoadLanguageDLL(CString(c.prefix))), c.loaded);
        EXPECT_EQ(ovcontrols::LanguageLibrary() != nullptr, c.loaded);
        PopupUnderConstruction popup(nullptr);
        popup.Create(PopupUnderConstruction::kTemplateId, popup.m_pParentWnd);
        CString text;
        popup.GetDlgItem(PopupUnderConstruction::kTitleId)->GetWindowText(text);
        EXPECT_EQ(text.Str(), c.title);
        popup.DestroyWindow();
    }
}

// A panel that says no until it is told otherwise.
class CheckedPanel : public OVValidatingPanel {
public:
    CheckedPanel(CEDialog* parent) : OVValidatingPanel(6174, parent, 0) {}
    // Counting the calls lets a test tell a panel that was asked and agreed from one that was not
    // asked.
    bool Validate() override {
        ++validations;
        return valid;
    }
    bool valid = true;
    int validations = 0;
};

TEST_F(Dialogs, AValidatingContainerRefusesToLeaveAnInvalidPanel) {
    // The container is declared before its panels, so it is destroyed after them.
    OVValidatingPanelContainer container(6174, &main, 0);
    container.Create(6174, &main);
    CheckedPanel first(&container);
    CheckedPanel second(&container);
    OVPanel plain(6174, &container, 0);
    // The list's type is spelled out because the three addresses have different pointer types,
    // from which a plain braced list could not deduce one.
    for (CEDialog* panel : std::initializer_list<CEDialog*>{&first, &second, &plain}) panel->Create(6174, &container);
    container.AddValidatingPanel(&first, 1);
    container.AddValidatingPanel(&second, 2);
    container.AddPanel(&plain, 3);

    first.valid = false;
    // Closing, switching by number and switching by pointer all have to ask the active panel.
    // Nothing has called SetActivePanel(1): the panel added first is the active one by now.
    EXPECT_FALSE(container.OKToClose());
    EXPECT_FALSE(container.SetActivePanel(2, CEPanelContainer::kSlideForward));
    EXPECT_FALSE(container.SetActivePanel(&plain, CEPanelContainer::kSlideForward));
    EXPECT_EQ(container.GetActivePanelID(), 1);
    first.valid = true;
    EXPECT_TRUE(container.SetActivePanel(&plain, CEPanelContainer::kSlideForward));
    // A plain panel is left without asking anybody.
    const int asked = first.validations + second.validations;
    EXPECT_TRUE(container.OKToClose());
    EXPECT_TRUE(container.SetActivePanel(2, CEPanelContainer::kSlideBack));
    // The unchanged sum shows two things: the plain panel was left without a question, and the
    // validating panel that was entered was not asked on the way in.
    EXPECT_EQ(first.validations + second.validations, asked);
    EXPECT_EQ(container.GetActivePanelID(), 2);
}

TEST_F(Dialogs, APanelTakesThePanelColoursAndItsContainersState) {
    CEPanelContainer container(6174, &main, 0);
    container.Create(6174, &main);
    OVPanel first(6174, &container, 0);
    OVPanel second(6174, &container, 0);
    first.Create(6174, &container);
    second.Create(6174, &container);
    container.AddPanel(&first, 1);
    container.AddPanel(&second, 2);
    EXPECT_EQ(first.BackColor(), RGB(51, 51, 51));
    EXPECT_EQ(first.OutlineColor(), RGB(102, 102, 102));
    // The container's state changes before the switch, and the panel the switch brings in is then
    // looked at. The second half does the same with the state enabled, going back to the first
    // panel.
    container.Enabled(false);
    container.SetActivePanel(2, CEPanelContainer::kSlideForward);
    EXPECT_FALSE(second.IsWindowEnabled());
    container.Enabled(true);
    container.SetActivePanel(1, CEPanelContainer::kSlideBack);
    EXPECT_TRUE(first.IsWindowEnabled());
}

}  // namespace
