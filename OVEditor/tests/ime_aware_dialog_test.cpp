// The input-method-aware popup: its one input-method button, Ctrl+Space,
// and characters committed by the pinyin window typed into the edit that
// last had the focus.
#include <gtest/gtest.h>

#include "app/cdata_exchange.h"
#include "app/messages.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_edit.h"
#include "oveditor/ov_ime_aware_dialog.h"
#include "oveditor/oveditor_module.h"
#include "ui_test_support/editor_fixture.h"
#include "widgetset/ce_edit.h"

namespace {

using testsupport::WriteFile;

// A popup with two bound edits and a button.
class NamePopup : public OVIMEAwareDialog {
public:
    // The dialog is constructed without a parent here; the tests name the main window as parent in
    // the later Create call.
    NamePopup() : OVIMEAwareDialog(oveditor_test::kEditsTemplate, nullptr) {}
    using OVIMEAwareDialog::PreTranslateMessage;
    CEEdit first, second;

protected:
    // The base class exchanges its own controls first, then template ids 1001 and 1002 are bound
    // to the members, so the tests can use first and second directly.
    void DoDataExchange(CDataExchange* dx) override {
        OVIMEAwareDialog::DoDataExchange(dx);
        DDX_Control(dx, 1001, first);
        DDX_Control(dx, 1002, second);
    }
};

class IMEAwareDialog : public oveditor_test::EditorTest {
protected:
    IMEAwareDialog() {
        // The setting has to be on disk before the popup is created. The last test rewrites it
        // while the main window stays open and expects a new popup to follow the new value.
        WriteFile(root / "Store/Hostlayer.ini", "[HostCore]\r\nIMESupported=1\r\n");
        OpenMainWindow();
        popup.Create(oveditor_test::kEditsTemplate, &*main);
        screen.RunUntilIdle();
    }
    ~IMEAwareDialog() override {
        // A test may have destroyed the window itself, so the handle is checked before it is
        // destroyed here.
        if (popup.m_hWnd) popup.DestroyWindow();
    }
    // Ctrl+Space as the popup's loop sees it, with these keys held.
    BOOL CtrlSpace(std::initializer_list<BYTE> held) {
        for (BYTE key : held) keybd_event(key, 0, 0, 0);
        // The message is built by hand and given straight to PreTranslateMessage. The result
        // therefore shows whether the popup took the space, without a message loop in between.
        MSG msg{popup.m_hWnd, WM_CHAR, 0x20, 0};
        const BOOL taken = popup.PreTranslateMessage(&msg);
        // The keys are released again before returning, otherwise the next case would still find
        // them held.
        for (BYTE key : held) keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
        return taken;
    }

    NamePopup popup;
};

TEST_F(IMEAwareDialog, OneButtonAtTheTopRightForAllEdits) {
    ASSERT_NE(popup.IMEButton(), nullptr);
    int buttons = 0;
    // Walking all the children finds a duplicate button, which a lookup by id would hide by
    // returning a single match.
    for (CWnd* child = popup.GetWindow(GW_CHILD); child; child = child->GetNextWindow())
        if (child->GetDlgCtrlID() == OVIMEAwareDialog::kIMEButtonId) ++buttons;
    EXPECT_EQ(buttons, 1);
    const int width = popup.Bounds().Width();
    // The button is 48 by 48 with a margin of 2 at the top and right: a popup 400 wide has it from
    // 350 to 398.
    EXPECT_EQ(popup.IMEButton()->Bounds(), CRect(width - 50, 2, width - 2, 50));
}

TEST_F(IMEAwareDialog, CtrlSpaceSwitchesOnlyWithoutShiftOrAlt) {
    popup.first.SetFocus();
    screen.RunUntilIdle();
    struct Case {
        const char* name;
        std::initializer_list<BYTE> held;
        bool taken;
    };
    // The refused combinations come first and leave the input off. The last case is the one
    // switch, so the checks after the loop can expect the input to be on.
    const Case cases[] = {
        {"ctrl shift", {VK_CONTROL, VK_SHIFT}, false},
        {"ctrl alt", {VK_CONTROL, VK_MENU}, false},
        {"space alone", {}, false},
        {"ctrl", {VK_CONTROL}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool before = popup.IMEOn();
        EXPECT_EQ(CtrlSpace(c.held) != FALSE, c.taken);
        EXPECT_EQ(popup.IMEOn(), c.taken ? !before : before);
    }
    EXPECT_TRUE(popup.IMEOn());
    EXPECT_TRUE(popup.IMEButton()->Checked());
    EXPECT_NE(popup.IMEPopup(), nullptr);
}

TEST_F(IMEAwareDialog, ACommittedCharacterReachesTheEditThatLastHadTheFocus) {
    popup.second.SetFocus();
    screen.RunUntilIdle();
    // Focus leaves the edit before the character is sent, so the text can arrive there only if the
    // popup remembers which edit had it.
    popup.GetDlgItem(1003)->SetFocus();  // a button takes the focus
    screen.RunUntilIdle();
    popup.SendMessage(oveditor::g_uSendCharMessage, WPARAM(u'\x4f60'), 0);
    screen.RunUntilIdle();
    CString text;
    popup.second.GetWindowText(text);
    EXPECT_EQ(text.Str(), u"\x4f60");
    popup.first.GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(IMEAwareDialog, WithoutTheInputMethodItIsAnOrdinaryPopup) {
    // The fixture has already made a popup with the input method on. It is closed first, and a
    // second one is made under the changed setting.
    popup.DestroyWindow();
    WriteFile(root / "Store/Hostlayer.ini", "[HostCore]\r\nIMESupported=0\r\n");
    NamePopup plain;
    plain.Create(oveditor_test::kEditsTemplate, &*main);
    screen.RunUntilIdle();
    EXPECT_EQ(plain.IMEButton(), nullptr);
    plain.first.SetFocus();
    screen.RunUntilIdle();
    // CtrlSpace sends to the fixture's popup, so the same message is built here for the plain one.
    MSG msg{plain.m_hWnd, WM_CHAR, 0x20, 0};
    keybd_event(VK_CONTROL, 0, 0, 0);
    EXPECT_FALSE(plain.PreTranslateMessage(&msg));
    keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
    EXPECT_FALSE(plain.IMEOn());
    plain.DestroyWindow();
}

}  // namespace
