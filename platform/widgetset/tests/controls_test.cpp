// The static-based controls, the edit field and the sorted string array:
// state after taps and calls, and the pixels where the look is the point.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "widgetset/ce_date_time_ctrl.h"
#include "widgetset/ce_edit.h"
#include "widgetset/ce_gas_gauge.h"
#include "widgetset/ce_group_box.h"
#include "widgetset/ce_progress_ctrl.h"
#include "widgetset/ce_static.h"
#include "widgetset/ce_text_grid.h"
#include "widgetset/csort_string_array.h"
#include "widgetset/ce_three_state_button.h"
#include "app/caption_rect.h"
#include "app/cdc.h"
#include "app/locale.h"
#include "app/window_styles.h"
#include "app/cgdi_object.h"
#include "app/cimage.h"
#include "hostlayer/ce_resizer.h"
#include "display/screen_survey.h"
#include "testsupport/ui_walk.h"
#include "widgetset_fixture.h"

namespace {

using widgetset_test::WidgetsetTest;

// The fixture adds nothing to its base. The fields and helpers the tests use without declaring
// them, such as host and screen, come from outside this class.
class ControlsTest : public WidgetsetTest {};

// The first column (from the left, along row y) whose pixel differs from
// `colour`; the width when all match.
int FirstOther(platform::gdi::DeviceContext& dc, int y, COLORREF colour, int from = 0) {
    // The surface's own width is the answer for a row that matches throughout, so callers can tell
    // a blank row by comparing with the width they rendered. A caller passes `from` to skip a
    // border: the gauge test starts at column 1.
    const int width = dc.SurfaceSize().cx;
    for (int x = from; x < width; ++x)
        if (dc.GetPixel(x, y) != colour) return x;
    return width;
}

// The last column along row y whose pixel differs from `colour`; -1 when
// all match.
int LastOther(platform::gdi::DeviceContext& dc, int y, COLORREF colour) {
    // Scanning from the right lets the loop stop at the first difference. With -1 for a blank row,
    // a running maximum over rows is not disturbed by it.
    for (int x = dc.SurfaceSize().cx - 1; x >= 0; --x)
        if (dc.GetPixel(x, y) != colour) return x;
    return -1;
}

TEST_F(ControlsTest, AStaticRunsItsHandlerOnTouchUnlessDisabled) {
    CEStatic label;
    // The box covers (10, 10) to (110, 40), so both taps at (20, 20) land inside it.
    ASSERT_TRUE(label.CreateResizable(WS_VISIBLE | SS_CENTER, CRect(10, 10, 110, 40), &host, 9043, true));
    label.Text(u"Caption");
    EXPECT_EQ(label.Text(), CString(u"Caption"));
    int touches = 0;
    // The lambda captures nothing and so can serve as a plain function pointer. The counter
    // reaches it through the user pointer and has to live as long as the handler may run.
    label.ButtonDownHandler([](CEStatic*, void* user) { ++*static_cast<int*>(user); }, &touches);
    Tap(20, 20);
    EXPECT_EQ(touches, 1);
    label.Enabled(false);
    // The same tap as before, so only the disabled state can explain a count that stays at 1.
    Tap(20, 20);
    EXPECT_EQ(touches, 1);
    EXPECT_TRUE(host.calls.empty()) << "a static hands nothing to its parent";
}

TEST_F(ControlsTest, AStaticPlacesItsTextByItsStyle) {
    struct Case {
        const char* name;
        DWORD style;
        int expectLeftMin, expectLeftMax;  // where the first ink may start
    };
    // The box is 200 wide, and the ranges leave room for differing font widths. Centred text
    // starting at 60 or later is at most about 80 wide, and right-aligned text starting at 140 or
    // later at most about 60.
    const Case cases[] = {
        {"left", 0, 0, 4},
        {"centre", SS_CENTER, 60, 120},
        {"right", SS_RIGHT, 140, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEStatic label;
        ASSERT_TRUE(label.CreateResizable(WS_VISIBLE | c.style, CRect(0, 0, 200, 30), &host, 1, true));
        label.Text(u"MMM");
        // Black on pure white makes every pixel that is not exactly white count as ink, including
        // the softened edges of letters.
        label.BackColor(RGB(255, 255, 255));
        label.ForeColor(RGB(0, 0, 0));
        auto dc = Render(label);
        // Rows without ink answer 200, the starting value, so only inked rows can lower the
        // minimum.
        int first = 200;
        for (int y = 0; y < 30; ++y) first = std::min(first, FirstOther(*dc, y, RGB(255, 255, 255)));
        EXPECT_GE(first, c.expectLeftMin);
        EXPECT_LE(first, c.expectLeftMax);
    }
}

TEST_F(ControlsTest, AStaticTextTooWideForItsBoxGoesOnOverSeveralLines) {
    CEStatic label;
    ASSERT_TRUE(label.CreateResizable(WS_VISIBLE, CRect(0, 0, 120, 100), &host, 1, true));
    label.Text(u"The menu offers opening saving and deleting labels");
    label.BackColor(RGB(255, 255, 255));
    label.ForeColor(RGB(0, 0, 0));
    auto dc = Render(label);
    // The number of rows with ink stands for the height of the text, and the rightmost ink over
    // all rows shows whether a line runs too far.
    int inkedRows = 0, lastInk = -1;
    for (int y = 0; y < 100; ++y) {
        // A blank row answers the full width of 120, so anything less means ink. The bool then
        // adds 0 or 1 to the count.
        const bool inked = FirstOther(*dc, y, RGB(255, 255, 255)) < 120;
        inkedRows += inked;
        if (inked) lastInk = std::max(lastInk, LastOther(*dc, y, RGB(255, 255, 255)));
    }
    EXPECT_GT(inkedRows, 30) << "the words stand on several lines";
    // Ink may reach column 117 at most, which leaves the last two columns of the box clear.
    EXPECT_LT(lastInk, 118) << "no line runs out of the box";
}

TEST_F(ControlsTest, AGaugeFillsToItsValueAndSwitchesToTheEmptyLookWhenLow) {
    CEGasGauge gauge;
    // A width of 102 less a border of 1 on each side leaves 100 pixels for a range of 200, so each
    // pixel stands for two units.
    ASSERT_TRUE(gauge.CreateResizable(WS_VISIBLE, CRect(0, 0, 102, 20), &host, 1, true));
    gauge.BorderWidth(1);
    gauge.ForeColor(RGB(0, 128, 0));
    gauge.WipeoutColor(RGB(255, 255, 255));
    gauge.Lowest(0);
    gauge.Highest(200);
    struct Case {
        const char* name;
        int value;
        int filledRight;  // the inner area is 1 .. 101
    };
    // The right edge is 1 + 100 * value / 200, held inside the range: 100 gives 51, while 500
    // gives 101 as the full gauge does, and -5 gives 1 as the empty one does.
    const Case cases[] = {
        {"empty", 0, 1}, {"half", 100, 51}, {"full", 200, 101}, {"above the range", 500, 101}, {"below it", -5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gauge.Value(c.value);
        // Only the drawing is limited to the range. The value reads back as it was set, even 500
        // or -5.
        EXPECT_EQ(gauge.Value(), c.value);
        EXPECT_EQ(gauge.FilledRect().right, c.filledRight);
        auto dc = Render(gauge);
        // The search starts at 1 because column 0 is border. An empty gauge stops there at once,
        // and a full one runs up to the right border at column 101.
        EXPECT_EQ(FirstOther(*dc, 10, RGB(0, 128, 0), 1), c.filledRight);
        // Column 100 is the last inside the border. It shows the wipeout colour unless the bar is
        // full.
        if (c.filledRight < 101) { EXPECT_EQ(dc->GetPixel(100, 10), RGB(255, 255, 255)); }
    }
}

TEST_F(ControlsTest, AGroupBoxDrawsItsFrameInItsColourAndThickness) {
    CEGroupBox box;
    ASSERT_TRUE(box.CreateResizable(WS_VISIBLE, CRect(0, 0, 200, 100), &host, 1, true));
    box.BackColor(RGB(255, 255, 255));
    box.BoxColor(RGB(0, 0, 255));
    box.LineThickness(3);
    auto dc = Render(box);
    const CRect frame = box.FrameRect();
    EXPECT_EQ(frame, CRect(0, 0, 200, 100)) << "no caption: the frame fills the control";
    EXPECT_EQ(dc->GetPixel(0, 50), RGB(0, 0, 255));
    EXPECT_EQ(dc->GetPixel(2, 50), RGB(0, 0, 255));
    EXPECT_EQ(dc->GetPixel(3, 50), RGB(255, 255, 255));
    EXPECT_EQ(dc->GetPixel(100, 99), RGB(0, 0, 255));
    // Rounded: the corner pixel is background, the ring passes inside it.
    box.BoxRadius(16);
    // A rendered context is a picture of one moment, so each change to the box needs a new one
    // before pixels are read.
    dc = Render(box);
    EXPECT_EQ(dc->GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(dc->GetPixel(0, 50), RGB(0, 0, 255));
    // With a corner circle of radius 16 about (16, 16), the ring lies between 13 and 16 from the
    // centre. The point (5, 5) is about 15.6 away and on it, while (0, 0) is about 22.6 away and
    // outside.
    EXPECT_EQ(dc->GetPixel(5, 5), RGB(0, 0, 255));
    // A caption moves the top line down to its middle and clears the line
    // behind it.
    box.Text(u"Group");
    dc = Render(box);
    const CRect caption = box.CaptionRect();
    // Integer division: a caption 15 high, say, would put the top line at 7.
    EXPECT_EQ(box.FrameRect().top, caption.Height() / 2);
    EXPECT_EQ(dc->GetPixel(100, box.FrameRect().top), RGB(0, 0, 255)) << "the line right of the caption";
    // One row below the frame's top is still within the 3-pixel line, so blue here would mean that
    // the line was not cleared behind the caption.
    EXPECT_NE(dc->GetPixel(caption.left + 1, box.FrameRect().top + 1), RGB(0, 0, 255)) << "no line behind the caption";
}

// A caption with a soft hyphen (where a long word may break) shows as the
// word without it: measured and written alike.
TEST_F(ControlsTest, AGroupBoxCaptionShowsNoSoftHyphen) {
    CEGroupBox box;
    ASSERT_TRUE(box.CreateResizable(WS_VISIBLE, CRect(0, 0, 200, 100), &host, 1, true));
    box.BackColor(RGB(255, 255, 255));
    // Both captions go through the same box, one after the other, so the caption is the only thing
    // that differs between the two results. Each result holds the caption's rectangle and all
    // 20,000 pixels in row order.
    const auto shown = [&](const char16_t* caption) {
        box.Text(caption);
        auto dc = Render(box);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) pixels.push_back(dc->GetPixel(x, y));
        return std::make_pair(box.CaptionRect(), pixels);
    };
    const auto plain = shown(u"Abgerundet");
    const auto soft = shown(u"Abge\u00ADrundet");
    EXPECT_EQ(soft.first, plain.first);
    // Comparing every pixel also catches a gap or a hyphen drawn where the rectangles agree.
    EXPECT_TRUE(soft.second == plain.second);
}

TEST_F(ControlsTest, AProgressBarKeepsItsPositionInsideTheRange) {
    CEProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE, CRect(0, 0, 102, 10), &host, 9297));
    struct Case {
        const char* name;
        // The actions are stored here and run later in the loop, in table order, all on the same
        // bar. Each starts from the position the one before left, so the rows cannot be reordered
        // or dropped alone.
        std::function<int()> act;
        int answer;  // the position before
        int position;
    };
    // The bar starts at 0 with a range of 0 to 100 and a step of 10. In the last row SetPos(95)
    // runs inside the action, then the step reaches 105 and wraps to 5, while the answer is the 95
    // from before the step.
    const Case cases[] = {
        {"set", [&] { return bar.SetPos(40); }, 0, 40},
        {"past the end", [&] { return bar.SetPos(140); }, 40, 100},
        {"below the start", [&] { return bar.SetPos(-3); }, 100, 0},
        {"offset", [&] { return bar.OffsetPos(25); }, 0, 25},
        {"step of 10", [&] { return bar.StepIt(); }, 25, 35},
        {"stepping past the end wraps", [&] { bar.SetPos(95); return bar.StepIt(); }, 95, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.act(), c.answer);
        EXPECT_EQ(bar.GetPos(), c.position);
        // The bar is 102 wide with 100 pixels to fill, so in the range of 100 the width equals the
        // position.
        EXPECT_EQ(bar.FilledRect().Width(), c.position);
    }
    bar.SetRange32(0, 50);
    bar.SetPos(25);
    // In the new range 25 is half of 50, so half of the 100 pixels are filled.
    EXPECT_EQ(bar.FilledRect().Width(), 50);
}

TEST_F(ControlsTest, ATextGridHandsTheTouchedCellToItsHandler) {
    CETextGrid grid;
    ASSERT_TRUE(grid.CreateResizable(WS_VISIBLE, CRect(100, 100, 220, 150), &host, 9358, true));
    grid.Grid(2, 12);  // cells of 10 x 25
    // Sixteen characters for 24 cells: cells 16 to 23 exist and can be touched but hold no
    // character.
    grid.Characters(u"ABCDEFGHIJKLMNOP");
    std::vector<int> cells;
    // The handler is given the grid, the cell and the user pointer, here the vector that collects
    // the cells.
    grid.SelectionHandler([](CETextGrid* g, int cell, void* user) {
        static_cast<std::vector<int>*>(user)->push_back(cell);
        EXPECT_EQ(g->GetDlgCtrlID(), 9358);
    }, &cells);
    struct Case {
        const char* name;
        int x, y;
        int cell;
        TCHAR ch;
    };
    // Taps are in screen pixels and the grid starts at (100, 100). The cell is row * 12 + column:
    // (101, 130) is column 0 of row 30 / 25 = 1, so cell 12, and (219, 149) is column 11 of row 1,
    // so cell 23.
    const Case cases[] = {
        {"first", 101, 101, 0, u'A'},
        {"end of the first row", 219, 101, 11, u'L'},
        {"second row", 101, 130, 12, u'M'},
        {"past the characters", 219, 149, 23, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cells.clear();
        Tap(c.x, c.y);
        // Comparing the whole list, cleared before each tap, also fails if the handler runs twice.
        EXPECT_EQ(cells, std::vector<int>{c.cell});
        EXPECT_EQ(grid.ItemChar(c.cell), c.ch);
    }
    // Valid cells are 0 to 23. The numbers just outside either end answer 0 as an empty cell does.
    EXPECT_EQ(grid.ItemChar(-1), 0);
    EXPECT_EQ(grid.ItemChar(24), 0);
    // Without a handler the parent gets the cell.
    grid.SelectionHandler(nullptr, nullptr);
    // The tap at x = 111 falls in column 1 of the first row. The host records the control's id and
    // the cell as "9358:1".
    Tap(111, 101);
    EXPECT_EQ(host.calls, std::vector<std::string>{"9358:1"});
}

TEST_F(ControlsTest, APickerFieldIsSelectedByATouchAndChangedByTypingAndTheArrowKeys) {
    CEDateTimeCtrl date;
    ASSERT_TRUE(date.Create(WS_VISIBLE | DTS_SHORTDATEFORMAT | DTS_RIGHTALIGN, CRect(0, 0, 150, 40), &host, 9326));
    CEDateTimeCtrl time;
    ASSERT_TRUE(time.Create(WS_VISIBLE | DTS_TIMEFORMAT, CRect(0, 100, 150, 140), &host, 9330));
    // The 31st in a leap year makes both edges visible: wrapping at the end of January, and the
    // cut to 29 when the month becomes February.
    date.SetTime(CTime(2024, 1, 31, 10, 20, 30));
    time.SetTime(CTime(2024, 1, 31, 23, 59, 0));
    // Each case goes on from the one before: a touch on a field (none: the
    // field selected stays), then keys or typed characters.
    struct Case {
        const char* name;
        CEDateTimeCtrl* touched;
        int field;
        unsigned key;
        const char16_t* typed;
        const char16_t* dateText;
        const char16_t* timeText;
    };
    // Fields count from the left: month, day, year in one picker and hours, minutes, seconds in
    // the other. For the typed "78", 78 is no minute, so the 8 starts a new entry and gives 08.
    // Typing 13 as the hour gives 01 PM.
    const Case cases[] = {
        {"a touch on the day changes nothing", &date, 1, 0, u"", u"01/31/2024", u"11:59:00 PM"},
        {"up steps the day, wrapping within the month", nullptr, 0, VK_UP, u"", u"01/01/2024", u"11:59:00 PM"},
        {"down wraps back", nullptr, 0, VK_DOWN, u"", u"01/31/2024", u"11:59:00 PM"},
        {"a typed month: the 31st becomes February's last", &date, 0, 0, u"02", u"02/29/2024", u"11:59:00 PM"},
        {"two digits go on to the day", nullptr, 0, 0, u"15", u"02/15/2024", u"11:59:00 PM"},
        {"then to the year", nullptr, 0, 0, u"2025", u"02/15/2025", u"11:59:00 PM"},
        {"typed hours keep the half of the day", &time, 0, 0, u"10", u"02/15/2025", u"10:59:00 PM"},
        {"a minute that cannot be starts again", &time, 1, 0, u"78", u"02/15/2025", u"10:08:00 PM"},
        {"a for the morning", nullptr, 0, 0, u"a", u"02/15/2025", u"10:08:00 AM"},
        {"hours past 12 are the afternoon's", &time, 0, 0, u"13", u"02/15/2025", u"01:08:00 PM"},
        {"up steps the seconds", &time, 2, VK_UP, u"", u"02/15/2025", u"01:08:01 PM"},
        {"left goes to the minutes", nullptr, 0, VK_LEFT, u"5", u"02/15/2025", u"01:05:01 PM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.touched) {
            // FieldRect is relative to the picker and Tap wants screen pixels, so the point is
            // converted first. For the time picker, which stands at y = 100, the difference
            // matters.
            CPoint at = c.touched->FieldRect(c.field).CenterPoint();
            c.touched->ClientToScreen(&at);
            Tap(at.x, at.y);
            EXPECT_EQ(c.touched->SelectedField(), c.field);
        }
        // The key goes before the text. In the last case the left arrow must move from the seconds
        // to the minutes before the 5 is typed there.
        if (c.key) screen.Key(c.key);
        screen.Text(c.typed);
        // Both pickers are checked after every case, so a change that reached the wrong one shows
        // up.
        EXPECT_EQ(date.Text(), CString(c.dateText));
        EXPECT_EQ(time.Text(), CString(c.timeText));
    }
    CTime value;
    EXPECT_EQ(time.GetTime(value), GDT_VALID);
    // The date picker stands at the 15th by now, yet the time picker still holds the 31st it was
    // set to.
    EXPECT_EQ(value.GetDay(), 31) << "the time picker's date is its own";
}

TEST_F(ControlsTest, APickerRunsOnWithTheClockUntilTheUserChangesIt) {
    CEDateTimeCtrl time;
    ASSERT_TRUE(time.Create(WS_VISIBLE | DTS_TIMEFORMAT, CRect(0, 100, 150, 140), &host, 9330));
    // Two seconds before the year ends, so the running clock has to carry through minutes, hours,
    // day, month and year at once.
    time.SetTime(CTime(2024, 12, 31, 23, 59, 58));
    Pump();
    // Counted after the pump, so that drawing the time just set is not taken for the clock moving.
    const int framesBefore = screen.Frames();
    // Two and a half seconds is two whole steps, which reaches midnight exactly and leaves half a
    // second before the next.
    Wait(2500);
    EXPECT_EQ(time.Text(), CString(u"12:00:00 AM"));
    CTime value;
    time.GetTime(value);
    EXPECT_EQ(value, CTime(2025, 1, 1, 0, 0, 0));
    EXPECT_GT(screen.Frames(), framesBefore) << "the screen shows the time moving";
    // A changed value stays as the user made it.
    CPoint at = time.FieldRect(1).CenterPoint();
    time.ClientToScreen(&at);
    Tap(at.x, at.y);
    // Together with the earlier 2.5 seconds this makes 5.5 since 23:59:58, which shows as
    // 12:00:03.
    Wait(3000);
    EXPECT_EQ(time.Text(), CString(u"12:00:03 AM")) << "a touch alone changes nothing";
    screen.Text(u"30");
    // Long enough for the seconds to have moved on if the clock were still running. They stay at
    // 03 after the typed minutes.
    Wait(5000);
    EXPECT_EQ(time.Text(), CString(u"12:30:03 AM"));
}

TEST_F(ControlsTest, AnEditFieldShowsItsTextOrMasksIt) {
    CEEdit plain, secret;
    ASSERT_TRUE(plain.Create(WS_VISIBLE, CRect(0, 0, 100, 30), &host, 1));
    ASSERT_TRUE(secret.Create(WS_VISIBLE | ES_PASSWORD, CRect(0, 40, 100, 70), &host, 2));
    plain.Text(u"abc");
    secret.Text(u"abc");
    EXPECT_EQ(plain.ShownText(), CString(u"abc"));
    EXPECT_EQ(secret.ShownText(), CString(u"***"));
    // Masking affects only what is shown. The text itself reads back in full.
    EXPECT_EQ(secret.Text(), CString(u"abc"));
    EXPECT_TRUE(secret.IsKindOf(RUNTIME_CLASS(CEEdit)));
    EXPECT_TRUE(secret.IsKindOf(RUNTIME_CLASS(CEdit)));
    CEStatic other;
    // The counterpart to the checks above: the class test must also refuse a control of another
    // class.
    EXPECT_FALSE(other.IsKindOf(RUNTIME_CLASS(CEEdit)));
}

// A field too narrow for the value it shows slides it out of view (as
// "deutsch1" showing "eutsch1"): the walk's look check names it from the
// screen's survey; a value that fits is not named.
TEST_F(ControlsTest, AValueWiderThanItsFieldIsNamedByTheLookCheck) {
    // Each value appears once in a wide field and once in a narrow one, so only the width decides
    // whether it is named.
    const struct {
        const char16_t* value;
        int width;
        bool named;
    } cases[] = {
        {u"deutsch1", 160, false},
        {u"deutsch1", 40, true},
        {u"101.60", 80, false},
        {u"101.60", 30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.value) + " in " + std::to_string(c.width));
        CEEdit field;
        ASSERT_TRUE(field.Create(WS_VISIBLE | WS_CHILD, CRect(10, 10, 10 + c.width, 40), &host, 7));
        field.Text(c.value);
        // Selecting the whole value comes before the pump, so that the survey sees the field as it
        // stands with that selection.
        field.SetSel(0, -1);
        Pump();
        const std::vector<std::string> problems =
            testsupport::ScreenLookProblems(display::FormatSurvey(display::SurveyScreen()));
        const bool named = std::any_of(problems.begin(), problems.end(), [](const std::string& p) {
            // Both parts must be in the same entry. The slash and the space around the 7 keep ids
            // such as 17 or 70 from matching.
            return p.find("/7 ") != std::string::npos && p.find("the value") != std::string::npos;
        });
        // Every reported problem goes into the failure message, since a wrong result may come from
        // an entry worded differently.
        std::string all;
        for (const std::string& p : problems) all += p + "\n";
        EXPECT_EQ(named, c.named) << all;
        // Each case puts its field at the same place under the same id, so the old one goes before
        // the next survey.
        field.DestroyWindow();
    }
}

// A field of several lines that does not scroll sideways (the barcode
// popup's data box) breaks a long value over its lines, one long word
// between its letters, so that the value's start shows; when the lines are
// more than the field holds they slide up to keep the last, where typing
// goes on, in view. A field that scrolls sideways keeps one line.
TEST_F(ControlsTest, AFieldOfSeveralLinesBreaksItsValueOverItsLines) {
    const CRect client(0, 0, 200, 120);
    // The value is 63 characters without a space, so breaking between words alone could not fit
    // it. Four copies make 252, more lines than a height of 120 holds.
    const std::u16string data = u"HTTPS://EXAMPLE.COM/LABELS/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const struct Case {
        const char* name;
        DWORD style;
        std::u16string value;
        bool wraps;
        bool startShows;
    } cases[] = {
        {"a long value over the lines", ES_MULTILINE, data, true, true},
        {"more lines than the field holds", ES_MULTILINE, data + data + data + data, true, false},
        {"a field that scrolls sideways", ES_MULTILINE | ES_AUTOHSCROLL, data, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEEdit field;
        ASSERT_TRUE(field.Create(WS_VISIBLE | WS_CHILD | c.style, client, &host, 7));
        field.Text(c.value.c_str());
        // The caret goes to the end, as after typing, which decides the part of an overlong value
        // that is kept in view.
        field.SetSel(int(c.value.size()), int(c.value.size()));
        RECT box{};
        // The control writes the rectangle through the pointer and answers FALSE when it has no
        // caption, so a failed answer must stop the test before `box` is used.
        ASSERT_TRUE(field.SendMessage(WM_GETCAPTIONRECT, 0, reinterpret_cast<LPARAM>(&box)));
        const CRect text(box);
        if (!c.wraps) {
            // A left edge before the field's own means that the start of the line has slid out of
            // view. The `startShows` entry is not consulted for this case.
            EXPECT_LT(text.left, client.left) << "one line, slid left to the caret";
            field.DestroyWindow();
            continue;
        }
        EXPECT_GE(text.left, client.left);
        EXPECT_LE(text.right, client.right) << "a line runs out of the field";
        EXPECT_LE(text.bottom, client.bottom) << "the last line is out of view";
        // A top at or below the field's top means the first line shows. With four copies the top
        // lies above it while the bottom still fits.
        EXPECT_EQ(text.top >= client.top, c.startShows);
        // Drawn: the ink inside the frame stands in more than one line.
        const auto dc = Render(field);
        // A line is counted where an inked row follows one without ink, so rows of blank, ink,
        // ink, blank, ink give 2.
        int lines = 0;
        bool above = false;
        for (int y = 2; y < client.Height() - 2; ++y) {
            bool ink = false;
            for (int x = 2; x < client.Width() - 2 && !ink; ++x) {
                const COLORREF c = dc->GetPixel(x, y);
                // Dark means that the three channels average below 128, which leaves out the light
                // edges of letters. The inner `c` hides the case of the same name.
                ink = GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128;
            }
            lines += ink && !above;
            above = ink;
        }
        EXPECT_GE(lines, 2);
        field.DestroyWindow();
    }
}

TEST_F(ControlsTest, ResizableControlsTakeDesignCoordinatesOnAnyScreen) {
    // The design is 800 by 480, so this screen doubles both directions.
    CEResizer::SetScreenSize(CSize(1600, 960));
    CEThreeStateButton button;
    ASSERT_TRUE(button.CreateResizable(CRect(10, 20, 60, 45), &host, 1, true));
    CEStatic fixed;
    // The last argument decides the scaling: false keeps the rectangle in screen pixels whatever
    // the screen's size.
    ASSERT_TRUE(fixed.CreateResizable(WS_VISIBLE, CRect(10, 20, 60, 45), &host, 2, false));
    CEResizer::SetScreenSize(CSize(800, 480));
    struct Case {
        const char* name;
        CEControl& control;
        CRect window;  // screen pixels
        CRect bounds;  // what Bounds answers
    };
    const Case cases[] = {
        {"resizable: doubled on the screen", button, CRect(20, 40, 120, 90), CRect(10, 20, 60, 45)},
        {"fixed: pixels as given", fixed, CRect(10, 20, 60, 45), CRect(10, 20, 60, 45)},
    };
    // Bounds converts back to design coordinates, so the doubled size has to be in force again
    // while the cases are read.
    CEResizer::SetScreenSize(CSize(1600, 960));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRect window;
        c.control.Window()->GetWindowRect(&window);
        EXPECT_EQ(window, c.window);
        EXPECT_EQ(c.control.Bounds(), c.bounds);
    }
    button.CenterPt(CPoint(100, 100));
    // The button is 50 by 25 in the design. Around (100, 100) the left edge is 100 - 25 = 75 and
    // the top 100 - 12 = 88, half of 25 being rounded down. On the screen everything doubles.
    EXPECT_EQ(button.Bounds(), CRect(75, 88, 125, 113));
    CRect window;
    button.GetWindowRect(&window);
    EXPECT_EQ(window, CRect(150, 176, 250, 226));
    // The screen size is static and outlasts this test, so it is put back to the design's own
    // size.
    CEResizer::SetScreenSize(CSize(800, 480));
}

TEST_F(ControlsTest, AControlWritesInTheFontItIsGiven) {
    CEThreeStateButton button;
    ASSERT_TRUE(button.CreateResizable(CRect(0, 0, 300, 100), &host, 1, true));
    button.Text(u"Font");
    const int plain = button.GetCurrentTextRect().Height();
    CFont large;
    // CreatePointFont counts in tenths of a point, so this is 36 points.
    ASSERT_TRUE(large.CreatePointFont(360, u"Tahoma"));
    button.Font(&large);
    // The control answers with the very address it was given, so the font must stay alive while it
    // is set.
    EXPECT_EQ(button.Font(), &large);
    EXPECT_GT(button.GetCurrentTextRect().Height(), plain + 20);
    // Null returns the control to its earlier font. It also lets go of `large`, which is destroyed
    // before the button because it was declared later.
    button.Font(nullptr);
    EXPECT_EQ(button.GetCurrentTextRect().Height(), plain);
}

// A static whose background is drawn by its own override, as a panel
// that paints a picture behind its controls does.
class StripedStatic : public CEStatic {
public:
    void DrawBackgroundArea(CDC* dc, CRect& area) override {
        CBrush green;
        green.CreateSolidBrush(RGB(0, 160, 0));
        dc->FillRect(&area, &green);
        // Painted after the green and over it, in columns 0 to 3. The test reads column 2 for the
        // stripe and column 20 for the green.
        CRect stripe(area.left, area.top, area.left + 4, area.bottom);
        dc->FillSolidRect(&stripe, RGB(0, 0, 0));
    }
};

TEST_F(ControlsTest, BackgroundsAndThumbnailsComeFromTheOverrideAndTheImage) {
    StripedStatic label;
    ASSERT_TRUE(label.CreateResizable(WS_VISIBLE, CRect(0, 0, 40, 20), &host, 1, true));
    auto dc = Render(label);
    EXPECT_EQ(dc->GetPixel(2, 10), RGB(0, 0, 0));
    EXPECT_EQ(dc->GetPixel(20, 10), RGB(0, 160, 0));

    CImage thumbnail;
    ASSERT_TRUE(thumbnail.Create(10, 10, 24));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) thumbnail.SetPixel(x, y, RGB(200, 0, 0));
    CEThreeStateButton button;
    ASSERT_TRUE(button.CreateResizable(CRect(0, 0, 50, 30), &host, 2, true));
    // Without the outline and on white, red pixels can come only from the image.
    button.DrawOutline(false);
    button.BackColorNormal(RGB(255, 255, 255));
    button.BackgroundImagePtr(&thumbnail);
    dc = Render(button);
    // A 10 by 10 image centred in 50 by 30 starts at (20, 10) and covers columns 20 to 29 and rows
    // 10 to 19. The next two checks take the column just left of it and its first pixel.
    EXPECT_EQ(dc->GetPixel(25, 15), RGB(200, 0, 0)) << "centred";
    EXPECT_EQ(dc->GetPixel(19, 15), RGB(255, 255, 255));
    EXPECT_EQ(dc->GetPixel(20, 10), RGB(200, 0, 0));
    button.BackgroundImagePtr(nullptr);
    dc = Render(button);
    EXPECT_EQ(dc->GetPixel(25, 15), RGB(255, 255, 255));
}

TEST_F(ControlsTest, TheControlsAreKnownToTheFramework) {
    CEGasGauge gauge;
    CEGroupBox box;
    CEProgressCtrl bar;
    CETextGrid grid;
    CEDateTimeCtrl picker;
    // Pointers to the common base make each call go through the virtual GetRuntimeClass, so a
    // class without its own runtime information would answer with its parent's name.
    const std::pair<CObject*, const char*> cases[] = {
        {&gauge, "CEGasGauge"}, {&box, "CEGroupBox"}, {&bar, "CEProgressCtrl"}, {&grid, "CETextGrid"},
        {&picker, "CEDateTimeCtrl"},
    };
    for (const auto& [object, name] : cases) {
        SCOPED_TRACE(name);
        EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, name);
        EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CEStatic)));
        EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CStatic)));
        EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CWnd)));
    }
}

TEST(CSortStringArrayTest, SortsWithoutRegardToCaseAndKeepsTiesInOrder) {
    CSortStringArray names;
    // "Alpha" is added before "alpha" and the two are equal without regard to case, so their order
    // in the result shows whether ties keep the order of adding.
    for (const char16_t* s : {u"beta", u"Alpha", u"gamma", u"alpha", u"Beta2", u""}) names.Add(CString(s));
    names.Sort();
    std::vector<CString> sorted;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) sorted.push_back(names[i]);
    // The empty string comes first, and "beta" stands before "Beta2" because it is the shorter
    // with the same beginning.
    EXPECT_EQ(sorted, (std::vector<CString>{u"", u"Alpha", u"alpha", u"beta", u"Beta2", u"gamma"}));
    CSortStringArray empty;
    empty.Sort();
    EXPECT_EQ(empty.GetSize(), 0);
}

}  // namespace
