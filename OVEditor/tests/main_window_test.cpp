// The editor main window: start-up, the screen parts, the flags the
// libraries read, the menu bar's buttons, the help topics and teardown.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/messages.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_nav_panel.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/ov_status_bar.h"
#include "oveditor/oveditor_module.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"

namespace {

namespace fs = std::filesystem;
using oveditor_test::Utf8;

// Adds nothing to the base fixture and, unlike the fixtures of the other two test files, does not
// open the window. Each test opens it itself, so it can first prepare the files that start-up will
// find.
class EditorMainWindow : public oveditor_test::EditorTest {};

TEST_F(EditorMainWindow, StartUpDeletesTheStagingFoldersAndGivesTheModelItsKey) {
    for (const char* folder : {"Store/BootUpgrade", "Store/SafeUpgrade", "Store/AppUpgrade"}) {
        // A subfolder holding a file makes sure the staging folders are removed with their
        // contents and not only when they are empty.
        fs::create_directories(root / folder / "sub");
        testsupport::WriteFile(root / folder / "sub" / "file.bin", "x");
    }
    // A folder beside the staging folders, which must survive: the deletion may not reach the rest
    // of the store.
    testsupport::WriteFile(root / "Store" / "Keep" / "file.bin", "x");

    // The folders have to exist before this call, because the deletion is part of start-up.
    auto& window = OpenMainWindow();
    for (const char* folder : {"Store/BootUpgrade", "Store/SafeUpgrade", "Store/AppUpgrade"}) {
        SCOPED_TRACE(folder);
        EXPECT_FALSE(fs::exists(root / folder));
    }
    EXPECT_TRUE(fs::exists(root / "Store" / "Keep" / "file.bin"));

    ASSERT_NE(window.Renderbase(), nullptr);
    // The global accessor and the window's label view must give the same model, or code using one
    // would not see changes made through the other.
    VInterface* model = GetEditorVInterface();
    ASSERT_EQ(model, window.Renderbase()->GetVInterface());
    EXPECT_EQ(Utf8(model->GetRegistryKeyName()), "Software\\QNT\\SysSetup\\");
    // The language is loaded before any other recorded call.
    EXPECT_EQ(window.calls.front(), "LoadLanguageDlls EN_");
    EXPECT_EQ(window.BackColor(), OrviaSettings()->Theme.MainWndBackColor);
    // Zero means that each wait cursor shown during start-up has been taken down again.
    EXPECT_EQ(app::WaitCursorDepth(), 0);
}

TEST_F(EditorMainWindow, BuildsTheFiveScreenPartsAndDeletesThemOnDestroy) {
    auto& window = OpenMainWindow();
    ASSERT_NE(window.Controls(), nullptr);
    ASSERT_NE(window.LabelArea(), nullptr);
    ASSERT_NE(window.MenuBar(), nullptr);
    ASSERT_NE(window.ToolPanel(), nullptr);
    ASSERT_NE(window.StatusBar(), nullptr);
    struct Part {
        const char* name;
        // The five parts have different classes. Their common base lets one loop check visibility,
        // parent and position against the rectangles from the settings.
        CEDialog* part;
        CRect bounds;
    };
    const OVSettings* settings = OrviaSettings();
    const Part parts[] = {
        {"controls", window.Controls(), settings->ControlContainerRect},
        {"label area", window.LabelArea(), settings->LabelAreaRect},
        {"menu bar", window.MenuBar(), settings->MenuBarRect},
        {"tools", window.ToolPanel(), settings->ToolPanelRect},
        {"status bar", window.StatusBar(), settings->StatusBarRect},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        EXPECT_TRUE(part.part->IsWindowVisible());
        EXPECT_EQ(part.part->GetParent(), &window);
        EXPECT_EQ(part.part->Bounds(), part.bounds);
    }
    // The label container holds the label panel, whose label view is the
    // window's Renderbase.
    OVPanelLabel* panel = window.LabelArea()->LabelPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(window.LabelArea()->GetActivePanelID(), int(OVPanelLabel::kTemplateId));
    // The window does not have a label view of its own: it hands out the one inside the label
    // panel. This is why its Renderbase is gone as well once the label container is destroyed
    // below.
    EXPECT_EQ(window.Renderbase(), panel->Renderbase());
    EXPECT_EQ(window.Renderbase()->GetDlgCtrlID(), OVPanelLabel::kLabelViewId);
    EXPECT_NE(window.Renderbase()->GetMainFrame(), nullptr);

    window.DestroyWindow();
    // The queue is emptied before the getters are read. The window object itself outlives its
    // system window, so it can still be asked, and it must return null instead of pointers to
    // deleted parts.
    screen.RunUntilIdle();
    EXPECT_EQ(window.Controls(), nullptr);
    EXPECT_EQ(window.LabelArea(), nullptr);
    EXPECT_EQ(window.MenuBar(), nullptr);
    EXPECT_EQ(window.ToolPanel(), nullptr);
    EXPECT_EQ(window.StatusBar(), nullptr);
    EXPECT_EQ(window.Renderbase(), nullptr);
}

TEST_F(EditorMainWindow, RebuiltBarsAreNewObjectsAndKeepTheirHandlers) {
    auto& window = OpenMainWindow();
    OVMenuBar* firstBar = window.MenuBar();
    // The window handle is kept because the first bar is deleted when the new one is made, after
    // which firstBar may not be used. Comparing the two pointers would prove nothing, as a new
    // object may get the old one's address.
    HWND firstWindow = firstBar->m_hWnd;
    // Calling these on a running window replaces the existing parts, so pointers to them taken
    // earlier are invalid from here on.
    window.CreateMenuBar();
    window.CreatePanelTools();
    window.CreateContainerControls();
    ASSERT_NE(window.MenuBar(), nullptr);
    EXPECT_FALSE(::IsWindow(firstWindow));
    screen.RunUntilIdle();

    // The new bar's buttons reach the window.
    OVMenuBar* bar = window.MenuBar();
    struct Case {
        OVThreeStateButton* button;
        const char* call;
    };
    const Case cases[] = {
        {&bar->MenuButton(), "DoMenuButton"},
        {&bar->PrintButton(), "DoPrintButton"},
        {&bar->HomeButton(), "DoHomeButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        window.calls.clear();
        // The handler is static and gets the window as its second argument. It finds the command
        // from the button's identity, so after a rebuild it has to know the buttons of the new
        // bar.
        OVEditorMainWnd::MenuBtnHandler(c.button, &window);
        EXPECT_EQ(window.calls, std::vector<std::string>{c.call});
    }
    // Any other button, or no window, does nothing.
    window.calls.clear();
    // A button that is not on the menu bar, not even created as a window.
    OVThreeStateButton other;
    OVEditorMainWnd::MenuBtnHandler(&other, &window);
    OVEditorMainWnd::MenuBtnHandler(&bar->MenuButton(), nullptr);
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(EditorMainWindow, FlagsAndTheirDefaults) {
    auto& window = OpenMainWindow();
    // The function returns the previous setting and not the new one. The first call therefore
    // shows the default, true, and the second returns the false just set and switches it on again.
    EXPECT_TRUE(window.EnableControlPanelSwitchingOnSelection(false));
    EXPECT_FALSE(window.EnableControlPanelSwitchingOnSelection(true));
    EXPECT_TRUE(window.PutPlaceholderOnObjectScreen());
    EXPECT_FALSE(window.DoingPrintPreview());
    EXPECT_EQ(Utf8(window.HostDataFile()), Utf8(OrviaSettings()->HardDiskFolder) + "\\qpxdata.prn");

    // Not from a template: never the next-object step, whatever the label holds.
    window.CurLabelIsFromTemplate(false);
    EXPECT_FALSE(window.DoingNextObject());
    window.CurLabelIsFromTemplate(true);
    // A label from a template whose steps are finished counts like an ordinary label here.
    window.TemplateIsDone(true);
    EXPECT_FALSE(window.DoingNextObject());

    // On the home page the label has no data.
    window.onHomePage = true;
    EXPECT_FALSE(window.LabelHasData());
}

TEST_F(EditorMainWindow, HelpTopicsFollowEntriesAlreadyThere) {
    auto& window = OpenMainWindow();
    CArray<int> headers, bodies;
    CStringArray texts;
    // One entry is put in each array beforehand. The window must add its 12 topics after it, which
    // gives 13, and must leave entry 0 as it was.
    headers.Add(1);
    bodies.Add(2);
    texts.Add(CString(u"earlier"));
    window.GetHelpArrays(headers, bodies, texts);
    // The three arrays belong together by index, so their sizes have to match. A wrong size ends
    // the test here, before the loop reads entries that do not exist.
    ASSERT_EQ(headers.GetSize(), 13);
    ASSERT_EQ(bodies.GetSize(), 13);
    ASSERT_EQ(texts.GetSize(), 13);
    EXPECT_EQ(headers[0], 1);
    EXPECT_EQ(Utf8(texts[0]), "earlier");
    struct Topic {
        // Header and body are string resource numbers. The body is also loaded below, so a topic
        // whose text is absent from the resources fails.
        int header;
        int body;
        const char* title;
    };
    const Topic topics[] = {
        {9228, 9229, "Zooming & Scrolling"}, {9256, 9257, "Menu"},
        {9258, 9259, "Undo"},                {9260, 9261, "Printing"},
        {9262, 9263, "Specialty Label Types"}, {9264, 9265, "Accented Characters"},
        {9266, 9267, "Files"},               {9268, 9269, "System Settings"},
        {9275, 9276, "Print Preview"},       {9280, 9281, "Troubleshooting\r\n - Print Quality"},
        {9284, 9285, "Troubleshooting\r\n - Cut Quality"}, {9308, 9309, "Printing From a PC"},
    };
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(topics[i].title);
        EXPECT_EQ(headers[i + 1], topics[i].header);
        EXPECT_EQ(bodies[i + 1], topics[i].body);
        EXPECT_EQ(Utf8(texts[i + 1]), topics[i].title);
        CString body;
        EXPECT_TRUE(body.LoadString(topics[i].body));
        EXPECT_FALSE(body.IsEmpty());
    }
}

// A navigation panel that counts how often it is brought up to date.
class CountingPanel : public OVNavPanel {
public:
    explicit CountingPanel(CEDialog* parent) : OVNavPanel(OVContainerControls::kTemplateId, parent, 0) {}
    // Counts without calling the base class, so the test measures whether the call arrives and not
    // what a real panel does with it.
    void UpdateControls(bool) override { ++updates; }
    int updates = 0;
};

TEST_F(EditorMainWindow, UpdatingReachesTheActivePanelUnlessDisabled) {
    auto& window = OpenMainWindow();
    auto* panel = new CountingPanel(window.Controls());
    panel->Create(OVContainerControls::kTemplateId, window.Controls());
    // The container had no panel of the test's before, and this one becomes its active panel, the
    // one that updates are passed on to.
    ASSERT_TRUE(window.Controls()->AddPanel(panel, 1));
    // Becoming active brought it up to date once.
    const int before = panel->updates;

    // While updating is disabled, neither a direct update nor a change of the preview state
    // reaches the panel. The preview flag itself still changes.
    window.DisbaleControlUpdating(true);
    window.UpdateControls(true);
    window.DoingPrintPreview(true);
    EXPECT_EQ(panel->updates, before);
    EXPECT_TRUE(window.DoingPrintPreview());

    // Enabling does not make up for the updates held back: the count rises by one, and that one
    // comes from the end of the preview.
    window.DisbaleControlUpdating(false);
    window.DoingPrintPreview(false);
    EXPECT_EQ(panel->updates, before + 1);
    window.UpdateControls(true);
    EXPECT_EQ(panel->updates, before + 2);
    // The panel is taken out and deleted through its container while the window is still there.
    window.Controls()->DeletePanel(panel);
}

TEST_F(EditorMainWindow, ThreadMessagesArePostedToTheWindowItself) {
    auto& window = OpenMainWindow();
    // Zero is what a failed registration returns. Registering the same name again gives the same
    // number, so the comparisons below check the names without needing fixed values.
    ASSERT_NE(oveditor::g_uThreadMessage, 0u);
    EXPECT_EQ(OVEditorMainWnd::SendCharMessage(), RegisterWindowMessage(u"OrviaSendCharCommand"));
    EXPECT_EQ(OVEditorMainWnd::IMEVisiblityChangeMessage(), RegisterWindowMessage(u"OrviaIMEVisibilityChange"));
    EXPECT_EQ(oveditor::g_uThreadMessage, RegisterWindowMessage(u"OVEditorMainWndThreadMsg"));
    window.PostThreadMessageW(5);
    MSG msg{};
    // The filter accepts this one message for this one window. A message posted to the thread
    // would have no window and would not be found here.
    ASSERT_TRUE(PeekMessage(&msg, window.m_hWnd, oveditor::g_uThreadMessage, oveditor::g_uThreadMessage, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_EQ(msg.lParam, 0);
}

}  // namespace
