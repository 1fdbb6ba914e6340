#pragma once
// A pipe-marker program against the whole printer run by its launcher, over
// the printer object's live link on the real clock (the engine prints in
// real time): the program's application object and main window on a
// headless screen, its print popup answered with OK, and the pages the
// print engine wrote read back as lines of dots.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/clock.h"
#include "app/module_chain.h"
#include "app/cwin_app.h"
#include "app/messages.h"
#include "app/module_entry.h"
#include "display/headless_screen.h"
#include "display/script.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/live_printer_link.h"
#include "platform/device_root.h"
#include "testsupport/launched_printer.h"
#include "testsupport/program_on_printer.h"
#include "testsupport/program_modules.h"
#include "testsupport/waiting.h"
#include "ui_test_support/png_dots.h"
#include "ui_test_support/script_failures.h"

namespace pipemarker_test {

constexpr std::size_t kEngineLineBytes = 1200 / 8;  // the engine's head

template <class App, class MainWindow>
class LivePrinterRig : public ::testing::Test {
protected:
    explicit LivePrinterRig(std::string program) : program_(std::move(program)) {}

    void SetUp() override {
        ASSERT_TRUE(testsupport::StartOnPrinter(printer_));
        app::AttachModules();
        programs_.Add(program_);
        char* argv[] = {program_.data()};
        app::SetCommandLine(1, argv);
    }
    void TearDown() override {
        ui_test_support::ExpectNoScriptFailures(screen_);
        testsupport::EndProgram(window_, app_);
    }

    // The main window on the live link once it is connected; the wizard
    // shows the test's pages.
    template <class Pages>
    void Open(std::unique_ptr<Pages> pages) {
        app_.Pages(std::move(pages));
        window_.emplace();
        ASSERT_TRUE(testsupport::ConnectToPrinter(printer_, link_));
        app_.m_pMainWnd = &*window_;
        window_->Create(MainWindow::kTemplateId, nullptr);
        screen_.RunUntilIdle();
        ASSERT_NE(app_.Session(), nullptr);
    }

    // The print command with OK on its print popup, and all it posted.
    template <class Print>
    void PrintWithOk(Print print) {
        screen_.Attach({display::steps::WaitMs(10), display::steps::TapOn(IDOK)}, {}, false);
        print();
        screen_.RunUntilIdle();
        EXPECT_EQ(screen_.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen_.Finished());
    }

    // The job's label files, which the print command lists as "file_001"...
    // in its folder and deletes once printed.
    void ExpectJobOfFilesInEmptyFolder(const char16_t* folder, std::size_t count) {
        const auto& items = app_.Session()->model.GetPrintData();
        ASSERT_EQ(items.size(), count);
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i].name, CString(folder) + u"\\" + CString(app::FromUtf8("file_00" + std::to_string(i + 1))));
        const auto host = platform::ResolveDevicePath(app::ToUtf8(std::u16string_view(folder)));
        ASSERT_TRUE(std::filesystem::is_directory(host));
        EXPECT_TRUE(std::filesystem::is_empty(host));
    }

    // The engine's pictures of the printed pages once `count` are there:
    // exactly that many, and no two alike.
    std::vector<pngdots::Lines> PrintedPages(std::size_t count) {
        EXPECT_TRUE(testsupport::WaitUntil([&] { return printer_.PrintedPictures().size() >= count; }))
            << printer_.Launcher().Output();
        const auto pictures = printer_.PrintedPictures();
        EXPECT_EQ(pictures.size(), count);
        std::vector<pngdots::Lines> pages;
        for (const auto& picture : pictures) {
        const auto lines = pngdots::ReadLines(picture, kEngineLineBytes);
            EXPECT_TRUE(lines) << picture;
            if (lines) pages.push_back(*lines);
        }
        for (std::size_t i = 0; i < pages.size(); ++i)
            for (std::size_t j = i + 1; j < pages.size(); ++j) EXPECT_TRUE(pages[i] != pages[j]) << "pages " << i << " and " << j << " are alike";
        return pages;
    }

    std::string program_;
    testsupport::ProgramModules programs_;  // closed once the window and the application are gone
    testsupport::LaunchedPrinter printer_;
    display::HeadlessScreen screen_;
    App app_;
    std::shared_ptr<hostlayer::LivePrinterLink> link_;
    std::optional<MainWindow> window_;
};

}  // namespace pipemarker_test
