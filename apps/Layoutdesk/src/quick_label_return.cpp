/*
 * Runs a small topmost window with a button that leads back to the quick labels. OnInitDialog
 * hides it and places it in the label view's top right corner; the main window's refresh later
 * decides whether it shows. A press first asks about unsaved changes, then goes to the home page
 * and posts the command that runs the quick labels.
 */
#include "layoutdesk/quick_label_return.h"

#include "app/cdata_exchange.h"
#include "app/cwin_app.h"
#include "app/window_styles.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/program_command.h"
#include "oveditor/rb_support.h"

IMPLEMENT_DYNAMIC(CModelessQuickLabelReturnButton, CEDialog)

namespace {

constexpr int kRunQuickLabel = 17;
// The window's distance from the label view's top right corner.
constexpr int kInset = 2;

}  // namespace

CModelessQuickLabelReturnButton::CModelessQuickLabelReturnButton(CWnd* parent) : CEDialog(kTemplateId, parent) {}

void CModelessQuickLabelReturnButton::DoDataExchange(CDataExchange* dx) {
    CEDialog::DoDataExchange(dx);
    DDX_Control(dx, kBackId, back_);
}

BOOL CModelessQuickLabelReturnButton::OnInitDialog() {
    CEDialog::OnInitDialog();
    Visible(false);
    const CRect frame = RBSupport::GetRenderbaseFrameRect();
    const CRect own = Bounds();
    // With the frame's right edge at 800, a window 100 wide gets left 698, so its own right edge
    // lies 2 inside the frame.
    const int left = frame.right - own.Width() - kInset;
    const int top = frame.top + kInset;
    Bounds(CRect(left, top, left + own.Width(), top + own.Height()), false);
    SetWindowShapeMask(kShapeMask, OrviaSettings()->Theme.WindowMaskColor);
    // Only the stacking order changes: the flags make SetWindowPos ignore the four zeros.
    SetWindowPos(reinterpret_cast<const CWnd*>(HWND_TOPMOST), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    TranslateCaption();
    fader_.Create(this);
    return TRUE;
}

void CModelessQuickLabelReturnButton::TranslateCaption() {
    CString caption;
    caption.LoadString(kBackText);
    back_.Text(caption);
}

void CModelessQuickLabelReturnButton::Enabled(bool enable) {
    OVBackgroundFader::OwnerEnabled(*this, fader_, disableCount_, enable);
}

bool CModelessQuickLabelReturnButton::DoControlHandler(CEControl* control, int) {
    if (control != &back_) return false;
    auto* main = dynamic_cast<OVEditorMainWnd*>(AfxGetMainWnd());
    // The press counts as handled even when it goes no further; returning before DoHomeButton
    // leaves the current page showing.
    if (!main || !main->AskToSaveChanges(nullptr, false)) return true;
    main->DoHomeButton(true, true);
    CProgramCommand command;
    command.Command(CProgramCommand::RUN_APPLICATION_COMMAND);
    command.InternalCommand(kRunQuickLabel);
    main->PostEditorCommand(command);
    return true;
}
