/*
 * Takes the person's print order, either a number of copies or a range of labels, and hands it to
 * the label model and the settings. UpdatePrintJobSettings is the one way through for both
 * printing and preview: it reads and checks the fields, compares the label with the supply, and
 * only then stores the job. Start Print then ends the popup with IDOK, while Preview opens the
 * preview itself and ends it with IDCANCEL. UpdateControls derives what is shown and enabled from
 * the printer, the model and the chosen radio button, and runs again after the other buttons.
 */
#include "oveditor/popup_print.h"

#include <cstdint>

#include "app/cdata_exchange.h"
#include "hostlayer/ce_printer.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/popup_print_advanced.h"
#include "oveditor/ov_ddx.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "print_support.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(PopupPrint, OVDialog)

namespace {

namespace print = oveditor::print;

constexpr int kRadioGroup = 0;
constexpr int kStartPrintGrowth = 16;
const CSize kXYCutPictureSize{41, 23};
constexpr double kSupplyTolerance = 0.05;  // inch
constexpr double kLongPanel = 15.0;        // inch
constexpr int kPrintModePrompted = 3, kPrintModePlain = 1;
constexpr UINT kInvalidRange = 9271;
constexpr UINT kTooWideTitle = 9402, kTooWideText = 9344;
constexpr UINT kTooLongTitle = 9357, kUseLongPanel = 9358, kUseMonochrome = 9359;
constexpr UINT kInch = 9193, kMillimetre = 9195;
constexpr UINT kInvalidDataTitle = 9218;

bool LengthIsLimited(int appType) { return appType == 3 || appType == 6 || appType == 9; }

// The XY-cut status of the installed media: text and picture, or none.
struct XYCutStatus {
    UINT text = 0;
    UINT picture = 0;
};

// The cut capability is asked first, so the blade height counts only if the model can cut. Without
// a printer object the height is taken as 0, and a height not listed gives an empty status.
XYCutStatus XYCutStatusOf(VInterface& model) {
    if (model.GetCutCapability() == 0) return {9388, 5293};
    CEPrinter* printer = GetCEPrinterObject();
    switch (printer ? printer->GetXYCutBladeHeight() : 0) {
    case 1: return {9434, 5288};
    case 2: return {9433, 5290};
    case 0: return {9385, 5292};
    default: return {};
    }
}

}  // namespace

PopupPrint::PopupPrint(CWnd* parent) : OVDialog(kTemplateId, parent) {}

PopupPrint::~PopupPrint() {
    // The pointer is cleared only if it still names this popup, so that a later one that has taken
    // its place stays registered.
    if (standing_ == this) standing_ = nullptr;
    if (VInterface* model = print::LabelModel()) model->EnableMainWindow(true);
}

void PopupPrint::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kCopiesLabel, m_CopiesLabel);
    DDX_Control(dx, kPreview, m_Preview);
    DDX_Control(dx, IDOK, m_StartPrint);
    DDX_Control(dx, IDCANCEL, m_Cancel);
    DDX_Control(dx, kMirror, m_Mirror);
    DDX_Control(dx, kCopies, m_CopiesEdit);
    DDX_Control(dx, kTitle, m_Title);
    DDX_Control(dx, kAdvanced, m_Advanced);
    DDX_Control(dx, kPrintAll, m_PrintAll);
    DDX_Control(dx, kFromLabel, m_FromLabel);
    DDX_Control(dx, kToLabel, m_ToLabel);
    DDX_Control(dx, kFrom, m_FromEdit);
    DDX_Control(dx, kTo, m_ToEdit);
    DDX_Control(dx, kXYCutText, m_XYCutText);
    DDX_Control(dx, kXYCutPicture, m_XYCutPicture);
    DDX_Control(dx, kCancelJob, m_CancelJob);
    DDX_Control(dx, kSelectLabels, m_SelectLabels);
    DDX_Control(dx, kRangeBox, m_RangeBox);

    // Every field is checked whatever face is shown: the hidden ones hold
    // the item count, 1 and the item count.
    const int maxCopies = OrviaSettings()->m_nMaxCopies;
    for (const auto& [id, value] : {std::pair{kCopies, &m_nCopies}, {kFrom, &m_nFromLabel}, {kTo, &m_nToLabel}}) {
        OVDDX::OVDDX_Text(dx, id, *value, 1, maxCopies);
        // A value outside 1 to maxCopies fails the exchange, so UpdateData returns false and no
        // job is stored.
        OVDDV::MinMaxInt(dx, *value, 1, maxCopies);
    }
    // The order of the two ends matters only when reading the fields. From 5 to 3 is refused,
    // while from 5 to 5 passes as a single label.
    if (dx->m_bSaveAndValidate && m_nToLabel < m_nFromLabel) {
        print::Message(this, kInvalidDataTitle, kInvalidRange, print::kButtonsOk, print::kIconStop);
        dx->Fail();
    }
}

BOOL PopupPrint::OnInitDialog() {
    const VInterface* model = print::LabelModel();
    const int items = model ? model->RetrieveLabelMaxNumItems(0, nullptr) : 1;
    // These values must be set before the base OnInitDialog, which copies them into the fields. A
    // label with 12 items starts with 12 copies and the range 1 to 12; without a model one item is
    // assumed.
    m_nCopies = m_nToLabel = items;
    m_nFromLabel = 1;
    m_bSeveralItems = items > 1;

    OVDialog::OnInitDialog();

    const struct {
        CEThreeStateButton& button;
        UINT normal, down, disabled;
    } pictures[] = {{m_Preview, 5172, 5173, 5171},
                    {m_Mirror, 5169, 5170, 5168},
                    {m_Advanced, 5256, 5257, 5255},
                    {m_CancelJob, 5407, 5408, 5409}};
    for (const auto& p : pictures) {
        p.button.ImageNormal(p.normal);
        p.button.ImageDown(p.down);
        p.button.ImageDisabled(p.disabled);
    }
    m_Mirror.Checked(false, false);
    m_PrintAll.GroupID(kRadioGroup);
    m_SelectLabels.GroupID(kRadioGroup);
    // One of the two choices has to be set before UpdateControls below, which reads the state of
    // m_SelectLabels to enable the range fields.
    m_PrintAll.Checked(true, false);
    for (CEThreeStateButton* button : {static_cast<CEThreeStateButton*>(&m_Preview), static_cast<CEThreeStateButton*>(&m_CancelJob),
                                       static_cast<CEThreeStateButton*>(&m_Advanced), static_cast<CEThreeStateButton*>(&m_SelectLabels),
                                       static_cast<CEThreeStateButton*>(&m_PrintAll)})
        button->ButtonDownHandler(&PopupPrint::BtnHandler, this);
    CRect start = m_StartPrint.Bounds();
    start.bottom += kStartPrintGrowth;
    m_StartPrint.Bounds(start);

    UpdateControls(false);
    standing_ = this;
    return TRUE;
}

void PopupPrint::UpdateControls(bool) {
    OVEditorMainWnd* main = print::MainWindow();
    const bool canPrint = main && main->EnablePrintButton();
    const bool range = RangeFace();

    for (CEControl* control : std::initializer_list<CEControl*>{&m_FromEdit, &m_ToEdit, &m_FromLabel, &m_ToLabel,
                                                                  &m_PrintAll, &m_SelectLabels, &m_RangeBox})
        control->Visible(range);
    m_CopiesEdit.Visible(!range);
    m_CopiesLabel.Visible(!range);

    if (!range) {
        if (canPrint) m_CopiesEdit.SetFocus();
        // These two buttons are set only on the copies face; the range face leaves their
        // visibility alone.
        const bool extras = !m_bCopiesControlsOnly && canPrint;
        m_Preview.Visible(extras);
        m_Mirror.Visible(extras);
    } else {
        // The from and to fields take input only while the range choice is on, so with "all"
        // chosen they just show the full range.
        const bool selected = m_SelectLabels.Checked() && canPrint;
        for (CEControl* control : std::initializer_list<CEControl*>{&m_FromEdit, &m_ToEdit, &m_FromLabel, &m_ToLabel})
            control->Enabled(selected);
        if (selected) m_FromEdit.SetFocus();
    }

    UpdateXYCutBladeHeightStatus();

    const VInterface* model = print::LabelModel();
    // A label with cut objects cannot be mirrored from here; without a model that test does not
    // hold the button back.
    m_Mirror.Enabled(canPrint && !(model && model->DoesLabelHaveCutObjects(0, nullptr)));
    for (CEControl* control :
         std::initializer_list<CEControl*>{&m_StartPrint, &m_CopiesEdit, &m_Preview, &m_Advanced, &m_CopiesLabel})
        control->Enabled(canPrint);

    UpdateCancelJob();
}

// The button is shown for a printer with a print queue but enabled only while there is a job to
// stop. Without a printer object it is both hidden and disabled.
void PopupPrint::UpdateCancelJob() {
    CEPrinter* printer = GetCEPrinterObject();
    m_CancelJob.Visible(printer && printer->PrinterHasPrintQueue());
    m_CancelJob.Enabled(printer && printer->EnableCancelCurrentPrintJob());
}

void PopupPrint::UpdateXYCutBladeHeightStatus() {
    VInterface* model = print::LabelModel();
    if (!model || !model->IsCutterPresent()) {
        m_XYCutText.Visible(false);
        m_XYCutPicture.Visible(false);
        return;
    }
    const XYCutStatus status = XYCutStatusOf(*model);
    if (status.picture) {
        m_XYCutPicture.Size(kXYCutPictureSize.cx, kXYCutPictureSize.cy);
        m_XYCutPicture.BackgroundImage(status.picture);
        m_XYCutPicture.Visible(true);
    }
    m_XYCutText.Text(status.text ? print::Text(status.text) : CString());
    m_XYCutText.Visible(true);
}

void PopupPrint::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* popup = static_cast<PopupPrint*>(user);
    if (!popup) return;
    if (button == &popup->m_Advanced) {
        PopupPrintAdvanced advanced(popup);
        advanced.DoModal();
    } else if (button == &popup->m_PrintAll) {
        const VInterface* model = print::LabelModel();
        // Choosing all labels discards a range typed earlier: the members are reset first, and
        // UpdateData(FALSE) then writes them to the fields.
        popup->m_nCopies = popup->m_nToLabel = model ? model->RetrieveLabelMaxNumItems(0, nullptr) : 1;
        popup->m_nFromLabel = 1;
        popup->UpdateData(FALSE);
    } else if (button == &popup->m_SelectLabels) {
        popup->m_FromEdit.SetFocus();
    } else if (button == &popup->m_Preview) {
        // The job has to be stored first, because the preview takes its first and last label from
        // the settings. If a check fails, the preview is not opened.
        if (popup->UpdatePrintJobSettings()) {
            if (OVEditorMainWnd* main = print::MainWindow()) main->DoPrintPreview();
            popup->EndDialog(IDCANCEL);
            // The popup has just been ended, so the refresh at the bottom is skipped.
            return;
        }
    } else if (button == &popup->m_CancelJob) {
        // The job may have ended since the button was enabled: a stop is
        // ordered, and said, only while one prints.
        CEPrinter* printer = GetCEPrinterObject();
        if (printer && printer->EnableCancelCurrentPrintJob()) {
            printer->CancelCurrentPrintJob();
            print::Message(popup, print::kPrintJobInterrupted, print::kPrintJobInterrupted, print::kButtonsOk,
                           print::kIconNote);
        }
    }
    // DoModal runs a message loop of its own, so the window is checked again before its controls
    // are touched.
    if (popup->m_hWnd) popup->UpdateControls(false);
}

void PopupPrint::OnOK() {
    if (UpdatePrintJobSettings()) EndDialog(IDOK);
}

// False means that no job was stored. The checks come before the first write, so a refused order
// leaves the print options and the label range in the settings untouched.
bool PopupPrint::UpdatePrintJobSettings() {
    if (!UpdateData(TRUE)) return false;
    if (!CheckLabelAgainstSupply()) return false;
    VInterface* model = print::LabelModel();
    if (!model) return false;

    int options[6] = {};
    model->GetPrintOptions(options);
    // Only the mirror entry is changed; the other five go back as they were read.
    options[5] = m_Mirror.Checked() ? 1 : 0;
    model->SetPrintOptions(options);

    const int mode = model->CountLabelPromptAtPrintItems(0, nullptr) != 0 ? kPrintModePrompted : kPrintModePlain;
    // The range counts only for a label with several items. Selecting 3 to 7 gives first 3 and
    // last 7; otherwise the job runs from 1 to the copies, so 4 copies of a single label give 1 to
    // 4, and all of 12 items give 1 to 12.
    const bool selected = m_bSeveralItems && m_SelectLabels.Checked();
    const auto first = static_cast<std::int16_t>(selected ? m_nFromLabel : 1);
    const auto last = static_cast<std::int16_t>(selected ? m_nToLabel : m_nCopies);

    OVSettings* settings = OrviaSettings();
    settings->m_bPrintInterrupted = false;
    model->InitPrintData();
    model->AddPrintData(CString(u"*CurrentLabel*"), 1, first, last, mode);
    settings->m_nFirstLabel = first;
    settings->m_nLastLabel = last;
    settings->m_nCurrentLabel = first;
    settings->m_nPrintMode = static_cast<std::int16_t>(mode);
    return true;
}

bool PopupPrint::CheckLabelAgainstSupply() {
    VInterface* model = print::LabelModel();
    if (!model) return false;
    CSize size(0, 0);
    model->GetLabelSize(0, size, 1, 0, nullptr, 1);
    // The label's size and the page both come across the supply first and
    // along it second, whichever way the label is turned: a landscape label
    // is turned only as it is shown and printed.
    float pageWidth = 0, pageLength = 0;
    model->GetPrinterPageSize(&pageWidth, &pageLength);
    // The size comes in thousandths of an inch and the page in inches, so 2400 becomes 2.4 before
    // the two are compared.
    const double width = size.cx / 1000.0;
    const double length = size.cy / 1000.0;
    const double maxWidth = pageWidth;
    const double maxLength = pageLength;

    // On a 2.4 inch supply a label of 2.44 inches still passes and one of 2.5 is refused. The
    // comparison is in inches; only the message is converted, here to 63.5 and 60.96 for a metric
    // scale.
    if (width > maxWidth + kSupplyTolerance) {
        const bool metric = model->IsMetricScale();
        const double factor = metric ? 25.4 : 1.0;
        const CString unit = print::Text(metric ? kMillimetre : kInch);
        CString text;
        // Format takes variable arguments, so the unit is passed as a plain character pointer and
        // not as a CString.
        text.Format(print::Text(kTooWideText), width * factor, unit.GetString(), maxWidth * factor,
                    unit.GetString());
        print::Message(this, print::Text(kTooWideTitle), text, print::kButtonsOk, print::kIconNote);
        return false;
    }
    if (LengthIsLimited(model->GetAppType()) && length > maxLength + kSupplyTolerance) {
        // The advice depends on the length: with 10 inches available, a label of 12 gets
        // kUseLongPanel and one of 16 gets kUseMonochrome.
        print::Message(this, kTooLongTitle, length <= kLongPanel ? kUseLongPanel : kUseMonochrome,
                       print::kButtonsOk, print::kIconStop);
        // A label that is too long closes the popup, whereas one that is too wide leaves it open.
        EndDialog(IDCANCEL);
        return false;
    }
    return true;
}
