/*
 * Shows the printer's dimensions in five edits and writes them back on request. A reader started
 * as the dialog opens fetches the values into the D members and then fills the edits. Close, save
 * and restore first wait for that reader, because it works on the same members and controls.
 * Restore puts a chosen set of values into the edits and then goes through the ordinary save.
 */
#include "diagnostics/peb_dialogs.h"

#include "app/cdata_exchange.h"
#include "app/message_box.h"
#include "diagnostics/selftest_ids.h"
#include "hostlayer/ce_printer.h"

using namespace diagnostics;

namespace {
constexpr int kEdits[] = {1029, 1030, 1031, 1032, 1033};
constexpr int kUiBoard = 1067, kDriverBoard = 1068, kDefaults = 1069;
constexpr int kSave = 1034, kRestore = 1036, kPebClose = 1043;
constexpr unsigned kReadFailed = 13;

CEPrinter& Printer() {
    if (!GetCEPrinterObject()) CEPrinter::Create();
    return *GetCEPrinterObject();
}
}  // namespace

CPEBCalibrateDlg::CPEBCalibrateDlg(CWnd* parent) : CDialog(IDD_PEB_CALIBRATE, parent) {}

void CPEBCalibrateDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, kEdits[0], D1);
    DDX_Text(dx, kEdits[1], D2);
    DDX_Text(dx, kEdits[2], D3);
    DDX_Text(dx, kEdits[3], D4);
    DDX_Text(dx, kEdits[4], D5);
}

BEGIN_MESSAGE_MAP(CQUORPEBCalibrateDlg, CPEBCalibrateDlg)
    ON_BN_CLICKED(kSave, &CQUORPEBCalibrateDlg::OnSave)
    ON_BN_CLICKED(kRestore, &CQUORPEBCalibrateDlg::OnRestore)
    ON_BN_CLICKED(kPebClose, &CQUORPEBCalibrateDlg::OnCancel)
END_MESSAGE_MAP()

BOOL CQUORPEBCalibrateDlg::OnInitDialog() {
    CPEBCalibrateDlg::OnInitDialog();
    reader_.Start([this](const std::atomic<bool>&) {
        ReadPEBValues();
        ShowValues();
    });
    if (Printer().IsQUORPrinter()) {
        // Control 1031 is the edit of D3 and 1032 that of D4, so on this printer the D3 edit gives
        // way to the D4 one.
        for (const int id : {1039, 1031, kDefaults}) GetDlgItem(id)->ShowWindow(SW_HIDE);
        for (const int id : {1040, 1032}) GetDlgItem(id)->ShowWindow(SW_SHOW);
        SetDlgItemText(1040, LoadText(IDS_EDGE_NOTCH));
        SetDlgItemText(1037, LoadText(IDS_CUTTER));
        SetDlgItemText(kUiBoard, LoadText(IDS_FACTORY_DEFAULT));
        SetDlgItemText(kDriverBoard, LoadText(IDS_PRINTER_DEFAULT));
    }
    CheckRadioButton(kUiBoard, kDefaults, kUiBoard);
    return TRUE;
}

// The printer's order is D4, D1, D2, D5. D3 is not among its values and keeps what it had; after a
// failed read all the members do.
unsigned CQUORPEBCalibrateDlg::ReadPEBValues() {
    unsigned d4 = 0, d1 = 0, d2 = 0, d5 = 0;
    if (!Printer().GetPEBDimensions(d4, d1, d2, d5)) return kReadFailed;
    D4 = d4, D1 = d1, D2 = d2, D5 = d5;
    return 0;
}

void CQUORPEBCalibrateDlg::ShowValues() {
    const UINT values[] = {D1, D2, D3, D4, D5};
    for (int row = 0; row < 5; ++row) {
        CString text;
        text.Format(u"%u", values[row]);
        SetDlgItemText(kEdits[row], text);
    }
}

void CQUORPEBCalibrateDlg::OnCancel() {
    // The reader uses this dialog's members and controls, so it has to end before the dialog
    // closes.
    reader_.StopAndWait();
    CPEBCalibrateDlg::OnCancel();
}

void CQUORPEBCalibrateDlg::OnSave() {
    // The reader fills the same values: it has finished before they are taken.
    reader_.StopAndWait();
    if (!UpdateData(TRUE)) return;  // the refused entry has been reported; nothing is written
    const bool saved = Printer().SetPEBDimensions(D4, D1, D2, D5);
    AfxMessageBox(LoadText(saved ? IDS_PEB_SAVED : IDS_PEB_ERROR), saved ? MB_ICONINFORMATION : MB_ICONERROR);
}

// The radio buttons choose the source: the printer's current values, its factory values, or the
// edits as they stand.
void CQUORPEBCalibrateDlg::OnRestore() {
    reader_.StopAndWait();
    unsigned d4 = 0, d1 = 0, d2 = 0, d5 = 0;
    bool read = true;
    if (IsDlgButtonChecked(kDriverBoard) == BST_CHECKED) {
        read = Printer().GetPEBDimensions(d4, d1, d2, d5);
    } else if (IsDlgButtonChecked(kUiBoard) == BST_CHECKED) {
        read = Printer().GetFactoryPEBDimensions(d4, d1, d2, d5);
    } else {
        // "Defaults": the values in the edits are saved as they are.
        OnSave();
        return;
    }
    if (!read) {
        AfxMessageBox(LoadText(IDS_PEB_ERROR), MB_ICONERROR);
        return;
    }
    D4 = d4, D1 = d1, D2 = d2, D5 = d5;
    // OnSave reads the edits back into the members, so the restored values must be in the edits
    // first; otherwise the old text would overwrite them.
    ShowValues();
    OnSave();
}
