// The European program against the whole printer run by its launcher, over
// the printer object's live link on the real clock: a marker of three
// labels prints as one job through the print popup, its labels come out as
// three pages of the print engine, and the job's label files are gone
// afterwards.
#include <gtest/gtest.h>

#include "app/clock.h"
#include "app/module_chain.h"
#include "app/module_entry.h"
#include "display/headless_screen.h"
#include "display/script.h"
#include "euro_fixture.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/live_printer_link.h"
#include "ovcontrols/ov_settings.h"
#include "png_dots.h"
#include "testsupport/launched_printer.h"
#include "testsupport/waiting.h"

namespace {

using namespace pipemarker;
using testsupport::WaitUntil;

constexpr std::size_t kLineBytes = 1200 / 8;  // the engine's head

class EuroEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(printer_.WaitUntilReady()) << printer_.Launcher().Output();
        platform::SetDeviceRoot(printer_.Root());
        ASSERT_TRUE(app::InstallResources());
        // The engine prints in real time.
        app::UseClock(std::make_shared<app::RealClock>());
        app::AttachModules();
        app::Modules().AddProgram("EuroDuctlabel");
        char name[] = "EuroDuctlabel";
        char* argv[] = {name};
        app::SetCommandLine(1, argv);
    }
    void Open() {
        auto pages = std::make_unique<euro_test::ScriptedPages>();
        pages_ = pages.get();
        app_.Pages(std::move(pages));
        window_.emplace();
        link_ = std::make_shared<hostlayer::LivePrinterLink>();
        CEPrinter::Create(link_);
        ASSERT_TRUE(WaitUntil([&] { return link_->Connected(); })) << printer_.Launcher().Output();
        app_.m_pMainWnd = &*window_;
        window_->Create(CEuroDuctlabelDlg::kTemplateId, nullptr);
        screen_.RunUntilIdle();
        ASSERT_NE(app_.Session(), nullptr);
    }
    void TearDown() override {
        if (window_ && window_->GetSafeHwnd()) window_->DestroyWindow();
        window_.reset();
        app_.m_pMainWnd = nullptr;
        app::DetachModules();
        CEPrinter::Destroy();
        platform::SetDeviceRoot({});
    }
    // The first label starts a new marker; the others run the wizard again.
    void AddLabel(const char16_t* legend) {
        pages_->legend = legend;
        if (app_.MarkerExists())
            app_.PostWizardStep(kStepStyle, 0);
        else
            window_->DoNewFile(nullptr);
        screen_.RunUntilIdle();
    }

    testsupport::LaunchedPrinter printer_;
    display::HeadlessScreen screen_;
    CEuroDuctlabelApp app_;
    std::shared_ptr<hostlayer::LivePrinterLink> link_;
    std::optional<CEuroDuctlabelDlg> window_;
    euro_test::ScriptedPages* pages_ = nullptr;
};

TEST_F(EuroEndToEnd, AMarkerOfThreeLabelsPrintsAsOneJobOfThreePages) {
    Open();
    // A stale cancel request from an earlier job cancels nothing.
    OrviaSettings()->m_bPrintInterrupted = true;
    for (const char16_t* legend : {u"Water", u"Steam", u"Compressed Air"}) AddLabel(legend);
    ASSERT_EQ(app_.Session()->markers.size(), 3u);

    screen_.Attach({display::steps::WaitMs(10), display::steps::TapOn(IDOK)}, {}, false);
    window_->DoPrintButton();
    screen_.RunUntilIdle();
    EXPECT_EQ(screen_.Failures(), std::vector<std::string>{});
    EXPECT_TRUE(screen_.Finished());

    // The job listed the three label files, in order.
    const auto& items = app_.Session()->model.GetPrintData();
    ASSERT_EQ(items.size(), 3u);
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].name, CString(CEuroDuctlabelApp::kPrintFilesFolder) + u"\\" +
                                     CString(app::FromUtf8("file_00" + std::to_string(i + 1))));
    const auto folder = platform::ResolveDevicePath("\\temp_files^%\\temp_dir^%");
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));

    ASSERT_TRUE(WaitUntil([&] { return printer_.PrintedPictures().size() >= 3; })) << printer_.Launcher().Output();
    const auto pictures = printer_.PrintedPictures();
    ASSERT_EQ(pictures.size(), 3u);
    std::vector<pngdots::Lines> pages;
    for (const auto& picture : pictures) {
        const auto lines = pngdots::ReadLines(picture, kLineBytes);
        ASSERT_TRUE(lines) << picture;
        pages.push_back(*lines);
    }
    // Three labels with three legends: three different pages.
    EXPECT_NE(pages[0], pages[1]);
    EXPECT_NE(pages[1], pages[2]);
    EXPECT_NE(pages[0], pages[2]);
}

}  // namespace
