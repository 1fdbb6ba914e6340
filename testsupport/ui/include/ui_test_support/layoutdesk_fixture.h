#pragma once
// The label editor's main dialog in a test: a device root of its own with
// the libraries' and the program's resources, the libraries started as the
// program starts them, a scripted printer and the headless screen on its
// simulated clock. The dialog records what its commands run.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cwin_app.h"
#include "app/module_chain.h"
#include "app/module_entry.h"
#include "app/window_api.h"
#include "display/headless_screen.h"
#include "display/script.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/scripted_printer_link.h"
#include "layoutdesk/layoutdesk_app.h"
#include "layoutdesk/layoutdesk_dlg.h"
#include "ovdialogs/popup_label_options.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "testsupport/module_resources.h"
#include "testsupport/temp_folder.h"
#include "ui_test_support/fresh_settings.h"
#include "ui_test_support/script_failures.h"
#include "ui_test_support/scripted_printer.h"

namespace layoutdesk_test {

using testsupport::CopyResources;
using testsupport::Utf8;

// The dialog with what its commands run recorded; the popups they would
// open are left out.
class RecordingDlg : public CLayoutdeskDlg {
public:
    std::vector<std::string> calls;
    bool recordOnly = false;  // commands are recorded, not run
    bool typeTexts = false;   // typed texts reach the label too
    bool printLabels = false;  // the print button's popup and printing with the current settings print
    bool openTemplates = false;  // templates are opened, not only recorded
    int refreshes = 0;

    void Record(const std::string& call) { calls.push_back(call); }

protected:
    void GotoHomePage(bool force, bool ask) override {
        Record(std::string("home") + (force ? " forced" : "") + (ask ? " asking" : ""));
        if (!recordOnly) CLayoutdeskDlg::GotoHomePage(force, ask);
    }
    void StartNewLabel() override { Record("new label"); }
    void StartNewText(int command, const CString& text) override {
        Record("text " + std::to_string(command) + " " + Utf8(text));
        if (typeTexts) CLayoutdeskDlg::StartNewText(command, text);
    }
    void OpenTemplate(const CString& path) override {
        Record("template " + Utf8(path));
        if (openTemplates) CLayoutdeskDlg::OpenTemplate(path);
    }
    void RunTemplateSelector(const CString& category) override {
        Record("template selector " + Utf8(category));
        if (!recordOnly) CLayoutdeskDlg::RunTemplateSelector(category);
    }
    void BrowseQuickLabel() override {
        Record("browse quick labels");
        if (!recordOnly) CLayoutdeskDlg::BrowseQuickLabel();
    }
    void UnderConstruction() override { Record("under construction"); }
    void OpenGraphicsSelectorIfEmpty() override {
        Record("graphics selector if empty");
        if (!recordOnly) CLayoutdeskDlg::OpenGraphicsSelectorIfEmpty();
    }
    void OpenBarcodePopupIfEmpty() override {
        Record("barcode popup if empty");
        if (!recordOnly) CLayoutdeskDlg::OpenBarcodePopupIfEmpty();
    }
    void RunMoreLabelsSelector() override { Record("more label types"); }
    void PrintLabelCommand() override {
        Record("print");
        if (printLabels) CLayoutdeskDlg::PrintLabelCommand();
    }
    void RunQuickLabel() override {
        Record("quick label");
        if (!recordOnly) CLayoutdeskDlg::RunQuickLabel();
    }
    void RunCurrentSettingsPrint() override {
        Record("print with current settings");
        if (printLabels) CLayoutdeskDlg::RunCurrentSettingsPrint();
    }
    void StartupContinuation() override {
        Record("startup");
        CLayoutdeskDlg::StartupContinuation();
    }
    void RefreshEditorControls() override {
        ++refreshes;
        CLayoutdeskDlg::RefreshEditorControls();
    }

public:
    void ShowPanelById(int id, LPARAM request) override {
        Record("panel " + std::to_string(id));
        CLayoutdeskDlg::ShowPanelById(id, request);
    }
    bool DoOpenFile(const CString& path, OVDialog*) override {
        Record("open " + Utf8(path));
        return true;
    }
    bool DoOpenExportedFile(const CString& path, OVDialog*) override {
        Record("open exported " + Utf8(path));
        return true;
    }
    bool DoSaveFile(OVDialog*) override {
        Record("save");
        return true;
    }
    bool AskToSaveChanges(OVDialog*, bool) override { return true; }
    void DoConfigurationPrint(bool) override { Record("configuration label"); }
};

class LayoutdeskTest : public ::testing::Test {
protected:
    LayoutdeskTest() {
        CopyResources("OVControls", "OVControls/resources/OVControls");
        CopyResources("OVEditor", "OVEditor/resources/OVEditor");
        CopyResources("OVDialogs", "OVDialogs/resources/OVDialogs");
        CopyResources("Layoutdesk", "apps/Layoutdesk/resources/Layoutdesk");
        app::Modules().AddProgram("Layoutdesk");
        link = ui_test_support::ScriptedPrinterIn(root);
        app::AttachModules();
    }
    void SetUp() override { ui_test_support::StartFromFreshSettings(); }
    void TearDown() override { ui_test_support::ExpectNoScriptFailures(screen); }
    ~LayoutdeskTest() override {
        if (main && main->GetSafeHwnd()) main->DestroyWindow();
        screen.RunUntilIdle();
        theApp.m_pMainWnd = nullptr;
        main.reset();
        app::DetachModules();
    }

    // The dialog made modeless as the application's main window; its
    // start-up, the home page and the start-up continuation have run.
    RecordingDlg& Open() {
        main.emplace();
        CEPrinter::Create(link);
        theApp.m_pMainWnd = &*main;
        main->Create(CLayoutdeskDlg::kTemplateId, nullptr);
        screen.RunUntilIdle();
        return *main;
    }
    // The dialog on a label begun by typing "A" on the home page: one text.
    RecordingDlg& OpenOnATypedLabel() { return TypeALabel(Open()); }
    // The same with new labels set to lie portrait first, by Menu > Size &
    // Orientation > Portrait > OK on the home page: for a test that needs
    // some label and measures it the way a portrait label lies.
    RecordingDlg& OpenOnATypedPortraitLabel() {
        using namespace display::steps;
        RecordingDlg& dlg = Open();
        FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kPortraitId), TapOn(IDOK)});
        EXPECT_TRUE(dlg.OnHomePage());
        return TypeALabel(dlg);
    }
    RecordingDlg& TypeALabel(RecordingDlg& dlg) {
        dlg.typeTexts = true;
        dlg.SetFocus();
        screen.Text(u"A");
        EXPECT_FALSE(dlg.OnHomePage());
        return dlg;
    }
    // Where a window is on the screen.
    static CRect ScreenRectOf(HWND hwnd) {
        const auto rect = app::ScreenRect(hwnd);
        return rect ? CRect(*rect) : CRect();
    }
    static CRect ScreenRectOf(const CWnd& window) { return ScreenRectOf(window.GetSafeHwnd()); }
    // A tap, and the refresh that the editor runs a moment later.
    void TapAt(CPoint point) {
        screen.Tap(point.x, point.y);
        screen.Wait(500);
    }
    // The open label made that many inches long, turned to landscape or
    // portrait, through Menu > Size & Orientation.
    void FixLength(const std::u16string& inches, bool landscape) {
        using namespace display::steps;
        FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kFixedId), Type(inches),
                  TapOn(landscape ? PopupLabelOptions::kLandscapeId : PopupLabelOptions::kPortraitId), TapOn(IDOK)});
    }
    // Menu, then the steps into the popups it opens.
    void FromMenu(std::vector<display::ScriptStep> steps) {
        screen.Attach(std::move(steps), {}, false);
        screen.Run(display::steps::TapOn(OVMenuBar::kMenuButtonId));
        screen.RunUntilIdle();
        EXPECT_TRUE(screen.Finished());
    }

    testsupport::DeviceRootFolder root{"layoutdesk"};
    display::HeadlessScreen screen;
    CLayoutdeskApp theApp;
    std::shared_ptr<hostlayer::ScriptedPrinterLink> link;
    std::optional<RecordingDlg> main;
};

}  // namespace layoutdesk_test
