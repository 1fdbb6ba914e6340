// The main window and the printer: printer events and the print server's
// messages about host print jobs.
#include "oveditor/ov_editor_main_wnd.h"

LRESULT OVEditorMainWnd::OnThreadMsg(WPARAM, LPARAM) { return 0; }

void OVEditorMainWnd::StartPrintServer() {}

bool OVEditorMainWnd::ProcessPrinterMessage(COrviaPrinter::AppMessage_t event) {
    return OVMainWnd::ProcessPrinterMessage(event);
}

void OVEditorMainWnd::HandlePrintJobInterruption() {}

void OVEditorMainWnd::HandlePeripheralCancel() {}
