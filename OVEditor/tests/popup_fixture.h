#pragma once
// What the editor popups' tests share: a device root of their own with the
// control library's and the editor's resources, the headless screen on its
// simulated clock, settings made anew for each test, a scripted printer
// and a full-screen dialog to open the popups over.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/module_chain.h"
#include "app/module_entry.h"
#include "display/headless_screen.h"
#include "display/script.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/scripted_printer_link.h"
#include "testsupport/temp_folder.h"
#include "ui_test_support/fresh_settings.h"
#include "ui_test_support/script_failures.h"
#include "widgetset/ce_dialog.h"

namespace oveditor_test {

inline void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::create_directories(to);
    std::filesystem::copy(from, to,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// A full-screen dialog with nothing on it.
class ScreenDialog : public CEMainWnd {
public:
    ScreenDialog() : CEMainWnd(0, true, nullptr) {}
    void Open() {
        app::DialogTemplate screen;
        screen.size = CSize(534, 296);
        screen.style = WS_POPUP | WS_VISIBLE;
        CreateIndirect(screen, nullptr);
    }
};

class PopupTest : public ::testing::Test {
protected:
    PopupTest() {
        const std::filesystem::path source(PRINTER_SOURCE_DIR);
        CopyFolder(source / "OVControls/resources/OVControls", app::ResourceRoot() / "OVControls");
        CopyFolder(source / "OVEditor/resources/OVEditor", app::ResourceRoot() / "OVEditor");
        app::AttachModules();
        ui_test_support::StartFromFreshSettings();
        link = std::make_shared<hostlayer::ScriptedPrinterLink>();
        CEPrinter::Create(link);
        main.Open();
        screen.RunUntilIdle();
    }
    void TearDown() override { ui_test_support::ExpectNoScriptFailures(screen); }
    ~PopupTest() override {
        if (main.m_hWnd) main.DestroyWindow();
        screen.RunUntilIdle();
        CEPrinter::Destroy();
        app::DetachModules();
    }

    // Runs `steps` over the next modal popup; the failures of its checks.
    void Script(std::vector<display::ScriptStep> steps) {
        steps.insert(steps.begin(), display::steps::WaitMs(10));
        screen.Attach(std::move(steps), {}, false);
    }

    testsupport::DeviceRootFolder root{"oveditor"};
    display::HeadlessScreen screen;
    std::shared_ptr<hostlayer::ScriptedPrinterLink> link;
    ScreenDialog main;
};

}  // namespace oveditor_test
