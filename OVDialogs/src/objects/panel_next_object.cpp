/*
 * Shows a panel with two picture buttons: one moves the editor on to the next object, the other
 * starts the template selector. OnInitDialog gives both buttons the same static handler, with the
 * panel as its user pointer, and the handler tells them apart by address. The main window carries
 * out both actions, so the panel keeps no state beyond its controls.
 */
#include "ovdialogs/panel_next_object.h"

#include "app/cdata_exchange.h"
#include "label_support.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/program_command.h"
#include "oveditor/rb_support.h"
#include "ovcontrols/ov_settings.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(PanelNextObject, OVNavPanel)

namespace {

constexpr int kHelpHeader = 7077;
constexpr int kHelpBody = 7078;
constexpr int kNextCaptionOffset = 76;

}  // namespace

PanelNextObject::PanelNextObject(UINT dialogId, CEDialog* parent, int placeholderId)
    : OVNavPanel(dialogId, parent, placeholderId) {}

void PanelNextObject::DoDataExchange(CDataExchange* dx) {
    OVNavPanel::DoDataExchange(dx);
    DDX_Control(dx, kNextObjectId, nextObject_);
    DDX_Control(dx, kHeaderId, header_);
    DDX_Control(dx, kInstructionId, instruction_);
    DDX_Control(dx, kChangeTemplateId, changeTemplate_);
}

BOOL PanelNextObject::OnInitDialog() {
    OVNavPanel::OnInitDialog();
    NavButtonVisibility(false, false, false);
    HelpHeader(kHelpHeader);
    HelpBody(kHelpBody);
    UpdateHelpPanel();
    header_.SetFont(&OrviaSettings()->HeaderFont);
    nextObject_.ImageNormal(3252);
    nextObject_.ImageDown(3251);
    nextObject_.ImageDisabled(3247);
    nextObject_.TextAlignment(ALIGN_BOTTOM, kNextCaptionOffset);
    changeTemplate_.ImageNormal(5007);
    changeTemplate_.ImageDown(5008);
    changeTemplate_.ImageDisabled(5009);
    changeTemplate_.BottomJustified(false);
    nextObject_.ButtonDownHandler(&BtnHandler, this);
    changeTemplate_.ButtonDownHandler(&BtnHandler, this);
    UpdateControls(false);
    return TRUE;
}

void PanelNextObject::OnSetActive() {
    RBSupport::ZoomToNextUndefinedObject();
    OVNavPanel::OnSetActive();
}

// The argument is ignored and the base panel is refreshed with false. The template button shows
// while the document is unmodified, and also when there is no model to ask.
void PanelNextObject::UpdateControls(bool) {
    OVNavPanel::UpdateControls(false);
    VInterface* model = GetEditorVInterface();
    changeTemplate_.Visible(!(model && model->IsDocumentModified()));
}

void PanelNextObject::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* panel = static_cast<PanelNextObject*>(user);
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    // Both branches call through main, so a click with no main window is dropped before the button
    // is even looked at.
    if (!panel || !main) return;
    if (button == &panel->nextObject_) {
        main->DoNextObject();
    } else if (button == &panel->changeTemplate_) {
        CString category = OrviaSettings()->CurrentTemplateCategory;
        CProgramCommand command(CProgramCommand::RUN_TEMPLATE_SELECTOR, category);
        main->PostEditorCommand(command);
    }
}
