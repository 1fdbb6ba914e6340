// The main window's popups and panels for the object frame, the exact size
// and position, the label's size and frame, the template selector, system
// set-up, more tools and the look settings.
#include "layoutdesk/layoutdesk_dlg.h"
#include "oveditor/program_command.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/panel_frame_options.h"
#include "ovdialogs/popup_label_frame.h"
#include "ovdialogs/popup_label_options.h"
#include "ovdialogs/popup_more_options.h"
#include "ovdialogs/popup_object_size_pos.h"
#include "ovdialogs/popup_setup_layoutdesk.h"

namespace {

template <class Popup>
INT_PTR RunPopup(CWnd* parent) {
    Popup popup(parent);
    return popup.DoModal();
}

}  // namespace

void CLayoutdeskDlg::DoObjectFrame() { SwitchToPanel(PanelFrameOptions::kTemplateId); }

void CLayoutdeskDlg::DoSizePosDialog() { RunPopup<PopupObjectSizePos>(this); }

void CLayoutdeskDlg::DoLabelButton(int which, OVDialog* parent) {
    switch (which) {
    case 0:
        // The home page stays as it was, its label the size set.
        if (RunPopup<PopupLabelOptions>(parent) == IDOK && !OnHomePage()) {
            // The label changed under the panels: a placeholder made for the
            // old size goes, so the next object starts from the new printable
            // area, and the panels follow the selection, as after printing.
            RemovePlaceholder();
            SetToDefaultScreen();
            RemovePlaceholder();
        }
        break;
    case 1: RunPopup<PopupLabelFrame>(parent); break;
    case 2: {
        CString category = OrviaSettings()->CurrentTemplateCategory;
        CProgramCommand command(CProgramCommand::RUN_TEMPLATE_SELECTOR, category);
        PostEditorCommand(command);
        break;
    }
    default: break;
    }
}

bool CLayoutdeskDlg::DoPreferencesSetup(OVDialog* parent) { return RunPopup<PopupSetupLayoutdesk>(parent) == IDOK; }

bool CLayoutdeskDlg::DoMoreOptions(OVDialog* parent) { return RunPopup<PopupMoreOptions>(parent) == IDOK; }

void CLayoutdeskDlg::DoUserGroupSettings() { RunPopup<PopupTestSettings>(this); }
