/*
 * Steps through the labels of the range in the settings as a print preview, one page at a time.
 * OnInitDialog puts the label panel into preview and tells the main window, DisplayCurrentPage has
 * the model compose the print and then picks the page, and EndPreview takes the preview state
 * back. Cancel, Start Print and the destructor all go through EndPreview. The current label is
 * counted as in the settings, while pages and the counter start at 1.
 */
#include "oveditor/panel_preview.h"

#include "app/cdata_exchange.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/rb_support.h"
#include "popup_support.h"
#include "print_support.h"
#include "renderbase/vinterface.h"

using oveditor::print::LabelModel;
using oveditor::print::MainWindow;

namespace {

constexpr int kHelpHeader = 9275;  // "Print Preview"
constexpr int kHelpBody = 9276;
// The text sits under the picture, this far from the top.
constexpr int kTextOffset = 50;
// Start Print stands taller than Cancel beside it.
constexpr int kStartPrintExtraHeight = 16;

int FirstLabel() { return OrviaSettings()->m_nFirstLabel; }
int LastLabel() { return OrviaSettings()->m_nLastLabel; }

OVPanelLabel* LabelPanel() {
    OVEditorMainWnd* main = MainWindow();
    OVContainerLabel* area = main ? main->LabelArea() : nullptr;
    return area ? area->LabelPanel() : nullptr;
}

}  // namespace

IMPLEMENT_DYNAMIC(PanelPreview, OVNavPanel)

PanelPreview::PanelPreview(UINT dialogId, CEDialog* parent, int placeholderId)
    : OVNavPanel(dialogId, parent, placeholderId) {}

PanelPreview::~PanelPreview() {
    // The screen parts may be going with this panel: the main window is
    // told, but does not refresh them now.
    OVEditorMainWnd* main = MainWindow();
    // The earlier state is kept and put back, so a hold that was already in force before the
    // destructor outlasts it.
    const bool held = main && main->DisbaleControlUpdating();
    if (main) main->DisbaleControlUpdating(true);
    // This also runs after Cancel or Start Print has ended the preview, so EndPreview must bear
    // being called twice.
    EndPreview();
    if (main) main->DisbaleControlUpdating(held);
}

void PanelPreview::DoDataExchange(CDataExchange* dx) {
    OVNavPanel::DoDataExchange(dx);
    DDX_Control(dx, kPreviousId, m_Previous);
    DDX_Control(dx, kNextId, m_Next);
    DDX_Control(dx, kTitleId, m_Title);
    DDX_Control(dx, IDCANCEL, m_Cancel);
    DDX_Control(dx, IDOK, m_StartPrint);
    DDX_Control(dx, kCounterId, m_Counter);
}

BOOL PanelPreview::OnInitDialog() {
    OVNavPanel::OnInitDialog();
    HelpHeader(kHelpHeader);
    UpdateHelpPanel();
    HelpBody(kHelpBody);
    UpdateHelpPanel();
    NavButtonVisibility(false, false, false);

    popups::SetFaces(m_Previous, 5059, 5060, 5055);
    popups::SetFaces(m_Next, 5056, 5057, 5058);
    CEThreeStateButton* buttons[] = {&m_Previous, &m_Next, &m_Cancel, &m_StartPrint};
    for (CEThreeStateButton* button : buttons) button->ButtonDownHandler(&BtnHandler, this);
    m_Previous.TextAlignment(CEControl::ALIGN_BOTTOM, kTextOffset);
    m_Next.TextAlignment(CEControl::ALIGN_BOTTOM, kTextOffset);
    const CRect start = m_StartPrint.Bounds();
    m_StartPrint.Size(start.Width(), start.Height() + kStartPrintExtraHeight);
    m_StartPrint.TextAlignment(CEControl::ALIGN_BOTTOM, kTextOffset);
    m_Title.Font(&OrviaSettings()->TitleFont);

    m_nCurrentLabel = FirstLabel();
    // The control's own text is the format for the counter. It has to be saved before
    // UpdateControls writes over it, and must take two whole numbers.
    m_sCounterFormat = m_Counter.Text();
    // The page is composed first and then zoomed to: the preview zooms and
    // scrolls over its page, which for a label of automatic length is
    // shorter than the label's outline.
    if (OVPanelLabel* panel = LabelPanel()) panel->SetPreview(true);
    DisplayCurrentPage();
    RBSupport::ZoomAll();
    if (OVEditorMainWnd* main = MainWindow()) main->DoingPrintPreview(true);
    UpdateControls(false);
    return TRUE;
}

void PanelPreview::DisplayCurrentPage() {
    OVEditorMainWnd* main = MainWindow();
    // Panel switching is held off while the page is composed, and the state found here is restored
    // at the end. The true used without a main window is never applied.
    const bool switching = main ? main->EnableControlPanelSwitchingOnSelection(false) : true;
    if (VInterface* model = LabelModel()) {
        model->UpdateSizesForPreview();
        model->StartPrint(VInterface::kPrintForPreview, 1, 1, 1);
    }
    if (OVPanelLabel* panel = LabelPanel()) panel->SetPreviewPage(CurrentLabelNum());
    if (main) main->EnableControlPanelSwitchingOnSelection(switching);
}

// With a range of 3 to 7 and label 5 current this gives page 3, and the counter gets 3 and 5.
int PanelPreview::CurrentLabelNum() const { return m_nCurrentLabel - FirstLabel() + 1; }

void PanelPreview::UpdateControls(bool) {
    if (!m_Counter.GetSafeHwnd()) return;
    m_Previous.Enabled(FirstLabel() < m_nCurrentLabel);
    m_Next.Enabled(m_nCurrentLabel < LastLabel());
    CString counter;
    counter.Format(m_sCounterFormat, CurrentLabelNum(), LastLabel() - FirstLabel() + 1);
    m_Counter.Text(counter);
}

// Only the buttons and the counter are brought up to date here, since OnInitDialog and
// OnKillActive both leave the first page on show.
void PanelPreview::OnSetActive() {
    m_nCurrentLabel = FirstLabel();
    m_bUpdateGuard = false;
    OVPanel::OnSetActive();
    UpdateControls(false);
    RBSupport::DeselectAllNoPanelSwitch();
}

void PanelPreview::OnKillActive() {
    m_nCurrentLabel = FirstLabel();
    DisplayCurrentPage();
    m_bUpdateGuard = true;
    CEPanel::OnKillActive();
}

void PanelPreview::EndPreview() {
    if (OVEditorMainWnd* main = MainWindow()) main->DoingPrintPreview(false);
    if (VInterface* model = LabelModel()) model->ShowRulers(1);
    if (OVPanelLabel* panel = LabelPanel()) panel->SetPreview(false);
    RBSupport::ZoomAll();
}

void PanelPreview::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* panel = static_cast<PanelPreview*>(user);
    OVEditorMainWnd* main = MainWindow();
    if (!panel || !main) return;
    if (button == &panel->m_Next || button == &panel->m_Previous) {
        // No range check is made here: the label stays within the range because UpdateControls
        // disables Previous on the first label and Next on the last.
        panel->m_nCurrentLabel += button == &panel->m_Next ? 1 : -1;
        panel->DisplayCurrentPage();
        panel->UpdateControls(false);
    } else if (button == &panel->m_Cancel) {
        panel->EndPreview();
        main->DoPrimaryPage();
    } else if (button == &panel->m_StartPrint) {
        // The preview is ended and the primary page shown before printing starts. The panel is not
        // used after DoPrimaryPage, and main was fetched at the start of the handler.
        panel->EndPreview();
        main->DoPrimaryPage();
        main->DoPrintWithCurrentSettings();
    }
}
