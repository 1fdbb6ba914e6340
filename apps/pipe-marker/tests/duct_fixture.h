#pragma once
// The duct-label program's tests: its application object and main window
// over the editor library's test set-up (device root, resources, scripted
// printer, headless screen), with the test's wizard pages or its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "display/script.h"
#include "duct_test_pages.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_status_bar.h"
#include "pipe_marker/duct_app.h"
#include "pipe_marker/duct_dlg.h"
#include "platform/device_root.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"

namespace duct_test {

namespace fs = std::filesystem;

class DuctProgram : public oveditor_test::EditorTest {
protected:
    DuctProgram()
        : EditorTest({{"Ductlabel", "apps/pipe-marker/resources/Ductlabel"},
                      {"OVAppRes", "OVAppRes/resources/OVAppRes"}}) {}
    ~DuctProgram() override { CloseProgram(); }

    // The main window made modeless as the application's main window; its
    // start-up has run. `args`: the command line after the program's name.
    // `scripted`: the test's pages, else the program's own.
    void OpenProgram(std::vector<const char*> args = {}, bool scripted = true) {
        args.insert(args.begin(), "Ductlabel");
        app::SetCommandLine(int(args.size()), const_cast<char**>(args.data()));
        // The program's own pages are made by its start-up, for this window.
        auto owned = scripted ? std::make_unique<ScriptedDuctPages>() : nullptr;
        pages = owned.get();
        ductApp.Pages(std::move(owned));
        window.emplace();
        CEPrinter::Create(link);
        ductApp.m_pMainWnd = &*window;
        window->Create(CDuctlabelDlg::kTemplateId, nullptr);
        screen.RunUntilIdle();
        model = GetEditorVInterface();
        if (pages) pages->model = model;
        session = ductApp.Session();
        ASSERT_NE(session, nullptr);
    }
    void CloseProgram() {
        if (window && window->GetSafeHwnd()) window->DestroyWindow();
        screen.RunUntilIdle();
        ductApp.m_pMainWnd = nullptr;
        window.reset();
    }
    // One Standard label through the whole wizard.
    void AddLabel(int first) {
        pages->answers = {kStyleStandard, kPageNext, kPageNext, kPageNext, kPageNext, kPageNext};
        ductApp.PostWizardStep(first, 0);
        screen.RunUntilIdle();
    }
    // Runs the action with the taps for what it shows, then everything it posted.
    template <class Action>
    void RunWith(std::vector<display::ScriptStep> taps, Action action) {
        taps.insert(taps.begin(), display::steps::WaitMs(10));
        screen.Attach(std::move(taps), {}, false);
        action();
        screen.RunUntilIdle();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen.Finished());
    }
    bool Visible(int id) const {
        CWnd* control = window->EditPanel() ? window->EditPanel()->GetDlgItem(id) : nullptr;
        return control && control->IsWindowVisible();
    }
    CString Status() const { return window->StatusBar()->Text(); }
    static fs::path Host(const CString& devicePath) {
        return platform::ResolveDevicePath(app::ToUtf8(devicePath.View()));
    }
    // The saved label document of that name, anywhere among the saved files.
    fs::path Saved(const std::string& file) {
        const fs::path folder = Host(OrviaSettings()->SavedFilesFolder);
        if (!fs::exists(folder)) return {};
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.path().filename() == file) return entry.path();
        return {};
    }

    duct_test::DuctModuleSearch search;
    CDuctlabelApp ductApp;
    std::optional<CDuctlabelDlg> window;
    ScriptedDuctPages* pages = nullptr;
    VInterface* model = nullptr;
    MarkerSession* session = nullptr;
};

}  // namespace duct_test
