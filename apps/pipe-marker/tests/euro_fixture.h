#pragma once
// The European program's tests: its application object and main window
// over the editor library's test set-up (device root, resources, scripted
// printer, headless screen), with wizard pages that answer as the test
// says and record which pages were shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/module_chain.h"
#include "display/script.h"
#include "oveditor/get_editor_vinterface.h"
#include "pipe_marker/euro_app.h"
#include "pipe_marker/euro_dlg.h"
#include "pipe_marker/panel_edit_ductlabel_data.h"
#include "platform/device_root.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"

namespace euro_test {

namespace fs = std::filesystem;

// Pages that answer at once: Next unless the test set another result;
// the legend, style and pictures the test gives.
class ScriptedPages : public pipemarker::WizardPages {
public:
    std::vector<std::string> shown;
    std::map<std::string, int> results;
    int style = pipemarker::kStyleStandard;
    int symbolChoice = pipemarker::kSymbolArrowType;
    CString legend = CString(u"Water");
    int contentsIndex = 0;
    std::vector<CString> graphics;

    int Style(int) override { return Result("Style", style); }
    int StandardDimensions(Dimensions&) override { return Result("StandardDimensions"); }
    // A tape of 2 inches, 12 long, with half-inch text.
    int RolltapeDimensions(Dimensions& d, bool) override {
        d.markerLength = 12.0;
        d.textHeight = 0.5;
        d.tapeWidth = 2.0;
        d.tapeWidthText = u"2";
        return Result("RolltapeDimensions");
    }
    int Contents(int& index, int, const CString&) override {
        index = contentsIndex;
        return Result("Contents");
    }
    int Legend(CString& text, CString&, bool) override {
        text = legend;
        return Result("Legend");
    }
    int SymbolType(int& choice, bool) override {
        choice = symbolChoice;
        return Result("SymbolType", symbolChoice);
    }
    int Arrows(BOOL&, BOOL&) override { return Result("Arrows"); }
    int ClpComments(CString&, CString&) override { return Result("ClpComments"); }
    int CutOut(int&, bool) override { return Result("CutOut"); }
    int Preferences(const std::function<void()>&) override { return Result("Preferences"); }
    int Graphics(std::vector<CString>& files, const CString&, bool) override {
        files = graphics;
        return Result("Graphics");
    }

private:
    int Result(const char* page, int fallback = pipemarker::kPageNext) {
        shown.push_back(page);
        const auto found = results.find(page);
        return found == results.end() ? fallback : found->second;
    }
};

class EuroProgram : public oveditor_test::EditorTest {
protected:
    EuroProgram()
        : EditorTest({{"EuroDuctlabel", "apps/pipe-marker/resources/EuroDuctlabel"},
                      {"OVAppRes", "OVAppRes/resources/OVAppRes"}}) {
        app::Modules().AddProgram("EuroDuctlabel");
    }
    ~EuroProgram() override { CloseProgram(); }

    // The main window made modeless as the application's main window; its
    // start-up has run. `args`: the command line after the program's name.
    // `scripted`: the test's pages, else the program's own.
    void OpenProgram(std::vector<const char*> args = {}, bool scripted = true) {
        args.insert(args.begin(), "EuroDuctlabel");
        app::SetCommandLine(int(args.size()), const_cast<char**>(args.data()));
        // The program's own pages are made by its start-up, for this window.
        auto owned = scripted ? std::make_unique<ScriptedPages>() : nullptr;
        pages = owned.get();
        euroApp.Pages(std::move(owned));
        window.emplace();
        CEPrinter::Create(link);
        euroApp.m_pMainWnd = &*window;
        window->Create(CEuroDuctlabelDlg::kTemplateId, nullptr);
        screen.RunUntilIdle();
        model = GetEditorVInterface();
        session = euroApp.Session();
        ASSERT_NE(session, nullptr);
    }
    void CloseProgram() {
        if (window && window->GetSafeHwnd()) window->DestroyWindow();
        screen.RunUntilIdle();
        euroApp.m_pMainWnd = nullptr;
        window.reset();
    }
    // Runs the action with the taps for what it shows, then everything it posted.
    template <class Action>
    void RunWith(std::vector<display::ScriptStep> taps, Action action) {
        if (!taps.empty()) taps.insert(taps.begin(), display::steps::WaitMs(10));
        screen.Attach(std::move(taps), {}, false);
        action();
        screen.RunUntilIdle();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen.Finished());
    }
    // A new marker through the wizard, its pages answering as set.
    void MakeMarker() {
        window->DoNewFile(nullptr);
        screen.RunUntilIdle();
    }
    // One more label of the marker: the wizard again from its first page.
    void AddLabel() {
        euroApp.PostWizardStep(pipemarker::kStepStyle, 0);
        screen.RunUntilIdle();
    }
    static fs::path Host(const CString& devicePath) {
        return platform::ResolveDevicePath(app::ToUtf8(devicePath.View()));
    }
    bool Visible(int id) const {
        CWnd* control = window->StartPanel() ? window->StartPanel()->GetDlgItem(id) : nullptr;
        return control && control->IsWindowVisible();
    }

    CEuroDuctlabelApp euroApp;
    std::optional<CEuroDuctlabelDlg> window;
    ScriptedPages* pages = nullptr;
    VInterface* model = nullptr;
    pipemarker::MarkerSession* session = nullptr;
};

}  // namespace euro_test
