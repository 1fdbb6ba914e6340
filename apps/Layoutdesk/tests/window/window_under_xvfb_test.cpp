// The label editor in its SDL window under a virtual X server: the home
// page's launcher shows, a click of the mouse on a label type reaches its
// button and starts a label, and the editor closes; the built program with
// a label not saved ends at a stop signal without waiting for a person.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/window_api.h"
#include "display/sdl_screen.h"
#include "layoutdesk/panel_launcher.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_container_controls.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace {

void PushButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// Reads the window's events and dispatches what they made.
void Serve(display::SdlScreen& screen) {
    screen.Poll();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    screen.Poll();
}

TEST(LayoutdeskWindow, TheHomePageTakesAClickOnALabelType) {
    auto screen = display::SdlScreen::Open(800, 480, 1);
    ASSERT_NE(screen, nullptr);
    testsupport::DeviceRootFolder root("layoutdeskwindow");
    for (const auto& [module, folder] : {std::pair{"OVControls", "OVControls/resources/OVControls"},
                                         {"OVEditor", "OVEditor/resources/OVEditor"},
                                         {"OVDialogs", "OVDialogs/resources/OVDialogs"},
                                         {"Layoutdesk", "apps/Layoutdesk/resources/Layoutdesk"}})
        layoutdesk_test::CopyResources(module, folder);
    const std::filesystem::path custom = hostlayer::HostFileOf(OrviaSettings()->ApplicationFolder + u"CustomLabel");
    std::filesystem::create_directories(custom);
    std::ofstream(custom / "doctype.ini") << "[name]\nEnglish=Custom Label\n[executable]\n"
                                             "command=RUN_APPLICATION_COMMAND\nname=internal\n"
                                             "parameters=START_NEW_LABEL\n";
    app::Modules().AddProgram("Layoutdesk");
    app::AttachModules();
    {
        CWinApp theApp;
        CLayoutdeskDlg dlg;
        theApp.m_pMainWnd = &dlg;
        ASSERT_TRUE(dlg.Create(CLayoutdeskDlg::kTemplateId, nullptr));
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            Serve(*screen);
            return dlg.Controls() && dlg.Controls()->GetActivePanelID() == CLayoutdeskDlg::kLauncherPanel;
        }));
        HWND button = app::FindControl(nullptr, PanelLauncher::kFirstLauncherId);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(IsWindowVisible(button));
        const CRect r(*app::ScreenRect(button));
        PushButton(SDL_MOUSEBUTTONDOWN, r.CenterPoint().x, r.CenterPoint().y);
        PushButton(SDL_MOUSEBUTTONUP, r.CenterPoint().x, r.CenterPoint().y);
        EXPECT_TRUE(testsupport::WaitUntil([&] {
            Serve(*screen);
            return !dlg.OnHomePage();
        }));
        EXPECT_GT(screen->Frames(), 0);
        dlg.DestroyWindow();
        Serve(*screen);
        theApp.m_pMainWnd = nullptr;
    }
    app::DetachModules();
}

// A label left for the next start opens as a label not saved; once it shows
// (the program takes its start-up file away), the launcher's stop ends the
// program at once rather than asking whether to save it.
TEST(LayoutdeskWindow, AStopSignalEndsTheProgramWithoutAskingToSave) {
    namespace fs = std::filesystem;
    testsupport::TempFolder root("layoutdeskstop");
    const fs::path saved = root / "Store" / "SavedFiles";
    fs::create_directories(saved / "My Labels");
    fs::copy_file(fs::path(PRINTER_SOURCE_DIR) / "OVEditor/resources/OVEditor/boot/Testcutshape.lbl",
                  saved / "My Labels" / "CG0000.lbl");
    std::ofstream(saved / "DKStartUp.ini") << "openfile=\\Store\\SavedFiles\\My Labels\\CG0000.lbl\n";
    testsupport::ChildProcess layoutdesk(testsupport::BuiltProgram("Layoutdesk"), {},
                                         {{"PRINTER_DEVICE_ROOT", root.path().string()}, {"PRINTER_DISPLAY", "window"}});
    ASSERT_TRUE(layoutdesk.started());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !fs::exists(saved / "DKStartUp.ini"); })) << layoutdesk.Output();
    layoutdesk.Signal(SIGTERM);
    const auto ended = layoutdesk.Wait();
    EXPECT_TRUE(ended.has_value()) << "still waiting: " << layoutdesk.Output();
    if (!ended) layoutdesk.Signal(SIGKILL);
}

}  // namespace
