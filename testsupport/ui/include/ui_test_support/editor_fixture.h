#pragma once
// What the editor library's tests share: a device root of their own with
// the control library's and the editor library's resources in the program
// folder, both libraries started as a program starts them, a scripted
// printer, the headless screen on its simulated clock, settings made anew
// for each test, and a main window derived from OVEditorMainWnd whose
// program operations are recorded.
//
//   class MyTest : public oveditor_test::EditorTest {};
//   TEST_F(MyTest, Something) {
//       auto& main = OpenMainWindow();     // start-up has run
//       EXPECT_NE(main.Renderbase(), nullptr);
//   }
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cwin_app.h"
#include "app/module_chain.h"
#include "app/module_entry.h"
#include "display/headless_screen.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/scripted_printer_link.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "testsupport/files.h"
#include "testsupport/module_resources.h"
#include "testsupport/temp_folder.h"
#include "ui_test_support/fresh_settings.h"
#include "ui_test_support/script_failures.h"
#include "ui_test_support/scripted_printer.h"

namespace oveditor_test {

// The test program's full-screen main dialog.
constexpr UINT kMainTemplate = 100;
// A popup with two edits (1001, 1002) and a button (1003).
constexpr UINT kEditsTemplate = 101;

using testsupport::CopyResources;
using testsupport::Utf8;

// An editor program's main window: the program's operations record their
// calls and answer what the test sets.
class TestEditorWnd : public OVEditorMainWnd {
public:
    TestEditorWnd() : OVEditorMainWnd(kMainTemplate) {}

    std::vector<std::string> calls;
    bool onHomePage = false;
    bool labelIsOpen = true;
    bool printEnabled = true;
    // What DoSaveFile answers.
    bool saveResult = true;

    void LoadLanguageDlls(const CString& prefix) override {
        Record("LoadLanguageDlls " + Utf8(prefix));
        OVEditorMainWnd::LoadLanguageDlls(prefix);
    }
    void DoLanguageChange(const CString& language) override {
        Record("DoLanguageChange " + Utf8(language));
        OVEditorMainWnd::DoLanguageChange(language);
    }
    void ReloadAccelerators() override {
        Record("ReloadAccelerators");
        OVEditorMainWnd::ReloadAccelerators();
    }
    OVCallbacks* Callbacks() override { return nullptr; }
    void DoDemoLabelAccel(OVDialog*) override { Record("DoDemoLabelAccel"); }
    bool EnableHomeButton() override { return enableHome; }
    bool EnablePrintButton() override { return printEnabled; }
    bool EnableSaveFile() override { return enableSave; }
    bool EnableFirstLabelButton() override { return enableFirstLabelButton; }
    bool OnHomePage() override { return onHomePage; }
    bool LabelIsOpen() override { return labelIsOpen; }
    void LabelLayoutHasChanged() override { Record("LabelLayoutHasChanged"); }
    void CreateNewLabel(int, bool) override { Record("CreateNewLabel"); }
    void DoPrintWithCurrentSettings() override { Record("DoPrintWithCurrentSettings"); }
    void GetAppNameAndVersion(CString& name, CString& version) override {
        name = u"Test Editor";
        version = u"1.0";
    }
    void PostEditorCommand(CProgramCommand& command) override {
        Record("PostEditorCommand");
        lastCommand = command;
    }
    void DeleteSelectedObjects() override { Record("DeleteSelectedObjects"); }
    void OpenLabel(CString& path) override { Record("OpenLabel " + Utf8(path)); }
    void DoPrintButton() override { Record("DoPrintButton"); }
    void DoHomeButton(int, int) override { Record("DoHomeButton"); }
    void DoMenuButton() override { Record("DoMenuButton"); }
    void DoPreSleep() override { Record("DoPreSleep"); }
    void PreClearLabel() override { Record("PreClearLabel"); }
    void DoNewFile(OVDialog*) override { Record("DoNewFile"); }
    bool DoOpenFile(const CString& path, OVDialog*) override {
        Record("DoOpenFile " + Utf8(path));
        return false;
    }
    bool DoSaveFile(OVDialog*) override {
        Record("DoSaveFile");
        return saveResult;
    }
    void DoCopyAccel() override { Record("DoCopyAccel"); }
    void DoCutAccel() override { Record("DoCutAccel"); }
    void DoPasteAccel() override { Record("DoPasteAccel"); }
    void DoUndoAccel() override { Record("DoUndoAccel"); }
    bool ShowMoreOptionsButton() override { return showMoreOptions; }
    bool ShowImportButton() override { return showImport; }
    bool showPrintConfig = true;
    bool ShowPrintConfigLabelButton() override { return showPrintConfig; }
    int GetNumLabelButtonsOnMainMenu() override { return labelButtons; }

    void SuspendPrintServer() override { Record("SuspendPrintServer"); }
    void ResumePrintServer() override { Record("ResumePrintServer"); }
    void HandlePeripheralCancel() override { Record("HandlePeripheralCancel"); }
    bool ProcessPrinterMessage(COrviaPrinter::AppMessage_t event) override {
        Record("ProcessPrinterMessage " + std::to_string(int(event)));
        return false;
    }

    // Panel navigation: the program's own switching, when it asks for it.
    bool useSwitchToPanel = false;
    bool UseSwitchToPanelForNextAndPrev() override { return useSwitchToPanel; }
    void SwitchToPanel(int id) override { Record("SwitchToPanel " + std::to_string(id)); }
    void DoNextObject() override { Record("DoNextObject"); }
    void UpdateCommandsList() override { Record("UpdateCommandsList"); }
    // The command of the latest PostEditorCommand.
    CProgramCommand lastCommand;
    void HandlePreRotatedObject(int degrees) override { Record("HandlePreRotatedObject " + std::to_string(degrees)); }

    // The menu bar, the main menu and the status bar ask these.
    bool enableHome = true;
    bool enableSave = true;
    bool enableFirstLabelButton = true;
    bool showPreferences = true;
    bool showMoreOptions = true;
    bool showImport = true;
    int labelButtons = 3;
    bool statusCaptionIsAButton = false;
    bool ShowPreferencesSetup() override { return showPreferences; }
    bool StatusBarCaptionIsAButton() override { return statusCaptionIsAButton; }
    void SetupLabelButton(OVThreeStateButton&, int index) override {
        Record("SetupLabelButton " + std::to_string(index));
    }
    bool DoDeleteFile(OVDialog*) override {
        Record("DoDeleteFile");
        return false;
    }
    void DoLabelButton(int index, OVDialog*) override { Record("DoLabelButton " + std::to_string(index)); }
    bool DoPreferencesSetup(OVDialog*) override {
        Record("DoPreferencesSetup");
        return false;
    }
    bool DoMoreOptions(OVDialog*) override {
        Record("DoMoreOptions");
        return false;
    }

    void Record(std::string call) { calls.push_back(std::move(call)); }
    // The calls whose names start with the prefix.
    std::vector<std::string> CallsOf(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& call : calls)
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        return found;
    }
};

class EditorTest : public ::testing::Test {
protected:
    // Libraries above the editor name their resource folders (module,
    // source folder) here, so their entries find them when they start.
    struct ModuleResources {
        const char* module;
        const char* sourceFolder;
    };
    explicit EditorTest(std::vector<ModuleResources> moreResources = {}) {
        CopyResources("OVControls", "OVControls/resources/OVControls");
        CopyResources("OVEditor", "OVEditor/resources/OVEditor");
        for (const ModuleResources& more : moreResources) CopyResources(more.module, more.sourceFolder);
        testsupport::WriteFile(app::ResourceRoot() / "EditorTest" / "templates.txt",
                               "dialog 100 534 296 WS_POPUP|WS_VISIBLE 8 \"Tahoma\" \"\"\n"
                               "dialog 101 300 120 WS_POPUP|WS_VISIBLE 8 \"Tahoma\" \"\"\n"
                               "edit 1001 10 10 120 14 0 \"\"\n"
                               "edit 1002 10 40 120 14 0 \"\"\n"
                               "button 1003 150 10 50 20 BS_OWNERDRAW \"Other\"\n");
        app::Modules().AddProgram("EditorTest");
        // The window's printer object runs over the scripted link.
        link = ui_test_support::ScriptedPrinterIn(root);
        app::AttachModules();
        // Before a fixture above opens the main window: no setting an
        // earlier test chose reaches this one.
        ui_test_support::StartFromFreshSettings();
    }
    void TearDown() override { ui_test_support::ExpectNoScriptFailures(screen); }
    ~EditorTest() override {
        CloseMainWindow();
        app::DetachModules();
    }

    // The main window made modeless, with the test's printer link, as the
    // application's main window; its start-up has run.
    TestEditorWnd& OpenMainWindow() {
        main.emplace();
        CEPrinter::Create(link);
        theApp.m_pMainWnd = &*main;
        main->Create(kMainTemplate, nullptr);
        screen.RunUntilIdle();
        return *main;
    }
    void CloseMainWindow() {
        if (main && main->GetSafeHwnd()) main->DestroyWindow();
        screen.RunUntilIdle();
        theApp.m_pMainWnd = nullptr;
        main.reset();
    }

    testsupport::DeviceRootFolder root{"oveditor"};
    display::HeadlessScreen screen;
    CWinApp theApp;
    std::shared_ptr<hostlayer::ScriptedPrinterLink> link;
    std::optional<TestEditorWnd> main;
};

}  // namespace oveditor_test
