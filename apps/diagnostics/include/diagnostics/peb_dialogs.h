#pragma once
// The print-engine base calibration: five values on five rows, four of
// which the printer keeps; read when the dialog opens (on a worker),
// restored from the printer's current or factory record, and saved.
#include "app/cdialog.h"
#include "diagnostics/dialog_worker.h"

class CPEBCalibrateDlg : public CDialog {
public:
    explicit CPEBCalibrateDlg(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    // Reads the four stored values; 0 when read, 13 when not.
    virtual unsigned ReadPEBValues() { return 13; }

    // Edited values; D3 never goes to the printer.
    UINT D1 = 0, D2 = 0, D3 = 0, D4 = 0, D5 = 0;
};

class CQUORPEBCalibrateDlg : public CPEBCalibrateDlg {
public:
    using CPEBCalibrateDlg::CPEBCalibrateDlg;
    BOOL OnInitDialog() override;
    unsigned ReadPEBValues() override;
    // Close waits for the reader.
    void OnCancel() override;

    afx_msg void OnSave();
    afx_msg void OnRestore();

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Shows the five values in their edits.
    void ShowValues();
    diagnostics::DialogWorker reader_;
};
