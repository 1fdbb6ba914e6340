/*
 * Shows the error log and the printer's lifetime figures in two dialogs, each filled by a
 * DialogWorker so that opening does not wait for the file or the printer. The workers write
 * straight into the dialog's controls, so OnCancel waits for them to end before it closes the
 * dialog. That wait also serves the messages the worker sends, without which the two threads could
 * wait for each other.
 */
#include "diagnostics/info_dialogs.h"

#include "app/controls.h"
#include "diagnostics/diagnostics_files.h"
#include "diagnostics/selftest_ids.h"
#include "hostlayer/ce_printer.h"

using namespace diagnostics;

namespace {
constexpr int kLogList = 1011;
constexpr int kVersionLine = 1036, kCutsLine = 1037, kLengthLine = 1038;
}  // namespace

BEGIN_MESSAGE_MAP(CErrorLogDlg, CDialog)
    ON_BN_CLICKED(IDC_CLOSE, &CErrorLogDlg::OnCancel)
END_MESSAGE_MAP()

CErrorLogDlg::CErrorLogDlg(CWnd* parent) : CDialog(IDD_ERROR_LOG, parent) {}

BOOL CErrorLogDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    worker_.Start([this](const std::atomic<bool>& stop) { LoadThreadProc(this, stop); });
    return TRUE;
}

void CErrorLogDlg::OnCancel() {
    worker_.StopAndWait();
    CDialog::OnCancel();
}

UINT CErrorLogDlg::LoadThreadProc(CErrorLogDlg* dialog, const std::atomic<bool>& stop) {
    const std::optional<std::string> bytes = ReadErrorLog();
    if (!bytes) return 0;
    auto* list = static_cast<CListBox*>(dialog->GetDlgItem(kLogList));
    if (!list) return 0;
    for (const CString& line : SplitLogLines(*bytes)) {
        // Checked before each line, so closing while a long log loads does not wait for the rest
        // of the list.
        if (stop) break;
        list->AddString(line);
    }
    return 0;
}

BEGIN_MESSAGE_MAP(CInfoDlg, CDialog)
    ON_BN_CLICKED(IDC_CLOSE, &CInfoDlg::OnCancel)
END_MESSAGE_MAP()

CInfoDlg::CInfoDlg(CWnd* parent) : CDialog(IDD_INFO, parent) {}

BOOL CInfoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The body takes no notice of the stop flag, so closing early waits until all the lines are
    // filled in.
    worker_.Start([this](const std::atomic<bool>&) { InfoThreadProc(this); });
    return TRUE;
}

void CInfoDlg::OnCancel() {
    worker_.StopAndWait();
    CDialog::OnCancel();
}

UINT CInfoDlg::InfoThreadProc(CInfoDlg* dialog) {
    CEPrinter* printer = GetCEPrinterObject();
    const UINT dpi = printer ? printer->GetPrinterDPI() : 0;
    // Both stay zero without a printer; the dialog then shows 0 cuts and, as dpi is 0 too, a dash
    // for the length.
    unsigned long cuts = 0, length = 0;
    if (printer) printer->GetLifetimeInfo(cuts, length);
    CString text;
    text.Format(u"%s%lu", LoadText(IDS_CUTS_MADE), cuts);
    dialog->SetDlgItemText(kCutsLine, text);
    // Without a resolution the length cannot be given in inches.
    if (dpi == 0) {
        text.Format(u"%s-", LoadText(IDS_INCHES_PRINTED));
    } else {
        // Whole inches, rounded down: a length of 950 at 300 dpi gives 3.
        text.Format(u"%s%lu", LoadText(IDS_INCHES_PRINTED), length / dpi);
    }
    dialog->SetDlgItemText(kLengthLine, text);
    text.Format(u"%s %s", LoadText(IDS_APP_VERSION), CString(kSelftestVersion));
    dialog->SetDlgItemText(kVersionLine, text);
    return 0;
}
