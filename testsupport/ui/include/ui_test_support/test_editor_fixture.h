#pragma once
// The test editor's main window for tests: made modeless as the
// application's main window in a device root of its own, with the
// program's and the libraries' resources linked in as the program gets
// them, the libraries started, the headless screen on its simulated clock
// and a scripted printer whose orders the test reads.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/cwin_app.h"
#include "app/module_chain.h"
#include "app/module_entry.h"
#include "display/headless_screen.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/scripted_printer_link.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "renderbase/draw_objects.h"
#include "renderbase/label_printing.h"
#include "renderbase/vinterface.h"
#include "test_editor/test_editor.h"
#include "testsupport/temp_folder.h"
#include "ui_test_support/script_failures.h"
#include "ui_test_support/scripted_printer.h"

namespace testeditor_test {

class EditorWindow {
public:
    explicit EditorWindow(const CString& labelPath = CString()) {
        EXPECT_TRUE(app::InstallResources());
        link = ui_test_support::ScriptedPrinterIn(root);
        app::AttachModules();
        test_editor::AddTestEditorModule();
        window.emplace(labelPath);
        CEPrinter::Create(link);
        app.m_pMainWnd = &*window;
        window->Create(TestEditorMainWnd::kTemplateId, nullptr);
        screen.RunUntilIdle();
    }
    ~EditorWindow() {
        ui_test_support::ExpectNoScriptFailures(screen);
        if (window->GetSafeHwnd()) window->DestroyWindow();
        screen.RunUntilIdle();
        window.reset();
        app.m_pMainWnd = nullptr;
        app::DetachModules();
    }

    VInterface& Model() { return *window->Renderbase()->GetVInterface(); }
    renderbase::Label& Label() { return Model().Doc().Current(); }

    // Runs the dialog modally while the script's steps run; the steps must
    // all run and pass.
    INT_PTR RunModal(CDialog& dialog, std::vector<display::ScriptStep> steps) {
        screen.Attach(std::move(steps), {}, true);
        const INT_PTR result = dialog.DoModal();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen.Finished());
        return result;
    }
    // Runs `action` while the script's steps run in the loops it opens.
    template <class Action>
    void RunWith(std::vector<display::ScriptStep> steps, Action action) {
        screen.Attach(std::move(steps), {}, true);
        action();
        screen.RunUntilIdle();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen.Finished());
    }

    testsupport::DeviceRootFolder root{"testeditor"};
    display::HeadlessScreen screen;
    CWinApp app;
    std::shared_ptr<hostlayer::ScriptedPrinterLink> link;
    std::optional<TestEditorMainWnd> window;
};

// A text whose serial number makes `items` labels, selected.
inline void AddSerialText(VInterface& model, int items) {
    auto* text = dynamic_cast<VDrawRichText*>(model.CreateNewObject(kTextObjectType, CRect(50, 50, 950, 350), 0, 1));
    ASSERT_NE(text, nullptr);
    text->SetPlainText(u"No. 1");
    text->Record().dataSource.kind = kDataSourceSerial;
    text->Record().dataSource.serial.labels = items;
}

// The print list and print state the print popup leaves for labels first
// to last.
inline void SetUpJob(VInterface& model, int first, int last) {
    model.InitPrintData();
    model.AddPrintData(CString(renderbase::kCurrentLabel), 1, first, last, 1);
    OVSettings* s = OrviaSettings();
    s->m_nFirstLabel = s->m_nCurrentLabel = static_cast<std::int16_t>(first);
    s->m_nLastLabel = static_cast<std::int16_t>(last);
    s->m_nPrintMode = 1;
    s->m_bPrintInterrupted = false;
}

}  // namespace testeditor_test

