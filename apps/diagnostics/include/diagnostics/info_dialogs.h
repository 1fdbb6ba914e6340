#pragma once
// The read-only dialogs of the menu: the error log's lines and the
// printer's lifetime counters with the program's version. Each fills its
// controls from a worker thread started when it opens.
#include "app/cdialog.h"
#include "diagnostics/dialog_worker.h"

namespace diagnostics {
// The program's version.
inline constexpr const char16_t* kSelftestVersion = u"3.0.0.4";
}  // namespace diagnostics

class CErrorLogDlg : public CDialog {
public:
    explicit CErrorLogDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    // Closing stops the reader between two lines and waits for it.
    void OnCancel() override;
    static UINT LoadThreadProc(CErrorLogDlg* dialog, const std::atomic<bool>& stop);

protected:
    DECLARE_MESSAGE_MAP()

private:
    diagnostics::DialogWorker worker_;
};

class CInfoDlg : public CDialog {
public:
    explicit CInfoDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnCancel() override;
    static UINT InfoThreadProc(CInfoDlg* dialog);

protected:
    DECLARE_MESSAGE_MAP()

private:
    diagnostics::DialogWorker worker_;
};
