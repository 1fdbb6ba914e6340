// The popups the main window opens for the menu bar, help and information.
#include "ovcontrols/popup_under_construction.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/popup_help_info.h"

void OVEditorMainWnd::DoMenuButton() { PopupUnderConstruction(this).DoModal(); }

void OVEditorMainWnd::DoHelp(OVDialog* dialog) {
    PopupHelp help(dialog ? static_cast<CWnd*>(dialog) : this);
    help.DoModal();
}

void OVEditorMainWnd::DoSystemInfo(OVDialog* parent) {
    PopupInfo info(parent ? static_cast<CWnd*>(parent) : this);
    info.DoModal();
}
