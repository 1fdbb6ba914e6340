#pragma once
// The function dialogs of the diagnostics menu: sensor readout and
// calibration, keyboard layout, USB test and the copy of the diagnostics
// files to a USB drive.
#include <cstdint>

#include "app/cdialog.h"

// Sensor readout bound to its template; the QUOR subclass adapts the rows
// to the printer type and reads.
class CSensorReadDlg : public CDialog {
public:
    explicit CSensorReadDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
};

class CQUORSensorReadDlg : public CSensorReadDlg {
public:
    using CSensorReadDlg::CSensorReadDlg;
    BOOL OnInitDialog() override;
    afx_msg void OnRead();

protected:
    DECLARE_MESSAGE_MAP()
};

class CSensorCalibrateDlg : public CDialog {
public:
    explicit CSensorCalibrateDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    afx_msg void OnCalibrate();

    int m_step = 0;

protected:
    DECLARE_MESSAGE_MAP()
};

class CQUORSensorCalibrateDlg : public CSensorCalibrateDlg {
public:
    using CSensorCalibrateDlg::CSensorCalibrateDlg;
    BOOL OnInitDialog() override;
    afx_msg void OnNext();

protected:
    DECLARE_MESSAGE_MAP()
};

class CKeyboardLayoutDlg : public CDialog {
public:
    explicit CKeyboardLayoutDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void UpdateLayoutButtons();
    afx_msg void OnLayoutButton(UINT id);

    int m_layout = 0;

protected:
    DECLARE_MESSAGE_MAP()
};

class CUSBDlg : public CDialog {
public:
    explicit CUSBDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    afx_msg BOOL OnDeviceChange(UINT event, std::uintptr_t record);

protected:
    DECLARE_MESSAGE_MAP()
};

class CopyToUSBDlg : public CDialog {
public:
    explicit CopyToUSBDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void CopyFilesToUSB();

    afx_msg void OnDigit(UINT id);
    afx_msg void OnClear();
    afx_msg void OnEntryChange();

    bool m_errorLogCopied = false;
    bool m_resultsCopied = false;
    CString m_serial;

protected:
    DECLARE_MESSAGE_MAP()
};
