// The main window and the printer: printer events and the print server's
// messages about host print jobs, the print server's start, an interrupted
// print job and the remote-link program.
#include "app/cwait_cursor.h"
#include "app/cwin_app.h"
#include "app/messages.h"
#include "app/processes.h"
#include "app/system_calls.h"
#include "hivekeeper/cregistry_manager.h"
#include "hostlayer/host_core.h"
#include "jobgate/vserver_interface.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/online_dlg.h"
#include "oveditor/ov_callbacks.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/oveditor_module.h"
#include "oveditor/popup_print.h"
#include "oveditor/popup_print_interrupted.h"
#include "print_support.h"
#include "renderbase/vinterface.h"

namespace {

namespace print = oveditor::print;

// Printer events (wParam of the printer's event message).
enum PrinterEvent : int {
    kMenuRefresh = 2, kMenuRefreshToo = 3, kAboutToSleep = 8, kSupplyChanged = 9, kUnitChanged = 10,
    kFirstError = 15, kFirstReminder = 1024, kLastReminder = 2046,
};

// Codes of the print server's message (low byte of wParam).
enum ServerCode : int {
    kHostJobStarts = 1, kHostJobEnds = 2, kHostJobStartsWithStatus = 3, kHostJobEndsToo = 4, kHostActivity = 5,
    kHostJobIncomplete = 6, kRestoreSleep = 8, kStartRemoteLink = 9,
};

constexpr UINT kReadyWaitMs = 500;
constexpr UINT kUsbText = 9170, kZnvText = 9339;
constexpr int kUnitInches = 0, kUnitMillimetres = 1;

bool IsReminder(int event) { return event >= kFirstReminder && event <= kLastReminder; }

// The connection the print server listens on, from the registry value
// "ConnectionType": 1 the serial port, 2 the host data file, else USB.
struct ServerConnection {
    int kind;
    CString port;
    int baud;
};

ServerConnection ConnectionFor(int type, const CString& hostDataFile) {
    switch (type) {
    case 1: return {VServerInterface::eSerial, CString(u"COM2:"), 115200};
    case 2: return {VServerInterface::eHostDataFile, hostDataFile, 0};
    default: return {VServerInterface::eUSB, HostCore::USBPortName(), 0};
    }
}

// Starts the remote-link program, which takes over the printer: the editor
// ends. Without the program, or when it does not start, the editor stays
// and takes the printer's events again.
void LaunchWirebridge(OVEditorMainWnd& main) {
    const CString program = OrviaSettings()->RemoteLinkProgram;
    if (!OVMainWnd::FileExists(program)) return;
    CWaitCursor busy;
    main.ClearMainWndForFirmware();
    STARTUPINFO startup;
    PROCESS_INFORMATION process;
    if (!CreateProcess(program, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        ShowCursor(OrviaSettings()->PointerFlag ? TRUE : FALSE);
        main.SetMainWndForFirmware();
        return;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (CWnd* window = AfxGetMainWnd()) window->PostMessage(WM_QUIT, 0, 0);
}

}  // namespace

// The first of the label model's document options.
void OVEditorMainWnd::SetUnitOfMeasure(int unit) {
    VInterface* model = print::LabelModel();
    if (!model) return;
    int options[8] = {};
    model->GetDocumentOptions(options);
    options[0] = unit;
    model->SetDocumentOptions(options);
}

bool OVEditorMainWnd::ProcessPrinterMessage(COrviaPrinter::AppMessage_t event) {
    const int number = static_cast<int>(event);
    bool handled = true;
    if (!PrinterMessageOpen() && !OVMainWnd::ProcessPrinterMessage(event)) {
        CEPrinter* printer = GetCEPrinterObject();
        switch (number) {
        case kMenuRefresh:
        case kMenuRefreshToo:
            // The printer's jobs changed: Print, and the print popup's
            // Cancel Current Print Job, follow whether a job prints.
            if (MenuBar()) MenuBar()->UpdateControls(false);
            if (PopupPrint* popup = PopupPrint::Standing()) popup->UpdateCancelJob();
            break;
        case kAboutToSleep:
            if (IsPrinting()) {
                if (printer) printer->CancelPrinting();
                if (Callbacks()) Callbacks()->SetComposingAbortStatus(true);
            }
            // Cancel keeps the label as it is: only a label saved or
            // given up makes way for the sleep's fresh start.
            if (AskToSaveChanges(nullptr, false)) DoPreSleep();
            break;
        case kSupplyChanged:
            DoSupplyChange(true, false, 0.0f, 0, 0.0f, 0, true);
            break;
        case kUnitChanged:
            if (const CString unit = printer ? printer->UnitOfMeasure() : CString(); !unit.IsEmpty()) {
                SetUnitOfMeasure(unit.CompareNoCase(u"inches") == 0 ? kUnitInches : kUnitMillimetres);
                if (VInterface* model = print::LabelModel()) model->UpdateRulers(1);
            }
            break;
        default:
            if (number < kFirstError) {
                handled = false;
                break;
            }
            if (m_pServerInterface) m_pServerInterface->HaveFirmwareError(true, number);
            PrinterMessageOpen(true);
            {
                OVErrorMsgDlg dialog(number, this);
                dialog.DoModal();
            }
            PrinterMessageOpen(false);
            if (m_pServerInterface) m_pServerInterface->HaveFirmwareError(false, 0);
            if (IsReminder(number) || !printer) break;
            Sleep(kReadyWaitMs);
            if (!printer->IsRibbonSwapInProgress() && (!printer->PrinterHasPrintQueue() || !printer->IsAnyFWError()))
                DoSupplyChange(false, false, 0.0f, 0, 0.0f, 0, true);
            if (printer->PrinterHasPrintQueue() && printer->PrintJobIsInErrorState() && !printer->IsAnyFWError()) {
                OrviaSettings()->m_bPrintInterrupted = false;
                PrinterMessageOpen(true);
                HandlePrintJobInterruption();
                PrinterMessageOpen(false);
            }
            break;
        }
    }
    if (CEPrinter* printer = GetCEPrinterObject()) printer->ErrorIsDismissed(number);
    return handled;
}

LRESULT OVEditorMainWnd::OnThreadMsg(WPARAM code, LPARAM addOn) {
    switch (static_cast<int>(code & 0xFF)) {
    case kHostJobStarts:
    case kHostJobStartsWithStatus: {
        // The sleep time-out is kept once per host job: a second start
        // would keep the suspended 0 and the printer would never sleep
        // again.
        const bool alreadySuspended = IsPeripheralPrinting();
        IsPeripheralPrinting(true);
        OnLineDlg* dialog = HostJobDialog();
        const bool made = !dialog;
        if (made) {
            dialog = new OnLineDlg(this);
            HostJobDialog(dialog);
        } else {
            dialog->StayOpen();
        }
        // A host's job that starts while another host's runs names its own
        // way in the dialog that stands.
        dialog->m_bZnvConnection = addOn != 0;
        dialog->SetDlgItemText(OnLineDlg::kConnectionText, print::Text(addOn ? kZnvText : kUsbText));
        if (made) {
            if ((code & 0xFF) == kHostJobStartsWithStatus && !dialog->m_nStatusTimer)
                dialog->m_nStatusTimer = dialog->SetTimer(OnLineDlg::kStatusTimerId, OnLineDlg::kStatusTimerMs);
            dialog->ShowWindow(SW_SHOWNOACTIVATE);
        }
        if (!alreadySuspended) SuspendTimeouts();
        break;
    }
    case kHostJobEnds:
    case kHostJobEndsToo:
        IsPeripheralPrinting(false);
        // The dialog stays a while, so that a job that ends as soon as it
        // starts is still seen and read; it says when it has stood enough.
        if (OnLineDlg* dialog = HostJobDialog()) dialog->JobEnded();
        RestoreTimeouts();
        break;
    case OnLineDlg::kStoodLongEnoughCode:
        if (OnLineDlg* dialog = HostJobDialog(); dialog && dialog->StoodLongEnough()) {
            delete dialog;
            HostJobDialog(nullptr);
        }
        break;
    case kHostActivity:
        if (OnLineDlg* dialog = HostJobDialog()) dialog->MarkActivity();
        break;
    case kHostJobIncomplete:
        if (OnLineDlg* dialog = HostJobDialog()) dialog->JobIncomplete();
        break;
    case kRestoreSleep:
        RestoreTimeouts();
        break;
    case kStartRemoteLink:
        LaunchWirebridge(*this);
        break;
    default:
        break;
    }
    return 0;
}

void OVEditorMainWnd::StartPrintServer() {
    CEPrinter* printer = GetCEPrinterObject();
    if (m_bServerStarted) return;
    if (printer && printer->PrinterHasDataHandlers()) {
        // The printer takes host data itself, so no server runs; its host
        // jobs are the printer's jobs all the same and show while they run.
        const HWND window = GetSafeHwnd();
        if (!m_pHostJobPoster)
            m_pHostJobPoster = std::make_unique<HostJobPoster>(printer->Link(), [window](int code, LPARAM lParam) {
                ::PostMessage(window, oveditor::g_uThreadMessage, static_cast<WPARAM>(code), lParam);
            });
        return;
    }
    // The server follows the printer's host jobs from now on.
    m_pHostJobPoster.reset();
    m_bServerStarted = true;
    if (!m_pServerInterface) m_pServerInterface = new VServerInterface(2);
    CRegistryManager registry;
    registry.SetMainKey(CString(u"Software\\QNT\\SysSetup"));
    const int type = registry.GetRegistryInt(CString(u"OnLineSetup"), CString(u"ConnectionType"), 0);
    const ServerConnection connection = ConnectionFor(type, HostDataFile());
    // The host sees the program's and the firmware's versions, as the upgrade question shows them.
    CString current, offered;
    GetUpgradeVersions(current, offered);
    m_pServerInterface->SetVersionString(current);
    m_pServerInterface->StartServer(connection.kind, connection.port, connection.baud, CString(), this,
                                    oveditor::g_uThreadMessage, nullptr);
    // A host's jobs are the printer's jobs that the editor did not send.
    if (printer) m_pServerInterface->FollowPrinter(printer->Link());
}

void OVEditorMainWnd::HandlePrintJobInterruption() {
    CEPrinter* printer = GetCEPrinterObject();
    // A Cancel is handled by the popup itself, once.
    if (printer && printer->PrinterHasPrintQueue()) {
        PrintQueueEnabledPopupPrintInterrupted popup(this);
        popup.DoModal();
        return;
    }
    PopupPrintInterrupted popup(this);
    if (popup.DoModal() == IDOK) DoPrintWithCurrentSettings();
}

void OVEditorMainWnd::HandlePeripheralCancel() {
    if (m_pServerInterface) m_pServerInterface->CancelPeripheralPrinting(true);
    ResumePrintServer();
    RestoreTimeouts();
}
