// The label editor on the whole printer run by its launcher, over the
// printer object's live link on the real clock: a quick label chosen by its
// number on the keypad opens, prints through the print popup, and the print
// engine's picture of it reads back as the bar code's data.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/clock.h"
#include "app/cwin_app.h"
#include "app/module_chain.h"
#include "app/module_entry.h"
#include "barcode_test_support/picture_readers.h"
#include "display/headless_screen.h"
#include "display/script.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/live_printer_link.h"
#include "layoutdesk/layoutdesk_app.h"
#include "layoutdesk/layoutdesk_dlg.h"
#include "ovdialogs/label_types.h"
#include "ovdialogs/popup_quick_label.h"
#include "oveditor/get_editor_vinterface.h"
#include "platform/device_root.h"
#include "renderbase/vinterface.h"
#include "testsupport/launched_printer.h"
#include "testsupport/waiting.h"

namespace {

namespace fs = std::filesystem;
using namespace display::steps;
using testsupport::WaitUntil;

class QuickLabelEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(printer_.WaitUntilReady()) << printer_.Launcher().Output();
        platform::SetDeviceRoot(printer_.Root());
        ASSERT_TRUE(app::InstallResources());
        ASSERT_TRUE(CLayoutdeskApp::InstallShippedLabelTypes());
        // The engine prints in real time.
        app::UseClock(std::make_shared<app::RealClock>());
        app::Modules().AddProgram("Layoutdesk");
        app::AttachModules();
        link_ = std::make_shared<hostlayer::LivePrinterLink>();
        CEPrinter::Create(link_);
        ASSERT_TRUE(WaitUntil([&] { return link_->Connected(); })) << printer_.Launcher().Output();
        window_.emplace();
        app_.m_pMainWnd = &*window_;
        window_->Create(CLayoutdeskDlg::kTemplateId, nullptr);
        screen_.RunUntilIdle();
    }
    void TearDown() override {
        if (window_ && window_->GetSafeHwnd()) window_->DestroyWindow();
        screen_.RunUntilIdle();
        window_.reset();
        app_.m_pMainWnd = nullptr;
        app::DetachModules();
        CEPrinter::Destroy();
        platform::SetDeviceRoot({});
    }

    testsupport::LaunchedPrinter printer_;
    display::HeadlessScreen screen_;
    CWinApp app_;
    std::shared_ptr<hostlayer::LivePrinterLink> link_;
    std::optional<CLayoutdeskDlg> window_;
};

TEST_F(QuickLabelEndToEnd, ALabelChosenByItsNumberPrintsItsBarcode) {
    // The launcher entry of the shipped quick labels starts the keypad.
    std::optional<CProgramCommand> quickLabels;
    const CEditorCommands& available = *PopupLabelTypes::AvailableCommands();
    for (int i = 0; i < available.GetCount(); ++i)
        if (available[i].UntranslatedCommandName() == CString(u"Quick Labels")) quickLabels = available[i];
    ASSERT_TRUE(quickLabels);

    screen_.Attach({TapOn(PopupQuickLabel::kFirstDigitId + 2), TapOn(IDOK)}, {}, false);  // "3"
    window_->PostEditorCommand(*quickLabels);
    screen_.RunUntilIdle();
    EXPECT_EQ(screen_.Failures(), std::vector<std::string>{});
    EXPECT_TRUE(screen_.Finished());
    VInterface* model = GetEditorVInterface();
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(window_->OnHomePage());
    EXPECT_EQ(model->GetLabelObjectCount(), 2);
    EXPECT_TRUE(window_->QuickLabelReturnShown());

    screen_.Attach({TapOn(IDOK)}, {}, false);
    window_->ExecuteEditorCommand(2, 0);
    EXPECT_EQ(screen_.Failures(), std::vector<std::string>{});
    ASSERT_TRUE(WaitUntil([&] { return !printer_.PrintedPictures().empty(); })) << printer_.Launcher().Output();
    const auto pictures = printer_.PrintedPictures();
    const auto zxing = barcode_test_support::ZxingResults(pictures[0], "");
    EXPECT_TRUE(barcode_test_support::Contains(zxing, "Code128", "QL-003")) << barcode_test_support::Describe(zxing);
}

}  // namespace
