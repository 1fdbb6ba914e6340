// The scroll bar, the list box and the picture grid on the headless
// screen: paging by whole pages, selection in single and multiple mode,
// searches, the grid's layout and its thumbnails, and lists too small for
// one item.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/resource_files.h"
#include "ovcontrols/ov_category_list.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_scroll_bar.h"
#include "ui_test_support/ovcontrols_fixture.h"

namespace lists_test {

using ovcontrols_test::ControlsTest;
using ovcontrols_test::ScreenRect;

CStringArray Texts(std::initializer_list<const char16_t*> texts) {
    CStringArray array;
    for (const char16_t* t : texts) array.Add(CString(t));
    return array;
}

CStringArray Numbered(int count, const char16_t* stem = u"item ") {
    CStringArray array;
    for (int i = 0; i < count; ++i) array.Add(CString(stem) + CString(std::to_string(i).c_str()));
    return array;
}

// Copies the texts into a vector, which can be compared as a whole, order and repeats included.
std::vector<std::u16string> Strings(const CStringArray& array) {
    std::vector<std::u16string> out;
    for (const CString& s : array) out.push_back(s.Str());
    return out;
}

// A list of the library's template, or of one `heightUnits` dialog units
// high (the same width).
std::unique_ptr<OVListBox> MakeList(CEDialog& parent, int heightUnits = 0, bool multi = false) {
    auto list = std::make_unique<OVListBox>(OVListBox::kTemplateId, &parent, 0);
    // The selection mode is set before the window is created, so the list is multiple or single
    // from the start.
    list->MultiSelect(multi);
    if (heightUnits == 0) {
        list->Create(OVListBox::kTemplateId, &parent);
    } else {
        // This is a copy of the registered template. The height and the controls are changed in
        // the copy, so later lists still get the full template.
        auto dialog = *app::Modules().FindTemplate(OVListBox::kTemplateId);
        dialog.size.cy = heightUnits;
        dialog.controls.clear();
        list->CreateIndirect(dialog, &parent);
    }
    list->Visible(true);
    return list;
}

// Records the selection handler's calls.
struct Selections {
    std::vector<int> seen;
    // The handler is static because the list takes a plain function and a user pointer, which
    // carries the recorder back in. It notes the index the list holds at the time of the call, so
    // an index asked for beyond the end is seen as the one it was clamped to.
    static void Handler(OVListBox* list, void* user) { static_cast<Selections*>(user)->seen.push_back(list->SelectedIndex()); }
};

// The centre of a window on the screen.
CPoint Centre(const CWnd& wnd) { return ScreenRect(wnd).CenterPoint(); }

using Lists = ControlsTest;

TEST_F(Lists, TheScrollBarMovesByPages) {
    auto list = MakeList(main);
    OVVerticalScrollbar& bar = *list->Scrollbar();
    bar.Minimum(0);
    // Values 0 to 9 in pages of 4 begin at 0, 4 and 8, so the last page is a short one.
    bar.Maximum(9);
    bar.PageSize(4);
    bar.LargeChange(4);
    bar.Value(0, false);
    screen.RunUntilIdle();
    const struct {
        int value;
        bool upEnabled, downEnabled;
    } visits[] = {{0, false, true}, {4, true, true}, {8, true, false}};
    for (const auto& v : visits) {
        SCOPED_TRACE(v.value);
        EXPECT_EQ(bar.Value(), v.value);
        EXPECT_EQ(bool(bar.UpButton().IsWindowEnabled()), v.upEnabled);
        EXPECT_EQ(bool(bar.DownButton().IsWindowEnabled()), v.downEnabled);
        EXPECT_TRUE(bar.Thumb().IsWindowVisible());
        // The state is checked first and the tap leads to the next row of the table. The tap of
        // the third round lands on a disabled button and has to leave the value at 8.
        const CPoint down = Centre(bar.DownButton());
        screen.Tap(down.x, down.y);
    }
    EXPECT_EQ(bar.Value(), 8);  // the disabled button did nothing
    // The top of a page is the index rounded down to a multiple of the page size: 6 / 4 = 1, and 1
    // x 4 = 4.
    EXPECT_EQ(bar.TopOfPageIndex(6), 4);
    bar.ScrollToPageWithIndex(6);
    EXPECT_EQ(bar.Value(), 4);

    // A tap on the thumb itself only gives the focus back.
    const CPoint thumb = Centre(bar.Thumb());
    screen.Tap(thumb.x, thumb.y);
    EXPECT_EQ(bar.Value(), 4);
    // Taps on the track below and above the thumb page as the buttons do.
    const CRect thumbRect = ScreenRect(bar.Thumb());
    screen.Tap(thumb.x, thumbRect.bottom + 2);
    EXPECT_EQ(bar.Value(), 8);
    // The thumb moved with the paging, so its rectangle is measured again; the one taken before
    // the last tap would be out of date. Two pixels beyond its edge is still on the track.
    screen.Tap(thumb.x, ScreenRect(bar.Thumb()).top - 2);
    EXPECT_EQ(bar.Value(), 4);
}

TEST_F(Lists, TheScrollBarKeepsItsValueInTheRange) {
    auto list = MakeList(main);
    OVVerticalScrollbar& bar = *list->Scrollbar();
    // The last two cases have a maximum below the minimum, and the maximum wins. 5 in 7..3 is
    // raised to 7 and then lowered to 3; applying the limits the other way round would store 7.
    const struct {
        int minimum, maximum, value, stored;
    } cases[] = {{0, 9, 12, 9}, {0, 9, -3, 0}, {5, 9, 2, 5}, {7, 3, 5, 3}, {7, 3, 100, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.minimum) + ".." + std::to_string(c.maximum) + " <- " + std::to_string(c.value));
        // Both limits are set before the value, because the value is clamped to the limits in
        // force when it is set.
        bar.Minimum(c.minimum);
        bar.Maximum(c.maximum);
        bar.Value(c.value, false);
        EXPECT_EQ(bar.Value(), c.stored);
    }
    // Everything on one page: no button, no thumb.
    bar.Minimum(0);
    // 0 to 3 are four values, just one page of 4, so there is nowhere to scroll to.
    bar.Maximum(3);
    bar.PageSize(4);
    bar.Value(0, false);
    EXPECT_FALSE(bar.UpButton().IsWindowEnabled());
    EXPECT_FALSE(bar.DownButton().IsWindowEnabled());
    EXPECT_FALSE(bar.Thumb().IsWindowVisible());
    // A page size of 0 counts as 1.
    bar.PageSize(0);
    bar.Maximum(5);
    EXPECT_EQ(bar.TopOfPageIndex(3), 3);
    // With pages of one value, 2 in 0..5 has pages on both sides, so both buttons are enabled.
    bar.Value(2, false);
    EXPECT_TRUE(bar.UpButton().IsWindowEnabled());
    EXPECT_TRUE(bar.DownButton().IsWindowEnabled());
}

TEST_F(Lists, ButtonsFillTheListHeightAndTheListIsAsHighAsTheRows) {
    // The number of rows is (spacing + height) / (spacing + 36), rounded down. One spacing is
    // added to the height because the last row needs none after it. For 289 pixels that gives 289
    // / 36 = 8 without spacing and 293 / 40 = 7 with a spacing of 4.
    const struct {
        int heightUnits;  // the list's height: units x 1.625 pixels
        int spacing;
        int buttons;
    } cases[] = {{109, 0, 4},  // 177 pixels: 177 / 36
                 {109, 4, 4},  // (4 + 177) / (4 + 36)
                 {178, 0, 8},  // the template's 289 pixels
                 {178, 4, 7},
                 {10, 0, 0}};  // 16 pixels: no room for one
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.heightUnits) + " units, spacing " + std::to_string(c.spacing));
        auto list = std::make_unique<OVListBox>(OVListBox::kTemplateId, &main, 0);
        // The spacing has to be known before the window is created, because the rows are counted
        // and placed during creation.
        list->SpaceBetweenItems(c.spacing);
        auto dialog = *app::Modules().FindTemplate(OVListBox::kTemplateId);
        dialog.size.cy = c.heightUnits;
        list->CreateIndirect(dialog, &main);
        EXPECT_EQ(list->ButtonCount(), c.buttons);
        // Rows follow each other at one pixel less than the 36 the count works with, so at 35
        // pixels without spacing and 39 with a spacing of 4.
        for (int i = 1; i < list->ButtonCount(); ++i)
            EXPECT_EQ(ScreenRect(*list->Button(i)).top - ScreenRect(*list->Button(i - 1)).top, c.spacing + 36 - 1);
        // The list ends a pixel under its last row, as it begins a pixel
        // above its first: no strip under the rows that holds no row.
        if (list->ButtonCount() > 0) {
            const CRect whole = ScreenRect(*list);
            EXPECT_EQ(whole.bottom, ScreenRect(*list->Button(list->ButtonCount() - 1)).bottom + 1);
            EXPECT_EQ(ScreenRect(*list->Button(0)).top, whole.top + 1);
            EXPECT_EQ(ScreenRect(*list->Scrollbar()).Height(), whole.Height()) << "the scroll bar is as high as the rows";
        }
        list->DestroyWindow();
    }
}

TEST_F(Lists, SelectionIsClampedAndSearchedWithoutRegardToCase) {
    auto list = MakeList(main);
    Selections selections;
    list->SelectionHandler(&Selections::Handler, &selections);
    list->Items(Numbered(10), false);
    // Single selection clamps an index past the end to the last item, 25 to 9, and the handler
    // hears 9 once.
    list->SelectedIndex(25, true);
    EXPECT_EQ(list->SelectedIndex(), 9);
    EXPECT_EQ(selections.seen, std::vector<int>{9});
    EXPECT_EQ(list->SelectedString().Str(), u"item 9");
    // An index outside the items, on either side, gives an empty text and not the nearest item.
    EXPECT_EQ(list->SelectedString(10).Str(), u"");
    EXPECT_EQ(list->SelectedString(-1).Str(), u"");
    // The page holding the selection shows, its button checked.
    EXPECT_EQ(list->Scrollbar()->Value(), 9);
    EXPECT_EQ(list->Button(0)->Text().Str(), u"item 8");
    EXPECT_TRUE(list->Button(1)->Checked());

    // In single selection a text that is not found returns false and still moves the selection, to
    // the first item.
    EXPECT_FALSE(list->SelectedString(CString(u"nothing like it"), false));
    EXPECT_EQ(list->SelectedIndex(), 0);
    EXPECT_TRUE(list->SelectedString(CString(u"ITEM 4"), false));
    EXPECT_EQ(list->SelectedIndex(), 4);

    // The two searches treat their start differently. The exact one includes it, so apple from 2
    // finds 2, while the prefix one begins after it, so ap from 2 finds 4 and -1 is needed to
    // reach item 0. A start below zero searches from the first item, and neither search wraps
    // round at the end.
    list->Items(Texts({u"apple", u"Apricot", u"APPLE", u"banana", u"apple pie"}), false);
    const struct {
        const char* name;
        int found;
        int expected;
    } searches[] = {
        {"exact from 2", list->FindStringExact(2, CString(u"apple")), 2},
        {"exact from -5", list->FindStringExact(-5, CString(u"APPLE")), 0},
        {"exact, none", list->FindStringExact(3, CString(u"apricot")), -1},
        {"prefix after 2", list->FindString(2, CString(u"ap")), 4},
        {"prefix after 0", list->FindString(0, CString(u"AP")), 1},
        {"prefix from -1", list->FindString(-1, CString(u"ap")), 0},
        {"prefix, none", list->FindString(4, CString(u"ap")), -1},
        {"item index", list->ItemIndex(CString(u"BANANA")), 3},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.found, s.expected);
    }
    list->Items(CStringArray(), false);
    // With no items left there is nothing to clamp to, so the list reports that nothing is
    // selected.
    EXPECT_EQ(list->SelectedIndex(), OVListBox::NotSelected);
}

TEST_F(Lists, PagingMovesTheSelectionToTheNewPageWhenAsked) {
    for (bool onScroll : {true, false}) {
        SCOPED_TRACE(onScroll);
        auto list = MakeList(main);
        Selections selections;
        list->SelectionHandler(&Selections::Handler, &selections);
        list->SelectionOnScroll(onScroll);
        list->Items(Numbered(20), false);
        // The selection puts the bar at 2, in the middle of the first page, so paging down does
        // not start from a page's top.
        list->SelectedIndex(2, false);
        screen.RunUntilIdle();
        const CPoint down = Centre(list->Scrollbar()->DownButton());
        screen.Tap(down.x, down.y);
        // A page further from the value 2 is 10, the page from 8; the
        // selection moved there sets the value to 8.
        EXPECT_EQ(list->Scrollbar()->Value(), onScroll ? 8 : 10);
        EXPECT_EQ(list->SelectedIndex(), onScroll ? 8 : 2);
        // The handler hears the move once, and nothing at all when the selection stays behind on
        // the page that was left.
        EXPECT_EQ(selections.seen, onScroll ? std::vector<int>{8} : std::vector<int>{});
        // The rows are the same either way, since 8 and 10 lie on the same page: 10 / 8 x 8 = 8.
        EXPECT_EQ(list->Button(0)->Text().Str(), u"item 8");
        list->DestroyWindow();
    }
}

TEST_F(Lists, ClearingTheSelectionScrollsBackUnlessTold) {
    for (bool toStart : {true, false}) {
        SCOPED_TRACE(toStart);
        auto list = MakeList(main);
        list->Items(Numbered(20), false);
        list->SetScrollbarToStartOnDeselect(toStart);
        // Item 17 is on the third page, whose top is 17 / 8 x 8 = 16.
        list->SelectedIndex(17, false);
        EXPECT_EQ(list->Button(0)->Text().Str(), u"item 16");
        list->ClearSelection(false);
        EXPECT_EQ(list->SelectedIndex(), OVListBox::NotSelected);
        // The page has to be right as soon as the selection is cleared; no scrolling or redrawing
        // is asked for in between.
        EXPECT_EQ(list->Button(0)->Text().Str(), toStart ? u"item 0" : u"item 16");
        list->DestroyWindow();
    }
}

TEST_F(Lists, MultipleSelectionTogglesItemsByTouch) {
    auto list = MakeList(main, 0, true);
    // Multiple selection switches off the moving of the selection by paging, which would otherwise
    // toggle items that nobody touched.
    EXPECT_FALSE(list->SelectionOnScroll());
    // Two items have the same text, which shows that the selection goes by index and not by text.
    list->Items(Texts({u"red", u"green", u"blue", u"red"}), false);
    screen.RunUntilIdle();
    const auto tap = [&](int position) {
        // All four items fit on the first page, so a button's position is also the item's index.
        const CPoint at = Centre(*list->Button(position));
        screen.Tap(at.x, at.y);
    };
    tap(1);
    tap(3);
    tap(0);
    // The texts come in the order of the taps, 1, 3, 0, and not in the order of the list.
    EXPECT_EQ(Strings(list->SelectedStrings()), (std::vector<std::u16string>{u"green", u"red", u"red"}));
    EXPECT_EQ(list->SelectedCount(), 3);
    tap(1);  // green leaves the selection
    EXPECT_EQ(Strings(list->SelectedStrings()), (std::vector<std::u16string>{u"red", u"red"}));
    EXPECT_EQ(Strings(list->DeselectedStrings()), std::vector<std::u16string>{u"green"});
    EXPECT_FALSE(list->Button(1)->Checked());
    EXPECT_TRUE(list->Button(3)->Checked());
    // An item selected again goes to the end of the order, which turns {3, 0} into {3, 0, 1}, and
    // it leaves the deselected ones.
    tap(1);  // and comes back
    EXPECT_EQ(Strings(list->SelectedStrings()), (std::vector<std::u16string>{u"red", u"red", u"green"}));
    EXPECT_EQ(Strings(list->DeselectedStrings()), std::vector<std::u16string>{});
    EXPECT_EQ(std::vector<int>(list->SelectedIndexes().begin(), list->SelectedIndexes().end()),
              (std::vector<int>{3, 0, 1}));
    // A text that is not there changes nothing.
    EXPECT_FALSE(list->SelectedString(CString(u"violet"), true));
    // This differs from single selection, where a text that is not found selects the first item.
    EXPECT_EQ(list->SelectedCount(), 3);
}

TEST_F(Lists, ClearingAMultipleSelectionUnselectsEveryItemAndFewerItemsDropTheRest) {
    auto list = MakeList(main, 0, true);
    list->Items(Texts({u"red", u"green", u"blue", u"grey"}), false);
    const auto indexes = [&] {
        return std::vector<int>(list->SelectedIndexes().begin(), list->SelectedIndexes().end());
    };
    list->SelectedIndex(1, false);
    list->SelectedIndex(3, false);
    // The second round would show items being added to the deselected ones again; the list has to
    // stay at green and grey, without repeats.
    for (int time = 1; time <= 2; ++time) {  // clearing twice is as clearing once
        SCOPED_TRACE(time);
        list->ClearSelection(false);
        EXPECT_EQ(list->SelectedCount(), 0);
        EXPECT_EQ(indexes(), std::vector<int>{});
        EXPECT_EQ(Strings(list->SelectedStrings()), std::vector<std::u16string>{});
        EXPECT_EQ(Strings(list->DeselectedStrings()), (std::vector<std::u16string>{u"green", u"grey"}));
        for (int position = 0; position < 4; ++position) EXPECT_FALSE(list->Button(position)->Checked()) << position;
    }
    // An index past the items selects nothing.
    list->SelectedIndex(9, false);
    // Multiple selection drops an index past the end, where single selection clamps it. Clamping 9
    // to 3 here would select grey.
    EXPECT_EQ(list->SelectedCount(), 0);

    // Deleting an item moves the later selected ones up; fewer items drop those past the end.
    list->SelectedIndex(0, false);
    list->SelectedIndex(2, false);
    list->SelectedIndex(3, false);
    // The item deleted is not itself selected. It lies before 2 and 3, so {0, 2, 3} becomes {0, 1,
    // 2} and the same texts stay selected.
    list->DeleteString(1);
    EXPECT_EQ(indexes(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Strings(list->SelectedStrings()), (std::vector<std::u16string>{u"red", u"blue", u"grey"}));
    // New items keep the selected indexes that still exist: of {0, 1, 2} the 2 is past the end of
    // two items and goes.
    list->Items(Texts({u"red", u"blue"}), false);
    EXPECT_EQ(indexes(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Strings(list->SelectedStrings()), (std::vector<std::u16string>{u"red", u"blue"}));
    EXPECT_EQ(list->SelectedCount(), 2);
    EXPECT_TRUE(list->Button(0)->Checked());
    EXPECT_TRUE(list->Button(1)->Checked());
    // The third button still exists without an item, so its check mark has to be cleared as well.
    EXPECT_FALSE(list->Button(2)->Checked());
    list->DestroyWindow();
}

TEST_F(Lists, AListTooSmallForOneButtonPagesOneItemAtATime) {
    for (bool multi : {false, true}) {
        SCOPED_TRACE(multi);
        auto list = MakeList(main, 10, multi);
        // 10 dialog units are 16 pixels, less than the 36 a row needs.
        EXPECT_EQ(list->ButtonCount(), 0);
        list->Items(Numbered(5), true);
        // No rows would make a page size of 0, by which the page calculation would divide, so it
        // is held at 1.
        EXPECT_EQ(list->Scrollbar()->PageSize(), 1);
        list->SelectedIndex(3, true);
        list->SelectedIndex(3, true);  // in multiple selection: deselected, no button to uncheck
        // With one item to a page, an index is the top of its own page.
        EXPECT_EQ(list->TopOfPageIndex(3), 3);
        list->DestroyWindow();
    }
}

// A list moved onto a smaller place after its rows were made (as a popup
// places its lists) shows only rows that fit, and paging down shows every
// item once, in a row a person can see and touch.
TEST_F(Lists, AListMadeSmallerShowsEveryItemInRowsThatFit) {
    auto list = MakeList(main);
    ASSERT_EQ(list->ButtonCount(), 8);
    CStringArray items;
    for (int i = 0; i < 12; ++i) items.Add(CString(u"item ") + CString(std::to_string(i).c_str()));
    list->Items(items, false);
    list->SelectedIndex(9, false);  // on the second page of 8
    // 177 pixels hold 177 / 36 = 4 rows, so the eight rows made at first have to become four, and
    // the page size with them.
    list->MoveWindow(0, 0, 210, 177);
    screen.RunUntilIdle();
    EXPECT_EQ(list->ButtonCount(), 4);
    EXPECT_EQ(ScreenRect(*list).bottom, ScreenRect(*list->Button(3)).bottom + 1) << "the list is as high as its rows";
    // The page shown stays the one with the selected item.
    EXPECT_EQ(list->Button(0)->Text().Str(), u"item 8");
    const CRect inside = ScreenRect(*list);
    std::vector<std::u16string> seen;
    OVVerticalScrollbar& bar = *list->Scrollbar();
    // Goes back to the first page, so that the loop meets the items from the beginning.
    bar.Value(0, true);
    // Twelve items in four rows are three pages. The tap at the end of the third round has no
    // further page to go to and its result is not read.
    for (int page = 0; page < 3; ++page) {
        for (int i = 0; i < list->ButtonCount(); ++i) {
            const CWnd& row = *list->Button(i);
            // A row without an item is hidden, and its text would be left out of the comparison
            // for that reason.
            if (!row.IsWindowVisible()) continue;
            const CRect rect = ScreenRect(row);
            EXPECT_TRUE(rect.top >= inside.top && rect.bottom <= inside.bottom) << "row " << i << " is cut off";
            seen.push_back(list->Button(i)->Text().Str());
        }
        const CPoint down = Centre(bar.DownButton());
        screen.Tap(down.x, down.y);
    }
    std::vector<std::u16string> all;
    for (int i = 0; i < items.GetSize(); ++i) all.push_back(items[i].Str());
    // Comparing the whole sequence catches an item that was skipped, shown twice or shown out of
    // order.
    EXPECT_EQ(seen, all);
}

TEST_F(Lists, AListControlMakesItsListOverItself) {
    OVListBoxControl control(0, false);
    // The control is 210 x 289 pixels, and binding it is enough for its list to exist.
    ovcontrols_test::Bind(control, main, u"Static", CRect(20, 20, 230, 309), 77);
    ASSERT_NE(control.ListBox(), nullptr);
    EXPECT_EQ(control.GetCount(), 0);
    EXPECT_EQ(control.GetCurSel(), -1);
    control.Items(Texts({u"one", u"two", u"three"}), false);
    control.SetCurSel(1);
    EXPECT_EQ(control.GetCurSel(), 1);
    CString text(u"unchanged");
    // GetText gives -1 for a bad index and for a good one alike, so the text tells them apart:
    // index 5 leaves it untouched and index 2 fills it.
    EXPECT_EQ(control.GetText(5, text), -1);
    EXPECT_EQ(text.Str(), u"unchanged");
    EXPECT_EQ(control.GetText(2, text), -1);
    EXPECT_EQ(text.Str(), u"three");
    control.ResetContent();
    EXPECT_EQ(control.GetCount(), 0);
}

TEST_F(Lists, TheCandidateRowHoldsFiveButtonsAtItsPitch) {
    const struct {
        // In mode 0 the first step is 76 pixels and the later ones are 74; in mode 1 the steps are
        // 104 throughout. The first button therefore needs its own entry and cannot be worked out
        // from the pitch.
        int mode;
        std::vector<int> lefts;  // 1, then spacing 13 + width + 1 + k x pitch
    } cases[] = {{0, {1, 77, 151, 225, 299}}, {1, {1, 105, 209, 313, 417}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        OVCHListBox row(c.mode, OVListBox::kTemplateId, &main, 0);
        auto dialog = *app::Modules().FindTemplate(OVListBox::kTemplateId);
        // 400 dialog units are 600 pixels, wide enough for the fifth button of mode 1, which
        // begins at 417.
        dialog.size.cx = 400;
        row.CreateIndirect(dialog, &main);
        row.Visible(true);
        // The loop below reads five buttons by position, so any other count has to stop the test.
        ASSERT_EQ(row.ButtonCount(), 5);
        std::vector<int> lefts;
        for (int p = 0; p < 5; ++p) {
            CRect r = ScreenRect(*row.Button(p));
            row.ScreenToClient(&r);
            lefts.push_back(r.left);
        }
        EXPECT_EQ(lefts, c.lefts);

        std::vector<int> chosen;
        // A lambda without captures converts to a plain function, and the vector travels in the
        // user pointer. This handler is given the index, where the list box's handler is given the
        // list.
        row.SelectionHandler([](int index, void* user) { static_cast<std::vector<int>*>(user)->push_back(index); },
                             &chosen);
        row.Items(Numbered(7, u"c"), false);
        // Seven items do not fit on five buttons, so the scroll bar has to show.
        EXPECT_TRUE(row.Scrollbar()->IsWindowVisible());
        row.SelectedIndex(12, true);  // clamped to 6; the handler hears what was asked
        EXPECT_EQ(row.SelectedIndex(), 6);
        // The selected item 6 is on the second page, whose top is 6 / 5 x 5 = 5.
        EXPECT_EQ(row.Button(0)->Text().Str(), u"c5");
        EXPECT_FALSE(row.SelectedString(CString(u"none"), true));
        EXPECT_EQ(row.SelectedIndex(), 0);
        // The failed search selected item 0 and told the handler so, which accounts for the second
        // entry.
        EXPECT_EQ(chosen, (std::vector<int>{12, 0}));
        row.DestroyWindow();
    }
}

// --- the picture grid ---

struct Thumbnails {
    // The thumbnail function has no user pointer to carry a recorder, so the paths are kept in one
    // static list that the grids of this program share. It has to be cleared before something is
    // counted.
    static std::vector<std::u16string>& Made() {
        static std::vector<std::u16string> made;
        return made;
    }
    // Makes a blank square image in place of reading a picture, so the paths need not exist on
    // disk. The result tells the grid whether the image could be created.
    static bool Make(const CString& path, int size, CImage* image) {
        Made().push_back(path.Str());
        return image->Create(size, size, 32);
    }
};

std::unique_ptr<OVPanelGraphicsList> MakeGrid(CEDialog& parent, int iconSize, CSize pixels) {
    auto grid = std::make_unique<OVPanelGraphicsList>(iconSize, OVPanelGraphicsList::kTemplateId, &parent, 0);
    grid->Create(OVPanelGraphicsList::kTemplateId, &parent);
    // The template's size is replaced by one in pixels, so the layout figures in the tests do not
    // depend on dialog units.
    grid->MoveWindow(0, 0, pixels.cx, pixels.cy);
    grid->ThumbnailMaker(&Thumbnails::Make);
    // Forgets the paths left by an earlier grid, so counts begin at zero for this one.
    Thumbnails::Made().clear();
    return grid;
}

TEST_F(Lists, TheGridSpreadsItsCellsAsWorkedOut) {
    auto grid = MakeGrid(main, 80, CSize(400, 300));
    int count = 0, first = 0, step = 0;
    // Four cells begin at 5, 93, 181 and 269, and the last one ends at 269 + 80 = 349, inside the
    // 357.
    grid->CalcSpacing(357, count, first, step, false);
    EXPECT_EQ((std::vector<int>{count, first, step}), (std::vector<int>{4, 5, 88}));
    grid->CalcSpacing(300, count, first, step, false);
    EXPECT_EQ((std::vector<int>{count, first, step}), (std::vector<int>{3, 10, 99}));
    grid->CalcSpacing(1, count, first, step, true);  // no room: no cell, no division
    EXPECT_EQ(count, 0);

    grid->SetCategoryDir(CString(u"\\Windows\\Graphics\\"));
    grid->SetCategory(CString(u"Signs"), Numbered(20, u"sign "), false);
    // Four columns by three rows make 12 cells. The columns checked below match the result for 357
    // and the rows the one for 300, so the width is what remains beside the scroll bar and the
    // height is the grid's own.
    EXPECT_EQ(grid->PageLength(), 12);
    EXPECT_TRUE(grid->Scrollbar()->IsWindowVisible());
    std::vector<int> lefts, tops;
    for (int p = 0; p < 12; ++p) {
        CRect r = ScreenRect(*grid->Button(p));
        grid->ScreenToClient(&r);
        // The cells run row by row, so the first four give the columns and every fourth one begins
        // a row.
        if (p < 4) lefts.push_back(r.left);
        if (p % 4 == 0) tops.push_back(r.top);
    }
    EXPECT_EQ(lefts, (std::vector<int>{5, 93, 181, 269}));
    EXPECT_EQ(tops, (std::vector<int>{10, 109, 208}));
}

TEST_F(Lists, TheGridMakesThumbnailsOnlyForThePageShown) {
    auto grid = MakeGrid(main, 80, CSize(400, 300));
    std::vector<int> chosen;
    grid->SelectionHandler([](int index, void* user) { static_cast<std::vector<int>*>(user)->push_back(index); },
                           &chosen);
    grid->SetCategoryDir(CString(u"\\Windows\\Graphics\\"));
    grid->SetCategory(CString(u"Signs"), Numbered(20, u"sign "), false);
    // Twenty signs are set but twelve cells show, so twelve images are made.
    EXPECT_EQ(Thumbnails::Made().size(), 12u);
    EXPECT_EQ(Thumbnails::Made().front(), u"\\Windows\\Graphics\\Signs\\sign 0");
    Thumbnails::Made().clear();
    grid->Scrollbar()->Value(12, true);
    // The second page holds what is left, 20 - 12 = 8, and its last four cells are hidden.
    EXPECT_EQ(Thumbnails::Made().size(), 8u);
    EXPECT_EQ(Thumbnails::Made().front(), u"\\Windows\\Graphics\\Signs\\sign 12");
    for (int p = 0; p < 12; ++p) EXPECT_EQ(bool(grid->Button(p)->IsWindowVisible()), p < 8) << p;
    Thumbnails::Made().clear();
    // 13 / 12 x 12 = 12 is the top that is already shown, so no image may be made again.
    grid->Scrollbar()->Value(13, true);  // the same page: no work
    EXPECT_TRUE(Thumbnails::Made().empty());

    screen.RunUntilIdle();
    const CPoint cell = ScreenRect(*grid->Button(3)).CenterPoint();
    screen.Tap(cell.x, cell.y);
    // The cell touched is the fourth of a page that begins at 12, and the handler hears the item's
    // index, 12 + 3 = 15, not the cell's.
    EXPECT_EQ(chosen, std::vector<int>{15});

    // The same category again changes nothing unless forced.
    grid->SetCategory(CString(u"Signs"), Numbered(20, u"sign "), false);
    EXPECT_EQ(grid->TopIndex(), 12);
    grid->SetCategory(CString(u"Signs"), Numbered(20, u"sign "), true);
    // Forcing sets the category afresh and goes back to the first page.
    EXPECT_EQ(grid->TopIndex(), 0);
}

TEST_F(Lists, AGridThatFitsOnOnePageUsesTheWholeWidth) {
    auto grid = MakeGrid(main, 80, CSize(400, 300));
    grid->SetCategory(CString(u"Few"), Numbered(5), false);
    EXPECT_FALSE(grid->Scrollbar()->IsWindowVisible());
    int count = 0, first = 0, step = 0;
    // The expected place comes from the grid's own calculation for the full 400 pixels, so this
    // compares which width is used and not the spacing itself.
    grid->CalcSpacing(400, count, first, step, false);
    CRect r = ScreenRect(*grid->Button(1));
    grid->ScreenToClient(&r);
    EXPECT_EQ(r.left, first + step);
    // The height of 300 gives three rows, as in the spacing test above, so a page is three times
    // the columns.
    EXPECT_EQ(grid->PageLength(), count * 3);
}

TEST_F(Lists, AGridTooSmallForOneCellHasNone) {
    auto grid = MakeGrid(main, 80, CSize(60, 60));
    grid->SetCategory(CString(u"Any"), Numbered(3), false);
    EXPECT_EQ(grid->PageLength(), 0);
    EXPECT_EQ(grid->ButtonCount(), 0);
    // With no cells there is no button to check or uncheck, so an item in range and the index -1
    // both have to return without touching one.
    grid->SelectItem(2);
    grid->SelectItem(-1);
    // The page size stays at 1 though the page length is 0, as in a list too small for one row.
    EXPECT_EQ(grid->Scrollbar()->PageSize(), 1);
}

}  // namespace lists_test
