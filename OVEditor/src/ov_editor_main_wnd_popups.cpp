// The popups the main window opens for the menu bar and the help button.
#include "ovcontrols/popup_under_construction.h"
#include "oveditor/ov_editor_main_wnd.h"

void OVEditorMainWnd::DoMenuButton() { PopupUnderConstruction(this).DoModal(); }

void OVEditorMainWnd::DoHelp(OVDialog*) { PopupUnderConstruction(this).DoModal(); }

void OVEditorMainWnd::DoSystemInfo(OVDialog*) { PopupUnderConstruction(this).DoModal(); }
