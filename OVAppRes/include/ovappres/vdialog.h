#pragma once
// VDialog: the base of every wizard page of the pipe-marker programs and of
// this library's choosers. On top of the input-method-aware dialog it
// routes WM_TIMER through a virtual hook, so a page takes its own timers,
// and keeps a one-shot input-method timer that gives the dialog the focus
// when it fires.
//
//   class PageLegend : public VDialog {
//       void OnTimer(UINT_PTR id) override { if (id == kBlink) ...; else VDialog::OnTimer(id); }
//   };
#include "oveditor/ov_ime_aware_dialog.h"

class VDialog : public OVIMEAwareDialog {
    DECLARE_DYNAMIC(VDialog)
public:
    VDialog(UINT dialogId, CWnd* parent);
    ~VDialog() override;

    BOOL OnInitDialog() override;
    // The input-method timer fires: the dialog takes the focus and the
    // timer ends. Other ids are left alone.
    virtual void OnTimer(UINT_PTR id);
    void IME_TimerProc(UINT_PTR id) { OnTimer(id); }

    // The input-method timer's id (0: none); whoever starts it stores it.
    UINT_PTR ImeTimerId() const { return imeTimerId_; }
    void ImeTimerId(UINT_PTR id) { imeTimerId_ = id; }
    int TemplateId() const { return templateId_; }

protected:
    afx_msg LRESULT OnTimerEntry(WPARAM id, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    UINT_PTR imeTimerId_ = 0;
    int templateId_;
};
