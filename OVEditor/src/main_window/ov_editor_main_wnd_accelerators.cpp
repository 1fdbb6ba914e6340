// The main window's keyboard accelerators: each key combination calls a
// plain function that hands the key to the running program's main window.
#include "app/cwin_app.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/host_core.h"
#include "oveditor/ov_editor_main_wnd.h"

namespace {

// Sets up the editor's shortcuts and routes each one back into the window object. InitAccelerators
// fills the table with static callbacks, and each callback gives OnMainWindow a small lambda,
// which runs on the window found at that moment. The undo key depends on the printer's keyboard
// layout at the time the table is filled, so a layout change takes effect only through
// ReloadAccelerators.
constexpr UINT kKeyF1 = 0x70;
constexpr UINT kKeyF12 = 0x7B;

// The undo key sits where 'Z' is on a US keyboard.
UINT UndoKey() {
    // Without a printer the US layout is assumed and undo is Ctrl+Z. A German layout gives Ctrl+Y,
    // because QWERTZ swaps Y and Z.
    CEPrinter* printer = GetCEPrinterObject();
    switch (printer ? printer->GetKeyboardLayout() : CGenericPrinter::eKeyboardUS) {
    case CGenericPrinter::eKeyboardFrench: return 'W';
    case CGenericPrinter::eKeyboardGerman: return 'Y';
    default: return 'Z';
    }
}

// The running program's main window, or null.
OVEditorMainWnd* MainWindow() { return dynamic_cast<OVEditorMainWnd*>(AfxGetMainWnd()); }

// The callbacks are static and carry no window, so it is looked up at each key press. With no main
// window, or one of another class, the key does nothing.
template <typename Action>
void OnMainWindow(Action action) {
    if (OVEditorMainWnd* main = MainWindow()) action(*main);
}

}  // namespace

void OVEditorMainWnd::InitAccelerators() {
    AddAccelerator('P', VK_CONTROL, PrintAccelCallback);
    AddAccelerator('N', VK_CONTROL, NewFileAccelCallback);
    AddAccelerator('C', VK_CONTROL, CopyAccelCallback);
    AddAccelerator('X', VK_CONTROL, CutAccelCallback);
    AddAccelerator('V', VK_CONTROL, PasteAccelCallback);
    AddAccelerator('S', VK_CONTROL, SaveAccelCallback);
    AddAccelerator('O', VK_CONTROL, OpenAccelCallback);
    AddAccelerator(UndoKey(), VK_CONTROL, UndoAccelCallback);
    AddAccelerator(kKeyF1, 0, HelpAccelCallback);
    AddAccelerator(kKeyF12, VK_CONTROL, DemoLabelCallback);
    // Ctrl+Space is bound only where the host supports an IME; elsewhere the flag is left as it
    // was.
    if (HostCore::IMEIsSupported()) {
        m_bIMEEnabled = true;
        AddAccelerator(VK_SPACE, VK_CONTROL, ToggleIMECallback);
    }
}

void OVEditorMainWnd::ReloadAccelerators() {
    // Clearing comes first so that the undo key of the former layout does not stay bound beside
    // the new one.
    ClearAccelerators();
    InitAccelerators();
}

void OVEditorMainWnd::DoSaveAccel() { DoSaveFile(nullptr); }

void OVEditorMainWnd::DoOpenAccel() { DoOpenFile(CString(), nullptr); }

void OVEditorMainWnd::PrintAccelCallback() {
    OnMainWindow([](OVEditorMainWnd& main) {
        CEPrinter* printer = GetCEPrinterObject();
        // Ctrl+P also goes through while the print button is disabled, provided the current print
        // job can be cancelled. Without a printer only the button's state counts.
        if (main.EnablePrintButton() || (printer && printer->EnableCancelCurrentPrintJob())) main.DoPrintButton();
    });
}

void OVEditorMainWnd::NewFileAccelCallback() {
    OnMainWindow([](OVEditorMainWnd& main) { main.DoNewFile(nullptr); });
}

void OVEditorMainWnd::CopyAccelCallback() {
    OnMainWindow([](OVEditorMainWnd& main) { main.DoCopyAccel(); });
}

void OVEditorMainWnd::CutAccelCallback() {
    OnMainWindow([](OVEditorMainWnd& main) { main.DoCutAccel(); });
}

void OVEditorMainWnd::PasteAccelCallback() {
    OnMainWindow([](OVEditorMainWnd& main) { main.DoPasteAccel(); });
}

void OVEditorMainWnd::SaveAccelCallback() {
    OnMainWindow([](OVEditorMainWnd& main) { main.DoSaveAccel(); });
}

void OVEditorMainWnd::OpenAccelCallback() {
    OnMainWindow([](OVEditorMainWnd& main) { main.DoOpenAccel(); });
}

void OVEditorMainWnd::UndoAccelCallback() {
    OnMainWindow([](OVEditorMainWnd& main) { main.DoUndoAccel(); });
}

void OVEditorMainWnd::HelpAccelCallback() {
    OnMainWindow([](OVEditorMainWnd& main) { main.DoHelp(nullptr); });
}

void OVEditorMainWnd::DemoLabelCallback() {
    OnMainWindow([](OVEditorMainWnd& main) { main.DoDemoLabelAccel(nullptr); });
}

void OVEditorMainWnd::ToggleIMECallback() {
    OnMainWindow([](OVEditorMainWnd& main) { main.ToggleIME(); });
}
