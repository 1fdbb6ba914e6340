// The fixture dialog from its template, on the headless screen: run
// modally under script steps (taps, typed text, waits on the simulated
// clock, a message box over it), data exchange and its failures, and the
// plain controls' behaviour.
#include "fixture_dialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/cframe_wnd.h"
#include "app/controls.h"
#include "app/message_box.h"
#include "display/headless_screen.h"
#include "testsupport/temp_folder.h"

namespace fixture_dialog_test {

using display::ScriptStep;
using Kind = ScriptStep::Kind;
using namespace display::steps;


class FixtureDialogTest : public ::testing::Test {
protected:
    FixtureDialogTest() {
        fixture::InstallFixtureModule();
        app::ClearRecordedMessageBoxes();
    }
    ~FixtureDialogTest() override { app::SetMessageBoxAnswerer(nullptr); }

    static std::vector<std::pair<std::u16string, int>> Boxes() {
        std::vector<std::pair<std::u16string, int>> boxes;
        for (const auto& box : app::RecordedMessageBoxes()) boxes.emplace_back(box.text, box.answer);
        return boxes;
    }

    testsupport::DeviceRootFolder root;
    display::HeadlessScreen screen;
};

TEST_F(FixtureDialogTest, RunsModallyUnderAScriptWithAMessageBoxOverIt) {
    fixture::FixtureDialog dialog;
    dialog.m_copies = 2;
    screen.Attach({
        TextIs(fixture::kCopies, u"2"),
        TextIs(fixture::kTicks, u""),
        WaitMs(1000),
        TextIs(fixture::kTicks, u"ticks 2"),
        // The question comes in a message box over the dialog; the dialog
        // takes no taps meanwhile.
        TapOn(fixture::kAsk),
        Is(IDNO, "visible", true),
        Is(fixture::kName, "enabled", true),
        TapOn(fixture::kLarge),
        Is(fixture::kLarge, "checked", false),
        WaitMs(500),
        TapOn(IDYES),
        TextIs(fixture::kTicks, u"kept"),
        TapOn(fixture::kLarge),
        Is(fixture::kLarge, "checked", true),
        Is(fixture::kSmall, "checked", false),
        // OK with no name: the dialog's own check fails in a message box and
        // the focus goes back to the name, so typing lands there.
        TapOn(IDOK),
        TapOn(IDOK),
        Type(u"Ada"),
        TextIs(fixture::kName, u"Ada"),
        TapOn(fixture::kCopies),
        Type(u"3"),
        TapOn(IDOK),
    });
    const INT_PTR code = dialog.DoModal();
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_TRUE(screen.Finished());
    EXPECT_EQ(code, IDOK);
    EXPECT_EQ(dialog.m_name, CString(u"Ada"));
    EXPECT_EQ(dialog.m_copies, 3);
    EXPECT_EQ(dialog.m_answer, IDYES);
    // The timer went on while the message box was open: 2 + 1.
    EXPECT_EQ(dialog.m_ticks, 3);
    EXPECT_EQ(Boxes(), (std::vector<std::pair<std::u16string, int>>{{u"Keep these settings?", IDYES},
                                                                     {u"Enter a name.", IDOK}}));
    EXPECT_FALSE(IsWindow(dialog.m_hWnd));
}

TEST_F(FixtureDialogTest, QuitWhileAMessageBoxIsOpenEndsBothLoops) {
    fixture::FixtureDialog dialog;
    screen.Attach({TapOn(fixture::kAsk), Is(IDYES, "visible", true)});  // then WM_QUIT
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_answer, IDCANCEL);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
}

// A window that waits for a tap no step gives (here the dialog's question,
// which the script did not expect) would wait for ever, as time stands still
// without a step: the loops are ended and the test learns why.
TEST_F(FixtureDialogTest, ALoopNoStepCanWakeIsEndedAsAFailure) {
    fixture::FixtureDialog dialog;
    screen.Attach({TapOn(fixture::kAsk)}, {}, false);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_answer, IDCANCEL);
    EXPECT_EQ(screen.Failures(),
              std::vector<std::string>{"a loop waits with no step left and nothing to wake it; it was ended"});
}

// A thread outside the simulated clock (a socket's peer) may still post to a
// loop with no step left: it is waited for.
TEST_F(FixtureDialogTest, ALoopWithNoStepLeftTakesWhatAnotherThreadPosts) {
    // Cancelled from another thread a while after it shows.
    struct Dialog : fixture::FixtureDialog {
        BOOL OnInitDialog() override {
            closer = std::thread([hwnd = m_hWnd] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
            });
            return fixture::FixtureDialog::OnInitDialog();
        }
        std::thread closer;
    } dialog;
    screen.Attach({Is(fixture::kName, "visible", true)}, {}, false);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    dialog.closer.join();
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
}

// The quit the modal loop handed on has no loop to end in a test: it goes
// with the screen, so the loops run on this thread afterwards still run.
TEST(HeadlessScreenQuit, AQuitNoLoopTookGoesWithTheScreen) {
    testsupport::DeviceRootFolder root;
    fixture::InstallFixtureModule();
    MSG msg;
    {
        display::HeadlessScreen screen;
        fixture::FixtureDialog dialog;
        screen.Attach({Is(fixture::kName, "visible", true)});  // then WM_QUIT
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    }
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST_F(FixtureDialogTest, UpdateDataFailsWithTheFocusOnTheFailingControl) {
    app::SetMessageBoxAnswerer([](const app::MessageBoxRecord&) { return IDOK; });
    struct Case {
        const char* name;
        const char16_t* nameText;
        const char16_t* copiesText;
        bool ok;
        int focus;
        std::u16string box;
    };
    const std::vector<Case> cases = {
        {"no name", u"", u"4", false, fixture::kName, u"Enter a name."},
        {"copies not a number", u"Ada", u"four", false, fixture::kCopies, u"Please enter an integer."},
        {"copies with trailing text", u"Ada", u"4x", false, fixture::kCopies, u"Please enter an integer."},
        {"copies out of range", u"Ada", u"99999999999", false, fixture::kCopies, u"Please enter an integer."},
        {"all good, blanks around the number", u"Ada", u" -4 ", true, 0, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app::ClearRecordedMessageBoxes();
        fixture::FixtureDialog dialog;
        ASSERT_TRUE(dialog.Create(fixture::kDialog));
        dialog.SetDlgItemText(fixture::kName, c.nameText);
        dialog.SetDlgItemText(fixture::kCopies, c.copiesText);
        dialog.GetDlgItem(fixture::kPassword)->SetFocus();
        EXPECT_EQ(bool(dialog.UpdateData(TRUE)), c.ok);
        if (!c.ok) {
            EXPECT_EQ(GetFocus(), dialog.GetDlgItem(c.focus)->m_hWnd);
            // The failing edit's whole text is selected for retyping.
            int start = -1, end = -1;
            static_cast<CEdit*>(dialog.GetDlgItem(c.focus))->GetSel(start, end);
            EXPECT_EQ(start, 0);
            EXPECT_EQ(end, dialog.GetDlgItem(c.focus)->GetWindowTextLength());
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].first, c.box);
        } else {
            EXPECT_EQ(dialog.m_copies, -4);
            EXPECT_TRUE(Boxes().empty());
        }
        dialog.DestroyWindow();
    }
}

TEST_F(FixtureDialogTest, PlainControlsBehaveUnderTapsAndKeys) {
    fixture::FixtureDialog dialog;
    ASSERT_TRUE(dialog.Create(fixture::kDialog));
    screen.RunUntilIdle();
    // The sorted list box orders its items without regard to case.
    std::vector<std::string> items;
    for (int i = 0; i < dialog.m_list.GetCount(); ++i) {
        CString text;
        dialog.m_list.GetText(i, text);
        items.push_back(app::ToUtf8(text.View()));
    }
    EXPECT_EQ(items, (std::vector<std::string>{"apple", "Banana", "Pear"}));
    EXPECT_EQ(dialog.m_list.FindStringExact(-1, u"banana"), 1);
    EXPECT_EQ(dialog.m_list.FindStringExact(1, u"banana"), 1);  // wraps round to itself
    EXPECT_EQ(dialog.m_list.FindStringExact(-1, u"ban"), LB_ERR);
    // A tap on the third row selects it.
    const auto list = *app::ScreenRect(dialog.m_list.m_hWnd);
    const int row = dialog.m_list.GetItemHeight(0);
    screen.Tap(list.left + 10, list.top + 1 + 2 * row + row / 2);
    EXPECT_EQ(dialog.m_list.GetCurSel(), 2);

    // The check box toggles on each tap.
    CButton* remember = static_cast<CButton*>(dialog.GetDlgItem(fixture::kRemember));
    const auto rememberRect = *app::ScreenRect(*remember);
    for (int expected : {1, 0, 1}) {
        screen.Tap(rememberRect.left + 5, rememberRect.top + 5);
        EXPECT_EQ(remember->GetCheck(), expected);
    }

    // Dragging the slider moves it with the finger and tells the dialog.
    const auto slider = *app::ScreenRect(dialog.m_slider.m_hWnd);
    screen.Press(slider.left + 8, slider.top + 5);
    screen.Move((slider.left + slider.right) / 2, slider.top + 5);
    EXPECT_EQ(dialog.m_slider.GetPos(), 50);
    screen.Move(slider.right + 40, slider.bottom + 40);  // captured: still the slider's
    screen.Release(slider.right + 40, slider.bottom + 40);
    EXPECT_EQ(dialog.m_slider.GetPos(), 100);
    CString shown;
    dialog.GetDlgItemText(fixture::kSliderText, shown);
    EXPECT_EQ(shown, CString(u"slider 100"));

    // Typing in the password edit keeps the text and shows stars; keys move
    // the caret and delete.
    CEdit* password = static_cast<CEdit*>(dialog.GetDlgItem(fixture::kPassword));
    EXPECT_EQ(password->GetPasswordChar(), u'*');
    const auto passwordRect = *app::ScreenRect(*password);
    screen.Tap(passwordRect.left + 3, passwordRect.top + 3);
    screen.Text(u"secret");
    screen.Key(VK_LEFT);
    screen.Key(VK_BACK);
    screen.Key(VK_HOME);
    screen.Key(VK_DELETE);
    CString typed;
    password->GetWindowText(typed);
    EXPECT_EQ(typed, CString(u"ecrt"));
    password->SetSel(1, 3);
    password->ReplaceSel(u"XY");
    password->GetWindowText(typed);
    EXPECT_EQ(typed, CString(u"eXYt"));
    // Enter in a one-line edit is the dialog's OK; Escape its Cancel.
    dialog.SetDlgItemText(fixture::kName, u"Bo");
    screen.Key(VK_RETURN);
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.m_name, CString(u"Bo"));
    EXPECT_EQ(dialog.m_password, CString(u"eXYt"));
    dialog.DestroyWindow();
}

// A window whose "Flash" button shows the fixture dialog and takes it away
// again within the tap's work, as a progress popup does.
class FlashFrame : public CFrameWnd {
public:
    static constexpr int kFlash = 21, kNothing = 22;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) != kFlash) return CFrameWnd::OnCommand(wParam, lParam);
        fixture::FixtureDialog popup;
        popup.Create(fixture::kDialog, this);
        popup.ShowWindow(SW_SHOW);
        popup.UpdateWindow();
        popup.DestroyWindow();
        return TRUE;
    }
};

// The explore step names a dialog that painted while a tap's work ran but
// is gone when the tap settles, beside the tap; a tap that shows nothing
// has no such line.
TEST_F(FixtureDialogTest, ExploringNamesADialogShownAndGoneWithinATap) {
    FlashFrame frame;
    frame.Create(nullptr, u"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 480));
    CButton flash, nothing;
    flash.Create(u"Flash", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 50), &frame, FlashFrame::kFlash);
    nothing.Create(u"Nothing", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 60, 110, 100), &frame,
                   FlashFrame::kNothing);
    screen.RunUntilIdle();

    const std::filesystem::path file = root.path() / "explore.txt";
    std::vector<display::ScriptProblem> problems;
    for (const ScriptStep& step : display::ParseScript("explore 0 " + file.string(), "walk", problems)) screen.Run(step);
    ASSERT_TRUE(problems.empty());
    std::ifstream in(file);
    std::string line, flashNumber, glimpsed;
    while (std::getline(in, line)) {
        if (line.rfind("control ", 0) == 0 && line.find("\"Flash\"") != std::string::npos)
            flashNumber = line.substr(8, line.find(' ', 8) - 8);
        if (line.rfind("glimpsed ", 0) == 0) glimpsed += line + "\n";
    }
    ASSERT_FALSE(flashNumber.empty());
    EXPECT_EQ(glimpsed, "glimpsed " + flashNumber + " " + std::to_string(fixture::kDialog) + "\n");
    frame.DestroyWindow();
}

TEST_F(FixtureDialogTest, AMissingTemplateEndsDoModalWithMinusOne) {
    CDialog missing(4242);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_FALSE(missing.Create(4242));
}

}  // namespace fixture_dialog_test
