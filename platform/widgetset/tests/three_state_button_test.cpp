// The three-state buttons driven by taps: their looks, acting on the press,
// disabled buttons, check boxes, radio groups and auto-repeat on the clock.
#include "widgetset/ce_three_state_button.h"

#include <optional>

#include "app/caption_rect.h"
#include "app/cimage.h"
#include "testsupport/temp_folder.h"
#include "widgetset/ce_static.h"
#include "widgetset/text_fit.h"
#include "widgetset_fixture.h"

namespace three_state_button_test {

using widgetset_test::WidgetsetTest;

// The down and up handlers append here in the order they run, so comparing the whole vector checks
// which handlers ran, how often and in what sequence. It is shared by the tests of this file,
// which is why the fixture and the table loops empty it before they look at it.
std::vector<std::string> g_log;

// The user pointer is whatever was registered with the handler, and the tests that use this
// function register a char array. With the name "ok" and control id 21 the entry reads "ok down
// 21". The array has to outlive the last press that can reach the handler.
void LogDown(CEThreeStateButton* button, void* user) {
    g_log.push_back(std::string(static_cast<const char*>(user)) + " down " + std::to_string(button->GetDlgCtrlID()));
}
void LogUp(CEThreeStateButton* button, void* user) {
    g_log.push_back(std::string(static_cast<const char*>(user)) + " up " + std::to_string(button->GetDlgCtrlID()));
}

// Clearing the log in the constructor gives each test an empty one, whatever ran before it. Tests
// with a table clear it again per row, since the constructor runs once per test and not once per
// case.
class ThreeStateButtonTest : public WidgetsetTest {
protected:
    ThreeStateButtonTest() { g_log.clear(); }
};

// The picture colours, the key colour and the face colour all differ, so one pixel read back tells
// which picture was drawn, or whether the key or the face shows at that spot.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kKey = RGB(0, 255, 0);
constexpr COLORREF kFace = RGB(10, 20, 30);

// Draws one button in its three states and tells the looks apart by three pixels: the middle of
// the picture, its top-left corner, which holds the key colour, and a spot of the face beside it.
TEST_F(ThreeStateButtonTest, EachStateShowsItsOwnLook) {
    testsupport::TempFolder folder("widgetset");
    const auto normal = widgetset_test::WritePicture(folder / "normal.png", 40, 20, kRed, kKey);
    const auto down = widgetset_test::WritePicture(folder / "down.png", 40, 20, kBlue, kKey);
    const auto disabled = widgetset_test::WritePicture(folder / "disabled.png", 40, 20, kYellow, kKey);

    CEThreeStateButton button;
    ASSERT_TRUE(button.CreateResizable(CRect(100, 100, 180, 140), &host, 7, true));
    button.DrawOutline(false);
    // The three faces get the same colour on purpose: a difference between the states can then
    // come only from the picture, and the pixel outside the picture has one expected value for all
    // rows.
    button.BackColorNormal(kFace);
    button.BackColorDown(kFace);
    button.BackColorDisabled(kFace);
    // The picture is centred: (20, 10) .. (60, 30) of the 80 x 40 button.
    struct Case {
        const char* name;
        bool withDisabledImage;
        bool transparent;
        bool pressed;
        bool enabled;
        int state;
        COLORREF inside;  // the picture's middle
        COLORREF corner;  // the picture's top-left pixels
    };
    const Case cases[] = {
        {"normal", true, false, false, true, CEThreeStateButton::kStateNormal, kRed, kKey},
        {"down while the finger is on it", true, false, true, true, CEThreeStateButton::kStateDown, kBlue, kKey},
        {"disabled", true, false, false, false, CEThreeStateButton::kStateDisabled, kYellow, kKey},
        {"disabled without its picture shows the normal one", false, false, false, false,
         CEThreeStateButton::kStateDisabled, kRed, kKey},
        {"the transparent colour shows the face", true, true, false, true, CEThreeStateButton::kStateNormal, kRed,
         kFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One button serves all the rows, so each row sets the pictures, the key colour, the
        // transparency and the enabled state anew. A setting left out here would carry over from
        // the row before.
        button.ImageNormal(normal.u16string().c_str());
        button.ImageDown(down.u16string().c_str());
        button.ImageDisabled(c.withDisabledImage ? disabled.u16string().c_str() : u"");
        button.TransparentColor(kKey);
        button.UseTransparency(c.transparent, true);
        button.Enabled(c.enabled);
        // The press is given in the host's coordinates and the pixels are read in the button's
        // own: (140, 120) less the button's corner (100, 100) is (40, 20), the middle of the
        // picture. The finger stays down until the pixels have been read, as the down look lasts
        // only that long.
        if (c.pressed) Press(140, 120);
        EXPECT_EQ(button.ButtonState(), c.state);
        // Client coordinates: (80 - 40) / 2 = 20 across and (40 - 20) / 2 = 10 down. The place is
        // the same in each state because the three pictures have the same size.
        EXPECT_EQ(button.GetCurrentImageRect(), CRect(20, 10, 60, 30));
        auto dc = Render(button);
        EXPECT_EQ(dc->GetPixel(40, 20), c.inside);
        // (20, 10) is the first pixel of the picture and holds the key colour. Drawn opaque it
        // shows as kKey; with transparency on, the face comes through.
        EXPECT_EQ(dc->GetPixel(20, 10), c.corner);
        EXPECT_EQ(dc->GetPixel(5, 5), kFace);  // outside the picture
        if (c.pressed) Release(140, 120);
    }
}

TEST_F(ThreeStateButtonTest, WithoutPicturesTheFaceAndTextColoursTellTheLooksApart) {
    CEThreeStateButton button;
    ASSERT_TRUE(button.CreateResizable(CRect(0, 0, 120, 40), &host, 3, true));
    // Four wide letters give enough solid strokes for the count below, which takes only pixels of
    // exactly the text colour; a pixel blended at a letter's edge would not count.
    button.Text(u"MMMM");
    button.BackColorNormal(RGB(200, 200, 200));
    button.BackColorDown(RGB(0, 0, 128));
    button.BackColorDisabled(RGB(160, 160, 160));
    button.ForeColor(RGB(0, 0, 0));
    button.DownTextColor(RGB(255, 255, 255));
    button.DisabledTextColor(RGB(96, 96, 96));
    button.OutlineColor(RGB(255, 0, 0));
    // Counts the pixels of one colour inside the text's box.
    auto countIn = [](platform::gdi::DeviceContext& dc, const CRect& box, COLORREF colour) {
        int n = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) n += dc.GetPixel(x, y) == colour;
        return n;
    };
    struct Case {
        const char* name;
        bool pressed;
        bool enabled;
        COLORREF face;
        COLORREF text;
    };
    const Case cases[] = {
        {"normal", false, true, RGB(200, 200, 200), RGB(0, 0, 0)},
        {"down", true, true, RGB(0, 0, 128), RGB(255, 255, 255)},
        {"disabled", false, false, RGB(160, 160, 160), RGB(96, 96, 96)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button.Enabled(c.enabled);
        if (c.pressed) Press(60, 20);
        auto dc = Render(button);
        // Pixel (0, 0) lies on the outline and (3, 3) just inside it, still clear of the centred
        // text, so the two reads tell the outline from the face.
        EXPECT_EQ(dc->GetPixel(0, 0), RGB(255, 0, 0)) << "outline";
        EXPECT_EQ(dc->GetPixel(3, 3), c.face);
        // Read while the button is still pressed, because a caption's box can differ between the
        // pressed look and the one at rest. The box has to belong to the look that was just
        // rendered.
        const CRect text = button.GetCurrentTextRect();
        EXPECT_FALSE(text.IsRectEmpty());
        EXPECT_GT(countIn(*dc, text, c.text), 20) << "text written in the look's colour";
        if (c.pressed) Release(60, 20);
    }
}

// Measures the two words singly first, then expects the broken text to be exactly two such lines
// high and as wide as the wider word. Running both "\r\n" and "\n" shows that the carriage return
// adds neither a line nor any width.
TEST_F(ThreeStateButtonTest, ALineBreakPutsTheRestOfTheTextOnALineOfItsOwn) {
    CEThreeStateButton button;
    ASSERT_TRUE(button.CreateResizable(CRect(0, 0, 160, 80), &host, 3, true));
    button.BackColorNormal(RGB(200, 200, 200));
    button.ForeColor(RGB(0, 0, 0));
    button.Text(u"Add");
    const CRect one = button.GetCurrentTextRect();
    button.Text(u"Object");
    const CRect wide = button.GetCurrentTextRect();
    // Ink in a band of rows of the text's box.
    auto inkIn = [](platform::gdi::DeviceContext& dc, int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += dc.GetPixel(x, y) == RGB(0, 0, 0);
        return n;
    };
    for (const char16_t* text : {u"Add\r\nObject", u"Add\nObject"}) {
        button.Text(text);
        const CRect two = button.GetCurrentTextRect();
        EXPECT_EQ(two.Height(), 2 * one.Height());
        EXPECT_EQ(two.Width(), wide.Width());
        auto dc = Render(button);
        // The row where the second line begins. Counting ink above and below it separately proves
        // that both lines were really drawn; the height of the box alone would not.
        const int middle = two.top + one.Height();
        EXPECT_GT(inkIn(*dc, two.left, two.top, two.right, middle), 10) << "the first line";
        EXPECT_GT(inkIn(*dc, two.left, middle, two.right, two.bottom), 10) << "the second line";
        // The shorter first line is centred over the second.
        const int indent = (wide.Width() - one.Width()) / 2;
        // The strip left of the first line must hold no ink; the last column is left out to allow
        // for a pixel of rounding. If the words were 20 and 44 pixels wide, the indent would be 12
        // and the first 11 columns would be checked.
        EXPECT_EQ(inkIn(*dc, two.left, two.top, two.left + indent - 1, middle), 0);
    }
}

// A screen's check asks each control where it writes its caption: a button
// and a static answer with their own layout, and nothing without a caption.
TEST_F(ThreeStateButtonTest, ButtonsAndStaticsSayWhereTheyWriteTheirCaptions) {
    CEThreeStateButton button;
    ASSERT_TRUE(button.CreateResizable(CRect(0, 0, 160, 80), &host, 3, true));
    CEStatic label;
    ASSERT_TRUE(label.CreateResizable(WS_CHILD | WS_VISIBLE, CRect(0, 100, 60, 130), &host, 4, true));
    // A zero result means the control has no caption to report, and becomes nullopt, which keeps
    // "no answer" apart from a rectangle that happens to be empty.
    auto ask = [](CWnd& control) -> std::optional<CRect> {
        RECT box{};
        if (!SendMessage(control.m_hWnd, WM_GETCAPTIONRECT, 0, reinterpret_cast<LPARAM>(&box))) return std::nullopt;
        return CRect(box);
    };
    // Asked before any text is set, so both controls have to decline here; the same question after
    // the texts are set has to give their boxes.
    EXPECT_FALSE(ask(button));
    EXPECT_FALSE(ask(label));
    button.Text(u"Add\nObject");
    label.Text(u"A caption wider than the static");
    // value_or turns a missing answer into an empty rectangle, so a control that stays silent
    // fails the comparison with its real text box instead of throwing.
    EXPECT_EQ(ask(button).value_or(CRect()), button.GetCurrentTextRect());
    EXPECT_EQ(ask(label).value_or(CRect()), widgetset::StaticTextRect(label));
}

// Reads the pixels from the screen's surface, where the other look tests render the button into a
// device context of their own. It therefore also covers the repainting that each change of state
// has to bring about.
TEST_F(ThreeStateButtonTest, TheScreenShowsTheLookOfEachTouch) {
    CEThreeStateButton button;
    ASSERT_TRUE(button.CreateResizable(CRect(200, 100, 300, 150), &host, 8, true));
    button.BackColorNormal(RGB(200, 200, 200));
    button.BackColorDown(RGB(0, 0, 128));
    button.BackColorDisabled(RGB(160, 160, 160));
    Pump();
    // Five pixels in from the button's corner at (200, 100): past the outline, and the button has
    // no text or picture that could cover the spot.
    auto face = [&] { return screen.Surface().PixelAt(205, 105); };
    EXPECT_EQ(face(), RGB(200, 200, 200));
    Press(250, 125);
    EXPECT_EQ(face(), RGB(0, 0, 128));
    Release(250, 125);
    EXPECT_EQ(face(), RGB(200, 200, 200));
    button.Enabled(false);
    Pump();
    EXPECT_EQ(face(), RGB(160, 160, 160));
    Tap(250, 125);
    EXPECT_EQ(face(), RGB(160, 160, 160)) << "a disabled button shows no press";
}

TEST_F(ThreeStateButtonTest, AButtonActsWhenTheFingerGoesDown) {
    CEThreeStateButton button;
    ASSERT_TRUE(button.CreateResizable(CRect(10, 10, 60, 60), &host, 21, true));
    // A writable array rather than a literal, because the user pointer is a void* and a const
    // string does not convert to it.
    char name[] = "ok";
    button.ButtonDownHandler(&LogDown, name);
    button.ButtonUpHandler(&LogUp, name);
    Press(30, 30);
    // Checked before the release, which is the point of the test: the handler has run while the
    // finger is still down.
    EXPECT_EQ(g_log, (std::vector<std::string>{"ok down 21"}));
    EXPECT_EQ(button.ButtonState(), CEThreeStateButton::kStateDown);
    // The finger slides off before it is lifted: the button still gets the
    // release, as it holds the capture.
    Release(300, 300);
    EXPECT_EQ(g_log, (std::vector<std::string>{"ok down 21", "ok up 21"}));
    EXPECT_EQ(button.ButtonState(), CEThreeStateButton::kStateNormal);
    // Once a button has a handler of its own, neither its press nor its release goes on to the
    // parent's control handler.
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ThreeStateButtonTest, WithoutAHandlerTheParentsControlHandlerGetsThePress) {
    CEThreeStateButton button;
    ASSERT_TRUE(button.CreateResizable(CRect(10, 10, 60, 60), &host, 22, true));
    Tap(20, 20);
    // The entry is the control's id and the code 0. A single entry for a whole tap means that the
    // press reports to the parent and the release does not report a second time.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"22:0"}));
}

TEST_F(ThreeStateButtonTest, DisabledOrHiddenControlsIgnoreTaps) {
    CEThreeStateButton button;
    ASSERT_TRUE(button.CreateResizable(CRect(10, 10, 60, 60), &host, 23, true));
    char name[] = "b";
    button.ButtonDownHandler(&LogDown, name);
    struct Case {
        const char* name;
        bool enabled;
        bool visible;
        std::vector<std::string> log;
    };
    // The rows share one button and run in order: the last one enables and shows it again, which
    // proves that the silence of the first two came from their settings and not from a lost
    // handler.
    const Case cases[] = {
        {"disabled", false, true, {}},
        {"hidden", true, false, {}},
        {"enabled again", true, true, {"b down 23"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_log.clear();
        button.Enabled(c.enabled);
        button.Visible(c.visible);
        Tap(30, 30);
        EXPECT_EQ(g_log, c.log);
        // The state follows the enabled flag alone. A hidden button ignores the tap but still
        // counts as normal, not as disabled.
        EXPECT_EQ(button.ButtonState(), c.enabled ? CEThreeStateButton::kStateNormal : CEThreeStateButton::kStateDisabled);
    }
    // The ignored taps do not fall through to the parent's control handler either.
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ThreeStateButtonTest, AutoRepeatRunsTheHandlerOnTheClockWhileHeld) {
    CEThreeStateButton button;
    ASSERT_TRUE(button.CreateResizable(CRect(0, 0, 50, 50), &host, 5, true));
    int presses = 0;
    // The handler is a plain function pointer, so the lambda cannot capture anything; the counter
    // reaches it through the user pointer.
    button.ButtonDownHandler([](CEThreeStateButton*, void* user) { ++*static_cast<int*>(user); }, &presses);
    button.AutoRepeat(true);
    Press(10, 10);
    EXPECT_EQ(presses, 1);
    // The two waits close in on the moment of the first repeat: one millisecond short of the delay
    // nothing has happened, and the next millisecond brings the second run.
    Wait(CEThreeStateButton::kRepeatDelayMs - 1);
    EXPECT_EQ(presses, 1) << "no repeat before the delay";
    Wait(1);
    EXPECT_EQ(presses, 2);
    // After the delay the repeats follow at the shorter rhythm of the period: 2 runs so far plus 3
    // periods make 5.
    Wait(3 * CEThreeStateButton::kRepeatPeriodMs);
    EXPECT_EQ(presses, 5);
    Release(10, 10);
    Wait(2000);
    EXPECT_EQ(presses, 5) << "no repeat after the release";
    // Without auto-repeat a held button acts once.
    button.AutoRepeat(false);
    Press(10, 10);
    Wait(2000);
    Release(10, 10);
    // The 5 runs from before plus one for the new press. The two seconds of holding add nothing,
    // so the repeat really was switched off.
    EXPECT_EQ(presses, 6);
}

// The press makes the first run and the repeat timer the second and third. The third disables the
// button from inside its own handler, so the button has to end the repeat while it is still in the
// middle of it.
TEST_F(ThreeStateButtonTest, AutoRepeatStopsWhenTheButtonIsDisabledWhileHeld) {
    CEThreeStateButton button;
    ASSERT_TRUE(button.CreateResizable(CRect(0, 0, 50, 50), &host, 5, true));
    struct Counter {
        CEThreeStateButton* button;
        int presses = 0;
    } counter{&button};
    // The handler disables its own button at the third run (a scroll bar at
    // its end).
    button.ButtonDownHandler(
        [](CEThreeStateButton*, void* user) {
            auto* c = static_cast<Counter*>(user);
            if (++c->presses == 3) c->button->Enabled(false);
        },
        &counter);
    button.AutoRepeat(true);
    Press(10, 10);
    Wait(5000);
    EXPECT_EQ(counter.presses, 3);
    // No release was sent, so disabling alone must have ended the press.
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(ThreeStateButtonTest, ACheckBoxTogglesOnEachTouchAndNotifiesOnlyWhenAsked) {
    CEThreeStateCheckboxButton box;
    ASSERT_TRUE(box.CreateResizable(CRect(0, 0, 50, 50), &host, 9, true));
    char name[] = "box";
    box.ButtonDownHandler(&LogDown, name);
    struct Case {
        const char* name;
        std::function<void()> act;
        bool checked;
        int runs;
    };
    // Each row starts from the state the row before left, beginning unchecked: on, off, on, off.
    // Reordering them would change the expected values. The second argument of Checked decides
    // whether the handler runs; a touch always runs it here.
    const Case cases[] = {
        {"touch turns it on", [&] { Tap(10, 10); }, true, 1},
        {"touch turns it off", [&] { Tap(10, 10); }, false, 1},
        {"set without notifying", [&] { box.Checked(true, false); }, true, 0},
        {"set with notifying runs the handler", [&] { box.Checked(false, true); }, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_log.clear();
        c.act();
        EXPECT_EQ(box.Checked(), c.checked);
        EXPECT_EQ(int(g_log.size()), c.runs);
        // A checked box keeps the down look with no finger on it, so for a check box kStateDown
        // means checked and not only pressed.
        EXPECT_EQ(box.ButtonState(), c.checked ? CEThreeStateButton::kStateDown : CEThreeStateButton::kStateNormal);
        // Scripts and dialogs ask the window, as they ask a plain check box.
        EXPECT_EQ(host.IsDlgButtonChecked(9), c.checked ? UINT(BST_CHECKED) : UINT(BST_UNCHECKED));
    }
}

TEST_F(ThreeStateButtonTest, RadiosOfOneGroupUnderOneParentExcludeEachOther) {
    // Group 1: a, b, c across the top; group 2: d; and e in group 1 but in
    // another dialog.
    CEThreeStateRadioButton a, b, c, d, e;
    // A second parent inside the host, at y = 300. Its radio e therefore sits well below the row
    // at the top, and none of the taps at y = 10 can reach it.
    CWnd other;
    ASSERT_TRUE(other.Create(nullptr, u"other", WS_CHILD | WS_VISIBLE, CRect(0, 300, 800, 480), &host, 99));
    CEThreeStateRadioButton* radios[] = {&a, &b, &c, &d};
    for (int i = 0; i < 4; ++i) {
        // The buttons are 50 wide and start 100 apart, so x = 10, 110 and 310 in the taps below
        // hit a, b and d.
        ASSERT_TRUE(radios[i]->CreateResizable(CRect(i * 100, 0, i * 100 + 50, 50), &host, 100 + i, true));
        radios[i]->GroupID(i < 3 ? 1 : 2);
        // User values are 10, 20, 30 and 40 for a to d. The 40 belongs to group 2, which is why
        // looking it up through a in group 1 fails below although a radio with that value exists.
        radios[i]->UserValue(10 * (i + 1));
    }
    ASSERT_TRUE(e.CreateResizable(CRect(0, 0, 50, 50), &other, 200, true));
    e.GroupID(1);
    e.UserValue(50);
    // Shares the group number of a, b and c but not their parent. It is checked from the start and
    // has to stay so: the last digit of each expected string is 1.
    e.Checked(true, false);
    char name[] = "r";
    for (auto* r : {&a, &b, &c, &d, &e}) r->ButtonDownHandler(&LogDown, name);

    struct Case {
        const char* name;
        std::function<void()> act;
        std::string checked;  // a b c d e
        std::vector<std::string> log;
        int checkedValue;  // of group 1 under the host
    };
    // The rows build on one another and must keep their order. Tapping b after a turns "10001"
    // into "01001" and logs only b: the radio that loses its check runs no handler. CheckUserValue
    // may be called on any radio of the group; the handler that runs is that of the radio it
    // checks, so a call on a with 30 logs id 102.
    const std::vector<Case> cases = {
        {"tap a", [&] { Tap(10, 10); }, "10001", {"r down 100"}, 10},
        {"tap b unchecks a", [&] { Tap(110, 10); }, "01001", {"r down 101"}, 20},
        {"tap d: another group", [&] { Tap(310, 10); }, "01011", {"r down 103"}, 20},
        {"tap b again: stays, no handler", [&] { Tap(110, 10); }, "01011", {}, 20},
        {"checked by code without notifying", [&] { c.Checked(true, false); }, "00111", {}, 30},
        {"checked by code, notifying", [&] { a.Checked(true, true); }, "10011", {"r down 100"}, 10},
        {"by user value", [&] { EXPECT_TRUE(a.CheckUserValue(20)); }, "01011", {}, 20},
        {"by user value, notifying", [&] { EXPECT_TRUE(a.CheckUserValue(30, true)); }, "00111", {"r down 102"}, 30},
        {"an unknown user value changes nothing", [&] { EXPECT_FALSE(a.CheckUserValue(40)); }, "00111", {}, 30},
        {"unchecked by code", [&] { c.Checked(false, false); }, "00011", {}, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        g_log.clear();
        k.act();
        std::string checked;
        for (auto* r : {&a, &b, &c, &d, &e}) checked += r->Checked() ? '1' : '0';
        EXPECT_EQ(checked, k.checked);
        EXPECT_EQ(g_log, k.log);
        // Asked of b whether or not b is the checked one, as the answer is for the whole group
        // under that parent. With "00111" it is c's 30, not d's 40, and with none checked it is
        // -1.
        EXPECT_EQ(b.CheckedUserValue(), k.checkedValue);
        EXPECT_EQ(e.CheckedUserValue(), 50);
    }
}

TEST_F(ThreeStateButtonTest, ACheckedRadioCanBeDeselectedOrReportAgainWhenAsked) {
    CEThreeStateRadioButton radio;
    ASSERT_TRUE(radio.CreateResizable(CRect(0, 0, 50, 50), &host, 1, true));
    char name[] = "r";
    radio.ButtonDownHandler(&LogDown, name);
    radio.Checked(true, false);
    struct Case {
        const char* name;
        bool allowDeselect;
        bool always;
        bool checkedAfter;
        int runs;
    };
    // The handler runs if the touch changes the check or if the radio is told to handle each
    // click. The last row has the second flag off and still runs once, because there the touch
    // really unchecks the radio.
    const Case cases[] = {
        {"plain: stays checked, silent", false, false, true, 0},
        {"always handle: stays checked, runs", false, true, true, 1},
        {"may be deselected: unchecks, runs", true, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_log.clear();
        // Checked again without notifying, so each row starts from a checked radio and a log that
        // holds only what its own tap adds.
        radio.Checked(true, false);
        radio.AllowDeselect(c.allowDeselect);
        radio.AlwaysHandleOnClick(c.always);
        Tap(10, 10);
        EXPECT_EQ(radio.Checked(), c.checkedAfter);
        EXPECT_EQ(int(g_log.size()), c.runs);
    }
}

// The button deletes itself from inside its down handler, so after the handler returns the code
// that called it must not touch the button any more.
TEST_F(ThreeStateButtonTest, AHandlerThatDestroysItsButtonEndsThePressSafely) {
    // On the heap because the handler deletes it. After the press the pointer is dangling, and the
    // test looks the control up through the host instead of using it.
    auto* button = new CEThreeStateButton;
    ASSERT_TRUE(button->CreateResizable(CRect(0, 0, 50, 50), &host, 1, true));
    // Auto-repeat is on so that a repeat timer outliving the button would show itself during the
    // wait that follows the press.
    button->AutoRepeat(true);
    button->ButtonDownHandler([](CEThreeStateButton* b, void*) { delete b; }, nullptr);
    Press(10, 10);
    Wait(1000);
    Release(10, 10);
    EXPECT_EQ(host.GetDlgItem(1), nullptr);
}

TEST_F(ThreeStateButtonTest, TheButtonClassesAreKnownToTheFramework) {
    CEThreeStateRadioButton radio;
    EXPECT_TRUE(radio.IsKindOf(RUNTIME_CLASS(CEThreeStateCheckboxButton)));
    EXPECT_TRUE(radio.IsKindOf(RUNTIME_CLASS(CEThreeStateButton)));
    EXPECT_TRUE(radio.IsKindOf(RUNTIME_CLASS(CButton)));
    EXPECT_TRUE(radio.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_STREQ(radio.GetRuntimeClass()->m_lpszClassName, "CEThreeStateRadioButton");
    CEThreeStateButton button;
    // The relation goes upwards only: a radio is a check box and a button, but a plain button is
    // not a check box.
    EXPECT_FALSE(button.IsKindOf(RUNTIME_CLASS(CEThreeStateCheckboxButton)));
}



// Whether `inner` lies wholly inside `outer`.
bool Inside(const CRect& inner, const CRect& outer) {
    CRect common;
    // Shared edges count as inside. An empty `inner` does not: IntersectRect then returns zero, so
    // a caption without a box fails the checks that use this. For example (10, 10, 20, 20) against
    // (0, 0, 15, 50) leaves (10, 10, 15, 20), which is not `inner`.
    return common.IntersectRect(&inner, &outer) && common == inner;
}


TEST_F(ThreeStateButtonTest, ACaptionStaysInsideItsButtonInLinesOrASmallerFont) {
    const CRect client(0, 0, 100, 50);
    CEThreeStateButton button;
    ASSERT_TRUE(button.CreateResizable(client, &host, 3, true));
    button.Text(u"OK");
    // The height of one line in the button's own font, the unit for the heights expected below.
    const int line = button.GetCurrentTextRect().Height();
    struct Case {
        const char* name;
        const char16_t* text;
        int lines;
        bool smaller;  // in a font smaller than the button's
    } cases[] = {
        {"a short word on one line", u"OK", 1, false},
        {"words too wide go on a second line", u"Special Characters", 2, false},
        {"a long word too wide shrinks", u"Configurations", 1, true},
        {"three lines too high shrink", u"Print the\r\nconfiguration\r\npage", 3, true},
        // A long word breaks where it may rather than shrink.
        {"a long word breaks at its soft hyphen", u"Configu\u00ADrations", 2, false},
        {"a long word breaks after its hyphen", u"Configu-rations", 2, false},
        {"a soft hyphen in a word that fits shows nothing", u"O\u00ADK", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button.Text(c.text);
        const CRect text = button.GetCurrentTextRect();
        EXPECT_TRUE(Inside(text, client)) << text.left << "," << text.top << " " << text.Width() << "x" << text.Height();
        if (c.smaller) {
            EXPECT_LT(text.Height(), c.lines * line);
        } else {
            // Equality settles two things at once, the number of lines and that they are in the
            // button's own font. The branch above can only say that the text is lower than that
            // many full lines.
            EXPECT_EQ(text.Height(), c.lines * line);
        }
    }
    button.Text(u"OK");
    const int plain = button.GetCurrentTextRect().Width();
    button.Text(u"O\u00ADK");
    EXPECT_EQ(button.GetCurrentTextRect().Width(), plain);
}

// A caption keeps a margin from its button's edges, pressed as at rest: a
// centred caption at least its alignment's offset (a list row's margin),
// and a pressed caption moves by its shift only as far as its margin
// allows.
TEST_F(ThreeStateButtonTest, ACaptionKeepsItsMarginPressedOrAtRest) {
    const CRect client(0, 0, 208, 35);
    const struct Case {
        const char* name;
        const char16_t* text;
        CEControl::Alignment_t alignment;
        int offset;
        int margin;  // the least room left and right of the caption
    } cases[] = {
        {"a centred caption as wide as the row keeps the row's margin", u"Materialgr\u00F6\u00DFe anpassen",
         CEControl::ALIGN_CENTER, 4, 4},
        {"without an offset the button's own margin", u"Materialgr\u00F6\u00DFe anpassen", CEControl::ALIGN_CENTER, 0,
         2},
        {"a caption at the left edge keeps the margin at the right", u"Materialgr\u00F6\u00DFe anpassen",
         CEControl::ALIGN_LEFT, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEThreeStateCheckboxButton button;
        ASSERT_TRUE(button.CreateResizable(client, &host, 3, true));
        button.NumpixelsToShiftTextOnDown(2);
        button.TextAlignment(c.alignment, c.offset);
        button.Text(c.text);
        CRect inner = client;
        // Takes the margin off the left and right only. A margin of 4 leaves the columns 4 to 204
        // of the 208, a margin of 2 leaves 2 to 206.
        inner.DeflateRect(c.margin, 0);
        for (bool pressed : {false, true}) {
            SCOPED_TRACE(pressed ? "pressed" : "at rest");
            // Checking the box gives it the down look without a tap, and so the shifted caption;
            // passing false keeps any handler out of it.
            button.Checked(pressed, false);
            const CRect text = button.GetCurrentTextRect();
            EXPECT_TRUE(Inside(text, inner)) << text.left << ".." << text.right << " in " << inner.left << ".."
                                             << inner.right;
        }
        button.DestroyWindow();
    }
    // Where there is room, a pressed caption moves by the whole shift.
    CEThreeStateCheckboxButton button;
    ASSERT_TRUE(button.CreateResizable(client, &host, 3, true));
    button.NumpixelsToShiftTextOnDown(2);
    button.Text(u"OK");
    const CRect atRest = button.GetCurrentTextRect();
    button.Checked(true, false);
    // The shift goes both right and down, by the 2 pixels set above.
    EXPECT_EQ(button.GetCurrentTextRect(), atRest + CPoint(2, 2));
}

// A centred caption keeps four pixels clear of the button's sides where
// that costs its type a step at most; one that would shrink more keeps the
// button's narrow margin and its own type.
TEST_F(ThreeStateButtonTest, ACentredCaptionKeepsClearOfTheSidesForAStepOfTypeAtMost) {
    const struct Case {
        const char* name;
        const char16_t* text;
        int extra;      // the button's width beyond the caption's in its own type
        int least;      // the least room left and right of the caption
        bool ownType;   // written in the button's own type
    } cases[] = {
        {"a word as wide as its room goes a step smaller", u"Etikettendaten", 4, 4, false},
        {"with room it keeps its type", u"Etikettendaten", 8, 4, true},
        {"a short word that would shrink more keeps its type", u"Ab", 4, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A button with plenty of room, used only to measure the caption in its own type. Deriving
        // the narrow button's width from that keeps the cases independent of the font's actual
        // metrics.
        CEThreeStateButton wide;
        ASSERT_TRUE(wide.CreateResizable(CRect(0, 0, 300, 35), &host, 3, true));
        wide.Text(c.text);
        const CSize own = wide.GetCurrentTextRect().Size();
        wide.DestroyWindow();
        // Four clear pixels on both sides need 8 beyond the caption. With 4 extra the long word is
        // 4 short and goes smaller, with 8 it just fits, and "Ab" with 4 extra keeps its type and
        // has 2 left on each side.
        const CRect client(0, 0, own.cx + c.extra, 35);
        CEThreeStateButton button;
        ASSERT_TRUE(button.CreateResizable(client, &host, 3, true));
        button.Text(c.text);
        const CRect text = button.GetCurrentTextRect();
        EXPECT_GE(text.left - client.left, c.least);
        EXPECT_GE(client.right - text.right, c.least);
        EXPECT_EQ(text.Size() == own, c.ownType) << text.Width() << "x" << text.Height();
        button.DestroyWindow();
    }
}

// A word with a soft hyphen that fits its button whole in type a step or
// two smaller, which looks the same size, is written whole in that type on
// one line; only a word that would need type smaller still breaks at its
// soft hyphen, in the button's own type.
TEST_F(ThreeStateButtonTest, AWordThatFitsInTypeAStepOrTwoSmallerIsNotBrokenAtItsSoftHyphen) {
    const CString word(u"L\u00F6\u00ADschen");
    CEThreeStateButton wide;
    ASSERT_TRUE(wide.CreateResizable(CRect(0, 0, 300, 60), &host, 3, true));
    wide.Text(word);
    const CSize own = wide.GetCurrentTextRect().Size();
    wide.DestroyWindow();
    // The word needs its own width plus 8 for the sides. At plus 6 it is 2 short, which slightly
    // smaller type makes up for. If it were 60 wide, the second row would give 60 * 2 / 3 + 8 =
    // 48, so 40 for a word of 60: too far to shrink, and it breaks instead.
    const struct Case {
        const char* name;
        int width;  // of the button
        int lines;
    } cases[] = {
        {"two pixels too narrow for the word and its side clearance", own.cx + 6, 1},
        {"two thirds as wide", own.cx * 2 / 3 + 8, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRect client(0, 0, c.width, 60);
        CEThreeStateButton button;
        ASSERT_TRUE(button.CreateResizable(client, &host, 3, true));
        button.Text(word);
        const CRect text = button.GetCurrentTextRect();
        EXPECT_TRUE(Inside(text, client)) << text.left << ".." << text.right;
        if (c.lines == 1) {
            EXPECT_LT(text.Height(), own.cy) << "not one line in smaller type";
            // The height must be at least six sevenths of the own type's, written without a
            // division so that nothing is rounded away: from 21 rows it may go down to 18.
            EXPECT_GE(7 * text.Height(), 6 * own.cy) << "smaller than the button's type looks";
        } else {
            EXPECT_EQ(text.Size().cy, 2 * own.cy) << "not two lines in the button's own type";
        }
        button.DestroyWindow();
    }
}

// A thumbnail's name under its picture is written in the button's own type,
// whole, on the lines it needs (a name longer than half the button ends in
// an ellipsis); the picture gives the name the rows it needs and is drawn
// smaller, still square, above it.
TEST_F(ThreeStateButtonTest, AThumbnailsNameIsWrittenWholeInTheButtonsTypeUnderItsPicture) {
    constexpr COLORREF kPicture = RGB(200, 0, 0);  // nowhere in black type on white
    CImage thumbnail;
    ASSERT_TRUE(thumbnail.Create(88, 88, 24));
    for (int y = 0; y < 88; ++y)
        for (int x = 0; x < 88; ++x) thumbnail.SetPixel(x, y, kPicture);
    // As wide as the picture and 18 rows higher, so a name that needs more than those 18 rows
    // takes them from the picture.
    const CRect client(0, 0, 88, 106);
    const struct Case {
        const char* name;
        const char16_t* text;
        int lines;
    } cases[] = {
        {"a short name on the name line", u"Pump 7", 1},
        {"a longer one on two lines", u"Warnung Schrank 3", 2},
        {"a word wider than the button breaks between its letters", u"Rohrleitungskennzeichnung", 2},
        // Two lines fit in half the button; the rest is left out.
        {"a name longer than half the button", u"Warnung Schrank 3 im Keller unter der Treppe links hinten", 2},
    };
    int line = 0;  // the height of the first name's one line
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEThreeStateButton button;
        ASSERT_TRUE(button.CreateResizable(client, &host, 3, true));
        button.DrawOutline(false);
        button.BackColorNormal(RGB(255, 255, 255));
        button.ForeColor(RGB(0, 0, 0));
        button.BottomJustified(true);
        // The button is handed a pointer; the picture is declared outside the loop and so outlasts
        // each button that uses it.
        button.BackgroundImagePtr(&thumbnail);
        button.Text(c.text);
        EXPECT_EQ(button.SendMessage(WM_GETCAPTIONFONT, FALSE, 0), button.SendMessage(WM_GETCAPTIONFONT, TRUE, 0))
            << "the name is written in smaller type";
        const CRect text = button.GetCurrentTextRect();
        EXPECT_TRUE(Inside(text, client)) << text.left << "," << text.top << "," << text.right << "," << text.bottom;
        // Only the first row sets the unit, so the name that fits on one line has to stay first in
        // the table.
        if (line == 0) line = text.Height();
        EXPECT_EQ(text.Height(), c.lines * line);
        // The picture: the rows and columns of its colour.
        const auto dc = Render(button);
        // Starts empty and grows by each pixel of the picture's colour, ending as the box around
        // the picture as it was really drawn. An empty rectangle adds nothing to a union, so the
        // origin is not drawn in by mistake.
        CRect picture;
        for (int y = 0; y < client.Height(); ++y)
            for (int x = 0; x < client.Width(); ++x)
                if (dc->GetPixel(x, y) == kPicture) picture |= CRect(x, y, x + 1, y + 1);
        EXPECT_LE(picture.bottom, text.top) << "the picture reaches into its name's rows";
        // The name may take up to half of the button, so at least 106 / 2 = 53 rows are left for
        // the picture, even for the longest name.
        EXPECT_GE(picture.Height(), client.Height() / 2);
        EXPECT_NEAR(picture.Width(), picture.Height(), 1) << "the picture keeps its shape";
        // The picture fills the rows above the name but is never enlarged past its own 88. With a
        // name starting at row 70, say, it would be 70 high, give or take a pixel of scaling.
        EXPECT_NEAR(picture.Height(), std::min(88, int(text.top)), 1) << "the picture gives up more rows than the name needs";
        button.DestroyWindow();
    }
}

TEST_F(ThreeStateButtonTest, ASmallPictureStandsAboveItsCaptionOrBesideItInALowButton) {
    testsupport::TempFolder folder("widgetset");
    const auto icon = widgetset_test::WritePicture(folder / "icon.png", 32, 32, kRed, kKey);
    CEThreeStateButton button;
    // Set once, before there is a window. The same object gets a new window for each row, so the
    // picture has to survive DestroyWindow.
    button.ImageNormal(icon.u16string().c_str());
    // What counts is the room the 32 x 32 picture leaves. A height of 60 leaves 28 rows for a
    // caption below it, a height of 40 only 8, so there the caption goes beside it. At 90 wide,
    // the side has just 58 columns left.
    struct Case {
        const char* name;
        CRect client;
        const char16_t* text;
        bool above;
    } cases[] = {
        {"a tall button: the picture above the caption", CRect(0, 0, 90, 60), u"Font", true},
        {"a low wide button: the picture beside the caption", CRect(0, 0, 190, 40), u"Font", false},
        // Under the picture only in a smaller font, beside it in the
        // button's own.
        {"a wide button a little low: beside, in the button's font", CRect(0, 0, 190, 50), u"Mirror", false},
        // Smaller either way: under the picture.
        {"a narrow button: above, the caption smaller", CRect(0, 0, 90, 64), u"Special Characters", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (button.m_hWnd) button.DestroyWindow();
        ASSERT_TRUE(button.CreateResizable(c.client, &host, 3, true));
        button.Text(c.text);
        const CRect picture = button.GetCurrentImageRect(), text = button.GetCurrentTextRect();
        // The picture keeps its own size in each layout; where room is short it is the caption
        // that gives way.
        EXPECT_EQ(picture.Size(), CSize(32, 32));
        EXPECT_TRUE(Inside(picture, c.client));
        EXPECT_TRUE(Inside(text, c.client)) << text.left << "," << text.top << "," << text.right << "," << text.bottom;
        CRect overlap;
        EXPECT_FALSE(overlap.IntersectRect(&picture, &text)) << "the caption is not written over the picture";
        if (c.above) {
            EXPECT_LE(picture.bottom, text.top);
        } else {
            EXPECT_LE(picture.right, text.left);
        }
    }
}


// With auto-size, the width is the text's plus the margin, the left edge
// kept; without, texts leave the width alone.
TEST_F(ThreeStateButtonTest, AutoSizeFitsTheWidthToEachText) {
    CEThreeStateButton button;
    ASSERT_TRUE(button.CreateResizable(CRect(100, 100, 300, 130), &host, 7, true));
    button.Text(CString(u"WWWW"));
    EXPECT_EQ(button.Bounds(), CRect(100, 100, 300, 130)) << "no auto-size";

    // From here on each new text resizes the window to the text's width plus 38. Switching it on
    // does not rely on the text already there: the empty text that follows gives the bare margin,
    // 100 to 138.
    button.AutoSizeHorizontal(38);
    button.Text(CString());
    EXPECT_EQ(button.Bounds(), CRect(100, 100, 138, 130));
    button.Text(CString(u"W"));
    const int one = button.Width() - 38;
    // Guards the comparison that follows: with a width of 0 for one letter, four times that would
    // match a button that never grew.
    EXPECT_GT(one, 3);
    button.Text(CString(u"WWWW"));
    // Two pixels of slack, since the width of four letters need not be exactly four times that of
    // one measured alone.
    EXPECT_NEAR(button.Width() - 38, 4 * one, 2);
    EXPECT_EQ(button.Bounds().left, 100);
    EXPECT_EQ(button.Bounds().top, 100);
    EXPECT_EQ(button.Height(), 30);
    EXPECT_EQ(button.Text(), CString(u"WWWW"));
    // A soft hyphen takes no room on a line that does not break there.
    button.Text(CString(u"WW\u00ADWW"));
    EXPECT_NEAR(button.Width() - 38, 4 * one, 2);
}

}  // namespace three_state_button_test
