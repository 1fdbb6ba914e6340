// Dialogs, popups, the main window and panels built from templates of a
// program module: a panel in its placeholder's place, panel containers
// switching by id and by index, the control handler of a dialog, modal
// popups ended from a handler, full screen and accelerators.
#include <fstream>
#include <functional>

#include "app/module_chain.h"
#include "app/screen_surface.h"
#include "app/window_api.h"
#include "display/script.h"
#include "testsupport/temp_folder.h"
#include "widgetset/ce_panel.h"
#include "widgetset/ce_three_state_button.h"
#include "widgetset_fixture.h"

namespace {

using widgetset_test::WidgetsetTest;

// Dialog units are 1.5 pixels across and 1.625 down: the sizes below are
// chosen to give whole pixels.
constexpr UINT kMainTemplate = 100;    // 300 x 260 pixels, placeholder 10 at (30, 26, 180, 130)
constexpr UINT kContainerTemplate = 110;
constexpr UINT kPanelTemplate = 120;   // 150 x 104 pixels
constexpr UINT kPopupTemplate = 130;   // button 1301 at (15, 13, 75, 39)
constexpr UINT kEditsTemplate = 140;   // edits 1401 and 1402, no tab stop
constexpr int kPlaceholder = 10;
constexpr int kPopupButton = 1301;

const char* const kTemplates =
    "dialog 100 200 160 WS_POPUP 8 \"Tahoma\" \"Main\"\n"
    "placeholder 10 20 16 100 64 0 \"\"\n"
    "dialog 110 100 64 WS_CHILD 8 \"Tahoma\" \"\"\n"
    "dialog 120 100 64 WS_CHILD 8 \"Tahoma\" \"\"\n"
    "static 1201 0 0 40 16 0 \"Panel\"\n"
    "dialog 130 100 64 WS_POPUP 8 \"Tahoma\" \"Popup\"\n"
    "button 1301 10 8 40 16 0 \"Go\"\n"
    "dialog 140 100 64 WS_POPUP 8 \"Tahoma\" \"Edits\"\n"
    "edit 1401 10 8 40 16 0 \"1\"\n"
    "edit 1402 10 32 40 16 0 \"12\"\n";

class DialogsTest : public WidgetsetTest {
protected:
    static void SetUpTestSuite() {
        root_ = new testsupport::DeviceRootFolder;
        const auto folder = root_->Host("/Windows/resources/Widgetset");
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "templates.txt") << kTemplates;
        std::ofstream(folder / "strings.txt") << "4001\tEdit Label Data\n";
        app::Modules().AddProgram("Widgetset");
    }
    static void TearDownTestSuite() {
        delete root_;
        root_ = nullptr;
    }
    static testsupport::DeviceRootFolder* root_;
};

testsupport::DeviceRootFolder* DialogsTest::root_ = nullptr;

std::vector<std::string> g_log;

// A panel that logs its activation and paints itself in its own colour.
class LoggingPanel : public CEPanel {
public:
    LoggingPanel(const char* name, CEDialog* parent, COLORREF colour)
        : CEPanel(kPanelTemplate, parent, 0), name_(name) {
        BackColor(colour);
    }
    void OnSetActive() override { g_log.push_back(std::string("set ") + name_); }
    void OnKillActive() override { g_log.push_back(std::string("kill ") + name_); }

private:
    const char* name_;
};

TEST_F(DialogsTest, APanelTakesItsPlaceholdersPlace) {
    CEDialog main(kMainTemplate, nullptr);
    ASSERT_TRUE(main.Create(kMainTemplate, nullptr));
    CWnd* placeholder = main.GetDlgItem(kPlaceholder);
    ASSERT_NE(placeholder, nullptr);
    CEPanelContainer container(kContainerTemplate, &main, kPlaceholder);
    ASSERT_TRUE(container.Create(kContainerTemplate, &main));
    EXPECT_EQ(container.Bounds(), CRect(30, 26, 180, 130));
    EXPECT_EQ(container.GetParent(), &main);
    EXPECT_FALSE(placeholder->IsWindowVisible());
    EXPECT_TRUE(container.IsKindOf(RUNTIME_CLASS(CEPanel)));
    EXPECT_TRUE(container.IsKindOf(RUNTIME_CLASS(CEDialog)));
    EXPECT_TRUE(container.IsKindOf(RUNTIME_CLASS(CDialog)));
}

TEST_F(DialogsTest, AContainerSwitchesPanelsByIdAndByIndex) {
    CEDialog main(kMainTemplate, nullptr);
    ASSERT_TRUE(main.Create(kMainTemplate, nullptr));
    main.ShowWindow(SW_SHOW);
    CEPanelContainer container(kContainerTemplate, &main, kPlaceholder);
    ASSERT_TRUE(container.Create(kContainerTemplate, &main));
    container.ShowWindow(SW_SHOW);
    auto* a = new LoggingPanel("a", &container, RGB(255, 0, 0));
    auto* b = new LoggingPanel("b", &container, RGB(0, 255, 0));
    auto* c = new LoggingPanel("c", &container, RGB(0, 0, 255));
    for (CEPanel* p : {static_cast<CEPanel*>(a), static_cast<CEPanel*>(b), static_cast<CEPanel*>(c)})
        ASSERT_TRUE(p->Create(kPanelTemplate, &container));
    LoggingPanel refused("x", &container, 0);
    g_log.clear();
    struct Case {
        const char* name;
        std::function<bool()> act;
        bool result;
        int activeId;
        std::string shown;  // a b c
        std::vector<std::string> log;
        int direction;
    };
    const std::vector<Case> cases = {
        {"the first added becomes active", [&] { return container.AddPanel(a, 9011); }, true, 9011, "100", {"set a"}, 0},
        {"later ones wait hidden", [&] { return container.AddPanel(b, 9012) && container.AddPanel(c, 9013); }, true,
         9011, "100", {}, 0},
        {"an id held already is refused", [&] { return container.AddPanel(&refused, 9012); },
         false, 9011, "100", {}, 0},
        {"a panel held already is refused", [&] { return container.AddPanel(b, 9050); }, false, 9011, "100", {}, 0},
        {"null is refused", [&] { return container.AddPanel(nullptr, 9051); }, false, 9011, "100", {}, 0},
        {"by id", [&] { return container.SetActivePanel(9013, CEPanelContainer::kSlideForward); }, true, 9013, "001",
         {"kill a", "set c"}, 1},
        {"an unknown id changes nothing", [&] { return container.SetActivePanel(2, CEPanelContainer::kSlideBack); },
         false, 9013, "001", {}, 1},
        {"an index is not an id", [&] { return container.SetActivePanel(1, CEPanelContainer::kSlideBack); }, false,
         9013, "001", {}, 1},
        {"by index", [&] { return container.SetPanelIndex(1, CEPanelContainer::kSlideBack); }, true, 9012, "010",
         {"kill c", "set b"}, -1},
        {"index out of range", [&] { return container.SetPanelIndex(3, 1); }, false, 9012, "010", {}, -1},
        {"by pointer", [&] { return container.SetActivePanel(a, CEPanelContainer::kSlideNone); }, true, 9011, "100",
         {"kill b", "set a"}, 0},
        {"the active one again: nothing happens", [&] { return container.SetActivePanel(9011, 1); }, true, 9011, "100",
         {}, 1},
        {"previous at the start", [&] { return container.GoToPrevPanel(); }, false, 9011, "100", {}, 1},
        {"next", [&] { return container.GoToNextPanel(); }, true, 9012, "010", {"kill a", "set b"}, 1},
        {"next again", [&] { return container.GoToNextPanel(); }, true, 9013, "001", {"kill b", "set c"}, 1},
        {"next at the end", [&] { return container.GoToNextPanel(); }, false, 9013, "001", {}, 1},
        {"previous", [&] { return container.GoToPrevPanel(); }, true, 9012, "010", {"kill c", "set b"}, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        g_log.clear();
        EXPECT_EQ(k.act(), k.result);
        EXPECT_EQ(container.GetActivePanelID(), k.activeId);
        std::string shown;
        for (CEPanel* p : {static_cast<CEPanel*>(a), static_cast<CEPanel*>(b), static_cast<CEPanel*>(c)})
            shown += p->IsWindowVisible() ? '1' : '0';
        EXPECT_EQ(shown, k.shown);
        EXPECT_EQ(g_log, k.log);
        EXPECT_EQ(container.LastDirection(), k.direction);
    }
    // The refused panel was never taken; its creator still owns it.
    EXPECT_EQ(container.PanelCount(), 3);

    // Deleting the active panel leaves none active; the others keep their
    // places in the order.
    container.DeletePanel(b);
    EXPECT_EQ(container.GetActivePanel(), nullptr);
    EXPECT_EQ(container.GetActivePanelID(), -1);
    EXPECT_TRUE(container.SetPanelIndex(1, 0));
    EXPECT_EQ(container.GetActivePanel(), c);
    container.DeletePanel(a);
    EXPECT_EQ(container.GetActivePanelID(), 9013);
    container.DeletePanel(c);
    EXPECT_EQ(container.PanelCount(), 0);
}

TEST_F(DialogsTest, ASwitchDrawsTheNewPanelAtOnce) {
    CEDialog main(kMainTemplate, nullptr);
    ASSERT_TRUE(main.Create(kMainTemplate, nullptr));
    main.ShowWindow(SW_SHOW);
    CEPanelContainer container(kContainerTemplate, &main, kPlaceholder);
    ASSERT_TRUE(container.Create(kContainerTemplate, &main));
    container.ShowWindow(SW_SHOW);
    LoggingPanel red("red", &container, RGB(255, 0, 0));
    LoggingPanel blue("blue", &container, RGB(0, 0, 255));
    ASSERT_TRUE(red.Create(kPanelTemplate, &container));
    ASSERT_TRUE(blue.Create(kPanelTemplate, &container));
    ASSERT_TRUE(container.AddPanel(&red, 1));
    ASSERT_TRUE(container.AddPanel(&blue, 2));
    Pump();
    // A spot of the panels clear of their static, on the screen.
    CRect panel;
    blue.GetWindowRect(&panel);
    const CPoint probe(panel.left + 100, panel.top + 60);
    ASSERT_TRUE(container.SetActivePanel(2, CEPanelContainer::kSlideForward));
    // Without pumping, nothing of the new panel or the container waits to
    // be painted: the end state is on the screen already.
    CRect pending;
    EXPECT_FALSE(GetUpdateRect(blue.m_hWnd, &pending, FALSE));
    EXPECT_FALSE(GetUpdateRect(container.m_hWnd, &pending, FALSE));
    EXPECT_EQ(screen.Surface().PixelAt(probe.x, probe.y), RGB(0, 0, 255));
    EXPECT_EQ(container.LastDirection(), CEPanelContainer::kSlideForward);
    ASSERT_TRUE(container.SetPanelIndex(0, CEPanelContainer::kSlideBack));
    EXPECT_EQ(screen.Surface().PixelAt(probe.x, probe.y), RGB(255, 0, 0));
}

TEST_F(DialogsTest, TextsComeByStringOrByStringId) {
    CEDialog main(kMainTemplate, nullptr);
    ASSERT_TRUE(main.Create(kMainTemplate, nullptr));
    CEThreeStateButton button;
    ASSERT_TRUE(button.CreateResizable(CRect(0, 0, 100, 40), &main, 1, true));
    button.Text(4001u);
    EXPECT_EQ(button.Text(), CString(u"Edit Label Data"));
    button.Text(u"Plain");
    EXPECT_EQ(button.Text(), CString(u"Plain"));
    button.Text(4999u);  // no such string: empty
    EXPECT_EQ(button.Text(), CString(u""));
    main.Text(u"Caption");
    EXPECT_EQ(main.Text(), CString(u"Caption"));
}

// A popup whose button, pressed by a tap, reaches the popup's control
// handler, which ends the popup with the button's id.
class TapPopup : public CEPopup {
public:
    TapPopup() : CEPopup(kPopupTemplate, nullptr) {}
    CEThreeStateButton button;
    std::vector<std::string> handled;

    BOOL OnInitDialog() override {
        CEPopup::OnInitDialog();
        button.SubclassDlgItem(kPopupButton, this);
        PostMessage(WM_USER + 7);  // the tap comes once the popup shows
        return TRUE;
    }
    bool DoControlHandler(CEControl* control, int code) override {
        handled.push_back(std::to_string(control->Window()->GetDlgCtrlID()) + ":" + std::to_string(code));
        EndThisDialog(control->Window()->GetDlgCtrlID());
        return true;
    }
    afx_msg LRESULT OnTapNow(WPARAM, LPARAM) {
        CRect at;
        button.GetWindowRect(&at);
        app::InjectPointer(WM_LBUTTONDOWN, at.CenterPoint());
        app::InjectPointer(WM_LBUTTONUP, at.CenterPoint());
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TapPopup, CEPopup)
    ON_MESSAGE(WM_USER + 7, &TapPopup::OnTapNow)
END_MESSAGE_MAP()

TEST_F(DialogsTest, AControlWithoutAHandlerReachesItsDialogsControlHandler) {
    TapPopup popup;
    EXPECT_EQ(popup.DoModal(), kPopupButton);
    EXPECT_EQ(popup.handled, std::vector<std::string>{"1301:0"});
    EXPECT_EQ(popup.m_hWnd, nullptr) << "the modal popup is gone";
}

// A main window that puts the focus on its own placeholder whenever it is
// activated or deactivated, as a main window with a view of its own does.
class FocusGrabbingMain : public CEDialog {
public:
    FocusGrabbingMain() : CEDialog(kMainTemplate, nullptr) {}
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
        if (message == WM_ACTIVATE && m_hWnd) GetDlgItem(kPlaceholder)->SetFocus();
        return CEDialog::WindowProc(message, w, l);
    }
};

TEST_F(DialogsTest, ATappedEditInAModalPopupKeepsTheFocusItsOwnerGrabsOnActivation) {
    using namespace display::steps;
    FocusGrabbingMain main;
    ASSERT_TRUE(main.Create(kMainTemplate, nullptr));
    main.ShowWindow(SW_SHOW);
    Pump();
    ASSERT_EQ(CWnd::GetFocus(), main.GetDlgItem(kPlaceholder));
    // The main window itself holds the focus as the popup opens; the popup
    // gives the focus to nothing until an edit is tapped.
    main.SetFocus();

    CEPopup popup(kEditsTemplate, &main);
    screen.Attach({TapOn(1401), Type(u"3"), TapOn(1402), Type(u"7"), TextIs(1401, u"3"), TextIs(1402, u"7")});
    popup.DoModal();
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_TRUE(screen.Finished());
    // The main window is active again and the focus back where it was.
    EXPECT_EQ(CWnd::GetActiveWindow(), &main);
    EXPECT_EQ(CWnd::GetFocus(), &main);
    main.DestroyWindow();
}

int g_accelerated = 0;
CEMainWnd* g_main = nullptr;

// A main window that presses P, Q and Return on itself once it shows, then
// End, whose accelerator ends it.
class KeyedMain : public CEMainWnd {
public:
    KeyedMain() : CEMainWnd(kMainTemplate, true, nullptr) {}
    CRect shownAt;
    BOOL OnInitDialog() override {
        CEMainWnd::OnInitDialog();
        GetWindowRect(&shownAt);
        AddAccelerator('P', VK_CONTROL, [] { g_accelerated += 1; });
        AddAccelerator('Q', 0, [] { g_accelerated += 100; });
        AddAccelerator(VK_END, 0, [] { g_main->EndThisDialog(5); });
        PostMessage(WM_USER + 8);
        return TRUE;
    }
    afx_msg LRESULT OnKeysNow(WPARAM, LPARAM) {
        SetFocus();
        app::InjectKey('P', true);  // no accelerator without Ctrl
        app::InjectKey('P', false);
        app::InjectKey('Q', true);
        app::InjectKey('Q', false);
        app::InjectKey(VK_RETURN, true);  // does not end the main window
        app::InjectKey(VK_RETURN, false);
        app::InjectKey(VK_END, true);  // input comes in order: this one last
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KeyedMain, CEMainWnd)
    ON_MESSAGE(WM_USER + 8, &KeyedMain::OnKeysNow)
END_MESSAGE_MAP()

TEST_F(DialogsTest, TheMainWindowCoversTheScreenAndRunsItsAccelerators) {
    g_accelerated = 0;
    KeyedMain main;
    g_main = &main;
    EXPECT_EQ(main.DoModal(), 5);
    EXPECT_EQ(main.shownAt, CRect(0, 0, app::Screen()->Width(), app::Screen()->Height()));
    EXPECT_EQ(g_accelerated, 100);
    EXPECT_TRUE(main.AlignmentSettingsExist());
}

TEST_F(DialogsTest, AcceleratorsMatchTheKeyAndTheControlKey) {
    CEMainWnd main(kMainTemplate, false, nullptr);
    ASSERT_TRUE(main.Create(kMainTemplate, nullptr));
    g_accelerated = 0;
    main.AddAccelerator('P', VK_CONTROL, [] { g_accelerated += 1; });
    main.AddAccelerator('P', 0, [] { g_accelerated += 10; });
    main.AddAccelerator('S', 0, [] { g_accelerated += 100; });
    main.AddAccelerator('S', 0, [] { g_accelerated += 1000; });  // replaces the one before
    // Sets the held state of Ctrl without leaving its key message queued.
    auto holdControl = [](bool down) {
        app::InjectKey(VK_CONTROL, down);
        FlushWindowsMessages(WM_KEYFIRST, WM_KEYLAST);
    };
    struct Case {
        const char* name;
        bool control;
        UINT key;
        bool taken;
        int added;
    };
    const Case cases[] = {
        {"Ctrl+P", true, 'P', true, 1},      {"P", false, 'P', true, 10},   {"S: the later entry", false, 'S', true, 1000},
        {"Ctrl+S: none", true, 'S', false, 0}, {"X: none", false, 'X', false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holdControl(c.control);
        g_accelerated = 0;
        MSG msg{main.m_hWnd, WM_KEYDOWN, c.key, 0};
        EXPECT_EQ(main.DoAccelerator(&msg), c.taken);
        EXPECT_EQ(g_accelerated, c.added);
    }
    holdControl(false);
    main.ClearAccelerators();
    MSG msg{main.m_hWnd, WM_KEYDOWN, 'P', 0};
    EXPECT_FALSE(main.DoAccelerator(&msg));
}

}  // namespace
