#pragma once
// The label editor on the whole printer run by its launcher, over the
// printer object's live link on the real clock: the main dialog on the
// headless screen, the shipped label types and program-folder data in
// place, and the launcher's label types by name.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/clock.h"
#include "app/cwin_app.h"
#include "app/module_chain.h"
#include "app/module_entry.h"
#include "display/headless_screen.h"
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
