#pragma once
// The print test: a checkerboard band printed straight through the
// printer's raster calls, once or over and over until stopped, shown on
// screen one band at a time, and the cutter fired by hand.
//
// One job runs at a time, on a worker of its own (the continuous loop runs
// its jobs one after another on its worker). "Print" and "Preview" stay
// disabled until the job or the loop has ended, so the dialog's job and band
// are never shared. Every wait of the dialog keeps dispatching messages, so
// "Stop" and "Close" work while the printer never reports a job done, and
// "Close" waits for the worker before the dialog goes.
#include <atomic>
#include <functional>

#include "app/cdialog.h"
#include "app/controls.h"
#include "diagnostics/dialog_worker.h"
#include "diagnostics/print_band.h"

namespace diagnostics {

// Pixel sizes by slider position 1 to 15.
int PixelSizeForPosition(int position);

// What one test job prints.
struct PrintJob {
    int rasters = 900;  // job length x 300 lines
    int copies = 1;
    CPrintBand::Pattern pattern = CPrintBand::kCheckerboard;
    int blockSize = 8;
};

}  // namespace diagnostics

class CPrintDlg : public CDialog {
public:
    static constexpr int kPrintSpeed = 3000;
    static constexpr int kRastersBeforePrint = 60;
    static constexpr int kPlatenMotorStepSize = 0;
    static constexpr int kLinesPerInch = 300;

    explicit CPrintDlg(CWnd* parent = nullptr);
    // Stops a job or loop still running and waits for its worker.
    ~CPrintDlg() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Close: stops the job or loop and waits for its worker.
    void OnCancel() override;
    // The dialog has no OK: Enter leaves it open.
    void OnOK() override {}

    afx_msg void OnPrint();
    afx_msg void OnStop();
    afx_msg void OnPreview();
    afx_msg void OnCut();
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnPrinterEvent(WPARAM event, LPARAM);
    afx_msg LRESULT OnJobEnded(WPARAM, LPARAM);

    // One job on the calling thread: settings, the band's lines, the wait
    // for the printer to finish; leaves early once the job is cancelled or
    // a line does not reach the printer (the page is then cut short).
    UINT PrintThreadProc();
    // Jobs one after another until a stop is asked, each followed by a pause.
    UINT ContinuousThreadProc();

    // Whether a job or the continuous loop runs.
    bool Busy() const { return worker_.Running(); }
    int PixelSize() const { return m_pixelSize; }
    int JobLength() const { return m_jobLength; }
    int Count() const { return m_count; }
    CPrintBand& Band() { return m_band; }

    CSliderCtrl m_pixelSlider;
    CSliderCtrl m_lengthSlider;

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Fills the job from the sliders and the band from the job.
    void PrepareJob();
    void PrepareBand();
    void ReadSliders();
    void EnableJobButtons(bool enable);
    void SetStatus(UINT text);
    // Dispatches messages until `done` holds; false when the program is
    // quitting (WM_QUIT, posted again for the loops around).
    bool DispatchUntil(const std::function<bool()>& done);
    // Sleeps on the clock in short steps; leaves early when closing.
    void PauseUnlessClosing(int ms);
    // Asks the job or loop to end as soon as it can, without its pause.
    void RequestClose();

    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_closing{false};
    std::atomic<bool> m_jobEnded{false};
    // The last job's page did not reach the printer whole, unasked.
    std::atomic<bool> m_cutShort{false};
    std::atomic<bool> m_pauseOver{false};
    int m_pixelPosition = 8;
    int m_pixelSize = 8;
    int m_jobLength = 3;
    std::atomic<int> m_count{0};
    diagnostics::PrintJob m_job;
    CPrintBand m_band;
    // Last, so it ends before the members its thread uses go.
    diagnostics::DialogWorker worker_;
};

// Shows the band, the job's columns along the feed across the whole head,
// fitted into the pane with its shape kept, on grey.
class CPreviewPane : public CWnd {
public:
    explicit CPreviewPane(CPrintBand* band) : m_band(band) {}
    afx_msg void OnPaint();

protected:
    DECLARE_MESSAGE_MAP()

private:
    CPrintBand* m_band;
};

class CPreviewDlg : public CDialog {
public:
    explicit CPreviewDlg(CPrintBand* band, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

    CPreviewPane m_pane;
};
