#pragma once
// The print button of a pipe-marker program that has no marker: the print
// popup shows only while the printer has a job that can be cancelled, and
// then serves to cancel it; nothing is printed, no label file is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "display/headless_screen.h"
#include "display/script.h"
#include "hostlayer/printer_state.h"
#include "hostlayer/scripted_printer_link.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/popup_print.h"

namespace pipe_marker_test {

inline void ExpectThePrintButtonWithoutAMarker(display::HeadlessScreen& screen, hostlayer::ScriptedPrinterLink& link,
                                               OVEditorMainWnd& window, const std::filesystem::path& printFolder) {
    using namespace display::steps;
    struct Case {
        const char* printer;
        int queue, jobs;
        bool popup;
    } cases[] = {
        {"no print queue", 0, 1, false},
        {"no job", 1, 0, false},
        {"a job that can be cancelled", 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer);
        link.SetValues([&](hostlayer::PrinterState& s) {
            s.printQueue = c.queue;
            s.activeJobs = c.jobs;
        });
        const std::size_t failures = screen.Failures().size();
        const std::size_t printed = link.PrintData().size();
        if (c.popup) {
            screen.Attach({WaitMs(10), Is(PopupPrint::kCancelJob, "enabled", true), TapOn(PopupPrint::kCancelJob),
                           TextIs(OVErrorMsgDlg::kTextId, u"Print Job Interrupted"), TapOn(IDOK), TapOn(IDCANCEL)},
                          {}, false);
        } else {
            // Steps run only in a modal loop: a popup would find the check
            // failing and be ended.
            screen.Attach({Is(PopupPrint::kCopies, "visible", false)}, {}, true);
        }
        window.DoPrintButton();
        screen.RunUntilIdle();
        MSG quit;
        while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}

        EXPECT_EQ(screen.Failures().size(), failures);
        EXPECT_EQ(screen.Finished(), c.popup) << "a popup ran the steps";
        screen.Attach({}, {}, false);
        const auto commands = link.Commands();
        EXPECT_EQ(std::count(commands.begin(), commands.end(), "CancelCurrentPrintJob"), c.popup ? 1 : 0);
        EXPECT_EQ(link.PrintData().size(), printed);
        EXPECT_FALSE(std::filesystem::exists(printFolder));
    }
}

}  // namespace pipe_marker_test
