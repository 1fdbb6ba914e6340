#pragma once
// The label editor on the whole printer run by its launcher, over the
// printer object's live link on the real clock: the main dialog on the
// headless screen, the shipped label types and program-folder data in
// place, and the launcher's label types by name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/clock.h"
#include "app/cwin_app.h"
#include "app/module_chain.h"
#include "app/module_entry.h"
#include "display/headless_screen.h"
#include "display/script.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/live_printer_link.h"
#include "layoutdesk/layoutdesk_app.h"
#include "layoutdesk/layoutdesk_dlg.h"
#include "ovdialogs/label_types.h"
#include "platform/device_root.h"
#include "testsupport/launched_printer.h"
#include "testsupport/program_on_printer.h"
#include "testsupport/waiting.h"

namespace layoutdesk_test {

class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::StartOnPrinter(printer_));
        ASSERT_TRUE(CLayoutdeskApp::InstallShippedLabelTypes());
        ASSERT_TRUE(CLayoutdeskApp::InstallShippedProgramData());
        app::Modules().AddProgram("Layoutdesk");
        app::AttachModules();
        ASSERT_TRUE(testsupport::ConnectToPrinter(printer_, link_));
        window_.emplace();
        app_.m_pMainWnd = &*window_;
        window_->Create(CLayoutdeskDlg::kTemplateId, nullptr);
        screen_.RunUntilIdle();
    }
    void TearDown() override {
        if (window_ && window_->GetSafeHwnd()) window_->DestroyWindow();
        screen_.RunUntilIdle();
        testsupport::EndProgram(window_, app_);
    }

    // Runs the action with the steps played into the popups it opens. A
    // popup the steps leave open (a refused value, a step that missed) is
    // closed by the quit that follows the last step, so the test fails
    // rather than hangs.
    void Play(std::vector<display::ScriptStep> steps, const std::function<void()>& action) {
        screen_.Attach(std::move(steps), {}, true);
        action();
        screen_.RunUntilIdle();
        MSG quit;
        const bool leftOpen = PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        EXPECT_FALSE(leftOpen) << "a popup stayed open after the last step";
        EXPECT_EQ(screen_.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen_.Finished());
    }
    // The same without the quit after the last step; a popup the steps
    // leave open still fails the test through the script's own checks.
    void PlayWithoutQuit(std::vector<display::ScriptStep> steps, const std::function<void()>& action) {
        screen_.Attach(std::move(steps), {}, false);
        action();
        screen_.RunUntilIdle();
        EXPECT_EQ(screen_.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen_.Finished());
    }

    // The editor ended and started again on the same printer, as after the
    // printer's restart: what it knows afterwards comes from what it kept.
    void RestartEditor() {
        window_->DestroyWindow();
        screen_.RunUntilIdle();
        MSG quit;
        while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        window_.reset();
        window_.emplace();
        app_.m_pMainWnd = &*window_;
        window_->Create(CLayoutdeskDlg::kTemplateId, nullptr);
        screen_.RunUntilIdle();
    }

    // The launcher's label type of that untranslated name.
    static std::optional<CProgramCommand> LabelType(const char16_t* name) {
        const CEditorCommands& available = *PopupLabelTypes::AvailableCommands();
        for (int i = 0; i < available.GetCount(); ++i)
            if (available[i].UntranslatedCommandName() == CString(name)) return available[i];
        return std::nullopt;
    }

    testsupport::LaunchedPrinter printer_;
    display::HeadlessScreen screen_;
    CWinApp app_;
    std::shared_ptr<hostlayer::LivePrinterLink> link_;
    std::optional<CLayoutdeskDlg> window_;
};

}  // namespace layoutdesk_test
