/*
 * Shows a modeless progress window while labels print and turns its cancel button into a cancelled
 * job. The controller owns the dialog and passes progress on to it; the dialog keeps a plain
 * pointer back, through which it reports a cancel. The forwarding methods check the dialog pointer
 * first, as it is null when the window could not be created, so printing goes on without a
 * display.
 */
#include "oveditor/print_status.h"

#include "app/cdata_exchange.h"
#include "hostlayer/ce_printer.h"
#include "ovcontrols/ov_settings.h"
#include "print_support.h"

IMPLEMENT_DYNAMIC(PopupPrintStatus, OVDialog)

// --- PrintStatusController ---

PrintStatusController::PrintStatusController(CWnd* parent)
    : m_pPopup(std::make_unique<PopupPrintStatus>(this, parent)) {
    // A failed Create drops the dialog object, which turns later progress calls into no-ops and
    // makes PrintStatusDialog return null.
    if (!m_pPopup->Create(PopupPrintStatus::kTemplateId, parent)) {
        m_pPopup.reset();
        return;
    }
    m_pPopup->Visible(true);
}

PrintStatusController::~PrintStatusController() = default;

void PrintStatusController::PercentComplete(int percent) {
    if (m_pPopup) m_pPopup->PercentComplete(percent);
}

void PrintStatusController::PercentCompleteJob(int percent) {
    if (m_pPopup) m_pPopup->PercentCompleteJob(percent);
}

void PrintStatusController::SetWhichLabel(int label, int labels) {
    if (m_pPopup) m_pPopup->SetWhichLabel(label, labels);
}

void PrintStatusController::CancelPrintJob() {
    if (m_pPopup) m_pPopup->CancelPrint();
}

CDialog* PrintStatusController::PrintStatusDialog() const { return m_pPopup.get(); }

// --- PopupPrintStatus ---

PopupPrintStatus::PopupPrintStatus(PrintStatusController* controller, CWnd* parent)
    : OVDialog(kTemplateId, parent), m_pController(controller) {}

PopupPrintStatus::~PopupPrintStatus() {
    // The window goes while the control members bound to it still exist.
    if (m_hWnd) DestroyWindow();
}

void PopupPrintStatus::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kCancelId, m_Cancel);
    DDX_Control(dx, kNowPrintingId, m_NowPrinting);
    DDX_Control(dx, kPleaseWaitId, m_PleaseWait);
    DDX_Control(dx, kLabelLineId, m_WhichLabel);
    DDX_Control(dx, kTitleId, m_Title);
    DDX_Control(dx, kLabelBarId, m_LabelBar);
    DDX_Control(dx, kJobBarId, m_JobBar);
    DDX_Control(dx, kLabelCaptionId, m_LabelCaption);
    DDX_Control(dx, kJobCaptionId, m_JobCaption);
}

BOOL PopupPrintStatus::OnInitDialog() {
    OVDialog::OnInitDialog();
    m_Cancel.ButtonDownHandler(&PopupPrintStatus::BtnHandler, this);
    m_Title.ForeColor(OrviaSettings()->Theme.HelpHeaderColor);
    m_Title.Font(&OrviaSettings()->TitleFont);
    // The template's text is the format for both numbers, so it must be read before SetWhichLabel
    // first replaces it. A text like "%d / %d" with 3 and 10 would show "3 / 10".
    m_sLabelFormat = m_WhichLabel.Text();
    for (CEProgressCtrl* bar : {&m_LabelBar, &m_JobBar}) {
        // With an upper end of 101, a position of 100 stays one short of the end.
        bar->SetRange(0, 101);
        bar->SetStep(5);
    }
    return TRUE;
}

BOOL PopupPrintStatus::PreTranslateMessage(MSG* msg) { return CEDialog::PreTranslateMessage(msg); }

void PopupPrintStatus::PercentComplete(int percent) { m_LabelBar.SetPos(percent); }

void PopupPrintStatus::PercentCompleteJob(int percent) { m_JobBar.SetPos(percent); }

void PopupPrintStatus::SetWhichLabel(int label, int labels) {
    CString text;
    text.Format(m_sLabelFormat, label, labels);
    // Repeated reports of the same label leave the control untouched.
    if (m_WhichLabel.Text() != text) m_WhichLabel.Text(text);
}

void PopupPrintStatus::BtnHandler(CEThreeStateButton* button, void* user) {
    // The user pointer is the dialog that OnInitDialog registered with the button.
    auto* popup = static_cast<PopupPrintStatus*>(user);
    if (popup && button == &popup->m_Cancel && popup->m_pController) popup->CancelPrintJob();
}

// The base OnCancel is not called, so the Escape key cancels the job without closing this window.
void PopupPrintStatus::OnCancel() {
    if (m_pController) CancelPrintJob();
}

void PopupPrintStatus::CancelPrintJob() {
    // Repaints the button at once, as the calls below may hold up painting.
    m_Cancel.UpdateWindow();
    if (CEPrinter* printer = GetCEPrinterObject()) printer->CancelPrinting();
    if (m_pController) m_pController->CancelPressed(true);
    namespace print = oveditor::print;
    // Comes last because the message box blocks until it is answered; printer and controller must
    // know of the cancel before that.
    print::Message(this, print::kPrintJobInterrupted, print::kPrintJobInterrupted, print::kButtonsOk,
                   print::kIconNote);
}
