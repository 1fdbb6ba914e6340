/*
 * Asks how to go on after a broken-off print job: from the current label, from the next, or not at
 * all. BtnHandler receives the three buttons, clears m_bPrintInterrupted and passes the answer to
 * a Handle method. In the plain popup the resume answers give the model new print data for the
 * remaining labels; the print queue variant tells the printer to resume or cancel its job. DoModal
 * handles a cancel that did not come through BtnHandler, and cancelHandled_ keeps it from being
 * handled twice.
 */
#include "oveditor/popup_print_interrupted.h"

#include <algorithm>

#include "app/cdata_exchange.h"
#include "hostlayer/ce_printer.h"
#include "ovcontrols/ov_settings.h"
#include "print_support.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(PopupPrintInterrupted, OVErrorMsgDlg)
IMPLEMENT_DYNAMIC(PrintQueueEnabledPopupPrintInterrupted, PopupPrintInterrupted)

namespace {

namespace print = oveditor::print;

constexpr UINT kQuestion = 9187;
constexpr UINT kResumeCurrent = 9188, kResumeNext = 9189;
constexpr int kYes = 6, kNo = 7;
constexpr int kButtonsYesNoCancel = 3;
const CSize kResumeButtonSize{100, 50};
constexpr int kButtonGap = 20;

// The plain popup's two resume answers meet here with different first labels: stopped at 3 of 10,
// the current one gives 3 to 10 and the next 4 to 10.
void AddCurrentLabel(int first) {
    const OVSettings* settings = OrviaSettings();
    VInterface* model = print::LabelModel();
    if (!model) return;
    model->InitPrintData();
    model->AddPrintData(CString(u"*CurrentLabel*"), 1, first, settings->m_nLastLabel, settings->m_nPrintMode);
}

}  // namespace

PopupPrintInterrupted::PopupPrintInterrupted(CWnd* parent)
    : OVErrorMsgDlg(parent, print::kPrintJobInterrupted, kQuestion, kButtonsYesNoCancel,
                    static_cast<OVErrorMsgDlg::OVErrorMsgIcon_t>(print::kIconNote)) {}

void PopupPrintInterrupted::DoDataExchange(CDataExchange* dx) { OVErrorMsgDlg::DoDataExchange(dx); }

CEThreeStateButton* PopupPrintInterrupted::Button(int id) const {
    return dynamic_cast<CEThreeStateButton*>(GetDlgItem(id));
}

INT_PTR PopupPrintInterrupted::DoModal() {
    // Reset on each run, or a cancel handled in an earlier showing would suppress a new one.
    cancelHandled_ = false;
    const INT_PTR result = OVErrorMsgDlg::DoModal();
    // Not shown at all (another message was open), or closed otherwise
    // than by its Cancel button: the cancel is handled here, once.
    if (result == IDCANCEL && !cancelHandled_) HandleCancel();
    return result;
}

BOOL PopupPrintInterrupted::OnInitDialog() {
    OVErrorMsgDlg::OnInitDialog();
    CEThreeStateButton* yes = Button(kYes);
    CEThreeStateButton* no = Button(kNo);
    CEThreeStateButton* cancel = Button(IDCANCEL);
    if (!yes || !no || !cancel) return TRUE;
    for (const auto& [button, caption] : {std::pair{yes, kResumeCurrent}, {no, kResumeNext}}) {
        button->Text(print::Text(caption));
        button->ButtonDownHandler(&PopupPrintInterrupted::BtnHandler, this);
        // Sizes are set before the bounds are read below, since the row is spaced from the final
        // widths.
        button->Size(kResumeButtonSize.cx, kResumeButtonSize.cy);
        button->ImageNormal(5007);
        button->ImageDown(5008);
        button->ImageDisabled(5009);
    }
    cancel->ButtonDownHandler(&PopupPrintInterrupted::BtnHandler, this);
    // Yes left of No and Cancel right of it, 20 pixels apart, each keeping
    // its size and height on the screen.
    const CRect noRect = no->Bounds();
    CRect yesRect = yes->Bounds();
    // No is the fixed point: if it spans 150 to 250, Yes is shifted to end at 130 and Cancel to
    // start at 270.
    yesRect.OffsetRect(noRect.left - kButtonGap - yesRect.right, 0);
    yes->Bounds(yesRect);
    CRect cancelRect = cancel->Bounds();
    cancelRect.OffsetRect(noRect.right + kButtonGap - cancelRect.left, 0);
    cancel->Bounds(cancelRect);

    const OVSettings* settings = OrviaSettings();
    // On the last label there is no next one to resume with.
    if (settings->m_nCurrentLabel == settings->m_nLastLabel) no->Visible(false);
    return TRUE;
}

BOOL PrintQueueEnabledPopupPrintInterrupted::OnInitDialog() {
    PopupPrintInterrupted::OnInitDialog();
    // Resuming here goes by the printer's own pages, so the label counters that made the base
    // class hide No don't decide it.
    if (CEThreeStateButton* no = Button(kNo)) no->Visible(true);
    return TRUE;
}

void PopupPrintInterrupted::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* popup = static_cast<PopupPrintInterrupted*>(user);
    if (!popup) return;
    // Cleared before the answer is handled because HandleCancel may set it again; clearing it
    // afterwards would wipe out the cancel.
    OrviaSettings()->m_bPrintInterrupted = false;
    if (button == popup->Button(kYes)) {
        popup->HandleResumeCurrent();
        popup->EndDialog(IDOK);
    } else if (button == popup->Button(kNo)) {
        popup->HandleResumeNext();
        popup->EndDialog(IDOK);
    } else if (button == popup->Button(IDCANCEL)) {
        popup->HandleCancel();
        popup->cancelHandled_ = true;
        OVErrorMsgDlg::BtnHandler(button, popup);
    }
}

void PopupPrintInterrupted::HandleResumeCurrent() { AddCurrentLabel(OrviaSettings()->m_nCurrentLabel); }

void PopupPrintInterrupted::HandleResumeNext() {
    const OVSettings* settings = OrviaSettings();
    // Clamped to the last label: at 10 of 10 the range is 10 to 10, not the empty 11 to 10.
    const int next = settings->m_nCurrentLabel + 1;
    AddCurrentLabel(next < settings->m_nLastLabel ? next : settings->m_nLastLabel);
}

// PrintRun::Print returns this flag, so a cancel given during a run reaches its caller as an
// interruption.
void PopupPrintInterrupted::HandleCancel() { OrviaSettings()->m_bPrintInterrupted = true; }

void PrintQueueEnabledPopupPrintInterrupted::HandleResumeCurrent() {
    if (CEPrinter* printer = GetCEPrinterObject()) printer->ResumePrintJob();
}

void PrintQueueEnabledPopupPrintInterrupted::HandleResumeNext() {
    if (CEPrinter* printer = GetCEPrinterObject()) printer->ResumePrintJobOnNextPage();
}

void PrintQueueEnabledPopupPrintInterrupted::HandleCancel() {
    CEPrinter* printer = GetCEPrinterObject();
    // Asked while the job is still current; after CancelCurrentPrintJob the comparison could
    // concern another job or none. Without a printer the flag becomes false.
    OrviaSettings()->m_bPrintInterrupted = printer && printer->PrintingJobSameAsStreamingJob();
    if (printer) printer->CancelCurrentPrintJob();
}
