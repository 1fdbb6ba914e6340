#pragma once
// The progress of a print job being composed: PrintStatusController owns
// the modeless "Printing Status" popup and the user's cancel request, which
// the label model polls between labels. The popup shows a label bar, a job
// bar and "Label %d of %d", and its Cancel stops the job.
#include <memory>

#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_static.h"
#include "widgetset/ce_progress_ctrl.h"

class PopupPrintStatus;

class PrintStatusController {
public:
    explicit PrintStatusController(CWnd* parent);
    virtual ~PrintStatusController();
    PrintStatusController(const PrintStatusController&) = delete;
    PrintStatusController& operator=(const PrintStatusController&) = delete;

    bool CancelPressed() const { return m_bCancelPressed; }
    void CancelPressed(bool pressed) { m_bCancelPressed = pressed; }
    void PercentComplete(int percent);
    void PercentCompleteJob(int percent);
    void SetWhichLabel(int label, int labels);
    void CancelPrintJob();
    // Null when the popup could not be made.
    CDialog* PrintStatusDialog() const;
    PopupPrintStatus* Popup() const { return m_pPopup.get(); }

private:
    std::unique_ptr<PopupPrintStatus> m_pPopup;
    bool m_bCancelPressed = false;
};

class PopupPrintStatus : public OVDialog {
    DECLARE_DYNAMIC(PopupPrintStatus)
public:
    static constexpr UINT kTemplateId = 9236;
    static constexpr int kCancelId = 9278, kLabelLineId = 9292, kTitleId = 9294;
    static constexpr int kLabelBarId = 9297, kJobBarId = 9298;
    static constexpr int kNowPrintingId = 9288, kPleaseWaitId = 9290;
    static constexpr int kLabelCaptionId = 9296, kJobCaptionId = 9299;

    PopupPrintStatus(PrintStatusController* controller, CWnd* parent);
    ~PopupPrintStatus() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Escape, as the popup's text offers: the same as its Cancel. Enter
    // does nothing: the popup stays until the job ends (a modeless popup
    // would only hide, its Cancel out of reach).
    void OnCancel() override;
    void OnOK() override {}

    void PercentComplete(int percent);
    void PercentCompleteJob(int percent);
    // The label format filled with the two numbers; the text changes only
    // when it differs.
    void SetWhichLabel(int label, int labels);
    void CancelPrint() { CancelPrintJob(); }

    static void BtnHandler(CEThreeStateButton* button, void* user);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // Stops the job: the printer cancels, the label model's next poll sees
    // the cancel, and the user is told.
    void CancelPrintJob();

private:
    OVCancelButton m_Cancel;
    OVStatic m_NowPrinting;
    OVStatic m_PleaseWait;
    OVStatic m_WhichLabel;
    OVStaticTitle m_Title;
    CEProgressCtrl m_LabelBar;
    CEProgressCtrl m_JobBar;
    OVStatic m_LabelCaption;
    OVStatic m_JobCaption;
    CString m_sLabelFormat;
    PrintStatusController* m_pController = nullptr;
};
