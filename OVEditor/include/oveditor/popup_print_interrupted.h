#pragma once
// The question after an interrupted print job: resume with the label that
// was printing, resume with the next one, or cancel. PopupPrintInterrupted
// serves printers without a print queue: resuming rebuilds the label
// model's print list from the print state in the settings, and the caller
// prints again on IDOK. PrintQueueEnabledPopupPrintInterrupted serves
// printers that still hold the job: resuming and cancelling are orders to
// the printer.
//
// A Cancel runs HandleCancel exactly once, whether the user pressed it or
// the dialog was not shown at all because another message was open.
#include "oveditor/ov_error_msg_dlg.h"

class PopupPrintInterrupted : public OVErrorMsgDlg {
    DECLARE_DYNAMIC(PopupPrintInterrupted)
public:
    explicit PopupPrintInterrupted(CWnd* parent);

    // IDOK after a resume, IDCANCEL after a cancel.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    virtual void HandleResumeCurrent();
    virtual void HandleResumeNext();
    virtual void HandleCancel();
    static void BtnHandler(CEThreeStateButton* button, void* user);

    // The Yes, No and Cancel buttons of the message dialog.
    CEThreeStateButton* Button(int id) const;

private:
    bool cancelHandled_ = false;
};

class PrintQueueEnabledPopupPrintInterrupted : public PopupPrintInterrupted {
    DECLARE_DYNAMIC(PrintQueueEnabledPopupPrintInterrupted)
public:
    explicit PrintQueueEnabledPopupPrintInterrupted(CWnd* parent) : PopupPrintInterrupted(parent) {}
    BOOL OnInitDialog() override;

protected:
    void HandleResumeCurrent() override;
    void HandleResumeNext() override;
    void HandleCancel() override;
};
