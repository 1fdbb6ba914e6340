// Popups over the program's main window: the main window's help area shows
// the popup's help while it is open and gets its own back when it ends; the
// help button asks the main window for help; the settings' fader flag.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/cwin_app.h"
#include "app/window_api.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/ini_document.h"
#include "hostlayer/printer_state.h"
#include "hostlayer/scripted_printer_link.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/popup_under_construction.h"
#include "ui_test_support/ovcontrols_fixture.h"
#include "ui_test_support/recording_main_wnd.h"

namespace {

using ovtest::RecordingMainWnd;

// The placeholder popup with help of its own; notes the main window's help
// while it is open.
class HelpedPopup : public PopupUnderConstruction {
public:
    // Zero stands for no help of that kind. The test's cases show that one value other than zero
    // is enough to replace both of the main window's, as {0, 9257} does, and that two zeros leave
    // them as they are.
    HelpedPopup(int header, int body) : PopupUnderConstruction(nullptr) {
        HelpHeader(header);
        HelpBody(body);
    }
    // Reads the main window's help once the base class has initialised the popup, then ends the
    // dialog from inside its own initialisation, so DoModal returns without a tap. The cast relies
    // on the fixture having made a RecordingMainWnd the main window.
    BOOL OnInitDialog() override {
        PopupUnderConstruction::OnInitDialog();
        auto* main = static_cast<RecordingMainWnd*>(AfxGetMainWnd());
        whileOpen = {main->HelpHeader(), main->HelpBody()};
        EndDialog(IDOK);
        return TRUE;
    }
    std::vector<int> whileOpen;
};

class Help : public ::testing::Test {
protected:
    Help() {
        ovcontrols_test::CopyResources("OVControls",
                                       std::filesystem::path(PRINTER_SOURCE_DIR) / "OVControls/resources/OVControls");
        // The modules are attached before a window is created, since the main window is made from
        // a template by its number.
        app::AttachModules();
        ovtest::AddRecordingMainWndModule();
        auto link = std::make_shared<hostlayer::ScriptedPrinterLink>();
        hostlayer::IniDocument state;
        // The state is loaded before it is changed, so its other entries are kept; it is saved
        // before the printer is created.
        state.Load(hostlayer::PrinterStatePath());
        state.Set("Link", "Kind", "scripted");
        state.Save(hostlayer::PrinterStatePath());
        CEPrinter::Create(link);
        main.Create(ovtest::kRecordingMainWndTemplate, nullptr);
        application.m_pMainWnd = &main;
        // These two values differ from each other and from those of the popups, so a swapped or
        // forgotten restore shows.
        main.HelpHeader(11);
        main.HelpBody(12);
        screen.RunUntilIdle();
    }
    ~Help() override {
        application.m_pMainWnd = nullptr;
        main.DestroyWindow();
        app::DetachModules();
    }

    // Members are destroyed in reverse order, so the folder declared first outlasts the screen,
    // the application and the window.
    testsupport::DeviceRootFolder root{"ovhelp"};
    display::HeadlessScreen screen;
    CWinApp application;
    RecordingMainWnd main;
};

TEST_F(Help, TheMainWindowShowsAPopupsHelpUntilItEnds) {
    const struct {
        const char* name;
        int header, body;
        std::vector<int> whileOpen;
    } cases[] = {{"with help", 9256, 9257, {9256, 9257}},
                 {"only a body", 0, 9257, {0, 9257}},
                 {"without help", 0, 0, {11, 12}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HelpedPopup popup(c.header, c.body);
        EXPECT_EQ(popup.DoModal(), IDOK);
        EXPECT_EQ(popup.whileOpen, c.whileOpen);
        // The main window's own values have to be back as soon as DoModal returns, in the cases
        // that replaced them and in the one that did not.
        EXPECT_EQ(main.HelpHeader(), 11);
        EXPECT_EQ(main.HelpBody(), 12);
    }
}

TEST_F(Help, TheHelpButtonAsksTheMainWindow) {
    OVHelpButton button;
    ovcontrols_test::BindButton(button, main, CRect(10, 10, 85, 77), 50);
    screen.RunUntilIdle();
    // The point lies inside the button's rectangle, which runs from (10, 10) to (85, 77).
    screen.Tap(40, 40);
    EXPECT_EQ(main.CallsOf("DoHelp"), std::vector<std::string>{"DoHelp"});
}

TEST_F(Help, WithTheSettingsFaderFlagOffPopupsLeaveTheWindowBeneathAlone) {
    for (bool flag : {true, false}) {
        SCOPED_TRACE(flag);
        // The flag is set before either popup is constructed, so both take it up. With the flag
        // off the upper popup has no fader window and the one beneath stays enabled.
        OrviaSettings()->DisablePopupBackground = flag;
        PopupUnderConstruction under(nullptr);
        under.Create(PopupUnderConstruction::kTemplateId, under.m_pParentWnd);
        PopupUnderConstruction popup(nullptr);
        popup.Create(PopupUnderConstruction::kTemplateId, popup.m_pParentWnd);
        EXPECT_EQ(popup.DisableParentOnPopup(), flag);
        EXPECT_EQ(popup.Fader().m_hWnd != nullptr, flag);
        EXPECT_EQ(bool(under.IsWindowEnabled()), !flag);
        popup.DestroyWindow();
        EXPECT_TRUE(under.IsWindowEnabled());
        under.DestroyWindow();
    }
    // The settings outlive this test, so the value is put back for those that follow.
    OrviaSettings()->DisablePopupBackground = true;
}

}  // namespace
