#pragma once
// A test's program with a label model: the recording main window, shown
// modeless as the application's main window, over a scripted printer, with
// a label-view control that its Renderbase() answers.
#include <memory>
#include <optional>

#include "app/cwin_app.h"
#include "display/headless_screen.h"
#include "hostlayer/scripted_printer_link.h"
#include "ovcontrols/rb_control.h"
#include "renderbase/vinterface.h"
#include "testsupport/temp_folder.h"
#include "ui_test_support/recording_main_wnd.h"
#include "ui_test_support/script_failures.h"
#include "ui_test_support/scripted_printer.h"

namespace ovtest {

class LabelModelWindow {
public:
    LabelModelWindow() {
        AddRecordingMainWndModule();
        link = ui_test_support::ScriptedPrinterIn(root);
        window.emplace();
        CEPrinter::Create(link);
        window->Create(kRecordingMainWndTemplate, nullptr);
        app.m_pMainWnd = &*window;
        view.emplace();
        window->renderbase = &*view;
        screen.RunUntilIdle();
    }
    ~LabelModelWindow() {
        ui_test_support::ExpectNoScriptFailures(screen);
        window->renderbase = nullptr;
        view.reset();
        if (window->GetSafeHwnd()) window->DestroyWindow();
        app.m_pMainWnd = nullptr;
    }

    VInterface& Model() { return *view->GetVInterface(); }
    renderbase::LabelRecord& Label() { return Model().Doc().Current().Record(); }

    testsupport::DeviceRootFolder root{"labelmodel"};
    display::HeadlessScreen screen;
    CWinApp app;
    std::shared_ptr<hostlayer::ScriptedPrinterLink> link;
    std::optional<RecordingMainWnd> window;
    std::optional<RBControl> view;
};

}  // namespace ovtest
