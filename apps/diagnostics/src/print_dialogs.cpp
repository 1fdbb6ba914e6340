/*
 * Prints a checkerboard test pattern, once or over and over, and previews it. The sliders are read
 * into m_job, which is copied onto the band, and a worker thread sends the band to the printer
 * line by line. The dialog steers the worker through flags: m_cancelled cuts the running print
 * short, m_stop ends the continuous loop and m_closing also ends the pauses. The worker reports
 * its end with a posted message. Whoever closes the dialog sets the flags first and then waits for
 * the worker, since it uses the dialog's band and controls.
 */
#include "diagnostics/print_dialogs.h"

#include "app/cdata_exchange.h"
#include "app/clock.h"
#include "app/cpaint_dc.h"
#include "app/cwin_app.h"
#include "app/message_box.h"
#include "diagnostics/selftest_ids.h"
#include "hostlayer/ce_printer.h"

using namespace diagnostics;

namespace {

constexpr UINT kPrinterEvent = 0x8800;
// Posted by the worker as its job or loop ends.
constexpr UINT kJobEndedMessage = WM_APP + 1;
constexpr UINT_PTR kPauseTimer = 1;
constexpr int kSinglePauseMs = 2000;
constexpr int kContinuousPauseMs = 5000;
constexpr int kDonePollMs = 100;
// Indexed by slider position less one: position 8, the start, gives 8 pixels and position 9 gives
// 16. The table needs an entry for every position from kFirstPosition to kLastPosition.
constexpr int kPixelSizes[] = {1, 2, 3, 4, 5, 6, 7, 8, 16, 32, 78, 156, 312, 624, 1248};
constexpr int kFirstPosition = 1, kLastPosition = 15, kStartPosition = 8;
constexpr int kShortestJob = 1, kLongestJob = 12, kStartLength = 3;
constexpr char16_t kNoBitmap[] = u"Couldn't create bitmap\r\nShutting down...\r\nTry again.";

CEPrinter& Printer() {
    if (!GetCEPrinterObject()) CEPrinter::Create();
    return *GetCEPrinterObject();
}

}  // namespace

namespace diagnostics {

int PixelSizeForPosition(int position) {
    if (position < kFirstPosition) position = kFirstPosition;
    if (position > kLastPosition) position = kLastPosition;
    return kPixelSizes[position - kFirstPosition];
}

}  // namespace diagnostics

BEGIN_MESSAGE_MAP(CPrintDlg, CDialog)
    ON_BN_CLICKED(IDC_PRINT_START, &CPrintDlg::OnPrint)
    ON_BN_CLICKED(IDC_PRINT_STOP, &CPrintDlg::OnStop)
    ON_BN_CLICKED(IDC_PREVIEW, &CPrintDlg::OnPreview)
    ON_BN_CLICKED(IDC_CUT, &CPrintDlg::OnCut)
    ON_BN_CLICKED(IDC_CLOSE, &CPrintDlg::OnCancel)
    ON_WM_HSCROLL()
    ON_WM_TIMER()
    ON_MESSAGE(kPrinterEvent, &CPrintDlg::OnPrinterEvent)
    ON_MESSAGE(kJobEndedMessage, &CPrintDlg::OnJobEnded)
END_MESSAGE_MAP()

CPrintDlg::CPrintDlg(CWnd* parent) : CDialog(IDD_PRINT_TEST, parent) {}

// The flags must be set before the wait, or a continuous run would go on printing and the wait
// would not end.
CPrintDlg::~CPrintDlg() {
    RequestClose();
    worker_.StopAndWait();
}

void CPrintDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_PIXEL_SIZE, m_pixelSlider);
    DDX_Control(dx, IDC_JOB_LENGTH, m_lengthSlider);
}

BOOL CPrintDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    Printer().SetMessagingWindow(nullptr);
    m_stop = false;
    m_cancelled = false;
    CheckRadioButton(IDC_SINGLE, IDC_CONTINUOUS, IDC_SINGLE);
    m_pixelSlider.SetRange(kFirstPosition, kLastPosition);
    m_pixelSlider.SetPos(kStartPosition);
    m_lengthSlider.SetRange(kShortestJob, kLongestJob);
    m_lengthSlider.SetPos(kStartLength);
    ReadSliders();
    if (!m_band.Create(Printer().GetRasterWidth())) {
        AfxMessageBox(kNoBitmap);
        EndDialog(IDCANCEL);
    }
    return TRUE;
}

void CPrintDlg::OnHScroll(UINT, UINT, CScrollBar*) { ReadSliders(); }

// Brings the members and the two number labels in line with the sliders. PrepareJob calls it again
// so that a job starts from the positions shown.
void CPrintDlg::ReadSliders() {
    m_pixelPosition = m_pixelSlider.GetPos();
    m_pixelSize = PixelSizeForPosition(m_pixelPosition);
    m_jobLength = m_lengthSlider.GetPos();
    CString text;
    text.Format(u"%i", m_pixelSize);
    SetDlgItemText(IDC_PIXEL_SIZE_TEXT, text);
    text.Format(u"%i", m_jobLength);
    SetDlgItemText(IDC_JOB_LENGTH_TEXT, text);
}

// The length slider counts inches, so position 3 gives 3 * kLinesPerInch raster lines.
void CPrintDlg::PrepareJob() {
    UpdateData(TRUE);
    ReadSliders();
    m_job.rasters = m_jobLength * kLinesPerInch;
    m_job.copies = 1;
    m_job.pattern = CPrintBand::kCheckerboard;
    m_job.blockSize = m_pixelSize;
}

// Hands the job's settings to the band, for a print and for the preview alike. Rounding up to 32
// turns 900 rows into 928; the print itself still sends m_job.rasters lines.
void CPrintDlg::PrepareBand() {
    m_band.m_pattern = m_job.pattern;
    m_band.m_rasterWidth = Printer().m_RasterWidth;
    // The preview shows whole 32-row steps.
    m_band.m_jobRows = (m_job.rasters + 31) & ~31;
    m_band.m_blockSize = m_job.blockSize;
}

void CPrintDlg::EnableJobButtons(bool enable) {
    for (const int id : {IDC_PRINT_START, IDC_PREVIEW}) {
        if (CWnd* button = GetDlgItem(id)) button->EnableWindow(enable);
    }
}

void CPrintDlg::SetStatus(UINT text) { SetDlgItemText(IDC_PRINT_STATUS, LoadText(text)); }

// A single print stays in this method until the job and the pause after it are over, while
// messages are still served. A continuous run returns at once and leaves the buttons to
// OnJobEnded.
void CPrintDlg::OnPrint() {
    if (Busy()) return;
    m_stop = false;
    PrepareJob();
    m_cancelled = false;
    // Cleared before the worker starts; a true left from the previous job would end the wait below
    // at once.
    m_jobEnded = false;
    EnableJobButtons(false);
    if (IsDlgButtonChecked(IDC_CONTINUOUS) == BST_CHECKED) {
        worker_.Start([this](const std::atomic<bool>&) { ContinuousThreadProc(); });
        return;
    }
    SetStatus(IDS_PRINTING_SINGLE);
    worker_.Start([this](const std::atomic<bool>&) {
        PrintThreadProc();
        PostMessage(kJobEndedMessage);
    });
    // The wait serves the dialog, so Stop and Close reach the job.
    if (!DispatchUntil([this] { return bool(m_jobEnded); })) {
        // The wait fails only when the application is quitting, so the dialog closes as if
        // cancelled.
        OnCancel();
        return;
    }
    // Close was handled inside the wait, so the dialog is on its way out and its controls are left
    // alone.
    if (m_closing) return;
    // What did not print whole stays said until the next print.
    if (m_cutShort) SetStatus(IDS_NOT_PRINTED_WHOLE);
    // Keeps the buttons disabled for two seconds after a single print. The timer's message also
    // wakes the wait, which looks at its condition only between messages.
    m_pauseOver = false;
    SetTimer(kPauseTimer, kSinglePauseMs);
    const bool quitting = !DispatchUntil([this] { return m_pauseOver || m_closing; });
    KillTimer(kPauseTimer);
    if (quitting || m_closing) return;
    EnableJobButtons(true);
    if (!m_cutShort) SetStatus(IDS_IDLE);
}

LRESULT CPrintDlg::OnJobEnded(WPARAM, LPARAM) {
    m_jobEnded = true;
    // A single job's end is taken up by the wait in OnPrint.
    if (IsDlgButtonChecked(IDC_CONTINUOUS) == BST_CHECKED) EnableJobButtons(true);
    return 0;
}

void CPrintDlg::OnTimer(UINT_PTR id) {
    if (id == kPauseTimer) m_pauseOver = true;
}

// Runs a message loop until done() holds. The condition is tested after each message, so whatever
// makes it true has to arrive with a message, as the posted job end and the timer do.
bool CPrintDlg::DispatchUntil(const std::function<bool()>& done) {
    MSG msg;
    while (!done()) {
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(int(msg.wParam));
            // The quit message has been taken from the queue, so it is posted again for the outer
            // loops, which must end as well.
            return false;
        }
        app::ProcessMessage(msg);
    }
    return true;
}

// Prints one job on the worker thread, for single and continuous runs alike. Failures and
// cancelling leave the loops without returning, so the closing steps below run on every path.
UINT CPrintDlg::PrintThreadProc() {
    CEPrinter& printer = Printer();
    PrepareBand();
    // The test pattern prints at its own speed; the speed the person chose
    // is the printer's again once the job is over.
    const int personsSpeed = printer.GetPrintSpeed();
    printer.SetPrintSpeed(kPrintSpeed);
    printer.SetRastersBeforePrint(kRastersBeforePrint);
    printer.SetPlatenMotorStepSize(kPlatenMotorStepSize);
    printer.StartDoc();
    printer.StartPage();
    bool sent = true;  // every line and the page's end reached the printer
    for (int copy = 0; copy < m_job.copies && sent && !m_cancelled; ++copy) {
        m_band.Draw();
        for (int row = 0; row < m_job.rasters && sent; ++row) {
            const BYTE* line = m_band.GetRasterLine(row);
            // Building the line takes time, so a Stop that came meanwhile is noticed before the
            // line is sent.
            if (m_cancelled) break;
            sent = printer.PrintRasterLine(line, false) != FALSE;
        }
    }
    // A job cut short is taken back by the thread that sent it, so no
    // half page is ever ended and printed.
    if (m_cancelled || !sent) {
        printer.CancelPrinting();
    } else {
        sent = printer.EndPage() != FALSE;
    }
    while (sent && !m_cancelled && !printer.CheckForDone()) app::SleepOnClock(kDonePollMs);
    // A page the person did not stop that the printer did not get whole is
    // said, and not counted.
    m_cutShort = !m_cancelled && (!sent || printer.JobCutShort());
    printer.EndDoc();
    // A whole page is one label, cut after it like every raster page.
    if (!m_cancelled && !m_cutShort)
        printer.AddLifetimeUsage(static_cast<unsigned long>(m_job.rasters) * m_job.copies, 1);
    // Reached after a cancelled or failed job too, so the test speed doesn't stay behind.
    printer.SetPrintSpeed(personsSpeed);
    return 0;
}

UINT CPrintDlg::ContinuousThreadProc() {
    m_stop = false;
    SetStatus(IDS_PRINTING_CONTINUOUS);
    while (!m_stop) {
        // Counted before printing, so a label that is cut short is in the number too.
        ++m_count;
        CString text;
        text.Format(u"%s%i", LoadText(IDS_COUNT), int(m_count));
        SetDlgItemText(IDC_PRINT_COUNT, text);
        PrintThreadProc();
        if (m_cutShort) SetStatus(IDS_NOT_PRINTED_WHOLE);
        PauseUnlessClosing(kContinuousPauseMs);
    }
    SetStatus(IDS_IDLE);
    PostMessage(kJobEndedMessage);
    return 0;
}

// Sleeps in slices of 100 ms, so a 5000 ms pause is up to 50 slices and closing is noticed after
// the current one.
void CPrintDlg::PauseUnlessClosing(int ms) {
    for (int waited = 0; waited < ms && !m_closing; waited += kDonePollMs) app::SleepOnClock(kDonePollMs);
}

// Leaves m_closing alone: the dialog stays open, and OnPrint goes on to enable its buttons again.
void CPrintDlg::OnStop() {
    m_stop = true;
    m_cancelled = true;
    Printer().CancelPrinting();
    SetStatus(IDS_STOPPED);
    SetStatus(IDS_IDLE);
    if (CWnd* stop = GetDlgItem(IDC_PRINT_STOP)) stop->EnableWindow(TRUE);
    Invalidate();
}

void CPrintDlg::OnCut() { Printer().DoSingleCut(); }

// The preview draws into the same band a print uses, so it is refused while Busy() holds.
void CPrintDlg::OnPreview() {
    if (Busy()) return;
    PrepareJob();
    PrepareBand();
    CPreviewDlg preview(&m_band, this);
    preview.DoModal();
}

LRESULT CPrintDlg::OnPrinterEvent(WPARAM, LPARAM) { return 0; }

// Sets the flags and does not wait; both callers follow it with StopAndWait.
void CPrintDlg::RequestClose() {
    m_stop = true;
    m_cancelled = true;
    m_closing = true;
}

// The worker is waited for before the base class closes the dialog, because it still writes to the
// window and reads the band.
void CPrintDlg::OnCancel() {
    RequestClose();
    worker_.StopAndWait();
    CDialog::OnCancel();
}

BEGIN_MESSAGE_MAP(CPreviewPane, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CPreviewPane::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CBrush grey(RGB(128, 128, 128));
    dc.FillRect(&client, &grey);
    CDC* band = m_band ? m_band->GetDC() : nullptr;
    if (!band) return;
    // The pattern is drawn afresh for every paint, so the pane shows the block size set last.
    m_band->Draw();
    CRect fitted = client;
    // The job's rows run left to right and the raster width top to bottom. What the fitted picture
    // does not cover stays grey.
    FitRectKeepAspect(0, 0, m_band->m_jobRows, m_band->m_rasterWidth, fitted);
    dc.StretchBlt(fitted.left, fitted.top, fitted.Width(), fitted.Height(), band, 0, 0, m_band->m_jobRows,
                  m_band->m_rasterWidth, SRCCOPY);
}

CPreviewDlg::CPreviewDlg(CPrintBand* band, CWnd* parent) : CDialog(IDD_PREVIEW, parent), m_pane(band) {}

BOOL CPreviewDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Sends the placeholder control's messages to m_pane; without this its OnPaint would not be
    // called.
    m_pane.SubclassDlgItem(IDC_PREVIEW_PANE, this);
    return TRUE;
}
