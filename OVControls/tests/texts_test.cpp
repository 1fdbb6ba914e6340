// Statics, arrows, gauge, group frame and the three text fields as dialogs
// bind them: their look, the arrow triangles, the password field that keeps
// its text to itself, and the input-method field's keys and blinking caret.
#include <gtest/gtest.h>

#include <string>

#include "app/window_api.h"
#include "ovcontrols/ov_edit.h"
#include "ovcontrols/ov_static.h"
#include "ui_test_support/ovcontrols_fixture.h"

namespace {

using ovcontrols_test::Bind;
using ovcontrols_test::ControlsTest;

// The arrow colours are written out instead of read from the theme, so a changed default makes the
// pixel checks fail.
constexpr COLORREF kArrowEnabled = RGB(48, 48, 48);
constexpr COLORREF kArrowDisabled = RGB(197, 195, 198);

using Texts = ControlsTest;

TEST_F(Texts, StaticsTakeTheirLook) {
    OVStatic plain;
    OVStaticTitle title;
    OVGroupBox group;
    OVGasGauge gauge;
    // The value is set before the control has a window, and binding must not reset it.
    gauge.Value(40);
    Bind(plain, main, u"Static", CRect(0, 0, 100, 20), 1);
    Bind(title, main, u"Static", CRect(0, 30, 100, 60), 2);
    Bind(group, main, u"Static", CRect(0, 70, 200, 170), 3);
    Bind(gauge, main, u"Static", CRect(0, 180, 200, 200), 4);
    EXPECT_EQ(plain.ForeColor(), RGB(192, 192, 192));
    EXPECT_EQ(plain.BackColor(), RGB(51, 51, 51));
    EXPECT_EQ(title.ForeColor(), RGB(255, 255, 255));
    EXPECT_NE(title.Font(), plain.Font());
    EXPECT_EQ(group.BoxColor(), RGB(192, 192, 192));
    EXPECT_EQ(group.LineThickness(), 1);
    EXPECT_EQ(group.BoxRadius(), 16);
    EXPECT_EQ(group.BoxStyle(), 0);
    EXPECT_EQ(gauge.Value(), 40);
    EXPECT_EQ(gauge.FullEmptySwitchValue(), 15);
    EXPECT_EQ(gauge.BorderWidth(), 1);
    EXPECT_EQ(gauge.WipeoutColor(), RGB(0, 0, 0));
    EXPECT_EQ(gauge.ForeColor(), RGB(192, 192, 192));
}

// The "next" arrow points down and the "previous" one up. Both are drawn straight into memory
// images of the control's size, so no painting through the screen is needed.
TEST_F(Texts, ArrowsAreCentredTrianglesThatLoseTheOddHalfPixel) {
    const struct {
        int width;
        // A control of 20 gives -1, so the arrow sticks out by one pixel on each side. A width of
        // 23 gives 0 and leaves the spare pixel on the right. Rounding down instead would differ
        // for a width of 21, where -1 / 2 must be 0.
        int margin;  // (width - 22) / 2, truncated toward zero
        int centre;  // width / 2
    } cases[] = {{20, -1, 10}, {22, 0, 11}, {23, 0, 11}};
    constexpr int kHeight = 40;
    int id = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        OVNextArrow next;
        OVPrevArrow previous;
        Bind(next, main, u"Static", CRect(0, 0, c.width, kHeight), id++);
        Bind(previous, main, u"Static", CRect(0, 50, c.width, 50 + kHeight), id++);
        auto down = platform::gdi::DeviceContext::CreateImage(c.width, kHeight);
        auto up = platform::gdi::DeviceContext::CreateImage(c.width, kHeight);
        next.Draw(down.get());
        previous.Draw(up.get());
        // The gap below the tip equals the gap at the sides: 40 - 14 - 0 = 26 for a width of 22,
        // and 40 - 14 + 1 = 27 for 20. There the tip pixel at y + 12 = 39 is just the last row.
        const int y = kHeight - 14 - c.margin;  // the down arrow's flat side
        EXPECT_EQ(next.LastLeftOffset(), c.margin);
        EXPECT_EQ(next.LastTopOffset(), y);
        EXPECT_EQ(previous.LastLeftOffset(), c.margin);
        // The reported top is (40 - 14) / 2 = 13 at every width, but the pixel checks below look
        // for the up arrow's tip at the margin. Do not take one for the other.
        EXPECT_EQ(previous.LastTopOffset(), (kHeight - 14) / 2);
        // Inside each triangle near its tip, and outside beside it.
        EXPECT_EQ(down->GetPixel(c.centre, y + 12), kArrowEnabled);
        EXPECT_EQ(down->GetPixel(c.centre, y - 2), RGB(51, 51, 51));
        EXPECT_EQ(up->GetPixel(c.centre, c.margin + 2), kArrowEnabled);
        EXPECT_EQ(up->GetPixel(1, c.margin + 2), RGB(51, 51, 51));
        next.Enabled(false);
        EXPECT_FALSE(next.Enabled());
        // Drawing again into the same image must replace the enabled colour at the same pixel.
        next.Draw(down.get());
        EXPECT_EQ(down->GetPixel(c.centre, y + 12), kArrowDisabled);
        next.DestroyWindow();
        previous.DestroyWindow();
    }
}

// The field has three views of its text: Text() gives nothing, GetPassword() gives the real text
// and ShownText() gives one asterisk per character, spaces included.
TEST_F(Texts, APasswordFieldKeepsItsTextToItself) {
    OVPasswordEntry field;
    Bind(field, main, u"Edit", CRect(0, 0, 300, 40), 20);
    field.SetWindowText(u"secret word");
    EXPECT_EQ(field.Text().Str(), u"");
    EXPECT_EQ(field.GetPassword().Str(), u"secret word");
    EXPECT_EQ(field.ShownText().Str(), u"***********");
    EXPECT_EQ(field.ForeColor(), RGB(0, 0, 0));
    EXPECT_EQ(field.BackColor(), RGB(255, 255, 255));

    // Both limits are inclusive: with 4 and 8, lengths 4 and 8 pass while 3 and 9 fail. An empty
    // password passes when the minimum is 0.
    const struct {
        const char16_t* text;
        int minimum, maximum;
        bool valid;
    } cases[] = {{u"", 0, INT_MAX, true},   {u"abc", 4, 8, false},     {u"abcd", 4, 8, true},
                 {u"abcdefgh", 4, 8, true}, {u"abcdefghi", 4, 8, false}, {u"a b", 0, 3, true}};
    for (const auto& c : cases) {
        // Narrows each character to one byte for the trace, which works because these texts are
        // plain ASCII.
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        field.MinimumPasswordLength(c.minimum);
        field.MaximumPasswordLength(c.maximum);
        field.SetWindowText(c.text);
        // The limits act only here. SetWindowText takes the nine characters even though the
        // maximum is 8.
        EXPECT_EQ(field.Validate(), c.valid);
    }

    field.SetWindowText(u"eleven char");
    // Clearing overwrites each character with a space and keeps the length, so 11 characters
    // become 11 spaces. A cleared field is therefore not empty, and a check for an empty password
    // would miss it.
    field.ClearPassword();
    CString left;
    field.GetWindowText(left);
    EXPECT_EQ(left.Str(), std::u16string(11, u' '));
    EXPECT_EQ(field.GetPassword().Str(), std::u16string(11, u' '));
}

// The messages carry no window handle, because they are passed to the field directly and never go
// through a queue.
MSG Char(TCHAR ch) { return MSG{nullptr, WM_CHAR, WPARAM(ch), 0}; }
MSG KeyDown(UINT key) { return MSG{nullptr, WM_KEYDOWN, WPARAM(key), 0}; }

// TRUE means that the field used up the message, FALSE that it is left for others. The arrow keys
// count as taken although they move nothing, and tab is the one character here that passes
// through.
TEST_F(Texts, TheInputMethodFieldTakesCharactersAndEditingKeys) {
    OVIMEEdit field;
    Bind(field, main, u"Static", CRect(0, 0, 300, 40), 30);
    const struct {
        const char* name;
        const char16_t* text;
        int cursor;
        MSG message;
        int taken;
        const char16_t* after;
        int cursorAfter;
    } cases[] = {
        {"a character at 2", u"abcd", 2, Char(u'X'), TRUE, u"abXcd", 3},
        {"a character past the end", u"ab", 5, Char(u'X'), TRUE, u"abX", 6},
        {"a control character", u"ab", 1, Char(27), TRUE, u"a\x1B" u"b", 2},
        {"tab", u"ab", 1, Char(9), FALSE, u"ab", 1},
        {"backspace at 2", u"abcd", 2, Char(8), TRUE, u"acd", 1},
        {"backspace at 0", u"abcd", 0, Char(8), TRUE, u"abcd", 0},
        {"delete at 1", u"abcd", 1, KeyDown(VK_DELETE), TRUE, u"acd", 1},
        {"delete at the end", u"abcd", 4, KeyDown(VK_DELETE), TRUE, u"abcd", 4},
        {"left arrow", u"abcd", 2, KeyDown(VK_LEFT), TRUE, u"abcd", 2},
        {"right arrow", u"abcd", 2, KeyDown(VK_RIGHT), TRUE, u"abcd", 2},
        {"another key", u"abcd", 2, KeyDown(VK_HOME), FALSE, u"abcd", 2},
        {"another message", u"abcd", 2, MSG{nullptr, WM_KEYUP, WPARAM(VK_DELETE), 0}, FALSE, u"abcd", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field.Text(CString(c.text));
        // The position is not limited to the text: 5 in "ab" stays 5, the new character goes to
        // the end, and the cursor moves on to 6.
        field.CursorPos(c.cursor);
        // The table is const and the call takes a pointer to a message it may change, so it gets a
        // copy.
        MSG message = c.message;
        EXPECT_EQ(field.InterceptIMEMessage(&message), c.taken);
        EXPECT_EQ(field.Text().Str(), c.after);
        EXPECT_EQ(field.CursorPos(), c.cursorAfter);
    }
}

TEST_F(Texts, TheCaretBlinksByXorOnTheClock) {
    OVIMEEdit field;
    Bind(field, main, u"Static", CRect(100, 100, 400, 300), 40);
    field.Text(CString(u""));
    screen.RunUntilIdle();
    // With an empty text the caret stands at the left edge, as high as "|".
    const CRect caret = field.CaretRect();
    EXPECT_EQ(caret.left, 0);
    EXPECT_EQ(caret.Width(), 2);
    EXPECT_GT(caret.Height(), 0);
    // The caret rectangle is relative to the control, which stands at 100, 100 on the screen. With
    // left = 0 this gives x = 101, the second of the caret's two columns.
    const int x = 100 + caret.left + 1, y = 100 + caret.top + caret.Height() / 2;
    const COLORREF background = At(x, y);
    EXPECT_EQ(background, RGB(197, 195, 198));
    screen.Wait(500);
    // The XOR works channel by channel: 197, 195, 198 with 213, 211, 245 gives 16, 16, 51. A
    // second XOR with the same colour brings the background back, which the next half second
    // checks.
    EXPECT_EQ(At(x, y), background ^ RGB(213, 211, 245));
    screen.Wait(500);
    EXPECT_EQ(At(x, y), background);

    // Further text moves the caret right; a hidden caret stops blinking.
    field.Text(CString(u"ab"));
    // Setting a text leaves the cursor where it was, so the caret moves only once the position is
    // set.
    EXPECT_EQ(field.CaretRect().left, 0);  // the cursor is still at 0
    field.CursorPos(2);
    EXPECT_GT(field.CaretRect().left, 0);
    field.CursorVisible(false);
    screen.RunUntilIdle();
    const CRect moved = field.CaretRect();
    const COLORREF before = At(100 + moved.left + 1, 100 + moved.top + moved.Height() / 2);
    screen.Wait(1000);
    EXPECT_EQ(At(100 + moved.left + 1, 100 + moved.top + moved.Height() / 2), before);
}

}  // namespace
